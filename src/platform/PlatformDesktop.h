#pragma once
#include <string>

class PlatformWindow;

// What the program asks of the desktop beyond its own window: a message box
// and display-mode changes. The system one opens real message boxes, which
// wait for a click; tests install their own with replace().
class PlatformDesktop {
public:
    virtual ~PlatformDesktop() = default;

    // Shows text in a modal box with a warning icon and returns once it is closed.
    virtual void showWarning(const std::string& caption, const std::string& text) = 0;
    // Switches the display under the full-screen window to exactly width x
    // height. False, with the display unchanged, when it has no such mode.
    virtual bool changeDisplayMode(PlatformWindow& window, int width, int height) = 0;
    // Gives the display under the window its desktop resolution again.
    virtual void restoreDisplayMode(PlatformWindow& window) = 0;

    // The desktop in use: the system one unless replaced.
    static PlatformDesktop& current();
    // Uses desktop (kept by the caller) from now on; nullptr brings back the system one.
    static void replace(PlatformDesktop* desktop);
};
