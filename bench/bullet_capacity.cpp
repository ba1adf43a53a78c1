// How many enemy bullets a frame holds at 60 updates and 60 drawn frames a
// second: the game's own classes (enemy bullets on a batch, moved by their
// own updates, swept by the wave director, drawn through the scene) beside
// a flat-array program that moves plain structs and draws the same pictures
// through the same render device, one quad each. Both fly straight bullets
// that fall through their whole field in rows, a row leaving at the bottom
// and a new one coming in at the top every frame, so that every frame
// removes bullets as a battle does. For each side the count is searched for
// whose median frame (update and draw) fits a 60th of a second; the ratio
// of the two is the figure.
//
//   bullet_capacity [--window]     (default: the offscreen software renderer)
//
// --window draws into a window (a virtual display will do) with vsync off,
// once with SDL's software renderer and once with the batched GLES 2 device
// (where the display gives a GLES 2 context).
#include "ParkedBattle.hpp"

#include "battle/EnemyBullet.hpp"

#include "engine/Director.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine/Texture.hpp"
#include "engine_sdl/SdlRenderDevice.hpp"
#include "engine_sdl/Window.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kWidth = 480;
constexpr float kHeight = 800;
constexpr double kBudgetMicros = 1e6 / 60;
// The kinds that fly straight without an animation, in turn by column.
constexpr int kStraightKinds[] = {7, 8, 9};
constexpr int kKindCount = int(std::size(kStraightKinds));
// Rows this far apart fall one row a frame from the screen's top to past
// the bottom of an enemy bullet's field (320 points below the screen, and
// the largest bullet's half height).
constexpr float kFallStep = 8;
constexpr int kRows = int((kHeight + 0.4f * kHeight + 12) / kFallStep) + 1;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 90;

// The columns of a count: a whole number of kind turns a row, so that each
// column keeps its kind and the count stays what it is.
int columnsFor(int bullets)
{
    return std::max(kKindCount, bullets / kRows / kKindCount * kKindCount);
}

engine::Vec2 columnTop(int column, int columns)
{
    return {kWidth * (float(column) + 0.5f) / float(columns), kHeight - kFallStep / 2};
}

double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The game's side: the bullets on a batch of the battle's object layer, the
// wave director's collision pass as a timer after every move.
class GameSide {
public:
    GameSide(engine::RenderDevice& device, int bullets)
        : m_battle(device, engine::Vec2(240, -600)), m_columns(columnsFor(bullets))
    {
        m_batch = engine::SpriteBatchNode::create("e_bullets.png");
        m_battle.objectLayer->addChild(m_batch);
        for (int row = 0; row < kRows; ++row)
            fireRow(engine::Vec2(0, -kFallStep * float(row)));
        auto* passes = engine::Node::create();
        m_battle.scene->addChild(passes);
        passes->schedule(
            "passes",
            [this](float) {
                m_battle.waveDirector->detection();
                fireRow({});
            },
            0);
        engine::Director::instance().runWithScene(m_battle.scene);
    }

    void frame()
    {
        m_battle.tick();
        engine::Director::instance().drawScene();
    }
    std::size_t live() const { return enemy_Bullet->count(); }

private:
    void fireRow(engine::Vec2 offset)
    {
        // Made directly, past the cap on what planes may fire.
        for (int column = 0; column < m_columns; ++column) {
            auto* bullet = engine::make<EnemyBullet>(columnTop(column, m_columns) + offset, engine::Vec2(0, -kFallStep),
                                                     kStraightKinds[column % kKindCount], 0.0f);
            m_batch->addChild(bullet);
            enemy_Bullet->add(bullet);
        }
    }

    ParkedBattle m_battle;
    int m_columns;
    engine::SpriteBatchNode* m_batch = nullptr;
};

// The baseline: plain structs, the same field rule, one erase a frame, and
// the same frames of the same texture drawn through the same device. The
// battle is there for its loaded pictures only; nothing of it runs.
class FlatSide {
public:
    FlatSide(engine::RenderDevice& device, int bullets)
        : m_device(device), m_battle(device, engine::Vec2(240, -600)), m_columns(columnsFor(bullets))
    {
        // The pictures as the game's bullets show them.
        for (const int kind : kStraightKinds) {
            auto* probe = engine::make<EnemyBullet>(engine::Vec2(), engine::Vec2(), kind, 0.0f);
            const engine::Rect rect = probe->getTextureRect();
            const float density = probe->getTexture()->density();
            m_looks.push_back({probe->getTexture()->handle(),
                               engine::Rect(rect.origin.x * density, rect.origin.y * density, rect.size.width * density,
                                            rect.size.height * density),
                               rect.size});
            probe->unscheduleAllTimers();
        }
        for (int row = 0; row < kRows; ++row)
            fireRow(-kFallStep * float(row));
    }

