#pragma once

#include "foundation/KaTimer.h"
#include "script/KaLuaGUI.h"

// The splash screens "GUI/Splash0.lua", "GUI/Splash1.lua", ... shown one after the other for
// 1.5 s each, from the first number without a file on the main menu follows. A file that
// exists but builds no "splash" layout is logged and skipped, so a broken splash screen never
// leaves the window empty.
class SplashScreens {
public:
    SplashScreens();
    ~SplashScreens();
    SplashScreens(const SplashScreens&) = delete;
    SplashScreens& operator=(const SplashScreens&) = delete;

    // Shows the first splash screen.
    void Start();
    // Replaces the splash screen by the next one, or by the main menu after the last. Also the
    // timer's alarm callback; false.
    bool ShowNext();

    const KaLuaGUI& gui() const { return m_gui; }
    // The number of the next splash screen.
    int next() const { return m_next; }

    static constexpr uint64_t kDuration = 1500000;

private:
    KaLuaGUI m_gui;
    KaTimer m_timer;
    int m_next = 0;
};
