/*
 * Puts a window on screen through SDL's own renderer. The opening function makes a hidden window,
 * builds a device on it and wraps that device in a drawing object, which the window class then
 * uses for frames, captures and device resets. The window handle is returned beside the drawing,
 * and the drawing must be destroyed first.
 */
#include "WindowDrawing.hpp"

#include "SdlRenderDeviceImpl.hpp"

namespace engine_sdl::detail {

namespace {

class SdlWindowDrawing final : public WindowDrawing {
public:
    explicit SdlWindowDrawing(std::unique_ptr<SdlRenderDevice> device) : m_device(std::move(device)) {}

    engine::RenderDevice& device() override { return *m_device; }

    std::string name() const override
    {
        // Zeroed so that a failed query leaves a null name, which reads as "unknown".
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(m_device->impl().renderer, &info);
        return std::string("SDL's ") + (info.name ? info.name : "unknown") + " renderer";
    }

    bool isGles2() const override { return false; }
    bool isVsync() const override { return m_device->isVsync(); }
    std::optional<int> drawCalls() const override { return std::nullopt; }

    FrameImage captureShown(const std::function<void()>& draw) override
    {
        draw();
        SDL_Renderer* renderer = m_device->impl().renderer;
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        FrameImage image;
        image.width = width;
        image.height = height;
        image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
        // Pixels are read from the current target, so the window itself is selected for the read
        // and the earlier target is put back afterwards, even when the read fails.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        // Rows are packed at four bytes a pixel: 480 pixels take 1920 bytes. A failed read gives
        // an empty image.
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) != 0)
            image = {};
        SDL_SetRenderTarget(renderer, previous);
        return image;
    }

    void handleDeviceReset() override { m_device->handleDeviceReset(); }

private:
    std::unique_ptr<SdlRenderDevice> m_device;
};

} // namespace

SDL_Window* makeHiddenWindow(const std::string& title, Uint32 flags, std::string& error)
{
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SdlRenderDevice::kWidth,
                         SdlRenderDevice::kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | flags);
    if (!window)
        error = std::string("SDL cannot open a window: ") + SDL_GetError();
    return window;
}

MadeWindow openSdlRendererWindow(const std::string& title, bool softwareOnly, std::string& error)
{
    MadeWindow made;
    made.window = makeHiddenWindow(title, 0, error);
    if (!made.window)
        return {};
    auto device = createWindowedDevice(made.window, softwareOnly, error);
    if (!device) {
        // Nothing else owns the window yet, so it is destroyed here; the error is already set.
        SDL_DestroyWindow(made.window);
        return {};
    }
    made.drawing = std::make_unique<SdlWindowDrawing>(std::move(device));
    return made;
}

} // namespace engine_sdl::detail
