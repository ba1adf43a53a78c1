// What "cloudbreaker --help" prints and what the manual page cloudbreaker.6
// says, made from one description so that the two always agree.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// An option, a command or a value, and what it does.
struct ManualTerm {
    std::string term;
    std::string text;
};

struct ManualSection {
    std::string title;
    std::string intro;
    std::vector<ManualTerm> terms;
    std::string outro;
};

struct Manual {
    std::string name;     // the program
    std::string summary;  // one line: what it is
    std::string synopsis; // the arguments after the name
    std::string description;
    std::vector<ManualSection> sections;
};

// The one description.
const Manual& manual();

// Plain text for a terminal, wrapped to 79 columns.
std::string helpText();

// The manual page in section 6 (games), in the man macros of roff.
std::string manPage(const std::string& version);

} // namespace desktop
