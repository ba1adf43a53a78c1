#include "engine_web/Page.hpp"

#include "engine/Log.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine_web {

namespace {

constexpr const char* kTag = "page";

// The buttons of the browser's standard gamepad layout, as the desktop maps
// its controllers: A at the bottom, B right, X left, Y top.
struct PadPair {
    int index;
    engine::PadButton button;
};
constexpr PadPair kPadButtons[] = {
    {0, engine::PadButton::A},      {1, engine::PadButton::B},     {2, engine::PadButton::X},
    {3, engine::PadButton::Y},      {8, engine::PadButton::Back},  {9, engine::PadButton::Start},
    {12, engine::PadButton::Up},    {13, engine::PadButton::Down}, {14, engine::PadButton::Left},
    {15, engine::PadButton::Right},
};

// What EM_JS holds is JavaScript, which the C++ formatter would break.
// clang-format off
// Where the canvas's box is on the page, in CSS pixels.
EM_JS(void, cb_canvas_box, (const char* selector, double* box), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 1, height: 1};
    HEAPF64[box >> 3] = r.left;
    HEAPF64[(box >> 3) + 1] = r.top;
    HEAPF64[(box >> 3) + 2] = r.width;
    HEAPF64[(box >> 3) + 3] = r.height;
});

// What the HTML5 API has no handler for. pagehide is what a closed tab or a
// phone switching apps sends last. The browser's back gesture leaves an
// entry of the history that the page puts on top of its own, and is the
// game's back key; the entry goes on at the player's touch or key, as
// browsers skip entries that a page adds without one, and again after each
// back.
EM_JS(void, cb_watch_window, (void* page), {
    const watch = {guarded: false};
    watch.guard = () => {
        if (watch.guarded)
            return;
        history.pushState({cloudbreaker: "back"}, "");
        watch.guarded = true;
    };
    watch.back = () => {
        if (!watch.guarded)
            return;
        watch.guarded = false;
        Module._cb_page_back(page);
    };
    watch.hide = () => Module._cb_page_hidden(page);
    // Touches anywhere on the page but its dialogs and buttons are the
    // game's, so that a thumb on the letterbox still counts. Taken, so that
    // the page neither scrolls nor zooms and makes no mouse events or clicks
    // of them: the game has them in the frame they come.
    watch.touch = (event) => {
        if (event.target instanceof Element && event.target.closest("dialog, button"))
            return;
        event.preventDefault();
        const phase = event.type === "touchstart" ? 0 : event.type === "touchmove" ? 1 : 2;
        for (const t of event.changedTouches)
            Module._cb_page_touch(page, phase, t.identifier, t.clientX, t.clientY);
    };
    window.addEventListener("pagehide", watch.hide);
    window.addEventListener("popstate", watch.back);
    for (const name of ["pointerdown", "touchstart", "keydown"])
        window.addEventListener(name, watch.guard, {capture: true, passive: true});
    for (const name of ["touchstart", "touchmove", "touchend", "touchcancel"])
        document.addEventListener(name, watch.touch, {passive: false});
    Module.cbWatch = watch;
});

EM_JS(void, cb_unwatch_window, (), {
    const watch = Module.cbWatch;
    if (!watch)
        return;
    window.removeEventListener("pagehide", watch.hide);
    window.removeEventListener("popstate", watch.back);
    for (const name of ["pointerdown", "touchstart", "keydown"])
        window.removeEventListener(name, watch.guard, {capture: true});
    for (const name of ["touchstart", "touchmove", "touchend", "touchcancel"])
        document.removeEventListener(name, watch.touch);
    delete Module.cbWatch;
});

// While a dialog asks something, its keys are its own.
EM_JS(int, cb_dialog_open, (), { return document.querySelector("dialog[open]") ? 1 : 0; });
// clang-format on

} // namespace

struct Page::Impl {
    std::string canvas;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::vector<PageEvent> events;
    bool hidden = false;
    // The finger the game follows: the first one down, until it lifts.
    std::optional<long> finger;
    bool mouseDown = false;
    engine::Vec2 fingerAt;
    std::bitset<engine::kKeyCodeCount> keysDown;
    std::bitset<engine::kPadButtonCount> padDown;
    engine::Vec2 stick;
    std::function<void(bool)> visibilityHandler;

    engine::Vec2 designPoint(double clientX, double clientY) const
    {
        double box[4];
        cb_canvas_box(canvas.c_str(), box);
        return canvasToDesign({float(clientX - box[0]), float(clientY - box[1])}, {float(box[2]), float(box[3])});
    }

    void push(PageEvent::Type type, engine::Vec2 point = {}) { events.push_back({type, point}); }

    void fingerEvent(PageEvent::Type type, engine::Vec2 at)
    {
        fingerAt = at;
        push(type, at);
    }

