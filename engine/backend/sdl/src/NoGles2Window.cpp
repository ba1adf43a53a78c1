// The window of a build without the GLES 2 device (no GLES 2 library was
// found when it was configured): SDL's renderer always draws it.
#include "WindowDrawing.hpp"

namespace engine_sdl::detail {

MadeWindow openGles2Window(const std::string&, std::string& error)
{
    error = "this build has no GLES 2 device";
    return {};
}

} // namespace engine_sdl::detail
