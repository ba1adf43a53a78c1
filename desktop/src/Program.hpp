// The whole program behind main(): options, the check of a level file, and
// the headless or windowed run. Returns the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace desktop {

// args are the arguments after the program name.
int runCloudbreaker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace desktop
