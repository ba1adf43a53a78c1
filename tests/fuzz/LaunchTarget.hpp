// The fuzz target "launch": the whole game launched in this process on
// hostile data files. The input is split into level.xml, settings.xml and
// string.xml for a fresh data folder, a level is opened at once, and a
// bounded number of frames run with the pilot at the controls or nobody.
// Nothing may crash or hang, no saved value may be taken beyond what the
// game uses, and no battle may hold more than a level can release.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cbfuzz {

void launchGame(const std::uint8_t* data, std::size_t size);

} // namespace cbfuzz
