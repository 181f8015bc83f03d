#pragma once
#include "platform/PlatformGLContext.h"
#include "platform/PlatformWindow.h"

namespace test {

// A hidden window of width x height with a current OpenGL 1.x context, for
// tests that draw for real (CTest runs them on SDL's offscreen driver with
// Mesa's software renderer). The viewport covers the window and both matrices
// are the identity. Use it through ASSERT_TRUE(window.ready()).
class GLWindow {
public:
    GLWindow(int width = 64, int height = 64);

    // True when the window and its context exist; otherwise why() says what failed.
    bool ready() const { return m_ready; }
    const std::string& why() const { return m_why; }

    PlatformWindow& window() { return m_window; }
    PlatformGLContext& context() { return m_context; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Sets an orthographic projection in which one unit is one pixel and (0, 0)
    // is the bottom-left corner of the window.
    void pixelProjection();

private:
    PlatformWindow m_window;
    PlatformGLContext m_context;
    int m_width;
    int m_height;
    bool m_ready = false;
    std::string m_why;
};

} // namespace test
