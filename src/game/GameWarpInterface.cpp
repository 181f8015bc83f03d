/*
 * Runs the in-game interface: wireInterface looks up its layouts by name in m_inGameGUI and hooks
 * the buttons and video, and unwireInterface unhooks them and nulls every pointer, so each other
 * method checks for null and loses only its own feature when a layout is absent. Health drains on
 * a timer: StartHealthTimer sets the rate, each onHealthTick lowers health by the time since the
 * last tick, and holdHealthTimer pauses the drain while the game is not running or a strip
 * sequence is active. PlayMovie stops the game and music, and onMovieStopped undoes this, resumes
 * and tells the script. The pick-up methods fill the inventory or the tool box, with or without a
 * notice and sound.
 */
#include "game/GameWarp.h"

#include "foundation/KaCore.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaSingleton.h"
#include "game/Application.h"
#include "media/KaSoundManager.h"
#include "platform/PlatformLogFile.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaVideoLayout.h"
#include "warp/KaWarp.h"

// The in-game interface: its buttons, the health gauge and timer, movies, the selected
// object's picture, notices and pick-ups.

const char* const GameWarp::kPickUpSound = "Sounds/SFX/N_prendre.wav";
const char* const GameWarp::kObjectNoticeGui = "GUI/NotifyObject.lua";
const char* const GameWarp::kSaveFailedNotice = "NOTE_NOT_SAVED";
const char* const GameWarp::kSaveFailedUnloggedNotice = "NOTE_NOT_SAVED_UNLOGGED";

namespace {

const uint64_t kHealthTickMicroseconds = 100000;
const char* const kInventoryButtonSound = "Sounds/SFX/ChoixMenu.wav";
const char* const kHelpButtonSound = "Sounds/SFX/Clic_prec-suiv.wav";
// The markup every pick-up notice starts with, the object's or tool's name following it.
const char* const kPickUpNoticeMarkup = "<section style=\"center\" /><color r=\"0\" g=\"0\" b=\"0\"/>"
                                        "<font file=\"Common/Fonts/Arial_r_16.tef\" />";
// What the notices of a failed save say when the text table has no text for them.
const char* const kSaveFailedFallback = "The game could not be saved: logs.txt tells why.";
const char* const kSaveFailedUnloggedFallback = "The game could not be saved.";
// The inventory object whose first pick-up the switchboard puzzle remembers.
const char* const kCopperWire = "A_Fil_cuivre_jour";

Application& application() { return *Application::instance(); }

} // namespace

