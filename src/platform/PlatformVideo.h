#pragma once

// Starts the system's video subsystem once for the whole process and keeps it
// until exit. Used by the platform's window, context and desktop code only.
class PlatformVideo {
public:
    // True when video is available; the first call starts it.
    static bool start();
};
