#pragma once

#include "game/Confirm.h"
#include "script/KaLuaGUI.h"

class KaMusic;

// The main menu of "GUI/MainMenu.lua": a new game (asking first when a save would be lost),
// continuing the last game, the load menu, the options and quitting. The game starts behind
// the closed boards of the landscape transition; meanwhile every menu button is disabled. When
// the game came back because its save could not be read, the menu shows its hidden layout
// "saveUnreadable" (a line telling the player so) until it is left.
class MainMenu {
public:
    MainMenu();
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // Builds and shows the menu with the menu theme (the story music, when playing, goes on).
    // False when its GUI file gives no menu (logged): nothing changes.
    bool Enter();
    // Shows the menu from where nothing else is left to show (the end of the splash screens, a
    // game left): the menu every screen falls back to. When it cannot be shown the program has
    // no way on for the player, so the program ends on a fault of its data, with a log line.
    void EnterOrQuit();
    // Takes the menu and its question box down at the end of the frame.
    void Leave();

    bool onNewGame();
    bool onNewGameConfirmed();
    bool onContinue();
    bool onLoad();
    bool onOptions();
    bool onQuit();
    bool onPlusPart();
    bool onBoardsClosed();

    bool isShown() const { return m_gui.isLoaded(); }
    const KaLuaGUI& gui() const { return m_gui; }
    Confirm& confirm() { return m_confirm; }

    // The music the menus leave playing, and the menu theme.
    static const char kStoryMusic[];
    static const char kThemeMusic[];
    // The version text written into "versionNumber".
    static const char kVersionText[];
    // The continuation save, then the eleven slot saves, in the order a new game deletes them.
    static const char* const kSaveFiles[12];

    // Whether the application's music is playing the story music.
    static bool storyMusicPlays();
    // Loads path into the application's music, plays it when play is set, at volume 1.0.
    static void startMusic(const char* path, bool play);
    // Whether any of the save files exists.
    static bool anySaveExists();

private:
    // Disables the five buttons that start or leave something, without state signals.
    void disableButtons();

    KaLuaGUI m_gui;
    Confirm m_confirm;
    bool m_start = false;
};
