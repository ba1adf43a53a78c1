// The game in the page: the browser backend's canvas, devices and events on
// the host library's session, input feed and pilot, run on the browser's
// animation frames. The game's clock moves one frame step per update, as in
// the desktop's window, so the page plays frame for frame as the desktop.
#pragma once

#include "PageQuery.hpp"

#include "host/Autoplay.hpp"
#include "host/GameHost.hpp"
#include "host/InputFeed.hpp"
#include "host/Session.hpp"

#include "engine/Clock.hpp"
#include "engine_backend/StillFrameFilter.hpp"
#include "engine_gles2/Gles2RenderDevice.hpp"
#include "engine_stb/StbPixelSource.hpp"
#include "engine_web/Page.hpp"
#include "engine_web/WebAudioDevice.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace web {

// Where the page's files are: the packed assets, the font the texts are
// drawn in, and the data folder kept in IndexedDB.
inline constexpr const char* kAssetsFolder = "/assets";
inline constexpr const char* kFontFile = "/assets/fonts/DejaVuSans.ttf";
inline constexpr const char* kDataFolder = "/data";

// What a benchmark reads of frames run back to back.
struct FrameTimes {
    double medianMs = 0;
    double worstMs = 0;
    // The share of the frames that took longer than a frame step, as a
    // share of a 60 Hz display's refreshes that such a page would miss.
    double overStepShare = 0;
    int mostDrawCalls = 0;
};

class PageHost {
public:
    // Launches the game on the page's canvas; null, with the reason, when
    // the canvas has no WebGL or the device cannot start.
    static std::unique_ptr<PageHost> start(const PageQuery& query, std::string& error);
    ~PageHost();
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // Runs the game on the page's animation frames.
    void run();
    // One animation frame at the page's time ms: the page's events, the
    // updates that are due and at most one drawing, left out when the
    // picture would be the one already shown. False once the game has ended.
    bool frame(double ms);

    // The state dump as the desktop writes it.
    std::string dump() const;
    std::uint64_t frameNumber() const;
    int drawCalls() const { return m_device->drawCalls(); }
    // The frames that reached the canvas: a still screen adds none.
    std::uint64_t framesDrawn() const { return m_screen->framesDrawn(); }
    // When the first frame was drawn, in the page's milliseconds; 0 before.
    double firstFrameMs() const { return m_firstFrameMs; }
    // Runs count frames at once, each updated, drawn and waited for until
    // the GPU is done, with the pilot flying when autoplay is on.
    FrameTimes timeFrames(int count);

private:
    PageHost(const PageQuery& query, std::unique_ptr<engine_web::Page> page);
    // The render device on the page's context, then the session; false,
    // with the reason, when the device cannot start.
    bool launch(std::string& error);

    void handle(const engine_web::PageEvent& event);
    void onVisibility(bool hidden);
    // One update of the game, the pilot flying first when autoplay is on.
    void step();
    // step() when an update may run; false when none may now (held at the
    // query's frame, a question waiting, the game over).
    bool update();
    // After every input and update: shows a new exit question, answers one
    // and ends the page when the game has ended. False once it has.
    bool afterInput();
    void answered(bool yes);
    void draw();
    std::int64_t nowMs() const;

    PageQuery m_query;
    std::unique_ptr<engine_web::Page> m_page;
    engine_stb::StbPixelSource m_pixels{kFontFile};
    std::unique_ptr<engine_gles2::Gles2RenderDevice> m_device;
    // The game draws through it onto m_device.
    std::unique_ptr<engine_backend::StillFrameFilter> m_screen;
    engine_web::WebAudioDevice m_audio;
    engine::VirtualClock m_clock;
    host::GameHost m_host;
    // The session goes before the devices and the clock it uses.
    std::unique_ptr<host::Session> m_session;
    std::unique_ptr<host::InputFeed> m_inputs;
    std::unique_ptr<host::Autoplay> m_autoplay;

    // Frame steps owed to the page's time, and the time they were counted to.
    double m_owedSeconds = 0;
    double m_lastMs = -1;
    // The exit questions the page has put to the player; while one waits
    // for an answer the game stands still, as behind a window's modal box.
    int m_questionsShown = 0;
    bool m_waiting = false;
    host::ExitAnswer m_answer = host::ExitAnswer::No;
    bool m_ended = false;
    bool m_redraw = true;
    double m_firstFrameMs = 0;
};

} // namespace web
