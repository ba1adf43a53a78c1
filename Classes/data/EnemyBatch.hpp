// One wave group of the level file: its enemies in release order; and one
// turn of a group in a level's play order.
#pragma once

#include "data/EnemyAttr.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

struct EnemyBatch {
    std::int32_t id = 0;
    // Carried along from the file; nothing reads it.
    std::int32_t counts = 0;
    std::vector<EnemyAttr> enemies;
};

// A level may name one group any number of times, so a turn points at the
// group in the store's catalogue instead of copying it: a level's queue
// costs two words a turn, however large its groups. The catalogue is read
// once at launch and never changes while a battle walks it.
struct BatchTurn {
    const EnemyBatch* batch = nullptr;
    // The records of the group this turn releases, from its first: all of
    // them, but in the turn where the level reaches its record limit.
    std::size_t records = 0;
};
