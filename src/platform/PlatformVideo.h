#pragma once

// Starts the system's video subsystem for the process and ends it again. Used by the
// platform's window, context and desktop code, and by the program's shutdown. Main thread only.
class PlatformVideo {
public:
    // True when video is available; the first call after start-up (or after stop) starts it.
    // A refusal is remembered until stop. A click that gives a window the focus is handed
    // out as any other click.
    static bool start();
    // Deletes every OpenGL context and closes every window still open (their objects then
    // hold none), unloads the OpenGL driver and ends video, so no driver thread outlives it.
    // Nothing happens when video was never started; a later start begins it again.
    static void stop();
    // True while video runs.
    static bool running();
};
