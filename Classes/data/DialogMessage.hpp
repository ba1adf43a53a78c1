// One line of text of the story file.
#pragma once

#include <cstdint>
#include <string>

struct DialogMessage {
    // UTF-8 as stored in the file.
    std::string text;
    std::int32_t id = 0;
    std::int32_t position = 0;
};
