// The page's program: reads what the address asks for, reads the saves from
// IndexedDB into the data folder, then runs the game on the canvas on the
// browser's animation frames. window.cloudbreaker gives tests and tools the
// state dump, the frame, the draw calls and timings.
#include "PageHost.hpp"
#include "PageQuery.hpp"

#include "engine/Log.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {

std::unique_ptr<web::PageHost>& running()
{
    static std::unique_ptr<web::PageHost> host;
    return host;
}

// What EM_JS holds is JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(char*, cb_page_query, (), {
    const text = window.location.search;
    const bytes = lengthBytesUTF8(text) + 1;
    const at = _malloc(bytes);
    stringToUTF8(text, at, bytes);
    return at;
});

// The page (index.html) shows the message in place of the game.
EM_JS(void, cb_page_failed, (const char* text), { Module.cbFail(UTF8ToString(text)); });

EM_JS(void, cb_expose, (), {
    window.cloudbreaker = {
        dump: () => UTF8ToString(Module._cb_dump()),
        frame: () => Module._cb_frame(),
        drawCalls: () => Module._cb_draw_calls(),
        framesDrawn: () => Module._cb_frames_drawn(),
        firstFrameMs: () => Module._cb_first_frame_ms(),
        // {medianMs, worstMs, overStepShare, mostDrawCalls} of count frames
        // run at once.
        timeFrames: (count) => JSON.parse(UTF8ToString(Module._cb_time_frames(count))),
    };
});
// clang-format on

void fail(const std::string& message)
{
    engine::log(engine::LogLevel::Error, "page", "%s", message.c_str());
    cb_page_failed(message.c_str());
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* cb_dump()
{
    static std::string text;
    text = running() ? running()->dump() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE double cb_frame()
{
    return running() ? double(running()->frameNumber()) : -1;
}

EMSCRIPTEN_KEEPALIVE int cb_draw_calls()
{
    return running() ? running()->drawCalls() : 0;
}

EMSCRIPTEN_KEEPALIVE double cb_frames_drawn()
{
    return running() ? double(running()->framesDrawn()) : 0;
}

EMSCRIPTEN_KEEPALIVE double cb_first_frame_ms()
{
    return running() ? running()->firstFrameMs() : 0;
}

EMSCRIPTEN_KEEPALIVE const char* cb_time_frames(int count)
{
    static std::string text;
    const web::FrameTimes times = running() ? running()->timeFrames(count) : web::FrameTimes{};
    text = "{\"medianMs\": " + std::to_string(times.medianMs) + ", \"worstMs\": " + std::to_string(times.worstMs) +
           ", \"overStepShare\": " + std::to_string(times.overStepShare) +
           ", \"mostDrawCalls\": " + std::to_string(times.mostDrawCalls) + "}";
    return text.c_str();
}

} // extern "C"

int main()
{
    char* text = cb_page_query();
    static const web::PageQueryParse parsed = web::parsePageQuery(text);
    std::free(text);
    if (!parsed.query) {
        fail(parsed.error);
        return 0;
    }
    cb_expose();
    // Without the browser's storage the game still plays, and says once that
    // its progress is not kept.
    engine_web::DataFolder::mount(web::kDataFolder, [](bool) {
        std::string error;
        running() = web::PageHost::start(*parsed.query, error);
        if (!running()) {
            fail("The game cannot start: " + error + ".");
            return;
        }
        running()->run();
    });
    // The page goes on after main returns: its frames run on the browser's
    // animation frames.
    emscripten_exit_with_live_runtime();
}
