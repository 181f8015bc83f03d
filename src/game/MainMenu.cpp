/*
 * Runs the main menu. `Enter` loads the GUI, keeps the story music or loads the theme, hooks each
 * button, enables "continue" only when the continuation save exists, loads the new-game question
 * hidden, and shows a notice when the game reports an unreadable save. A new game asks first only
 * when some save exists. Yes deletes the existing saves and goes on as "continue": `m_start` is
 * set, the buttons are disabled and the landscape boards close. When `landscapeSignal` fires,
 * `onBoardsClosed` leaves the menu and, only if `m_start` is set, starts "save.xml". Load and
 * options hand over to their screens.
 */
#include "game/MainMenu.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "game/Application.h"
#include "game/GuiParts.h"
#include "game/UserFiles.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaMainWindow.h"
#include "ui/KaTextLayout.h"

namespace {

const char kGuiFile[] = "GUI/MainMenu.lua";
const char kConfirmFile[] = "GUI/ConfirmNewGame.lua";
// The buttons that start or leave something, disabled while the boards close.
const char* const kActionButtons[] = {"newGameButton", "continueGameButton", "loadGameButton", "optionsButton",
                                      "quitButton"};

} // namespace

const char MainMenu::kStoryMusic[] = "Sounds/Musiques/M_Quorvale3.wav";
const char MainMenu::kThemeMusic[] = "Sounds/Musiques/M_Theme_bc.ogg";
const char MainMenu::kVersionText[] = "<section style=\"left\" /><color r=\"255\" g=\"255\" b=\"255\"/>"
                                      "<font file=\"Common/Fonts/Arial_r_16.tef\" />v 1.2";
// Entry 0 is the continuation save, which `Enter` tests to enable "continue" and which
// `onBoardsClosed` starts by its file name.
const char* const MainMenu::kSaveFiles[12] = {
    "Backup/save.xml", "Backup/0.xml", "Backup/1.xml", "Backup/2.xml", "Backup/3.xml",  "Backup/4.xml",
    "Backup/5.xml",    "Backup/6.xml", "Backup/7.xml", "Backup/8.xml", "Backup/9.xml", "Backup/10.xml"};

MainMenu::MainMenu()
{
    // Connected once for the object's lifetime, not in `Enter`, so repeated entries never add a
    // second handler.
    m_confirm.yesSignal.add(this, &MainMenu::onNewGameConfirmed);
}

MainMenu::~MainMenu() = default;

bool MainMenu::storyMusicPlays()
{
    KaMusic& music = Application::instance()->music();
    // A story track that is loaded but stopped does not count.
    return music.isPlaying() && music.path() == KaPath(kStoryMusic);
}

void MainMenu::startMusic(const char* path, bool play)
{
    KaMusic& music = Application::instance()->music();
    music.load(KaPath(path));
    if (play)
        music.play();
    // The volume is set whether or not the track was played.
    music.volume(1.0f);
}

bool MainMenu::anySaveExists()
{
    for (const char* file : kSaveFiles) {
        if (KaFile::Exists(file))
            return true;
    }
    return false;
}

