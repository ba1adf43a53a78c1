// Our XML reader beside the library reader it replaces: for a text the
// loaders' guard accepts, both must give the same tree (every node, value,
// attribute and place) or the same error at the same place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cbfuzz {

// The first difference, as two lines (ours, then the library's); empty when
// they agree or when the guard refuses the text.
std::string xmlDifference(const std::string& text);

// The fuzz target: stops the process at a difference.
void xmlDocumentTarget(const std::uint8_t* data, std::size_t size);

} // namespace cbfuzz
