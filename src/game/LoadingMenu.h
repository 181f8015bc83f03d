#pragma once

// The load menu: a sliding strip of the save slots, ordered by played time.
class LoadingMenu {
public:
    LoadingMenu();
    ~LoadingMenu();
    LoadingMenu(const LoadingMenu&) = delete;
    LoadingMenu& operator=(const LoadingMenu&) = delete;

    void Enter();
    void Leave();
};
