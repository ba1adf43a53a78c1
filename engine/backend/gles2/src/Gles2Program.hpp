// The one shader program the device draws with: positions already in clip
// space, a texture coordinate and a colour per vertex, the texture's colour
// times the vertex colour.
#pragma once

#include <GLES2/gl2.h>

#include <string>

namespace engine_gles2::detail {

struct Gles2Program {
    GLuint program = 0;
    GLint position = -1;
    GLint uv = -1;
    GLint color = -1;
    GLint sampler = -1;

    // False, with the compiler's or linker's words in error.
    bool build(std::string& error);
    void destroy();
};

} // namespace engine_gles2::detail
