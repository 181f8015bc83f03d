#include "game/GameWarp.h"

#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaUserXml.h"
#include "game/Application.h"
#include "game/GameScript.h"
#include "ui/KaInputMgrWrapper.h"
#include "warp/KaWarp.h"

#include <tinyxml.h>

#include <algorithm>
#include <cfloat>

// The game's life: building the interface, starting from a save or anew, opening puzzles,
// unloading and leaving for the main menu. Scenes, the save, the view and the in-game
// interface have files of their own.

const char* const GameWarp::kStartScene = "3D/cs/Warp_0058.wp";
const char* const GameWarp::kContinuationSave = "save.xml";

namespace {

const float kLookPriority = -1000.0f;

Application& application() { return *Application::instance(); }

KaArray<double> curveOf(std::initializer_list<double> values)
{
    KaArray<double> curve;
    for (double value : values)
        curve.append(value);
    return curve;
}

} // namespace

GameWarp::GameWarp()
{
    m_script.setContext(&m_context);
    m_newMarkersFade.method = &GameWarp::setNewMarkersOpacity;
    m_newMarkersFade.curve = curveOf({0, 0, 1, 1});
    m_copyMovement.curve(KaMovement::ScaleXY) = curveOf({0, 1, 3, 3});
    m_copyMovement.curve(KaMovement::Opacity) = curveOf({0, 0, -1, -1});
    m_copyMovement.onFinished.add(this, &GameWarp::finishSceneSwitch, 0.0f);
    m_screenCopy.visible = false;
    m_dialog.onLineFinished.add(this, &GameWarp::onDialogFinished, 0.0f);
    m_questions.onAnswered.add(this, &GameWarp::onAnswered, 0.0f);
    m_healthTimer.onAlarm.add(this, &GameWarp::onHealthTick, 0.0f);
    m_comicStrips.sequenceChanged.add(this, &GameWarp::onStripsChanged, 0.0f);
    m_comicStrips.sequenceEnded.add(this, &GameWarp::onStripsEnded, 0.0f);
    m_cooking.displayName = [this](const KaString& id) { return m_inventoryMenu.inventory().ObjectName(id); };
    // After the guards of the members, so that a guard whose moment has passed has ended when
    // a press is noted.
    KaInputMgrWrapper::instance()->onMouseDown().add(this, &GameWarp::onAnyPress, FLT_MAX);
}

GameWarp::~GameWarp()
{
    Unload();
    // Scenes entered without the in-game interface (which Unload leaves alone) go too.
    deleteScenes();
    m_copyMovement.onFinished.remove(this, &GameWarp::finishSceneSwitch);
    m_comicStrips.sequenceChanged.remove(this, &GameWarp::onStripsChanged);
    m_comicStrips.sequenceEnded.remove(this, &GameWarp::onStripsEnded);
    KaInputMgrWrapper::instance()->onMouseDown().remove(this, &GameWarp::onAnyPress);
    m_context.close();
}

void GameWarp::LoadInGame()
{
    if (m_inGameGUI.isLoaded())
        return;
    Application& app = application();
    m_inGameGUI.load(KaPath("GUI/InGame.lua"));
    if (KaLayout* inGame = m_inGameGUI.layout("inGame")) {
        app.insertScreen(inGame);
        // Comic strips and their blocker lie over the in-game interface.
        m_comicStrips.placeAt(KaLayout::worldZ(*inGame) + inGame->zSize());
    } else
        logMessage("[GameWarp::LoadInGame] GUI/InGame.lua has no layout \"inGame\".\n");
    // The answers on offer lie under the bag, which covers them while it is open (they wait for
    // its closing), and over the in-game interface, whose bag button they keep from opening the
    // bag while they wait. Spoken lines go over the bag, whose tool box speaks too.
    m_questions.Load();
    m_inventoryMenu.Load();
    app.insertScreen(&m_inventoryMenu);
    wireInterface();

    m_dialog.Load();
    app.insertScreen(&m_dialog);
    // The teapot's question box lies over the spoken lines it may be asked during. The notices
    // lie over every screen of the game, so that the one on screen takes its own clicks
    // whatever is open under it.
    app.insertScreen(&m_cooking);

    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    input->onMouseMove().add(this, &GameWarp::onLookMove, kLookPriority);
    input->onMouseUp().add(this, &GameWarp::onLookRelease, kLookPriority);
    input->onMouseDown().add(this, &GameWarp::onLookPress, kLookPriority);
    m_notifier.Init();
    app.insertScreen(&m_notifier);
    m_yaw = 0.0f;
    m_pitch = 0.0f;
    m_dragging = false;
    stopCoasting();

    m_context.create();
    m_script.setContext(&m_context);

    makeScreenCopy();

    m_switching = false;
    m_finished = false;
    setRunning(true);
    m_playedTimeTimer.start();
    HideHealth();
}

