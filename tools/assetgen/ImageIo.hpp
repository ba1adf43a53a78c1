// Writing pictures as PNG (with alpha) or JPEG (opaque), and reading them
// back for the contact sheet. Errors throw std::runtime_error.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

bool isJpegName(const std::string& file);

// Writes PNG or JPEG by the file's extension; a JPEG drops the alpha channel
// onto black. A PNG drawn at more than one pixel a point carries its density
// as the text entry "pixels per point".
void writePicture(cairo_surface_t* surface, const std::string& path, double density = 1);

// Reads a PNG or JPEG into a new ARGB32 image surface; the caller destroys it.
cairo_surface_t* readPicture(const std::string& path);

} // namespace assetgen
