#include "data/APPData.hpp"

#include "app/Globals.hpp"

namespace {

APPData* g_store = nullptr;

} // namespace

APPData* APPData::shareAppData()
{
    if (!g_store)
        g_store = new APPData();
    return g_store;
}

void APPData::purge()
{
    delete g_store;
    g_store = nullptr;
}

std::optional<std::string> APPData::interfaceLine(std::size_t i) const
{
    if (dialogs.empty() || i >= dialogs[0].messages.size())
        return std::nullopt;
    return dialogs[0].messages[i].text;
}

APPData::APPData()
{
    player_Bullet = new engine::Array();
    enemy_Bullet = new engine::Array();
}

APPData::~APPData()
{
    // Wave directors may have replaced player_Bullet with arrays of their
    // own; whatever the globals hold now is released.
    if (player_Bullet)
        player_Bullet->release();
    if (enemy_Bullet)
        enemy_Bullet->release();
    player_Bullet = nullptr;
    enemy_Bullet = nullptr;
}
