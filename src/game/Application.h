#pragma once

#include "foundation/KaSingleton.h"
#include "foundation/KaString.h"
#include "foundation/KaTimer.h"
#include "game/Credits.h"
#include "game/GameWarp.h"
#include "game/HowTo.h"
#include "game/LoadingMenu.h"
#include "game/MainMenu.h"
#include "game/OptionsMenu.h"
#include "game/RotationAnim.h"
#include "game/SplashScreens.h"
#include "media/KaMusic.h"
#include "script/KaXMLGUI.h"
#include "ui/KaLayout.h"
#include "ui/KaSpriteLayout.h"

class KaCamera;

// The program's single application object: every menu screen, the running game, the localised
// text table, the root layout all screens hang from, the mouse cursor, the screen transition and
// the user's options. It maps the window onto the 480 x 320 logical screen.
class Application : public KaSingleton<Application> {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Finishes start-up once the window and the OpenGL context exist.
    void Create();
    // One frame of the whole program; true.
    bool Frame();

    bool LoadOptions(const KaString& fileName);
    bool SaveOptions(const KaString& fileName);

    // Queues the localised text of key as a spoken line of the game's dialog.
    void DrawDialogText(const KaString& key, const KaString& voicePath, int character);

    bool onWindowSizeChanged();
    bool onMouseMove(int pointer);
    bool onActivate();

    bool isCreated() const { return m_created; }

    KaCamera& camera();
    KaMusic& music() { return m_music; }
    KaLayout& rootLayout() { return m_rootLayout; }
    SplashScreens& splashScreens() { return m_splashScreens; }
    MainMenu& mainMenu() { return m_mainMenu; }
    HowTo& howTo() { return m_howTo; }
    OptionsMenu& optionsMenu() { return m_optionsMenu; }
    Credits& credits() { return m_credits; }
    LoadingMenu& loadingMenu() { return m_loadingMenu; }
    GameWarp& game() { return m_game; }
    KaSpriteLayout& cursor() { return m_cursor; }
    KaXMLGUI& texts() { return m_texts; }
    KaTimer& clock() { return m_clock; }
    RotationAnim& transition() { return m_transition; }

    // Inserts a screen's layout into the root layout just below the transition, in front of the
    // screens inserted before it.
    void insertScreen(KaLayout* layout);

    bool MusicOn = true;
    bool PermanentHelp = true;
    bool InverseLook = false;
    bool compassLook = false;

private:
    KaMusic m_music;
    KaLayout m_rootLayout;
    SplashScreens m_splashScreens;
    MainMenu m_mainMenu;
    HowTo m_howTo;
    OptionsMenu m_optionsMenu;
    Credits m_credits;
    LoadingMenu m_loadingMenu;
    GameWarp m_game;
    KaSpriteLayout m_cursor;
    KaXMLGUI m_texts;
    KaTimer m_clock;
    RotationAnim m_transition;
    bool m_created = false;
};
