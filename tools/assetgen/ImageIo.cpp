/*
 * Writes cairo surfaces to disk and loads them back, choosing JPEG or PNG by the end of the file
 * name. The JPEG side goes through libjpeg row by row and converts between its RGB bytes and
 * cairo's 32-bit pixels. The PNG side uses cairo's own encoder, but into memory, so that a density
 * entry can be put in before the file is opened. Failures of either library end as exceptions;
 * those of libjpeg first jump back to a setjmp in the function that called it. Writers only borrow
 * the surface, while readers hand a new one to the caller.
 */
#include "ImageIo.hpp"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace assetgen {
namespace {

constexpr int kJpegQuality = 90;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openFile(const std::string& path, const char* mode)
{
    // A null handle is fine here: unique_ptr does not call its deleter for null.
    File f(std::fopen(path.c_str(), mode));
    if (!f) {
        throw std::runtime_error("cannot open " + path);
    }
    return f;
}

// libjpeg reports errors through a callback that must not return.
struct JpegError {
    // Must stay the first member: onJpegError gets a pointer to the manager and casts it to the
    // whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which would end the process. The jump lands in the setjmp of
// writeJpeg or readJpeg, whichever is running, and makes it return 1.
void onJpegError(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

void writeJpeg(cairo_surface_t* surface, const std::string& path)
{
    // Finishes pending drawing, so that the pixels read straight from memory are up to date.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    // Premultiplied ARGB on black is exactly the colour channels themselves.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Rows begin stride bytes apart, which need not be width * 4. Reading a pixel as one
        // 32-bit number makes the shifts below work in either byte order: half-transparent white
        // is 0x80808080 and gives 128, 128, 128.
        const auto* src = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = src[x];
            unsigned char* dst = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            dst[0] = (p >> 16) & 0xff;
            dst[1] = (p >> 8) & 0xff;
            dst[2] = p & 0xff;
        }
    }

    File file = openFile(path, "wb");
    jpeg_compress_struct info{};
    JpegError error{};
    // jpeg_std_error fills in the whole manager, so the own handler has to be set after it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // Set before jpeg_create_compress, which can already fail. Because info starts zeroed,
    // destroying it is valid even then. The throw closes the file.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        throw std::runtime_error("cannot encode " + path);
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and overwrites the other settings, so quality,
    // transform and header choices must follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kJpegQuality, TRUE);
    // The exact integer transform gives the same bytes on every processor.
    info.dct_method = JDCT_ISLOW;
    info.write_JFIF_header = TRUE;
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself; that is what ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = &rgb[static_cast<std::size_t>(info.next_scanline) * width * 3];
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

cairo_surface_t* readJpeg(const std::string& path)
{
    File file = openFile(path, "rb");
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // Declared before setjmp: a jump back must not skip a constructor or lose
    // a value kept in a register.
    cairo_surface_t* volatile surface = nullptr;
    std::vector<unsigned char> line;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
        throw std::runtime_error("cannot decode " + path);
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    // Goes between reading the header, which picks a default, and starting, which fixes it.
    // Greyscale files then also arrive as three bytes a pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    line.resize(static_cast<std::size_t>(width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which moves output_scanline on to the next row.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = line.data();
        jpeg_read_scanlines(&info, &row, 1);
        auto* dst = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Full alpha makes premultiplied and plain colour the same: 255, 128, 0 becomes
            // 0xffff8000.
            dst[x] = 0xff000000u | (std::uint32_t{line[x * 3]} << 16) | (std::uint32_t{line[x * 3 + 1]} << 8) |
                     line[x * 3 + 2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Tells cairo that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Cairo calls this with successive pieces of the PNG; closure is the string that writePng passes
// in.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// PNG stores its numbers with the highest byte first: 18 becomes the bytes 0, 0, 0, 18.
std::string bigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16 & 0xff), static_cast<char>(value >> 8 & 0xff),
            static_cast<char>(value & 0xff)};
}

// A PNG chunk: its length, its type and data, and their checksum.
std::string pngChunk(const std::string& type, const std::string& data)
{
    // The checksum covers type and data but not the length, and the length counts the data alone.
    // For a density of 2 the data is 16 + 1 + 1 = 18 bytes, the whole chunk 30.
    const std::string body = type + data;
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + body + bigEndian(static_cast<std::uint32_t>(crc));
}

void writePng(cairo_surface_t* surface, const std::string& path, double density)
{
    std::string png;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot encode " + path);
    }
    if (density != 1) {
        // Right after the signature (8 bytes) and the header chunk (25).
        constexpr std::size_t kAfterHeader = 8 + 25;
        // %g writes 2 as "2" and 1.5 as "1.5", with at most six significant digits, so 32
        // characters are ample.
        char value[32];
        std::snprintf(value, sizeof value, "%g", density);
        // The zero byte separates keyword and text in a tEXt chunk. The chunk may not come before
        // the header chunk, which has to be first.
        png.insert(kAfterHeader, pngChunk("tEXt", std::string("pixels per point") + '\0' + value));
    }
    // Opened after encoding has succeeded, so a failure there leaves an existing file untouched.
    File file = openFile(path, "wb");
    if (std::fwrite(png.data(), 1, png.size(), file.get()) != png.size()) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

// The match is exact: "a.JPG" and "a.jpeg" count as PNG, and so does a bare ".jpg", since
// something must precede the ending.
bool isJpegName(const std::string& file)
{
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0;
}

void writePicture(cairo_surface_t* surface, const std::string& path, double density)
{
    if (isJpegName(path)) {
        writeJpeg(surface, path);
        return;
    }
    writePng(surface, path, density);
}

cairo_surface_t* readPicture(const std::string& path)
{
    if (isJpegName(path)) {
        return readJpeg(path);
    }
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports failure through an error surface, not null, and that surface is released like
    // any other.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot read " + path);
    }
    return surface;
}

} // namespace assetgen
