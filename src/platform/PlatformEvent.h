#pragma once
#include <cstdint>

// What happened to the window, in the few kinds the engine handles. Positions
// are client pixels with y growing downward; while a button is held they may
// lie outside the window.
struct PlatformEvent {
    enum Type {
        Quit,          // the user or the system asked the program to close
        SizeChanged,   // width, height: the new client size (may be 0 x 0)
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        Exposed,       // the window's contents must be drawn again
        MouseMove,     // x, y: the latest cursor position
        ButtonDown,    // button, x, y
        ButtonUp       // button, x, y
    };
    enum Button { Left, Right };

    Type type = Quit;
    Button button = Left;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // When a button event or a move happened, in microseconds of PlatformClock, where the
    // system told (it may be well before the event was read); 0 when it did not.
    std::uint64_t time = 0;
};
