#include "StateDump.hpp"

namespace desktop {

// Each part of the game with state worth asserting on adds its section here,
// built from the game's own objects. None does yet: the battle's joins it
// when the battle exists.
std::vector<DumpSection> gameDumpSections()
{
    return {};
}

} // namespace desktop
