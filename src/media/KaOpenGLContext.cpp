/*
 * Keeps the main window and its one OpenGL context in file-wide pointers for the static
 * KaOpenGLContext calls. initialize replaces any earlier context. swapBuffers presents and then
 * releases the context, so each frame needs makeCurrent before drawing. context() hands the
 * context out only while it exists.
 */
#include "media/KaOpenGLContext.h"

#include "foundation/KaLog.h"
#include "platform/PlatformGLContext.h"
#include "platform/PlatformWindow.h"

namespace {

PlatformWindow* s_window = nullptr;
PlatformGLContext* s_context = nullptr;

} // namespace

void KaOpenGLContext::initialize(PlatformWindow* window)
{
    deleteContext();
    s_window = window;
    // The pixel format (RGBA, depth, double buffering) is fixed when the
    // platform creates the window; a window without one cannot take a context.
    if (!window || !window->exists()) {
        logMessage("[KaOpenGLContext::initialize(void* handle)] Unsoported pixel format.\n");
        return;
    }
    s_context = new PlatformGLContext;
    // A context that fails is kept all the same; context() returns null for it while exists() is
    // false.
    if (!s_context->create(*window) || !s_context->makeCurrent())
        logMessage("[KaOpenGLContext::initialize(void* handle)] Unable to create the context.\n");
    window->show();
}

void KaOpenGLContext::makeCurrent()
{
    if (s_context)
        s_context->makeCurrent();
}

void KaOpenGLContext::swapBuffers()
{
    if (!s_context)
        return;
    s_context->swapBuffers();
    s_context->release();
}

void KaOpenGLContext::deleteContext()
{
    delete s_context;
    s_context = nullptr;
}

PlatformWindow* KaOpenGLContext::window()
{
    return s_window;
}

PlatformGLContext* KaOpenGLContext::context()
{
    return s_context && s_context->exists() ? s_context : nullptr;
}
