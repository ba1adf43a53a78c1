// The toolchain's proof in a page: the engine runs on the browser backend,
// shows the title picture with a label, follows the finger, plays the menu
// music after the first touch, keeps a visit count in the browser's storage
// and says on the console what it does. The game itself comes with the web
// host.
#include "engine/AudioEngine.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Label.hpp"
#include "engine/Layer.hpp"
#include "engine/Log.hpp"
#include "engine/PortableMath.hpp"
#include "engine/Settings.hpp"
#include "engine/Sprite.hpp"
#include "engine/TouchDispatcher.hpp"
#include "engine_gles2/Gles2RenderDevice.hpp"
#include "engine_stb/StbPixelSource.hpp"
#include "engine_web/Page.hpp"
#include "engine_web/WebAudioDevice.hpp"

#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kVisitsKey = "smoke_visits";

// A digest of the portable maths over fixed inputs, to compare with the
// desktop's: the same bits give the same digest.
std::uint64_t portableMathsDigest()
{
    // The standard fixes the output sequence of mt19937_64 for a given seed, so each platform
    // feeds the same inputs to the functions under test.
    std::mt19937_64 generator(20);
    std::uint64_t digest = 1469598103934665603ull;
    // Works on the bit pattern, not the value, so a difference in the last bit of one result
    // changes the digest, and so does 0.0 against -0.0. The multiplication wraps modulo 2^64, as
    // unsigned arithmetic does, and makes the digest depend on the order of the calls.
    const auto mix = [&digest](double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        digest = (digest ^ bits) * 1099511628211ull;
    };
    for (int i = 0; i < 100000; ++i) {
        // The shift leaves 53 random bits, as many as a double holds exactly; scaled they lie in
        // [0, 1), and after the subtraction and the factor in [-10, 10). x and y are drawn in
        // separate statements so that their order is fixed.
        const double x = (double(generator() >> 11) * 0x1p-53 - 0.5) * 20;
        const double y = (double(generator() >> 11) * 0x1p-53 - 0.5) * 20;
        mix(engine::portable::sin(x));
        mix(engine::portable::cos(x));
        mix(engine::portable::atan(x));
        mix(engine::portable::atan2(y, x));
        mix(engine::portable::hypot(x, y));
    }
    return digest;
}

// The whole state of the page. start() must succeed before frame() or handle() runs, since both
// use page, device and marker unchecked. The device is created from pixels, so pixels is declared
// first and outlives it.
struct Smoke {
    std::unique_ptr<engine_web::Page> page;
    engine_stb::StbPixelSource pixels{"/assets/fonts/DejaVuSans.ttf"};
    std::unique_ptr<engine_gles2::Gles2RenderDevice> device;
    engine_web::WebAudioDevice audio;
    engine::Sprite* marker = nullptr;
    // The page time of the previous frame in milliseconds, 0 until there has been one; owed is in
    // seconds.
    double last = 0;
    double owed = 0;
    std::uint64_t frames = 0;

