// One wave group of the level file: its enemies in release order.
#pragma once

#include "data/EnemyAttr.hpp"

#include <cstdint>
#include <queue>

struct EnemyBatch {
    std::int32_t id = 0;
    // Carried along from the file; nothing reads it.
    std::int32_t counts = 0;
    std::queue<EnemyAttr> enemies;
};
