#include "GlWindowDevice.hpp"

#include "engine_gles2/Gles2RenderDevice.hpp"

namespace engine_sdl::detail {

namespace {

// A GLES 2 context runs the device as the browser runs it: its shaders are
// GLSL ES 1.00 and its calls are those of the system's GLES 2 library.
// Mesa and the desktop drivers make one through GLX's ES profile or EGL.
void askForGles2Contexts()
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The device tests no depth and no stencil; buffers for them would be
    // one more thing a software driver allocates and keeps per window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

} // namespace

MadeWindow openGles2Window(const std::string& title, std::string& error)
{
    askForGles2Contexts();
    MadeWindow made;
    made.window = makeHiddenWindow(title, SDL_WINDOW_OPENGL, error);
    if (made.window)
        made.drawing = GlWindowDevice::create(made.window, error);
    if (!made.drawing) {
        if (made.window)
            SDL_DestroyWindow(made.window);
        // SDL's own renderers set the context they need from the defaults.
        SDL_GL_ResetAttributes();
        return {};
    }
    return made;
}

GlWindowDevice::GlWindowDevice(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context) {}

std::unique_ptr<GlWindowDevice> GlWindowDevice::create(SDL_Window* window, std::string& error)
{
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("SDL makes no GLES 2 context: ") + SDL_GetError();
        return nullptr;
    }
    auto made = std::make_unique<GlWindowDevice>(window, context);
    made->m_device = engine_gles2::Gles2RenderDevice::create(made->m_pixels, error);
    if (!made->m_device)
        return nullptr;
    made->m_device->setScaledThroughDesignFrame(true);
    SDL_GL_SetSwapInterval(SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE) ? 1 : 0);
    return made;
}

GlWindowDevice::~GlWindowDevice()
{
    // Its objects belong to the context, which goes after it.
    m_device.reset();
    SDL_GL_DeleteContext(m_context);
}

engine::TextureHandle GlWindowDevice::loadImage(const std::string& path, engine::TextureSize& size, std::string& why)
{
    makeCurrent();
    return m_device->loadImage(path, size, why);
}

engine::TextureHandle GlWindowDevice::renderText(const engine::TextRequest& request, engine::TextureSize& size)
{
    makeCurrent();
    return m_device->renderText(request, size);
}

void GlWindowDevice::destroyTexture(engine::TextureHandle texture)
{
    makeCurrent();
    m_device->destroyTexture(texture);
}

void GlWindowDevice::setTextureSmooth(engine::TextureHandle texture, bool smooth)
{
    makeCurrent();
    m_device->setTextureSmooth(texture, smooth);
}

void GlWindowDevice::makeCurrent()
{
    // Another window's GL renderer (SDL's) may have made its own context
    // current on this thread; SDL returns at once when ours still is.
    SDL_GL_MakeCurrent(m_window, m_context);
}

void GlWindowDevice::beginFrame()
{
    makeCurrent();
    // The window may have been resized or gone fullscreen since the last
    // frame; the drawable is what GL draws into.
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    m_device->setTargetSize(width, height);
    m_device->beginFrame();
}

void GlWindowDevice::drawTexture(const engine::TexturedQuad& quad)
{
    m_device->drawTexture(quad);
}

void GlWindowDevice::fillQuad(const engine::SolidQuad& quad)
{
    m_device->fillQuad(quad);
}

void GlWindowDevice::endFrame()
{
    m_device->endFrame();
    if (m_keepShown)
        m_shown = m_device->readTarget();
    SDL_GL_SwapWindow(m_window);
}

std::string GlWindowDevice::name() const
{
    return "the batched GLES 2 device on " + m_device->contextName();
}

std::optional<int> GlWindowDevice::drawCalls() const
{
    return m_device->drawCalls();
}

bool GlWindowDevice::isVsync() const
{
    return SDL_GL_GetSwapInterval() != 0;
}

FrameImage GlWindowDevice::captureShown(const std::function<void()>& draw)
{
    m_shown = {};
    m_keepShown = true;
    draw();
    m_keepShown = false;
    return std::move(m_shown);
}

} // namespace engine_sdl::detail
