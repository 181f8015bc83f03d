#pragma once
#include "platform/PlatformDesktop.h"

#include <string>
#include <vector>

namespace test {

// A desktop that records what the window asked of it (warnings as "caption|text", display
// modes as "WxH") and answers display-mode changes as told.
class RecordingDesktop : public PlatformDesktop {
public:
    void showWarning(const std::string& caption, const std::string& text) override
    {
        warnings.push_back(caption + "|" + text);
    }
    bool changeDisplayMode(PlatformWindow&, int width, int height) override
    {
        modes.push_back(std::to_string(width) + "x" + std::to_string(height));
        return accept;
    }
    void restoreDisplayMode(PlatformWindow&) override { ++restores; }

    bool accept = true;
    std::vector<std::string> warnings;
    std::vector<std::string> modes;
    int restores = 0;
};

// Puts a desktop in place of the system one while it lives.
class ScopedDesktop {
public:
    explicit ScopedDesktop(PlatformDesktop& desktop) { PlatformDesktop::replace(&desktop); }
    ~ScopedDesktop() { PlatformDesktop::replace(nullptr); }
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;
};

} // namespace test
