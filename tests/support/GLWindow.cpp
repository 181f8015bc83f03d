/*
 * Opens the window, then its context, stopping at the first failure with that step's message in
 * m_why; only when both succeed does it set the viewport and identity matrices and set m_ready.
 */
#include "support/GLWindow.h"

#include <GL/gl.h>

namespace test {

GLWindow::GLWindow(int width, int height)
    : m_width(width), m_height(height)
{
    if (!m_window.create("test", width, height, false)) {
        m_why = "window: " + PlatformWindow::lastError();
        return;
    }
    if (!m_context.create(m_window)) {
        m_why = "context: " + PlatformWindow::lastError();
        return;
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_ready = true;
}

void GLWindow::pixelProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom 0 and top m_height put the origin bottom-left, the same corner glReadPixels uses.
    glOrtho(0, m_width, 0, m_height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace test
