/*
 * Collects the painters of the picture groups into one table. allPainters passes an empty table
 * through the groups' functions, which register by name, and a name taken twice stops the run with
 * an exception.
 */
#include "Painters.hpp"

#include <stdexcept>

namespace assetgen {

void PainterTable::add(const std::string& file, Painter painter)
{
    // emplace keeps the entry already there and returns false.
    if (!pictures.emplace(file, std::move(painter)).second) {
        throw std::logic_error("two painters for " + file);
    }
}

void PainterTable::addFrame(const std::string& name, FramePainter painter)
{
    if (!frames.emplace(name, std::move(painter)).second) {
        throw std::logic_error("two painters for frame " + name);
    }
}

PainterTable allPainters()
{
    PainterTable table;
    addPlayerPainters(table);
    addEnemyPainters(table);
    addBossPainters(table);
    addEffectPainters(table);
    addItemPainters(table);
    addBulletPainters(table);
    addHudPainters(table);
    addKeyPainters(table);
    addMenuPainters(table);
    addScreenPainters(table);
    addStagePainters(table);
    addTitlePainters(table);
    return table;
}

} // namespace assetgen
