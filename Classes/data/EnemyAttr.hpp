// The spawn record of one enemy as the level file gives it; the wave
// director releases it and the enemy or boss reads what it needs.
#pragma once

#include "engine/Geometry.hpp"

#include <cstdint>

struct EnemyAttr {
    engine::Point position;
    engine::Point speed;
    std::int32_t type = 0;
    // Life points.
    std::int32_t bloods = 1;
    std::int32_t mode = 0;
    float degree = 0;
    std::int32_t rotate = 0;
    // Seconds from the release of the record before this one.
    float delaytime = 0;
    float shoottime = 0;
    std::int32_t animation = 0;
};
