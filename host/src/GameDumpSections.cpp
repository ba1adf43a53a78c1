#include "host/BattleDump.hpp"
#include "host/StateDump.hpp"

namespace host {

// Each part of the game with state worth asserting on adds its section here,
// built from the game's own objects.
std::vector<DumpSection> gameDumpSections()
{
    return {{"battle", dumpBattle}};
}

} // namespace host
