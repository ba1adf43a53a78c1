/*
 * Sets up and tears down the director around each test, steps it frame by frame on a virtual
 * clock, and captures what is logged to stderr. The director is a single shared instance, so it is
 * destroyed both before and after a test.
 */
#include "EngineTestSupport.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/Layer.hpp"

#include <sstream>

namespace cbtest {

void DirectorTest::SetUp()
{
    // A test that left a director behind must not leak into this one.
    engine::Director::destroyInstance();
    engine::Director& d = engine::Director::instance();
    d.setRenderDevice(&renderDevice);
    d.setClock(&clock);
    d.audio().setDevice(&audioDevice);
    d.sharedView().setFrameSize(engine::Size(480, 800));
    d.sharedView().setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ExactFit);
    d.setOpenGLView(&d.sharedView());
}

void DirectorTest::TearDown()
{
    // The director was given pointers to the fixture's own devices and clock, so it has to go
    // before those members do.
    engine::Director::destroyInstance();
}

void DirectorTest::stepFrames(int n)
{
    for (int i = 0; i < n; ++i) {
        clock.advance(director().getAnimationInterval());
        audioDevice.advance(director().getAnimationInterval());
        director().tick();
    }
}

const std::vector<DrawCall>& DirectorTest::drawFrame()
{
    director().drawScene();
    return renderDevice.draws();
}

engine::Scene* DirectorTest::runScene()
{
    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    return scene;
}

LogCapture::LogCapture()
{
    ::testing::internal::CaptureStderr();
}

LogCapture::~LogCapture()
{
    text();
}

const std::string& LogCapture::text()
{
    // A capture can be ended just once, so the text is kept and later calls, including the
    // destructor's, return the stored copy.
    if (m_capturing) {
        m_text = ::testing::internal::GetCapturedStderr();
        m_capturing = false;
    }
    return m_text;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

} // namespace cbtest
