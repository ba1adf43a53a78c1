#include "engine_sdl/Window.hpp"

#include "Controllers.hpp"
#include "WindowDrawing.hpp"

#include "engine/Log.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace engine_sdl {

using engine::LogLevel;
using Type = WindowEvent::Type;

struct Window::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<detail::WindowDrawing> drawing;
    std::string rendererName;
    // Without the subsystem the window simply has no controllers.
    SdlLibrary controllerLibrary{SdlLibrary::Subsystem::GameController};
    detail::Controllers controllers;
    ~Impl()
    {
        // The device's textures and context belong to the window.
        drawing.reset();
        if (window)
            SDL_DestroyWindow(window);
    }
};

bool engineKeyOf(int sdlKey, engine::KeyCode& key)
{
    using engine::KeyCode;
    switch (sdlKey) {
    case SDLK_LEFT: key = KeyCode::Left; return true;
    case SDLK_RIGHT: key = KeyCode::Right; return true;
    case SDLK_UP: key = KeyCode::Up; return true;
    case SDLK_DOWN: key = KeyCode::Down; return true;
    case SDLK_SPACE: key = KeyCode::Space; return true;
    case SDLK_ESCAPE: key = KeyCode::Escape; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = KeyCode::Return; return true;
    case SDLK_BACKSPACE: key = KeyCode::Backspace; return true;
    case SDLK_F1: key = KeyCode::F1; return true;
    case SDLK_F11: key = KeyCode::F11; return true;
    default: break;
    }
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
        return true;
    }
    return false;
}

engine::Size firstWindowSize(engine::Size usableArea, engine::Size frame)
{
    // The design surface is 3 x 5 units of 160 pixels.
    constexpr int kShapeWidth = 3;
    constexpr int kShapeHeight = 5;
    constexpr int kMaxUnit = SdlRenderDevice::kWidth / kShapeWidth;
    constexpr int kMinUnit = kMinWindowWidth / kShapeWidth;
    const int unit = int(
        std::min((usableArea.width - frame.width) / kShapeWidth, (usableArea.height - frame.height) / kShapeHeight));
    const int fitted = std::clamp(unit, kMinUnit, kMaxUnit);
    return {float(kShapeWidth * fitted), float(kShapeHeight * fitted)};
}

// True when SDL has settled on a driver without a visible screen that nobody requested. "dummy"
// with an empty request is true; with the request "x11,Dummy" it is false, as case is ignored.
bool drawsNowhereUnasked(const std::string& driver, const std::string& requested)
{
    const auto lower = [](std::string text) {
        // The unsigned char parameter matters, because tolower() is undefined for negative values.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    const std::string name = lower(driver);
    if (name != "offscreen" && name != "dummy")
        return false;
    // SDL_VIDEODRIVER may list several drivers to try, separated by commas.
    std::istringstream list(lower(requested));
    for (std::string asked; std::getline(list, asked, ',');)
        if (asked == name)
            return false;
    return true;
}

namespace {

// The part of the first screen that windows may use (without panels and
// docks), or nothing when SDL cannot tell.
bool usableArea(SDL_Rect& area)
{
    // The full screen is the fallback, asked only if the usable part is unknown.
    return SDL_GetDisplayUsableBounds(0, &area) == 0 || SDL_GetDisplayBounds(0, &area) == 0;
}

// How long a shown window waits for its window manager's frame: a frame
// comes within a few milliseconds; without a window manager none comes.
constexpr Uint32 kFrameWaitMs = 200;

// On X11 the window manager frames a window after it is shown, and SDL
// learns the frame's size from the events that follow. Until then the
// window would be sized and placed as if it had no title bar, which pushes
// its top off a small screen.
void waitForFrame(SDL_Window* window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11")
        return;
    const Uint32 started = SDL_GetTicks();
    while (SDL_GetTicks() - started < kFrameWaitMs) {
        SDL_PumpEvents();
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top || left || bottom || right))
            return;
        SDL_Delay(2);
    }
}

