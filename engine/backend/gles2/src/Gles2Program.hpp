// The shader programs the device draws with: positions already in clip
// space and a texture coordinate per vertex. The tinted one multiplies the
// texture's colour by a colour per vertex; the plain one shows the texture
// as it is, for the white, fully opaque quads that cover most of a frame,
// which a software rasteriser then fills without interpolating a colour.
#pragma once

#include <GLES2/gl2.h>

#include <string>

namespace engine_gles2::detail {

struct Gles2Program {
    // Both programs read one vertex layout at these attribute slots.
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kUv = 1;
    static constexpr GLuint kColor = 2;

    GLuint program = 0;

    // False, with the compiler's or linker's words in error. The texture
    // is read from unit 0.
    bool build(bool tinted, std::string& error);
    void destroy();
};

} // namespace engine_gles2::detail
