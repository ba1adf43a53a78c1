// The shared data store: the level file's wave groups and level lists, the
// story file's text blocks, and the queue of groups of the battle under way.
#pragma once

#include "data/EnemyBatch.hpp"
#include "data/PersonDialog.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <vector>

class APPData {
public:
    // The one store, made on first use together with the game-wide
    // player_Bullet and enemy_Bullet arrays.
    static APPData* shareAppData();
    // Destroys the store and releases the two arrays, nulling the globals.
    // The game never calls it; tests and hosts' teardown do, so that the
    // next shareAppData starts from scratch.
    static void purge();

    APPData(const APPData&) = delete;
    APPData& operator=(const APPData&) = delete;

    // Line i of the first text block (the interface texts), or nothing when
    // the story file lacks it.
    std::optional<std::string> interfaceLine(std::size_t i) const;

    // Per level of the file, in file order, its "planebatch" text.
    std::vector<std::string> levelBatches;
    std::vector<PersonDialog> dialogs;
    std::map<std::int32_t, EnemyBatch> batches;
    // The current level's turns of its groups in play order, each pointing
    // into batches; only turns with records to release are queued.
    std::queue<BatchTurn> batchQueue;

private:
    APPData();
    ~APPData();
};