// Sizes the window to fit the usable area with its frame and centres it
// there; the frame is known only once the window is shown (waitForFrame).
void fitToScreen(SDL_Window* window)
{
    SDL_Rect area;
    if (!usableArea(area))
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    const engine::Size size =
        firstWindowSize({float(area.w), float(area.h)}, {float(left + right), float(top + bottom)});
    const int width = int(size.width);
    const int height = int(size.height);
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, area.x + left + std::max(0, area.w - width - left - right) / 2,
                          area.y + top + std::max(0, area.h - height - top - bottom) / 2);
}

} // namespace

Window::Window(std::unique_ptr<SdlLibrary> video, std::unique_ptr<Impl> impl)
    : m_video(std::move(video)), m_impl(std::move(impl))
{}

Window::~Window() = default;

std::unique_ptr<Window> Window::open(std::string& error, Renderer renderer, const std::string& title)
{
    auto video = std::make_unique<SdlLibrary>(SdlLibrary::Subsystem::Video);
    if (!video->ok()) {
        error = "SDL cannot start its video: " + video->error();
        return nullptr;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (current && drawsNowhereUnasked(current, requested ? requested : "")) {
        error = std::string("there is no display (SDL found only its \"") + current +
                "\" video driver, which shows nothing)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->controllerLibrary.ok())
        engine::log(LogLevel::Warning, "window", "no game controllers: %s", impl->controllerLibrary.error().c_str());
    // What draws it first, the window hidden: an OpenGL renderer of SDL's
    // makes the window again, which would drop its place and its minimum
    // size. A machine without GL is no fault: SDL's renderer draws there.
    detail::MadeWindow made;
    if (renderer == Renderer::Gl) {
        std::string why;
        made = detail::openGles2Window(title, why);
        if (!made.window)
            engine::log(LogLevel::Debug, "window", "no GLES 2 context (%s); SDL's renderer draws the window",
                        why.c_str());
    }
    if (!made.window)
        made = detail::openSdlRendererWindow(title, renderer == Renderer::Software, error);
    if (!made.window)
        return nullptr;
    impl->window = made.window;
    impl->drawing = std::move(made.drawing);
    impl->rendererName = impl->drawing->name();
    SDL_ShowWindow(impl->window);
    waitForFrame(impl->window);
    fitToScreen(impl->window);
    SDL_SetWindowMinimumSize(impl->window, kMinWindowWidth, kMinWindowHeight);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(impl->window, &width, &height);
    engine::log(LogLevel::Debug, "window", "opened at %d x %d pixels with the %s video driver, drawn by %s", width,
                height, current, impl->rendererName.c_str());
    return std::make_unique<Window>(std::move(video), std::move(impl));
}

engine::RenderDevice& Window::device()
{
    return m_impl->drawing->device();
}

const std::string& Window::rendererName() const
{
    return m_impl->rendererName;
}

bool Window::drawsWithGl() const
{
    return m_impl->drawing->isGles2();
}

bool Window::isVsync() const
{
    return m_impl->drawing->isVsync();
}

std::optional<int> Window::drawCalls() const
{
    return m_impl->drawing->drawCalls();
}

engine::Size Window::size() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_impl->window, &width, &height);
    return {float(width), float(height)};
}

void Window::resize(int width, int height)
{
    SDL_SetWindowSize(m_impl->window, width, height);
}