bool MainMenu::Enter()
{
    Application* app = Application::instance();
    KaLayout* menu = loadScreen(m_gui, kGuiFile, "menu");
    if (!menu)
        return false;
    if (!storyMusicPlays())
        startMusic(kThemeMusic, app->MusicOn);
    app->insertScreen(menu);

    struct Handler {
        const char* button;
        bool (MainMenu::*method)();
    };
    const Handler handlers[] = {
        {"plusPartButton", &MainMenu::onPlusPart},  {"newGameButton", &MainMenu::onNewGame},
        {"continueGameButton", &MainMenu::onContinue}, {"loadGameButton", &MainMenu::onLoad},
        {"optionsButton", &MainMenu::onOptions},    {"quitButton", &MainMenu::onQuit},
    };
    // A missing button is logged and skipped. The others still get their handlers.
    for (const Handler& handler : handlers) {
        if (KaButtonLayout* button = requiredButton(m_gui, handler.button, kGuiFile))
            button->onClicked.add(this, handler.method);
    }
    // Uses the plain lookup because the loop above has already logged this button if it is
    // missing.
    if (KaButtonLayout* resume = m_gui.buttonLayout("continueGameButton"))
        resume->setEnable(KaFile::Exists(kSaveFiles[0]));
    if (KaButtonLayout* facebook = requiredButton(m_gui, "facebookButton", kGuiFile))
        facebook->setVisible(false);

    m_confirm.Load(kConfirmFile);
    m_confirm.Show(false);

    if (KaTextLayout* version = requiredText(m_gui, "versionNumber", kGuiFile))
        version->setText(kVersionText);
    // The notice appears only when the game reports an unreadable save.
    if (app->game().takeUnreadableSave()) {
        if (KaLayout* unreadable = requiredLayout(m_gui, "saveUnreadable", kGuiFile))
            unreadable->setVisible(true);
    }

    KaSignal0Param& boardsClosed = app->transition().landscapeSignal;
    // Remove-then-add keeps exactly one connection however often the menu is entered.
    boardsClosed.remove(this, &MainMenu::onBoardsClosed);
    boardsClosed.add(this, &MainMenu::onBoardsClosed);
    return true;
}

void MainMenu::EnterOrQuit()
{
    if (Enter())
        return;
    logMessage("[MainMenu] Without its main menu the game has nowhere to go: it ends.\n");
    Application::instance()->quitOnFault();
}

void MainMenu::Leave()
{
    m_gui.unload();
    m_confirm.Unload();
    // Without this, a landscape close started from another screen, such as the load menu's, would
    // also run `onBoardsClosed` here.
    Application::instance()->transition().landscapeSignal.remove(this, &MainMenu::onBoardsClosed);
}

bool MainMenu::onNewGame()
{
    // Without its question box no save is deleted: the menu stays as it is.
    if (anySaveExists())
        m_confirm.Ask();
    else
        onNewGameConfirmed();
    return false;
}

bool MainMenu::onNewGameConfirmed()
{
    // Only the saves that exist: a slot never written is not a failed deletion. What the game
    // would not start from is not one of its saves: it is kept aside, not deleted.
    for (const char* file : kSaveFiles) {
        if (KaFile::Exists(file))
            removeUserDocument(KaPath(file).fileName(), &GameWarp::isUsableSave);
    }
    // Goes on exactly like "continue", starting from "save.xml", which the loop above may have
    // removed.
    return onContinue();
}

bool MainMenu::onContinue()
{
    m_start = true;
    // Disabled before the close, so no second start, load or quit can begin while the boards move.
    disableButtons();
    Application::instance()->transition().LandscapeClose();
    return false;
}

bool MainMenu::onBoardsClosed()
{
    Leave();
    if (m_start) {
        // Cleared before the game starts, so a later landscape close does not start it again.
        m_start = false;
        GameWarp& game = Application::instance()->game();
        game.LoadInGame();
        game.Start("save.xml");
    }
    return false;
}

bool MainMenu::onLoad()
{
    Application::switchScreen(*this, Application::instance()->loadingMenu());
    return false;
}

bool MainMenu::onOptions()
{
    Application::switchScreen(*this, Application::instance()->optionsMenu());
    return false;
}

bool MainMenu::onQuit()
{
    KaMainWindow::instance()->quitRequested = true;
    return false;
}

bool MainMenu::onPlusPart()
{
    // Hooked to "plusPartButton" but does nothing.
    return false;
}

void MainMenu::disableButtons()
{
    // "plusPartButton" is not in the list and stays enabled.
    for (const char* name : kActionButtons) {
        if (KaButtonLayout* button = m_gui.buttonLayout(name))
            button->setEnable(false);
    }
}
