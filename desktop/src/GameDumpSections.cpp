#include "BattleDump.hpp"
#include "StateDump.hpp"

namespace desktop {

// Each part of the game with state worth asserting on adds its section here,
// built from the game's own objects.
std::vector<DumpSection> gameDumpSections()
{
    return {{"battle", dumpBattle}};
}

} // namespace desktop