void Window::setFullscreen(bool fullscreen)
{
    if (fullscreen == isFullscreen())
        return;
    // The desktop's own resolution: no mode change, the surface keeps its
    // shape between bars.
    if (SDL_SetWindowFullscreen(m_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::log(LogLevel::Warning, "window", "cannot %s fullscreen: %s", fullscreen ? "go" : "leave",
                    SDL_GetError());
}

bool Window::isFullscreen() const
{
    return (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::hidePointerUntilMoved()
{
    if (!m_pointerShown)
        return;
    SDL_ShowCursor(SDL_DISABLE);
    m_pointerShown = false;
}

void Window::setIcon(const std::string& picturePath)
{
    SDL_Surface* icon = IMG_Load(picturePath.c_str());
    if (!icon) {
        engine::log(LogLevel::Warning, "window", "cannot read the window's icon %s: %s", picturePath.c_str(),
                    IMG_GetError());
        return;
    }
    // SDL keeps its own copy of the picture, so the surface can be freed right after. A picture
    // that cannot be read leaves the icon as it was.
    SDL_SetWindowIcon(m_impl->window, icon);
    SDL_FreeSurface(icon);
}

std::vector<WindowEvent> Window::pollEvents()
{
    std::vector<WindowEvent> events;
    const engine::Size windowSize = size();
    const auto finger = [&](Type type, int x, int y) {
        m_fingerAt = engine_backend::windowToDesign({float(x), float(y)}, windowSize);
        events.push_back({type, m_fingerAt});
    };
    const auto background = [&](bool goes) {
        if (goes == m_inBackground)
            return;
        m_inBackground = goes;
        // The button's release may never reach a window without focus; the
        // finger is lifted where it was so no touch stays open.
        if (goes && m_fingerDown) {
            m_fingerDown = false;
            events.push_back({Type::FingerUp, m_fingerAt});
        }
        // Likewise the keys and the controllers' buttons held as the focus
        // goes (SDL passes on no presses while the window has no focus).
        if (goes) {
            for (std::size_t i = 0; i < m_keysDown.size(); ++i)
                if (m_keysDown.test(i))
                    events.push_back({Type::KeyUp, {}, static_cast<engine::KeyCode>(i)});
            m_keysDown.reset();
            m_impl->controllers.releaseAll(events);
        }
        events.push_back({goes ? Type::Background : Type::Foreground, {}});
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: events.push_back({Type::Quit, {}}); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !m_fingerDown) {
                m_fingerDown = true;
                finger(Type::FingerDown, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (!m_pointerShown) {
                SDL_ShowCursor(SDL_ENABLE);
                m_pointerShown = true;
            }
            if (m_fingerDown)
                finger(Type::FingerMove, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_fingerDown) {
                m_fingerDown = false;
                finger(Type::FingerUp, event.button.x, event.button.y);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode sym = event.key.keysym.sym;
            engine::KeyCode key;
            if (event.key.repeat)
                break;
            const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
            if (sym == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT))) {
                if (down)
                    events.push_back({Type::ToggleFullscreen, {}});
            } else if (engineKeyOf(sym, key) && m_keysDown.test(std::size_t(key)) != down) {
                m_keysDown.set(std::size_t(key), down);
                events.push_back({down ? Type::KeyDown : Type::KeyUp, {}, key});
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: background(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: background(false); break;
            default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            m_impl->drawing->handleDeviceReset();
            events.push_back({Type::DeviceReset, {}});
            break;
        default: m_impl->controllers.handle(event, events); break;
        }
    }
    return events;
}

DialogAnswer Window::askYesNo(const std::string& title, const std::string& text)
{
    enum { kNo = 0, kYes = 1 };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, m_impl->window, title.c_str(), text.c_str(),
                                 SDL_arraysize(buttons),     buttons,        nullptr};
    // Without a real screen SDL may fall back to a helper program that
    // fails to show anything and then reports a button anyway.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" || driver == "offscreen")
        return DialogAnswer::Unavailable;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::log(LogLevel::Info, "window", "no dialog can be shown: %s", SDL_GetError());
        return DialogAnswer::Unavailable;
    }
    // Closing the dialog without a button counts as no.
    return pressed == kYes ? DialogAnswer::Yes : DialogAnswer::No;
}

FrameImage Window::captureWindow(const std::function<void()>& draw)
{
    return m_impl->drawing->captureShown(draw);
}

} // namespace engine_sdl
