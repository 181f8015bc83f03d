#pragma once

// The options menu: the four option flags and the way to the credits.
class OptionsMenu {
public:
    OptionsMenu();
    ~OptionsMenu();
    OptionsMenu(const OptionsMenu&) = delete;
    OptionsMenu& operator=(const OptionsMenu&) = delete;

    void Enter();
    void Leave();
};
