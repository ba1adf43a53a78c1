/*
 * Builds either program from one pair of shader sources, switched by a TINTED define put in front
 * of each. A compile or link failure comes back as text in error, and the shader objects are
 * released on every path. A successful build leaves the new program in use.
 */
#include "Gles2Program.hpp"

#include <vector>

namespace engine_gles2::detail {

namespace {

// The colour varying appears under the same define in both shaders, since the program does not
// link if the fragment shader reads one the vertex shader lacks.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
#ifdef TINTED
attribute vec4 a_color;
varying vec4 v_color;
#endif
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_uv = a_uv;
#ifdef TINTED
    v_color = a_color;
#endif
}
)";

// Texture coordinates need more than medium precision on large sheets
// wherever the GPU offers it.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
#ifdef TINTED
varying vec4 v_color;
#endif
void main() {
#ifdef TINTED
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
#else
    gl_FragColor = texture2D(u_texture, v_uv);
#endif
}
)";

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length includes the closing null and is 0 when there is no log; the one zeroed byte
    // then reads as an empty string.
    std::vector<char> text(std::size_t(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum kind, const char* source, bool tinted, std::string& error)
{
    const GLuint shader = glCreateShader(kind);
    // GL joins the parts in order, so the define comes before the first #ifdef.
    const char* parts[] = {tinted ? "#define TINTED\n" : "", source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    // The log goes with the shader, so it is read before the delete.
    error = std::string(kind == GL_VERTEX_SHADER ? "the vertex" : "the fragment") +
            " shader does not compile: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace

bool Gles2Program::build(bool tinted, std::string& error)
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, tinted, error);
    // Skipping the second compile keeps the vertex shader's message in error.
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, tinted, error) : 0;
    if (!fragment) {
        // When the vertex shader failed this is 0, which GL ignores.
        glDeleteShader(vertex);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Slots take effect only at linking, so they are bound first. Sharing them lets the device set
    // its attribute pointers once a frame and still switch programs between batches.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kUv, "a_uv");
    if (tinted)
        glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "the shaders do not link: " + infoLog(program, true);
        destroy();
        return false;
    }
    // glUniform1i writes to the program in use, so this one must be current first. The value stays
    // with the program.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return true;
}

void Gles2Program::destroy()
{
    if (program)
        glDeleteProgram(program);
    // Zeroing the name lets destroy be called again without effect.
    program = 0;
}

} // namespace engine_gles2::detail