    // Losing the page lets go of everything held: their releases may never come.
    void letGo()
    {
        if (finger || mouseDown)
            push(PageEvent::Type::FingerUp, fingerAt);
        finger.reset();
        mouseDown = false;
        for (std::size_t k = 0; k < keysDown.size(); ++k)
            if (keysDown.test(k))
                events.push_back({PageEvent::Type::KeyUp, {}, engine::KeyCode(k)});
        keysDown.reset();
        for (const PadPair& pair : kPadButtons)
            if (padDown.test(std::size_t(pair.button)))
                events.push_back({PageEvent::Type::PadUp, {}, {}, pair.button});
        padDown.reset();
        if (stick.x != 0 || stick.y != 0)
            push(PageEvent::Type::PadStick, {});
        stick = {};
    }

    enum class TouchPhase { Start, Move, End };

    // One finger of a touch event; only the first one down is followed.
    void touch(TouchPhase phase, long id, engine::Vec2 at)
    {
        if (phase == TouchPhase::Start && !finger && !mouseDown) {
            finger = id;
            fingerEvent(PageEvent::Type::FingerDown, at);
        } else if (finger && *finger == id) {
            if (phase == TouchPhase::Move) {
                fingerEvent(PageEvent::Type::FingerMove, at);
            } else if (phase == TouchPhase::End) {
                finger.reset();
                fingerEvent(PageEvent::Type::FingerUp, at);
            }
        }
    }

    void setHidden(bool nowHidden)
    {
        if (nowHidden == hidden)
            return;
        hidden = nowHidden;
        if (hidden) {
            letGo();
            stopFrames();
        }
        if (visibilityHandler)
            visibilityHandler(hidden);
        if (!hidden)
            askForFrame();
    }

    // The frame loop asks for one animation frame at a time, and none while
    // the page is hidden: a hidden page runs no frames at all.
    void askForFrame()
    {
        if (frameCallback && !frameAsked)
            frameAsked = emscripten_request_animation_frame(onAnimationFrame, this);
    }
    void stopFrames()
    {
        if (frameAsked)
            emscripten_cancel_animation_frame(frameAsked);
        frameAsked = 0;
    }
    static EM_BOOL onAnimationFrame(double time, void* data)
    {
        auto& page = *static_cast<Impl*>(data);
        page.frameAsked = 0;
        if (!page.frameCallback(time)) {
            page.frameCallback = nullptr;
            return EM_FALSE;
        }
        if (!page.hidden)
            page.askForFrame();
        return EM_FALSE;
    }

    void readPads();

    std::function<bool(double)> frameCallback;
    long frameAsked = 0;
};

namespace {

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data)
{
    auto& page = *static_cast<Page::Impl*>(data);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    const engine::Vec2 at = page.designPoint(double(event->clientX), double(event->clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !page.finger && !page.mouseDown) {
        page.mouseDown = true;
        page.fingerEvent(PageEvent::Type::FingerDown, at);
        return EM_TRUE;
    }
    if (!page.mouseDown)
        return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        page.fingerEvent(PageEvent::Type::FingerMove, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        page.mouseDown = false;
        page.fingerEvent(PageEvent::Type::FingerUp, at);
    }
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data)
{
    auto& page = *static_cast<Page::Impl*>(data);
    if (cb_dialog_open())
        return EM_FALSE;
    const std::string code = event->code;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (code == "Escape" || code == "Backspace") {
        if (down && !event->repeat)
            page.push(PageEvent::Type::Back);
        return EM_TRUE;
    }
    engine::KeyCode key;
    if (!engineKeyOfCode(code, key))
        return EM_FALSE;
    if (page.keysDown.test(std::size_t(key)) != down) {
        page.keysDown.set(std::size_t(key), down);
        page.events.push_back({down ? PageEvent::Type::KeyDown : PageEvent::Type::KeyUp, {}, key});
    }
    // The arrows and the space bar would scroll the page.
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data)
{
    static_cast<Page::Impl*>(data)->setHidden(event->hidden);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*)
{
    engine::log(engine::LogLevel::Warning, kTag, "the browser took the WebGL context; waiting for it to come back");
    // Taken, so that the browser gives it back.
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* data)
{
    static_cast<Page::Impl*>(data)->push(PageEvent::Type::ContextRestored);
    return EM_TRUE;
}

} // namespace

void Page::Impl::readPads()
{
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    std::bitset<engine::kPadButtonCount> held;
    engine::Vec2 tilt;
    for (int i = 0; i < emscripten_get_num_gamepads(); ++i) {
        EmscriptenGamepadEvent pad{};
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
            continue;
        for (const PadPair& pair : kPadButtons)
            if (pair.index < pad.numButtons && pad.digitalButton[pair.index])
                held.set(std::size_t(pair.button));
        if (pad.numAxes >= 2) {
            // The browser's y points down; the engine's up.
            const engine::Vec2 t{float(std::clamp(pad.axis[0], -1.0, 1.0)), float(-std::clamp(pad.axis[1], -1.0, 1.0))};
            if (t.x * t.x + t.y * t.y > tilt.x * tilt.x + tilt.y * tilt.y)
                tilt = t;
        }
    }
    for (const PadPair& pair : kPadButtons) {
        const std::size_t b = std::size_t(pair.button);
        if (held.test(b) != padDown.test(b))
            events.push_back({held.test(b) ? PageEvent::Type::PadDown : PageEvent::Type::PadUp, {}, {}, pair.button});
    }
    padDown = held;
    if (tilt.x != stick.x || tilt.y != stick.y)
        push(PageEvent::Type::PadStick, tilt);
    stick = tilt;
}

