// What the page's address asks for: ?level=N&seed=N&autoplay=1&fast=1, as
// the desktop's --level, --seed and --autoplay; fast runs the updates as
// fast as the page can, drawing once per animation frame; frames=N holds
// the game after frame N (for screenshots and benchmarks of one frame).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace web {

struct PageQuery {
    std::optional<int> level;
    std::optional<long> seed;
    bool autoplay = false;
    bool fast = false;
    std::optional<std::uint64_t> frames;
};

struct PageQueryParse {
    std::optional<PageQuery> query;
    // One line that the page shows, naming the part of the address.
    std::string error;
};

// The address's query, with or without its leading '?'. Names the page does
// not know are left alone (an address may carry others' parameters).
PageQueryParse parsePageQuery(std::string_view text);

} // namespace web
