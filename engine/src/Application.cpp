/*
 * Keeps one process-wide pointer to the most recently made application object; run hands over to
 * applicationDidFinishLaunching and returns its result.
 */
#include "engine/Application.hpp"

#include "engine/Log.hpp"

namespace engine {

namespace {

Application* g_application = nullptr;

} // namespace

Application::Application()
{
    if (g_application)
        log(LogLevel::Error, "Application", "a second application object was made; it replaces the first");
    g_application = this;
}

Application::~Application()
{
    // An object that was already replaced must not clear its successor's pointer.
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::instance()
{
    return g_application;
}

bool Application::run()
{
    return applicationDidFinishLaunching();
}

} // namespace engine