bool engineKeyOfCode(const std::string& code, engine::KeyCode& key)
{
    using engine::KeyCode;
    if (code == "ArrowLeft")
        key = KeyCode::Left;
    else if (code == "ArrowRight")
        key = KeyCode::Right;
    else if (code == "ArrowUp")
        key = KeyCode::Up;
    else if (code == "ArrowDown")
        key = KeyCode::Down;
    else if (code == "Space")
        key = KeyCode::Space;
    else if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        key = KeyCode(int(KeyCode::A) + (code[3] - 'A'));
    else
        return false;
    return true;
}

engine::Vec2 canvasToDesign(engine::Vec2 cssPixel, engine::Size cssSize)
{
    const float width = cssSize.width > 0 ? cssSize.width : 1;
    const float height = cssSize.height > 0 ? cssSize.height : 1;
    const float x = std::clamp(cssPixel.x / width, 0.0f, 1.0f);
    const float y = std::clamp(cssPixel.y / height, 0.0f, 1.0f);
    return {x * 480.0f, 800.0f - y * 800.0f};
}

Page::Page(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

namespace {

// Puts the page's handlers on the canvas and the window, or takes them off
// when page is null. The touches are cb_watch_window's.
void listen(const char* canvas, Page::Impl* page)
{
    const auto mouse = page ? onMouse : nullptr;
    const auto key = page ? onKey : nullptr;
    // A drag goes on when the mouse leaves the canvas.
    emscripten_set_mousedown_callback(canvas, page, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page, EM_TRUE, key);
    emscripten_set_visibilitychange_callback(page, EM_TRUE, page ? onVisibility : nullptr);
    emscripten_set_webglcontextlost_callback(canvas, page, EM_TRUE, page ? onContextLost : nullptr);
    emscripten_set_webglcontextrestored_callback(canvas, page, EM_TRUE, page ? onContextRestored : nullptr);
}

} // namespace

Page::~Page()
{
    m_impl->stopFrames();
    listen(m_impl->canvas.c_str(), nullptr);
    cb_unwatch_window();
    if (m_impl->context)
        emscripten_webgl_destroy_context(m_impl->context);
}

std::unique_ptr<Page> Page::open(const std::string& canvasSelector, std::string& error)
{
    auto impl = std::make_unique<Impl>();
    impl->canvas = canvasSelector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    impl->context = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    if (impl->context <= 0 || emscripten_webgl_make_context_current(impl->context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the browser gives the canvas no WebGL";
        return nullptr;
    }
    listen(impl->canvas.c_str(), impl.get());
    cb_watch_window(impl.get());
    auto made = std::make_unique<Page>(std::move(impl));
    made->fitCanvas();
    return made;
}

bool Page::fitCanvas()
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(m_impl->canvas.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, int(std::lround(cssWidth * ratio)));
    const int height = std::max(1, int(std::lround(cssHeight * ratio)));
    if (width == m_pixelWidth && height == m_pixelHeight)
        return false;
    emscripten_set_canvas_element_size(m_impl->canvas.c_str(), width, height);
    m_pixelWidth = width;
    m_pixelHeight = height;
    return true;
}

std::vector<PageEvent> Page::pollEvents()
{
    if (!m_impl->hidden)
        m_impl->readPads();
    std::vector<PageEvent> events;
    events.swap(m_impl->events);
    return events;
}

void Page::setVisibilityHandler(std::function<void(bool hidden)> handler)
{
    m_impl->visibilityHandler = std::move(handler);
}

void Page::runFrames(std::function<bool(double)> frame)
{
    m_impl->frameCallback = std::move(frame);
    if (!m_impl->hidden)
        m_impl->askForFrame();
}

} // namespace engine_web

extern "C" EMSCRIPTEN_KEEPALIVE void cb_page_hidden(void* page)
{
    static_cast<engine_web::Page::Impl*>(page)->setHidden(true);
}

extern "C" EMSCRIPTEN_KEEPALIVE void cb_page_touch(void* page, int phase, double id, double clientX, double clientY)
{
    auto& impl = *static_cast<engine_web::Page::Impl*>(page);
    impl.touch(engine_web::Page::Impl::TouchPhase(phase), long(id), impl.designPoint(clientX, clientY));
}

extern "C" EMSCRIPTEN_KEEPALIVE void cb_page_back(void* page)
{
    static_cast<engine_web::Page::Impl*>(page)->push(engine_web::PageEvent::Type::Back);
}
