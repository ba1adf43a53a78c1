#include "engine_web/Page.hpp"

#include "engine/Log.hpp"

#include <emscripten.h>

// What EM_JS holds is JavaScript, which the C++ formatter would break.
// clang-format off
// The database is read into the folder once, at the start, and the folder
// written back whenever the game asks or a file in it changed; one write
// runs at a time, and a write asked for meanwhile runs after it. A change
// shows in the folder's signature: each file's name, time and size.
EM_JS(void, cb_data_mount, (const char* path, void* ready), {
    const folder = UTF8ToString(path);
    const data = {folder: folder, running: false, again: false, failed: false, signature: ""};
    data.sign = () => {
        let text = "";
        for (const name of FS.readdir(folder)) {
            if (name === "." || name === "..")
                continue;
            const stat = FS.stat(folder + "/" + name);
            text += name + ":" + stat.mtime.getTime() + ":" + stat.size + ";";
        }
        return text;
    };
    Module.cbData = data;
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        Module._cb_data_ready(ready, 0);
        return;
    }
    FS.syncfs(true, (error) => {
        data.signature = data.sign();
        Module._cb_data_ready(ready, error ? 0 : 1);
    });
});

EM_JS(void, cb_data_flush, (), {
    const data = Module.cbData;
    if (!data)
        return;
    if (data.running) {
        data.again = true;
        return;
    }
    data.running = true;
    data.signature = data.sign();
    FS.syncfs(false, (error) => {
        data.running = false;
        if (error && !data.failed) {
            data.failed = true;
            const text = String(error && (error.message || error.name || error));
            const bytes = lengthBytesUTF8(text) + 1;
            const at = _malloc(bytes);
            stringToUTF8(text, at, bytes);
            Module._cb_data_flush_failed(at);
            _free(at);
        }
        if (data.again) {
            data.again = false;
            _cb_data_flush_again();
        }
    });
});

EM_JS(int, cb_data_changed, (), {
    const data = Module.cbData;
    return data && data.sign() !== data.signature ? 1 : 0;
});
// clang-format on

namespace engine_web {

void DataFolder::mount(const std::string& path, std::function<void(bool)> ready)
{
    cb_data_mount(path.c_str(), new std::function<void(bool)>(std::move(ready)));
}

void DataFolder::flush()
{
    cb_data_flush();
}

void DataFolder::flushIfChanged()
{
    if (cb_data_changed())
        cb_data_flush();
}

} // namespace engine_web

extern "C" EMSCRIPTEN_KEEPALIVE void cb_data_ready(void* ready, int ok)
{
    auto* callback = static_cast<std::function<void(bool)>*>(ready);
    if (!ok)
        engine::log(engine::LogLevel::Warning, "page", "the saved data cannot be read from the browser's storage");
    (*callback)(ok != 0);
    delete callback;
}

extern "C" EMSCRIPTEN_KEEPALIVE void cb_data_flush_failed(const char* why)
{
    engine::log(engine::LogLevel::Warning, "page",
                "the browser does not keep the saves (%s); the game plays on without them", why);
}

extern "C" EMSCRIPTEN_KEEPALIVE void cb_data_flush_again()
{
    cb_data_flush();
}