void GameWarp::resetGameState()
{
    health = 1.0f;
    StopHealthTimer();
    healthRate = 0.0f;
    playedTimeBase = 0.0;
    m_saveFailureTold = false;
    capillaVariant = 0;
    // A puzzle of the previous game is closed as its own way out does before it goes; none of
    // its state, nor an outcome it has yet to report, reaches this game.
    m_puzzles->closeAll();
    m_puzzles.emplace();
    // A new game cooks nothing the previous game of the run left.
    m_cooking.Clear();
    lastHitObjectName = KaString();
}

void GameWarp::Start(const KaString& saveName)
{
    m_context.create();
    registerScriptApi(m_context);
    m_script.setContext(&m_context);
    resetGameState();
    // The played time of a saved game is its base; the timer counts this start's share.
    m_playedTimeTimer.reset();
    m_playedTimeTimer.start();

    KaString startScene(kStartScene);
    if (KaFile::Exists("Backup/" + saveName)) {
        const KaPath fullPath = KaFile::RealPath("Backup/" + saveName, KaString(""));
        TiXmlDocument document;
        if (!loadUserXml(fullPath, document)) {
            // An empty game would leave the player with no scene and no word of why.
            logMessage("Failed to load file \"%s\"\n", logValue(fullPath).c_str());
            logMessage("[GameWarp::Start] The save cannot be read: back to the main menu.\n");
            m_saveUnreadable = true;
            ReturnToMainMenu();
            return;
        }
        if (!readSave(document, startScene)) {
            m_saveUnreadable = true;
            ReturnToMainMenu();
            return;
        }
    }
    // The story scripts run after the save: what they assign wins over the saved globals.
    m_inventoryMenu.inventory().toolBox().RunScript();
    m_inventoryMenu.diary().RunScript();
    m_inventoryMenu.recipies().RunScript();
    const bool asked = m_moveAsked;
    m_moveAsked = true;
    ChangeWarp(startScene, true);
    m_moveAsked = asked;
    // The game starts behind the closed boards: a strip the first scene started is whole when
    // they open, so that the scene is not seen before it, and is read from then.
    m_underBoards = Application::instance()->transition().isVisible();
    coverStrips();
    m_comicStrips.EndFades();
}

bool GameWarp::takeUnreadableSave()
{
    const bool unreadable = m_saveUnreadable;
    m_saveUnreadable = false;
    return unreadable;
}

void GameWarp::ShowPuzzle()
{
    Puzzle* puzzle = m_puzzles->byNumber(puzzleNumber);
    if (!puzzle) {
        logMessage("[GameWarp::ShowPuzzle] No puzzle has the number %d.\n", int(puzzleNumber));
        return;
    }
    if (puzzle->isOpen()) {
        logMessage("[GameWarp::ShowPuzzle] Puzzle %d is open already.\n", int(puzzleNumber));
        return;
    }
    if (Ka3DObject* screen = puzzle->flatScreen()) {
        KaLayout* inGame = m_inGameGUI.layout("inGame");
        if (!inGame) {
            logMessage("[GameWarp::ShowPuzzle] There is no in-game layout to show puzzle %d over.\n",
                       int(puzzleNumber));
            return;
        }
        const float z = inGame->worldTransformationMatrix().transform(KaVector3f32(0.0f, 0.0f, 0.0f)).z +
                        inGame->zSize();
        screen->setScale(KaVector3f32(1.0f, 1.0f, 0.0001f));
        screen->setPosition(KaVector3f32(0.0f, 0.0f, z));
        fitFlatScreen(*screen);
    }
    puzzle->wake(capillaVariant);
    if (puzzleNumber == 0 && puzzle->isOpen() && m_currentWarp)
        m_currentWarp->setActive(false, false);
}

