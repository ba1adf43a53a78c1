// The level checker behind "cloudbreaker --check-level FILE": reads a level
// file the way the game does and reports, with line numbers, what the game
// would silently drop or misread.
#pragma once

#include <ostream>
#include <string>

// Exit codes of the checker.
constexpr int kLevelFileClean = 0;
constexpr int kLevelFileHasProblems = 1;
constexpr int kLevelFileDoesNotLoad = 2;

// Writes one "FILE:LINE: problem" line per finding and a summary line to
// out; returns one of the exit codes above.
int checkLevelFile(const std::string& path, std::ostream& out);
