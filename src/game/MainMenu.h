#pragma once

// The main menu: new game, continue, load, options and quit.
class MainMenu {
public:
    MainMenu();
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    void Enter();
    void Leave();
};
