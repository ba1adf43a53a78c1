// The interface's common pieces: glass panels, glossy buttons, digit strips
// and text styles, so that every screen shares one look.
#pragma once

#include "Draw.hpp"

#include <string>

namespace assetgen {

// A dark blue glass panel with a light rim.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha = 0.92);

// A glossy button body; `pressed` darkens it and drops the shine.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, Color base, bool pressed, double radius = -1);

// A recessed slot (for pips, bars, digits).
void slot(cairo_t* cr, double x, double y, double w, double h, double radius);

TextStyle titleText();
TextStyle goldText();
TextStyle redText();

// Digits 0 to 9 centred in the first ten cells of the picture.
void digitStrip(cairo_t* cr, const Cells& cells, double size, const TextStyle& style);

// Text centred in a w x h box at the origin, shrunk to fit inside the margin.
void label(cairo_t* cr, const std::string& text, double w, double h, double size, TextStyle style, double margin = 4);

} // namespace assetgen
