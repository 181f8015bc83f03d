#pragma once

// The splash screens shown one after the other at start-up, then the main menu.
class SplashScreens {
public:
    SplashScreens();
    ~SplashScreens();
    SplashScreens(const SplashScreens&) = delete;
    SplashScreens& operator=(const SplashScreens&) = delete;

    void Start();
    void ShowNext();
};
