#pragma once
#include <cstdint>
#include <string>

class PlatformWindow;

// An OpenGL 1.x compatibility (fixed-function) context on the program's
// window. Everything runs on the thread that created it.
class PlatformGLContext {
public:
    PlatformGLContext() = default;
    ~PlatformGLContext();
    PlatformGLContext(const PlatformGLContext&) = delete;
    PlatformGLContext& operator=(const PlatformGLContext&) = delete;

    // Creates the context on the window and makes it current. False when the
    // system refuses (PlatformWindow::lastError() says why); the window must
    // outlive the context.
    bool create(PlatformWindow& window);
    // Deletes the context; does nothing when there is none.
    void destroy();
    bool exists() const { return m_context != nullptr; }

    bool makeCurrent();
    // Leaves no context current on this thread.
    void release();
    // Shows what was drawn. Afterwards the back buffer's contents are undefined,
    // so read pixels back before this.
    void swapBuffers();
    // 0 immediate, 1 wait for the vertical retrace, -1 adaptive. False when refused.
    bool setSwapInterval(int interval);

    // The serial number of the context current on this thread: each context created gets a
    // new one, so objects made in a context that is gone are never taken for a later
    // context's. 0 when no context is current.
    static uint64_t currentSerial();

    // glGetString(GL_VENDOR) and glGetString(GL_RENDERER) of the current context;
    // empty when there is none.
    static std::string vendor();
    static std::string renderer();
    // The address of an OpenGL function or extension entry point; null when unknown.
    static void* procAddress(const char* name);

private:
    friend class PlatformVideo;
    // Deletes every context that exists; for the end of video.
    static void destroyAll();

    PlatformWindow* m_window = nullptr;
    void* m_context = nullptr;
    uint64_t m_serial = 0;
};
