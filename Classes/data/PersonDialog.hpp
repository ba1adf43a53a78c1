// One block of lines of the story file; block 0 holds the interface texts.
#pragma once

#include "data/DialogMessage.hpp"

#include <cstdint>
#include <vector>

struct PersonDialog {
    // Value of the block element's second attribute.
    std::int32_t secondNumber = 0;
    // Value of the block element's first attribute.
    std::int32_t firstNumber = 0;
    std::vector<DialogMessage> messages;
};
