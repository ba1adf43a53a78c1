// Painters: one function per picture file (drawing all of its cells) and one
// per sprite-sheet frame, looked up by file or frame name. Each group of
// pictures registers its painters from its own source file.
#pragma once

#include "catalogue/Pictures.hpp"

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

namespace assetgen {

// Draws the whole picture onto a transparent canvas of the picture's size.
using Painter = std::function<void(cairo_t* cr, const catalogue::Picture& pic)>;
// Draws one sheet frame with the origin at its top-left corner.
using FramePainter = std::function<void(cairo_t* cr, double w, double h)>;

struct PainterTable {
    std::map<std::string, Painter> pictures;
    std::map<std::string, FramePainter> frames;

    void add(const std::string& file, Painter painter);
    void addFrame(const std::string& name, FramePainter painter);
};

void addPlayerPainters(PainterTable& table);
void addEnemyPainters(PainterTable& table);
void addBossPainters(PainterTable& table);
void addEffectPainters(PainterTable& table);
void addItemPainters(PainterTable& table);
void addBulletPainters(PainterTable& table);
void addHudPainters(PainterTable& table);
void addKeyPainters(PainterTable& table);
void addMenuPainters(PainterTable& table);
void addScreenPainters(PainterTable& table);
void addStagePainters(PainterTable& table);
void addTitlePainters(PainterTable& table);

// Every painter of the game, in one table.
PainterTable allPainters();

// The game's icon onto a square canvas of size x size pixels: the fighter
// climbing out of the clouds on a rounded sky tile.
void paintIcon(cairo_t* cr, int size);

} // namespace assetgen