void GameWarp::fitFlatScreen(Ka3DObject& screen) const
{
    const float logicalWidth = Application::kLogicalWidth, logicalHeight = Application::kLogicalHeight;
    // Window pixels per logical unit across and up; the screen takes the smaller of the two both ways.
    const bool sized = m_windowWidth > 0.0f && m_windowHeight > 0.0f;
    const float across = sized ? m_windowWidth / logicalWidth : 1.0f;
    const float up = sized ? m_windowHeight / logicalHeight : 1.0f;
    const float pixels = std::min(across, up);
    const float scaleX = pixels / across, scaleY = pixels / up;
    screen.setScale(KaVector3f32(scaleX, scaleY, screen.scale().z));
    const float z = screen.position().z;
    screen.setPosition(KaVector3f32(logicalWidth * (1.0f - scaleX) * 0.5f, logicalHeight * (1.0f - scaleY) * 0.5f, z));
}

void GameWarp::Unload()
{
    if (!m_inGameGUI.isLoaded())
        return;
    // A way out under way (the game's end, the bag's main menu button) ends here: the boards'
    // closing must not leave the next game or enter the main menu over it.
    application().transition().portraitSignal.remove(this, &GameWarp::ReturnToMainMenu);
    if (m_currentWarp)
        Save(kContinuationSave);
    // A puzzle open on the way out closes as its own way out would close it, and reports nothing.
    m_puzzles->closeAll();
    StopHealthTimer();
    m_waitTimer.reset();
    m_waitTimer.clearAlarm();
    if (m_switching || m_oldWarp || m_oldImportedWarp) {
        m_copyMovement.stop();
        stopMarkerFades();
        m_switching = false;
        m_forcedMove = false;
        m_oldWarp = nullptr;
        if (m_oldImportedWarp) {
            m_oldImportedWarp->setActive(false, true);
            delete m_oldImportedWarp;
            m_oldImportedWarp = nullptr;
        }
    }
    stopCoasting();
    m_forcedMoveGuard.stop();

    unwireInterface();
    m_inGameGUI.unload();
    m_questions.Unload();
    m_dialog.Unload();
    if (KaI3DObject2* root = m_dialog.parent())
        root->removeChild(&m_dialog);
    for (KaSprite& sprite : m_scriptSprites)
        sprite.unload();
    m_comicStrips.Unload();

    deleteScenes();
    if (KaI3DObject2* root = m_inventoryMenu.parent())
        root->removeChild(&m_inventoryMenu);
    m_inventoryMenu.Unload();

    // A new game starts with no notice left over from this one.
    if (KaI3DObject2* root = m_notifier.parent())
        root->removeChild(&m_notifier);
    m_notifier.Clear();

    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    input->onMouseMove().remove(this, &GameWarp::onLookMove);
    input->onMouseUp().remove(this, &GameWarp::onLookRelease);
    input->onMouseDown().remove(this, &GameWarp::onLookPress);
    m_dragging = false;
    m_lookPress = 0;

    m_context.close();
    releaseScreenCopy();

    setRunning(false);
    m_playedTimeTimer.reset();
    m_cooking.CloseQuestion();
    if (KaI3DObject2* root = m_cooking.parent())
        root->removeChild(&m_cooking);
    m_gameMusic.stop();
}

void GameWarp::deleteScenes()
{
    delete m_importedWarp;
    m_importedWarp = nullptr;
    m_currentWarp = nullptr;
    for (KaWarp* scene : m_warpCache)
        delete scene;
    m_warpCache.clear();
}

bool GameWarp::ReturnToMainMenu()
{
    Application& app = application();
    app.transition().portraitSignal.remove(this, &GameWarp::ReturnToMainMenu);
    Unload();
    app.mainMenu().EnterOrQuit();
    return false;
}

void GameWarp::FinishGame()
{
    Application& app = application();
    app.transition().portraitSignal.add(this, &GameWarp::ReturnToMainMenu, 0.0f);
    // What ends the story (its last strip fading out, its last line) is seen without the bag,
    // the help button or the scene's markers laid over it again.
    m_finished = true;
    showInterface();
    stopMarkerFades();
    setNewMarkersOpacity(0.0f);
    app.transition().PortraitClose();
    setRunning(false);
}