    bool start()
    {
        std::string error;
        page = engine_web::Page::open("#canvas", error);
        if (page)
            device = engine_gles2::Gles2RenderDevice::create(pixels, error);
        // One test covers both failures: without a page no device is tried, so device is still
        // null and error holds the page's reason.
        if (!device) {
            engine::log(engine::LogLevel::Error, "smoke", "%s", error.c_str());
            return false;
        }
        engine::Director& director = engine::Director::instance();
        // The device and the folders are set before the scene is built, because the sprites below
        // load their pictures by names relative to the assets root.
        director.setRenderDevice(device.get());
        director.audio().setDevice(&audio);
        director.sharedView().setFrameSize({480, 800});
        director.sharedView().setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ExactFit);
        director.setOpenGLView(&director.sharedView());
        director.fileUtils().setAssetsRoot("/assets");
        director.fileUtils().setWritablePath(kDataFolder);
        director.settings().open(std::string(kDataFolder) + "/settings.xml");
        // A browser without a stored count starts from the default 0, so its first visit shows as
        // 1. The new count is stored and flushed at once, so it does not depend on the page being
        // closed in an orderly way.
        const int visits = director.settings().getIntegerForKey(kVisitsKey, 0) + 1;
        director.settings().setIntegerForKey(kVisitsKey, visits);
        engine_web::DataFolder::flush();

        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* title = engine::Sprite::create("ready_page1.jpg");
        title->setPosition(240, 400);
        scene->addChild(title);
        auto* label = engine::LabelTTF::create("Cloudbreaker in the browser: visit " + std::to_string(visits),
                                               "sans-serif", 22);
        label->setPosition(240, 60);
        scene->addChild(label);
        marker = engine::Sprite::create("item01.png");
        marker->setPosition(240, 200);
        scene->addChild(marker);
        director.runWithScene(scene);
        page->setVisibilityHandler([](bool hidden) {
            engine::AudioEngine& audio = engine::Director::instance().audio();
            // The flush belongs to the hiding branch because a hidden page may be closed without
            // another chance to save.
            if (hidden) {
                audio.pauseBackgroundMusic();
                engine_web::DataFolder::flush();
            } else {
                audio.resumeBackgroundMusic();
            }
            std::printf("smoke: %s, music %s\n", hidden ? "background" : "foreground",
                        audio.isBackgroundMusicPlaying() ? "playing" : "silent");
        });
        // Browsers hold sound back until the user acts, so this request may stay silent at first.
        // The music line that handle() prints when a finger lifts shows whether it has begun.
        director.audio().playBackgroundMusic("music/bg_menu.ogg", true);
        std::printf("smoke: started, visit %d, portable maths digest %016llx\n", visits,
                    static_cast<unsigned long long>(portableMathsDigest()));
        return true;
    }

    void handle(const engine_web::PageEvent& event)
    {
        using Type = engine_web::PageEvent::Type;
        engine::Director& director = engine::Director::instance();
        switch (event.type) {
        case Type::FingerDown:
        case Type::FingerMove:
        case Type::FingerUp:
            // The marker moves for all three finger events, so it also stays where the finger was
            // lifted.
            marker->setPosition(event.point);
            if (event.type == Type::FingerDown)
                director.touchDispatcher().touchBegan(event.point);
            else if (event.type == Type::FingerMove)
                director.touchDispatcher().touchMoved(event.point);
            else
                director.touchDispatcher().touchEnded(event.point);
            std::printf("smoke: finger %s at %.1f %.1f\n",
                        event.type == Type::FingerDown ? "down" : event.type == Type::FingerUp ? "up" : "move",
                        event.point.x, event.point.y);
            if (event.type == Type::FingerUp)
                std::printf("smoke: music %s\n", director.audio().isBackgroundMusicPlaying() ? "playing" : "silent");
            break;
        case Type::ContextRestored:
            // A restored WebGL context comes back without its textures and programs. The device is
            // handled first, then the director reloads the graphics that are drawn through it.
            device->handleContextRestored();
            director.reloadGraphics();
            break;
        case Type::Back: std::printf("smoke: back\n"); break;
        case Type::KeyDown:
        case Type::KeyUp:
            std::printf("smoke: key %d %s\n", int(event.key), event.type == Type::KeyDown ? "down" : "up");
            break;
        case Type::PadDown:
        case Type::PadUp:
            std::printf("smoke: pad %d %s\n", int(event.button), event.type == Type::PadDown ? "down" : "up");
            break;
        case Type::PadStick: std::printf("smoke: stick %.2f %.2f\n", event.point.x, event.point.y); break;
        }
    }

    bool frame(double milliseconds)
    {
        engine::Director& director = engine::Director::instance();
        for (const engine_web::PageEvent& event : page->pollEvents())
            handle(event);
        // Fixed steps for the time that passed, at most a quarter second's.
        const double step = director.getAnimationInterval();
        // The first frame owes exactly one step, as there is no earlier time to measure from. With
        // a step of 1/60 s, frames 10 ms apart owe 0.010 s and tick nothing, then 0.020 s and tick
        // once, carrying about 0.003 s on. After a pause of 5 s the cap leaves about 15 ticks, not
        // 300.
        owed = last == 0 ? step : std::min(owed + (milliseconds - last) / 1000.0, 0.25);
        last = milliseconds;
        while (owed >= step) {
            director.tick();
            owed -= step;
        }
        // The canvas is fitted before its size is read, so the device draws this frame at the size
        // the canvas has now.
        page->fitCanvas();
        device->setTargetSize(page->pixelWidth(), page->pixelHeight());
        director.drawScene();
        if (++frames % 120 == 0)
            std::printf("smoke: frame %llu, %d draw calls, canvas %d x %d\n", static_cast<unsigned long long>(frames),
                        device->drawCalls(), page->pixelWidth(), page->pixelHeight());
        return true;
    }
};

} // namespace

int main()
{
    // Static because the frame callbacks go on using it after main has finished; that is also why
    // the lambdas need no capture.
    static Smoke smoke;
    // Starting waits for this callback, because start() reads the settings from the mounted
    // folder. The result is ignored, so the page starts even when the mount reports failure.
    engine_web::DataFolder::mount(kDataFolder, [](bool) {
        if (smoke.start())
            engine_web::Page::runFrames([](double ms) { return smoke.frame(ms); });
    });
    // The page goes on after main returns: its frames run on the browser's
    // animation frames.
    emscripten_exit_with_live_runtime();
}
