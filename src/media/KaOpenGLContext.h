#pragma once

class PlatformGLContext;
class PlatformWindow;

// The OpenGL rendering context of the main window: created once on the window,
// made current around every frame, released after every swap and deleted at
// shutdown. Class-wide state only.
class KaOpenGLContext {
public:
    // Creates the context on the window, makes it current and shows the window.
    // Failures are logged and start-up goes on.
    static void initialize(PlatformWindow* window);
    static void makeCurrent();
    // Shows the frame, then leaves no context current.
    static void swapBuffers();
    static void deleteContext();

    static PlatformWindow* window();
    // Null until initialize has created the context.
    static PlatformGLContext* context();
};
