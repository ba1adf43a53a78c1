#include "app/Globals.hpp"

engine::Size m_winSize;
std::int32_t CurrentLevel = 0;
std::int32_t CurrentTag = 0;
bool isAudioOn = false;
bool isMusicOn = false;
bool canPlayMusic = false;
std::int32_t current_levels[kUpgradeCount] = {};
std::int32_t maxScores[kLevelCount] = {};
std::int32_t current_Gold = 0;
std::int32_t bombCounts = 0;
std::int32_t prev_time = 0;
std::int32_t current_time = 200;

engine::Array* enemy_items = nullptr;
engine::Array* enemy_Bullet = nullptr;
engine::Array* player_Bullet = nullptr;
engine::Array* props = nullptr;
