// The engine's cost against hand-written SDL code: N sprites that move and
// turn every frame, updated and drawn (software renderer, 480 x 800)
// through the engine's tree, and the same from a flat array drawn with
// SDL's renderer directly; the same with sprites that never turn (as the
// game's bullets fly), where the renderer's rotation no longer dominates
// both sides; then the update alone, both ways; and how long the engine
// takes to tear such a scene down.
#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine/Layer.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "engine_sdl/SdlRenderDevice.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr float kWidth = 480;
constexpr float kHeight = 800;
constexpr int kPictureSize = 32;

struct Motion {
    engine::Vec2 velocity; // points per frame
    float spin = 0;        // degrees per frame
};

// The step both sides take: move, bounce off the edges, turn.
inline void advance(engine::Vec2& position, float& rotation, Motion& motion)
{
    position = position + motion.velocity;
    if (position.x < 0 || position.x > kWidth)
        motion.velocity.x = -motion.velocity.x;
    if (position.y < 0 || position.y > kHeight)
        motion.velocity.y = -motion.velocity.y;
    rotation = std::fmod(rotation + motion.spin, 360.0f);
}

struct Start {
    engine::Vec2 position;
    Motion motion;
};

enum class Spin { Turning, Still };

std::vector<Start> starts(int count, Spin spinning)
{
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), speed(-3, 3), spin(-6, 6);
    std::vector<Start> result(count);
    for (Start& s : result)
        s = {{x(random), y(random)}, {{speed(random), speed(random)}, spin(random)}};
    if (spinning == Spin::Still)
        for (Start& s : result)
            s.motion.spin = 0;
    return result;
}

// A round, soft-edged picture, as most of the game's sprites are.
const std::string& picturePath()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "engine_bench_sprite.png";
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kPictureSize, kPictureSize, 32, SDL_PIXELFORMAT_RGBA32);
        auto* pixels = static_cast<Uint8*>(surface->pixels);
        for (int y = 0; y < kPictureSize; ++y)
            for (int x = 0; x < kPictureSize; ++x) {
                const float dx = x - kPictureSize / 2 + 0.5f, dy = y - kPictureSize / 2 + 0.5f;
                const float edge = std::clamp(kPictureSize / 2 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                Uint8* p = pixels + y * surface->pitch + x * 4;
                p[0] = Uint8(8 * x);
                p[1] = Uint8(8 * y);
                p[2] = 200;
                p[3] = Uint8(255 * edge);
            }
        IMG_SavePNG(surface, file.c_str());
        SDL_FreeSurface(surface);
        return file.string();
    }();
    return path;
}

class MovingSprite final : public engine::Sprite {
public:
    static MovingSprite* create(engine::Texture2D* texture, const Start& start)
    {
        auto* sprite = engine::make<MovingSprite>();
        sprite->setTexture(texture);
        sprite->setPosition(start.position);
        sprite->m_motion = start.motion;
        return sprite;
    }
    void update(float /*dt*/) override
    {
        engine::Vec2 position = getPosition();
        float rotation = getRotation();
        advance(position, rotation, m_motion);
        setPosition(position);
        setRotation(rotation);
    }

private:
    Motion m_motion;
};

// How the engine's sprites are moved: each by its own per-frame update, as
// the game's planes and bullets are, or all by one update of the scene that
// walks its children.
enum class Driver { PerSprite, SceneWalk };

// The engine's side: a director on the offscreen device running one scene.
class EngineScene {
public:
    explicit EngineScene(int count, Spin spin = Spin::Turning, Driver driver = Driver::PerSprite)
        : m_device(engine_sdl::SdlRenderDevice::createOffscreen(m_deviceError))
    {
        engine::Director& director = engine::Director::instance();
        director.setRenderDevice(m_device.get());
        director.setClock(&m_clock);
        engine::Texture2D* texture = engine::Texture2D::createFromFile("sprite.png", picturePath());
        engine::Scene* scene = engine::Scene::create();
        for (const Start& start : starts(count, spin)) {
            MovingSprite* sprite = MovingSprite::create(texture, start);
            scene->addChild(sprite);
            if (driver == Driver::PerSprite)
                sprite->scheduleUpdate();
        }
        if (driver == Driver::SceneWalk)
            scene->schedule("move", [scene](float dt) {
                for (engine::Node* child : scene->getChildren())
                    static_cast<MovingSprite*>(child)->MovingSprite::update(dt);
            });
        director.runWithScene(scene);
        director.tick();
    }
    ~EngineScene() { engine::Director::destroyInstance(); }