    void frame()
    {
        const engine::Rect field(-0.6f * kWidth, -0.4f * kHeight, 1.6f * kWidth, 1.4f * kHeight);
        for (Bullet& bullet : m_bullets) {
            const Look& look = m_looks[bullet.look];
            const engine::Rect box(bullet.position.x - look.size.width / 2, bullet.position.y - look.size.height / 2,
                                   look.size.width, look.size.height);
            const bool touches = field.intersectsRect(box);
            if (bullet.entered && !touches)
                bullet.dead = true;
            bullet.entered = bullet.entered || touches;
            if (!bullet.dead)
                bullet.position.y -= kFallStep;
        }
        std::erase_if(m_bullets, [](const Bullet& b) { return b.dead; });
        fireRow(0);
        m_device.beginFrame();
        engine::TexturedQuad quad;
        for (const Bullet& bullet : m_bullets) {
            const Look& look = m_looks[bullet.look];
            quad.texture = look.texture;
            quad.source = look.source;
            quad.width = look.size.width;
            quad.height = look.size.height;
            quad.toDesign.tx = bullet.position.x - look.size.width / 2;
            quad.toDesign.ty = bullet.position.y - look.size.height / 2;
            m_device.drawTexture(quad);
        }
        m_device.endFrame();
    }
    std::size_t live() const { return m_bullets.size(); }

private:
    struct Look {
        engine::TextureHandle texture;
        engine::Rect source;
        engine::Size size;
    };
    struct Bullet {
        engine::Vec2 position;
        int look = 0;
        bool entered = false;
        bool dead = false;
    };

    void fireRow(float offset)
    {
        for (int column = 0; column < m_columns; ++column)
            m_bullets.push_back({columnTop(column, m_columns) + engine::Vec2(0, offset), column % kKindCount});
    }

    engine::RenderDevice& m_device;
    ParkedBattle m_battle;
    int m_columns;
    std::vector<Look> m_looks;
    std::vector<Bullet> m_bullets;
};

// The median frame of a side holding about that many bullets; the count
// it really held.
template <class Side>
double frameMicros(engine::RenderDevice& device, engine_sdl::Window* window, int bullets, std::size_t& held)
{
    Side side(device, bullets);
    std::vector<double> frames;
    for (int i = 0; i < kWarmUpFrames + kMeasuredFrames; ++i) {
        if (window)
            window->pollEvents();
        const auto start = Clock::now();
        side.frame();
        if (i >= kWarmUpFrames)
            frames.push_back(microsSince(start));
    }
    held = side.live();
    return median(frames);
}

// The most bullets whose median frame fits the budget, to within 2%.
template <class Side>
std::size_t capacity(engine::RenderDevice& device, engine_sdl::Window* window)
{
    int low = 0;
    int high = 1000;
    std::size_t held = 0;
    while (frameMicros<Side>(device, window, high, held) <= kBudgetMicros)
        high *= 2;
    std::size_t best = 0;
    while (high - low > std::max(kRows * kKindCount, low / 50)) {
        const int middle = (low + high) / 2;
        if (frameMicros<Side>(device, window, middle, held) <= kBudgetMicros) {
            low = middle;
            best = held;
        } else {
            high = middle;
        }
    }
    return best;
}

void report(const char* what, engine::RenderDevice& device, engine_sdl::Window* window)
{
    std::printf("%s\n", what);
    const std::size_t game = capacity<GameSide>(device, window);
    const std::size_t flat = capacity<FlatSide>(device, window);
    std::printf("  enemy bullets held at 60 updates and 60 drawn frames a second: game %zu, flat arrays %zu, "
                "ratio %.2f\n",
                game, flat, flat ? double(game) / double(flat) : 0.0);
    std::fflush(stdout);
}

void reportWindow(engine_sdl::Renderer renderer)
{
    std::string error;
    auto window = engine_sdl::Window::open(error, renderer);
    if (!window) {
        std::printf("no window: %s\n", error.c_str());
        return;
    }
    if (renderer == engine_sdl::Renderer::Gl && !window->drawsWithGl()) {
        std::printf("window: no GLES 2 context on this display (%s)\n", window->rendererName().c_str());
        return;
    }
    report(("window, " + window->rendererName() + (window->isVsync() ? ", vsync on" : "")).c_str(), window->device(),
           window.get());
}

} // namespace

int main(int argc, char** argv)
{
    const bool windowed = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    if (argc > 2 || (argc == 2 && !windowed)) {
        std::fprintf(stderr, "usage: %s [--window]\n", argv[0]);
        return 2;
    }
    if (!windowed) {
        std::string error;
        auto offscreen = engine_sdl::SdlRenderDevice::createOffscreen(error);
        if (!offscreen) {
            std::fprintf(stderr, "%s: no renderer: %s\n", argv[0], error.c_str());
            return 2;
        }
        report("offscreen, SDL's software renderer", *offscreen, nullptr);
        return 0;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    reportWindow(engine_sdl::Renderer::Software);
    reportWindow(engine_sdl::Renderer::Gl);
    return 0;
}
