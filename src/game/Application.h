#pragma once

#include "foundation/KaSingleton.h"
#include "foundation/KaString.h"
#include "foundation/KaTimer.h"
#include "foundation/KaVector2s32.h"
#include "game/Credits.h"
#include "game/GameWarp.h"
#include "game/HowTo.h"
#include "game/LoadingMenu.h"
#include "game/MainMenu.h"
#include "game/OptionsMenu.h"
#include "game/RotationAnim.h"
#include "game/SplashScreens.h"
#include "media/KaMusic.h"
#include "platform/PlatformFolderLock.h"
#include "script/KaXMLGUI.h"
#include "ui/KaInputMgr.h"
#include "ui/KaLayout.h"
#include "ui/KaSpriteLayout.h"

class KaCamera;

// The program's single application object: every menu screen, the running game, the localised
// text table, the root layout all screens hang from, the mouse cursor, the screen transition and
// the user's options. It maps the window onto the 480 x 320 logical screen, follows the mouse
// with its own cursor and writes the options file when it is destroyed. Main thread only.
class Application : public KaSingleton<Application> {
public:
    // The logical screen every pointer position and flat widget is measured in.
    static constexpr float kLogicalWidth = 480.0f;
    static constexpr float kLogicalHeight = 320.0f;
    // The core's application name, which names the user folder.
    static constexpr const char* kName = "Orvendel Part 3";

    // Builds the screens and the game, names the core and the window and reads the options
    // file from the user folder (which may set the window's size and mode, the four flags and
    // the language).
    Application();
    // Writes the options file, then unloads a running game before any member goes.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Finishes start-up once the window and the OpenGL context exist: text table, root layout,
    // transition, cursor, screen mapping, splash screens.
    void Create();
    // One frame of the whole program in its fixed order; true.
    bool Frame();

    // Reads the options file of that name in the user folder. False when it is missing (the
    // window then goes full screen at the desktop's size) or cannot be read, being damaged or
    // unreadable (logged; nothing changes, and the file is kept aside, or else left as it is and
    // never written by this application). A window size larger than this desktop is not taken
    // (logged): the run keeps the size it has, and the options keep the one chosen.
    bool LoadOptions(const KaString& fileName);
    // Writes the options file of that name in the user folder in one piece: a failed write
    // keeps the previous file. The window size written is the window's, or the one the file chose
    // when this desktop could not hold it. False, logged, on failure; false, writing nothing, for a file
    // LoadOptions could not read nor keep aside.
    bool SaveOptions(const KaString& fileName);

    // Queues the localised text of key as a spoken line of the game's dialog; a key without a
    // text does nothing.
    void DrawDialogText(const KaString& key, const KaString& voicePath, int character);

    // Fits the camera, the root layout and the input wrapper to the window's size; a window of
    // no size changes nothing. Never consumes the signal.
    bool onWindowSizeChanged();
    // Moves the cursor to pointer 0; never consumes the move.
    bool onMouseMove(unsigned pointer);
    // Stops the music while the window is minimised and plays it again when it comes back.
    bool onActivate();
    // The boards of the transition have opened: a strip begun behind them is now seen.
    bool onBoardsOpened();

    bool isCreated() const { return m_created; }
    // Asks the window to close because a fault of the game's data leaves the player nowhere to
    // go: the program then ends with a status that says so.
    void quitOnFault();
    bool quitsOnFault() const { return m_quitsOnFault; }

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

    // Opens the screen to in place of the screen from: to enters first, and only once it is
    // shown does from leave. A screen whose GUI file cannot be shown leaves the player on from.
    // Whether to is shown. It opens where from was clicked: the rest of a double click there
    // reaches nothing of it.
    template <class From, class To>
    static bool switchScreen(From& from, To& to)
    {
        if (!to.Enter())
            return false;
        from.Leave();
        KaInputMgr::instance()->holdPresses();
        return true;
    }

    bool MusicOn = true;
    bool PermanentHelp = true;
    bool InverseLook = false;
    bool compassLook = false;

private:
    // Loads "Texts/<language>.xml", falling back to the first language that has one (logged;
    // the options keep the language chosen); the language is left as it was when none has.
    void loadTexts();

    // The hold on the user folder for the run, let go of after everything else is gone.
    PlatformFolderLock m_userFolderLock;
    KaCamera* m_camera;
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
    bool m_activationConnected = false;
    bool m_moveConnected = false;
    bool m_quitsOnFault = false;
    // The options file that could not be read nor kept aside: it is not overwritten.
    KaString m_keptOptionsFile;
    // The window size the options file chose when this run's desktop cannot hold it (the run fits
    // the desktop instead): SaveOptions writes it back in place of the run's size. 0 x 0 when the
    // window has the size the file gave, or the file gave none some desktop could hold.
    KaVector2s32 m_chosenWindowSize;
    // The language the options chose when its texts are missing and another language shows in
    // its place; empty when the texts shown are the chosen language's.
    KaString m_chosenLanguage;
};