    void frame(bool draw)
    {
        engine::Director& director = engine::Director::instance();
        m_clock.advance(director.getAnimationInterval());
        director.tick();
        if (draw)
            director.drawScene();
    }

private:
    // Declared first: the device is made with it.
    std::string m_deviceError;
    std::unique_ptr<engine_sdl::SdlRenderDevice> m_device;
    engine::VirtualClock m_clock;
};

// The baseline: a struct array and SDL's software renderer, nothing else.
class FlatScene {
public:
    explicit FlatScene(int count, Spin spin = Spin::Turning)
    {
        for (const Start& start : starts(count, spin))
            m_sprites.push_back({start.position, 0, start.motion});
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, int(kWidth), int(kHeight), 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        SDL_Surface* loaded = IMG_Load(picturePath().c_str());
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        m_texture = SDL_CreateTextureFromSurface(m_renderer, picture);
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(picture);
        SDL_FreeSurface(loaded);
    }
    ~FlatScene()
    {
        SDL_DestroyTexture(m_texture);
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }

    void frame(bool draw)
    {
        for (Sprite& s : m_sprites)
            advance(s.position, s.rotation, s.motion);
        if (!draw) {
            benchmark::DoNotOptimize(m_sprites.data());
            return;
        }
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        const SDL_Rect source{0, 0, kPictureSize, kPictureSize};
        for (const Sprite& s : m_sprites) {
            const SDL_FRect target{s.position.x - kPictureSize / 2.0f, kHeight - s.position.y - kPictureSize / 2.0f,
                                   float(kPictureSize), float(kPictureSize)};
            SDL_RenderCopyExF(m_renderer, m_texture, &source, &target, s.rotation, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(m_renderer);
    }

private:
    struct Sprite {
        engine::Vec2 position;
        float rotation;
        Motion motion;
    };
    std::vector<Sprite> m_sprites;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
};

template <class SceneType, class... Options>
void runFrames(benchmark::State& state, bool draw, Options... options)
{
    SceneType scene(int(state.range(0)), options...);
    for (auto _ : state)
        scene.frame(draw);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EngineUpdateAndDraw(benchmark::State& state)
{
    runFrames<EngineScene>(state, true);
}
void BM_FlatUpdateAndDraw(benchmark::State& state)
{
    runFrames<FlatScene>(state, true);
}
void BM_EngineUpdate(benchmark::State& state)
{
    runFrames<EngineScene>(state, false);
}
void BM_EngineUpdateSceneWalk(benchmark::State& state)
{
    runFrames<EngineScene>(state, false, Spin::Turning, Driver::SceneWalk);
}
void BM_EngineUnrotatedUpdateAndDraw(benchmark::State& state)
{
    runFrames<EngineScene>(state, true, Spin::Still);
}
void BM_FlatUnrotatedUpdateAndDraw(benchmark::State& state)
{
    runFrames<FlatScene>(state, true, Spin::Still);
}
void BM_FlatUpdate(benchmark::State& state)
{
    runFrames<FlatScene>(state, false);
}

// Destroying the director frees every sprite, each of which unschedules its
// update as it dies: this must stay linear in N. A fixed number of rounds:
// left to itself the library would repeat the untimed set-up, many times
// longer than what is timed, until the timed part filled its minimum time.
void BM_EngineTeardown(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>(int(state.range(0)));
        state.ResumeTiming();
        scene.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void counts(benchmark::internal::Benchmark* b)
{
    for (int n : {20, 100, 1000, 5000})
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

void teardownCounts(benchmark::internal::Benchmark* b)
{
    counts(b);
    b->Iterations(50);
}

BENCHMARK(BM_EngineUpdateAndDraw)->Apply(counts);
BENCHMARK(BM_FlatUpdateAndDraw)->Apply(counts);
BENCHMARK(BM_EngineUnrotatedUpdateAndDraw)->Apply(counts);
BENCHMARK(BM_FlatUnrotatedUpdateAndDraw)->Apply(counts);
BENCHMARK(BM_EngineUpdate)->Apply(counts);
BENCHMARK(BM_EngineUpdateSceneWalk)->Apply(counts);
BENCHMARK(BM_FlatUpdate)->Apply(counts);
BENCHMARK(BM_EngineTeardown)->Apply(teardownCounts);

} // namespace

BENCHMARK_MAIN();
