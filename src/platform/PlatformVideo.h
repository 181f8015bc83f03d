#pragma once

#include <string>

// Starts the system's video subsystem for the process and ends it again. Used by the
// platform's window, context and desktop code, and by the program's shutdown. Main thread only.
class PlatformVideo {
public:
    // True when video is available; the first call after start-up (or after stop) starts it.
    // Only a driver that shows windows on a display is taken, unless SDL_VIDEODRIVER names
    // another on purpose (the offscreen driver of the tests): without a display video is refused,
    // never started on a driver whose windows no one sees. A refusal is remembered until stop.
    // A click that gives a window the focus is handed out as any other click.
    static bool start();
    // Why video was refused, in the system's words ("x11,wayland not available"); empty unless
    // it is refused now.
    static const std::string& refusal();
    // Deletes every OpenGL context and closes every window still open (their objects then
    // hold none), unloads the OpenGL driver and ends video, so no driver thread outlives it.
    // Nothing happens when video was never started; a later start begins it again.
    static void stop();
    // True while video runs.
    static bool running();
};