// The negated test also catches NaN, which fails every comparison. NaN and -0.5 give 0, 1.7 gives
// 1, and 0.4 stays.
float GameWarp::clampedHealth(float value)
{
    if (!(value >= 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

void GameWarp::setRunning(bool running)
{
    m_running = running;
    holdHealthTimer();
}

// Does nothing once no drain is on, so neither setRunning nor a strip change can restart a timer
// that StopHealthTimer stopped.
void GameWarp::holdHealthTimer()
{
    if (!m_healthDraining)
        return;
    if (m_running && !m_comicStrips.isSequenceActive())
        m_healthTimer.start();
    else
        m_healthTimer.pause();
}

// Hidden once the game is finished. During a strip sequence it shows only while a movie plays.
void GameWarp::showInterface()
{
    if (m_interface)
        m_interface->setVisible(!m_finished && (m_moviePlaying || !m_comicStrips.isSequenceActive()));
}

// The strips are covered while anything drawn over them is up: the boards, a notice, a dialog
// line, a cooking question, the inventory menu or the tool box.
void GameWarp::coverStrips()
{
    m_comicStrips.setCovered(m_underBoards || m_notifier.isShowing() || !m_dialog.isIdle() || m_cooking.isAsking() ||
                             m_inventoryMenu.isOpen() || m_inventoryMenu.inventory().toolBox().isShown());
}

void GameWarp::boardsOpened()
{
    m_underBoards = false;
    coverStrips();
}

bool GameWarp::onStripsChanged()
{
    holdHealthTimer();
    showInterface();
    return false;
}

bool GameWarp::onStripsEnded()
{
    m_script.Execute("OnStripFinished", KaVariant(m_comicStrips.stripName()));
    return false;
}

// The flag is cleared first, so that a later holdHealthTimer leaves the timer alone.
void GameWarp::StopHealthTimer()
{
    m_healthDraining = false;
    m_healthTimer.reset();
    m_healthTimer.clearAlarm();
}

// A missing layout is logged once here and stays null. The help button is hidden under
// PermanentHelp, because onHelpButton then keeps the markers on whatever it is clicked to. The
// skip and background buttons, the video and the object frame all start hidden.
void GameWarp::wireInterface()
{
    KaLuaGUI& gui = m_inGameGUI;
    m_interface = gui.layout("inGame");
    m_inventoryButton = gui.buttonLayout("inventoryButton");
    m_helpButton = gui.buttonLayout("helpButton");
    m_skipVideoButton = gui.buttonLayout("skipVideoButton");
    m_videoBackgroundButton = gui.buttonLayout("videoBackgroundButton");
    m_video = gui.videoLayout("video");
    m_healthEmpty = gui.spriteLayout("healthEmpty");
    m_healthFull = gui.spriteLayout("healthFull");
    m_currentObjectSprite = gui.spriteLayout("currentObjectSprite");
    m_currentObjectFrame = gui.layout("currentObjectFrame");
    // Pairs each looked-up pointer with its GUI name, only to log the missing ones.
    const struct {
        const void* object;
        const char* name;
    } named[] = {
        {m_inventoryButton, "inventoryButton"}, {m_helpButton, "helpButton"},
        {m_skipVideoButton, "skipVideoButton"}, {m_videoBackgroundButton, "videoBackgroundButton"},
        {m_video, "video"},                     {m_healthEmpty, "healthEmpty"},
        {m_healthFull, "healthFull"},           {m_currentObjectSprite, "currentObjectSprite"},
        {m_currentObjectFrame, "currentObjectFrame"},
    };
    for (const auto& object : named) {
        if (!object.object)
            logMessage("[GameWarp::LoadInGame] GUI/InGame.lua has no \"%s\"; what it does is left out.\n",
                       object.name);
    }

    if (m_inventoryButton)
        m_inventoryButton->onClicked.add(this, &GameWarp::onInventoryButton, 0.0f);
    if (m_helpButton) {
        m_helpButton->onClicked.add(this, &GameWarp::onHelpButton, 0.0f);
        m_helpButton->setVisible(!application().PermanentHelp);
    }
    if (m_skipVideoButton) {
        m_skipVideoButton->onClicked.add(this, &GameWarp::onSkipVideoButton, 0.0f);
        m_skipVideoButton->setVisible(false);
    }
    if (m_videoBackgroundButton) {
        m_videoBackgroundButton->onClicked.add(this, &GameWarp::onVideoBackgroundButton, 0.0f);
        m_videoBackgroundButton->setVisible(false);
    }
    if (m_video) {
        m_video->videoStopped.add(this, &GameWarp::onMovieStopped, 0.0f);
        m_video->setVisible(false);
    }
    if (m_currentObjectFrame)
        m_currentObjectFrame->setVisible(false);
}

// Removes the same handlers that wireInterface added, then nulls every pointer, so later calls
// treat the interface as absent.
void GameWarp::unwireInterface()
{
    // A movie cut short by leaving the game ends silently: its video goes with the GUI.
    if (m_moviePlaying) {
        m_moviePlaying = false;
        m_movieSound.stop();
    }
    if (m_inventoryButton)
        m_inventoryButton->onClicked.remove(this, &GameWarp::onInventoryButton);
    if (m_helpButton)
        m_helpButton->onClicked.remove(this, &GameWarp::onHelpButton);
    if (m_skipVideoButton)
        m_skipVideoButton->onClicked.remove(this, &GameWarp::onSkipVideoButton);
    if (m_videoBackgroundButton)
        m_videoBackgroundButton->onClicked.remove(this, &GameWarp::onVideoBackgroundButton);
    if (m_video)
        m_video->videoStopped.remove(this, &GameWarp::onMovieStopped);
    m_interface = nullptr;
    m_inventoryButton = m_helpButton = m_skipVideoButton = m_videoBackgroundButton = nullptr;
    m_video = nullptr;
    m_healthEmpty = m_healthFull = m_currentObjectSprite = nullptr;
    m_currentObjectFrame = nullptr;
}

// The full sprite is cropped from the top by the missing part, and its height becomes the health
// while its width stays. Health 0.25 gives crop 0.75 and height 0.25. Reaching 0 stops the drain,
// and the script still hears that last change.
void GameWarp::SetHealth(float value)
{
    health = clampedHealth(value);
    if (m_healthFull) {
        m_healthFull->setCropTop(1.0f - health);
        m_healthFull->setSize(KaVector3f32(m_healthFull->userSize().x, health, 0.0f));
    }
    if (health <= 0.0f)
        StopHealthTimer();
    m_script.Execute("OnHealthChanged", KaVariant(double(health)));
}

// The immediate tick marks the timer and arms the first alarm. Because the timer was just reset,
// its lap is close to zero and health barely moves.
void GameWarp::StartHealthTimer(float rate)
{
    healthRate = rate;
    m_healthDraining = true;
    m_healthTimer.reset();
    // Started even for a paused game, so that the drain counts from now once it runs.
    m_healthTimer.start();
    holdHealthTimer();
    onHealthTick();
}

// The lap is in microseconds. At rate 0.01 per second, a 100000-microsecond lap lowers health by
// 0.001. The alarm is set before SetHealth, so a SetHealth that reaches 0 clears it again through
// StopHealthTimer.
bool GameWarp::onHealthTick()
{
    const double lap = m_healthTimer.timeFromLastMarkAndMark();
    m_healthTimer.setAlarm(kHealthTickMicroseconds);
    SetHealth(float(double(health) - lap / 1000000.0 * double(healthRate)));
    return false;
}

void GameWarp::ShowHealth()
{
    if (m_healthEmpty)
        m_healthEmpty->setVisible(true);
    if (m_healthFull)
        m_healthFull->setVisible(true);
}

void GameWarp::HideHealth()
{
    if (m_healthEmpty)
        m_healthEmpty->setVisible(false);
    if (m_healthFull)
        m_healthFull->setVisible(false);
}

// A requested "Sounds/intro.wav" with language L gives "Sounds/L/intro.wav" when that file exists,
// and otherwise the requested path.
KaPath GameWarp::movieSoundPath(const KaString& soundPath)
{
    const KaPath requested(soundPath);
    // The folder keeps its trailing '/': a bare file name gives "<language>/<file>".
    const KaPath localized(requested.directory() + KaCore::instance()->language() + "/" + requested.fileName());
    if (KaFile::Exists(localized))
        return localized;
    return requested;
}

// Without a video layout nothing changes, and the music, dialog and notices are left as they are.
// setRunning(false) pauses the health drain until onMovieStopped calls Resume.
void GameWarp::PlayMovie(const KaString& videoPath, const KaString& soundPath)
{
    if (!m_video) {
        logMessage("[GameWarp::PlayMovie] \"%s\": the in-game interface has no \"video\"; the movie is not played.\n",
                   logValue(videoPath).c_str());
        return;
    }
    if (m_videoBackgroundButton)
        m_videoBackgroundButton->setVisible(true);
    if (m_skipVideoButton)
        m_skipVideoButton->setVisible(false);
    application().music().stop();
    // A movie is not talked over, nor written over: the notices of what led to it go with it,
    // so that neither it nor what follows it (a strip) shows one left over.
    m_dialog.endLine();
    m_notifier.Clear();

    // The sound comes from the localized path when there is one, and plays once at full volume.
    m_movieSound.load(movieSoundPath(soundPath));
    m_movieSound.setRepeat(false);
    m_movieSound.volume(1.0f);
    m_movieSound.play();

    // Set before showInterface, so the interface stays shown over an active strip sequence.
    m_moviePlaying = true;
    showInterface();
    m_video->open(videoPath);
    m_video->setVisible(true);
    m_video->play();
    setRunning(false);
}

// Reverses PlayMovie. The music restarts only when MusicOn is set. The script hears about the
// movie last, after the game has resumed.
bool GameWarp::onMovieStopped()
{
    // Stopping a video that is not this game's movie (again, or before any) ends nothing.
    if (!m_moviePlaying)
        return false;
    m_moviePlaying = false;
    showInterface();
    if (m_videoBackgroundButton)
        m_videoBackgroundButton->setVisible(false);
    if (m_skipVideoButton)
        m_skipVideoButton->setVisible(false);
    m_video->setVisible(false);
    m_movieSound.stop();
    Application& app = application();
    if (app.MusicOn)
        app.music().play();
    Resume();
    m_script.Execute("OnMovieFinished", KaVariant(m_video->videoPath()));
    return false;
}

// The game runs only when no movie plays and the inventory menu is closed.
void GameWarp::Resume()
{
    setRunning(!m_moviePlaying && !m_inventoryMenu.isOpen());
}

// Stopping the video raises videoStopped, and onMovieStopped does the rest.
bool GameWarp::onSkipVideoButton()
{
    if (m_video)
        m_video->stop();
    return false;
}

// Each click on the video background shows the skip button, or hides it again.
bool GameWarp::onVideoBackgroundButton()
{
    if (m_skipVideoButton)
        m_skipVideoButton->setVisible(!m_skipVideoButton->isVisible());
    return false;
}

bool GameWarp::onInventoryButton()
{
    KaSingleton<KaSoundManager>::instance()->playSound(kInventoryButtonSound);
    m_inventoryMenu.Open();
    return false;
}

// Under PermanentHelp a click still flips helpShown, but the markers stay enabled. The current
// warp and the imported warp always get the same setting.
bool GameWarp::onHelpButton()
{
    KaSingleton<KaSoundManager>::instance()->playSound(kHelpButtonSound);
    // The second click of a quick double click on the button does not take back what the first
    // did: a double click shows the markers as one click does.
    KaInputMgr::instance()->holdPresses();
    helpShown = !helpShown;
    const bool shown = helpShown || application().PermanentHelp;
    if (m_currentWarp)
        m_currentWarp->setMarkersEnabled(shown);
    if (m_importedWarp)
        m_importedWarp->setMarkersEnabled(shown);
    return false;
}

// An empty path hides the frame and unloads the picture. The frame is set even when the sprite
// layout is missing.
void GameWarp::SetCurrentObjectSprite(const KaString& picturePath)
{
    if (m_currentObjectFrame)
        m_currentObjectFrame->setVisible(picturePath != "");
    if (!m_currentObjectSprite)
        return;
    if (picturePath == "")
        m_currentObjectSprite->unload();
    else
        m_currentObjectSprite->load(KaPath(picturePath));
}

// A key with no text in the table shows nothing; there is no fallback here, unlike in SaveAndTell.
void GameWarp::Notify(const KaString& key, const KaString& guiPath)
{
    if (const KaString* text = application().texts().value(key))
        m_notifier.Push(*text, KaString(), guiPath);
}

// A save the player asked for reports every failure. Saves the player did not ask for report only
// the first failure until one succeeds: two failed automatic saves tell once, and a success makes
// the next failure tell again.
bool GameWarp::SaveAndTell(const KaString& saveName, bool asked)
{
    const bool saved = Save(saveName);
    if (saved) {
        m_saveFailureTold = false;
    } else if (asked || !m_saveFailureTold) {
        m_saveFailureTold = true;
        // The player is sent to logs.txt only when the log, and so why the save failed, is there.
        const bool logged = PlatformLogFile::reachesFile();
        const KaString* text = application().texts().value(logged ? kSaveFailedNotice : kSaveFailedUnloggedNotice);
        const char* fallback = logged ? kSaveFailedFallback : kSaveFailedUnloggedFallback;
        // A fallback gets the pick-up markup in front so it looks like the other notices, while
        // text from the table is used as it is.
        m_notifier.Push(text ? *text : kPickUpNoticeMarkup + KaString(fallback), KaString(), kObjectNoticeGui);
    }
    return saved;
}

// name is written only on success. caller only labels the log line.
bool GameWarp::addToInventory(const char* caller, const KaString& id, KaString& name)
{
    Inventory& inventory = m_inventoryMenu.inventory();
    if (!inventory.AddObject(id)) {
        logMessage("[GameWarp::%s] \"%s\" did not go into the inventory.\n", caller, logValue(id).c_str());
        return false;
    }
    name = inventory.ObjectName(id);
    return true;
}

bool GameWarp::addToToolBox(const char* caller, const KaString& id, KaString& name)
{
    ToolBox& toolBox = m_inventoryMenu.inventory().toolBox();
    if (!toolBox.AddTool(id)) {
        logMessage("[GameWarp::%s] \"%s\" did not go into the tool box.\n", caller, logValue(id).c_str());
        return false;
    }
    name = toolBox.ObjectName(id);
    return true;
}

// The copper wire flag and the sound do not depend on whether the object went in; only the notice
// does.
void GameWarp::AddToBag(const KaString& id)
{
    KaString name;
    const bool added = addToInventory("AddToBag", id, name);
    if (id == kCopperWire) {
        disjoncteur().state |= PuzzleDisjoncteur::kCopperWireTaken;
        logMessage("PRISE BOBINE CUIVRE\n");
    }
    if (added)
        m_notifier.Push(kPickUpNoticeMarkup + name, KaString(), kObjectNoticeGui);
    KaSingleton<KaSoundManager>::instance()->playSound(kPickUpSound);
}

// Gives no notice and plays no sound. A failure shows only in the log.
void GameWarp::AddToBagWithoutNotification(const KaString& id)
{
    KaString name;
    addToInventory("AddToBagWithoutNotification", id, name);
}

// Works like AddToBag for the tool box, without any puzzle flag.
void GameWarp::AddTool(const KaString& id)
{
    KaString name;
    if (addToToolBox("AddTool", id, name))
        m_notifier.Push(kPickUpNoticeMarkup + name, KaString(), kObjectNoticeGui);
    KaSingleton<KaSoundManager>::instance()->playSound(kPickUpSound);
}

void GameWarp::AddToolWithoutNotification(const KaString& id)
{
    KaString name;
    addToToolBox("AddToolWithoutNotification", id, name);
}
