/*
 * Builds an off-screen GLES 2 context step by step: display, configuration, pbuffer surface,
 * context, then making it current. The first step that fails leaves its reason in m_problem, which
 * callers must check before using GL. The destructor undoes whatever was reached, in reverse.
 */
#include "EglContext.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace cbtest {

EglContext::EglContext(int width, int height)
{
    // The function belongs to an EGL extension, so it is looked up at run time and may be null.
    const auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display =
        platformDisplay ? platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        m_problem = "no surfaceless EGL display";
        return;
    }
    // Kept only once initialised, so the destructor has nothing to undo after an earlier failure.
    m_display = display;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed with no match, hence the test of the count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        m_problem = "no RGBA8 GLES 2 pbuffer configuration";
        return;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    // eglCreateContext makes a context for the API bound at that moment, so the binding has to
    // come first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (!m_surface || !m_context || !eglMakeCurrent(display, m_surface, m_surface, m_context))
        m_problem = "cannot make a GLES 2 context current";
}

EglContext::~EglContext()
{
    if (!m_display)
        return;
    // EGL puts off destroying a surface or context that is still current, so both are released
    // first.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context)
        eglDestroyContext(m_display, m_context);
    if (m_surface)
        eglDestroySurface(m_display, m_surface);
    eglTerminate(m_display);
}

} // namespace cbtest
