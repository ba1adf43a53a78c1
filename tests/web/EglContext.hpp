// A GLES 2 context on an off-screen surface of Mesa's surfaceless platform
// (llvmpipe), so the GLES 2 device can draw in tests without a display.
#pragma once

#include <string>

namespace cbtest {

class EglContext {
public:
    EglContext(int width, int height);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Empty when the context is current; otherwise why there is none.
    const std::string& problem() const { return m_problem; }

private:
    void* m_display = nullptr;
    void* m_surface = nullptr;
    void* m_context = nullptr;
    std::string m_problem;
};

} // namespace cbtest
