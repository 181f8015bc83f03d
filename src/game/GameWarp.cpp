#include "game/GameWarp.h"

#include "foundation/KaCore.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaMatrix4x4.h"
#include "foundation/KaPath.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaSingleton.h"
#include "game/Application.h"
#include "game/GameScript.h"
#include "game/UserFiles.h"
#include "media/KaImage.h"
#include "media/KaRenderer.h"
#include "media/KaSoundManager.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaScreen.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaVideoLayout.h"
#include "warp/KaSceneWarp.h"
#include "warp/KaWarp.h"

#include <GL/gl.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

const char* const GameWarp::kStartScene = "3D/cs/Warp_0058.wp";
const char* const GameWarp::kContinuationSave = "save.xml";
const char* const GameWarp::kPickUpSound = "Sounds/SFX/N_prendre.wav";
KaString GameWarp::lastHitObjectName;
bool GameWarp::helpShown = false;

namespace {

const float kPi = 3.1415927f;
const float kLookPriority = -1000.0f;
const float kLogicalWidth = 480.0f;
const float kLogicalHeight = 320.0f;
const float kScreenCopyDepth = -1000.0f;
const float kMaximumSpeed = 10000.0f;
const float kDegreesPerUnit = 0.5f;
const float kDecayMilliseconds = 400.0f;
const float kDecayCurve[] = {1.0f, 0.65f, 0.32f, 0.15f, 0.07f, 0.03f, 0.0f};
const float kSwitchMilliseconds = 1000.0f;
const char* const kScreenCopyName = "GameWarp/ScreenCopy";
const uint64_t kHealthTickMicroseconds = 100000;
const char* const kInventoryButtonSound = "Sounds/SFX/ChoixMenu.wav";
const char* const kHelpButtonSound = "Sounds/SFX/Clic_prec-suiv.wav";
const char* const kObjectNoticeGui = "GUI/NotifyObject.lua";
// The markup every pick-up notice starts with, the object's or tool's name following it.
const char* const kPickUpNoticeMarkup = "<section style=\"center\" /><color r=\"0\" g=\"0\" b=\"0\"/>"
                                        "<font file=\"Common/Fonts/Arial_r_16.tef\" />";
// The inventory object whose first pick-up the switchboard puzzle remembers.
const char* const kCopperWire = "A_Fil_cuivre_jour";

// The event functions a scene script defines, cleared before every scene's script runs.
const char* const kSceneEvents[] = {
    "OnWarpEnter",    "OnWarpLeave",      "OnWarpObjectHit",  "OnMovieFinished", "OnAnimationFinished",
    "OnWaitFinished", "OnDialogFinished", "OnDocumentClosed", "OnPuzzleWon",
};

Application& application() { return *Application::instance(); }

float finiteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

KaArray<double> curveOf(std::initializer_list<double> values)
{
    KaArray<double> curve;
    for (double value : values)
        curve.append(value);
    return curve;
}

float distance(const KaVector2s32& a, const KaVector2s32& b)
{
    const float dx = float(a.x - b.x);
    const float dy = float(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

GameWarp::GameWarp()
{
    m_script.setContext(&m_context);
    m_yawDecay.object = this;
    m_yawDecay.method = &GameWarp::setYawSpeed;
    m_yawDecay.duration = kDecayMilliseconds;
    m_pitchDecay.object = this;
    m_pitchDecay.method = &GameWarp::setPitchSpeed;
    m_pitchDecay.duration = kDecayMilliseconds;
    m_oldMarkersFade.method = &KaWarp::setMarkersOpacity;
    m_oldMarkersFade.curve = curveOf({1, 1, 0, 0});
    m_newMarkersFade.method = &KaWarp::setMarkersOpacity;
    m_newMarkersFade.curve = curveOf({0, 0, 1, 1});
    m_copyMovement.curve(KaMovement::ScaleXY) = curveOf({0, 1, 3, 3});
    m_copyMovement.curve(KaMovement::Opacity) = curveOf({0, 0, -1, -1});
    m_copyMovement.onFinished.add(this, &GameWarp::finishSceneSwitch, 0.0f);
    m_screenCopy.visible = false;
    m_dialog.onLineFinished.add(this, &GameWarp::onDialogFinished, 0.0f);
    m_questions.onAnswered.add(this, &GameWarp::onAnswered, 0.0f);
    m_healthTimer.onAlarm.add(this, &GameWarp::onHealthTick, 0.0f);
    m_cooking.displayName = [this](const KaString& id) { return m_inventoryMenu.inventory().ObjectName(id); };
}

GameWarp::~GameWarp()
{
    Unload();
    // Scenes entered without the in-game interface (which Unload leaves alone) go too.
    deleteScenes();
    m_copyMovement.onFinished.remove(this, &GameWarp::finishSceneSwitch);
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
    m_inventoryMenu.Load();
    app.insertScreen(&m_inventoryMenu);
    wireInterface();

    m_dialog.Load();
    app.insertScreen(&m_dialog);
    m_questions.Load();

    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    input->onMouseMove().add(this, &GameWarp::onLookMove, kLookPriority);
    input->onMouseUp().add(this, &GameWarp::onLookRelease, kLookPriority);
    input->onMouseDown().add(this, &GameWarp::onLookPress, kLookPriority);
    m_notifier.Init();
    app.insertScreen(&m_notifier);
    m_yaw = 0.0f;
    m_pitch = 0.0f;
    m_dragging = false;
    m_yawSpeed = 0.0f;
    m_pitchSpeed = 0.0f;

    m_context.create();
    m_script.setContext(&m_context);

    makeScreenCopy();

    m_switching = false;
    m_running = true;
    m_playedTimeTimer.start();
    HideHealth();
    app.insertScreen(&m_cooking);
}

void GameWarp::resetGameState()
{
    health = 1.0f;
    StopHealthTimer();
    healthRate = 0.0f;
    playedTimeBase = 0.0;
    capillaVariant = 0;
    m_disjoncteur.state = PuzzleDisjoncteur::kInitialState;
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
        if (!document.LoadFile(fullPath.c_str())) {
            // An empty game would leave the player with no scene and no word of why.
            logMessage("Failed to load file \"%s\"\n", fullPath.c_str());
            logMessage("[GameWarp::Start] The save cannot be read: back to the main menu.\n");
            ReturnToMainMenu();
            return;
        }
        if (!readSave(document, startScene)) {
            ReturnToMainMenu();
            return;
        }
    }
    // The story scripts run after the save: what they assign wins over the saved globals.
    m_inventoryMenu.inventory().toolBox().RunScript();
    m_inventoryMenu.diary().RunScript();
    m_inventoryMenu.recipies().RunScript();
    ChangeWarp(startScene, true);
}

namespace {

// The number an attribute of element holds, read as "%lf" reads it; false when the attribute
// is missing or holds no number.
bool numberAttribute(const TiXmlElement* element, const char* name, double& value)
{
    const char* text = element->Attribute(name);
    return text && std::sscanf(text, "%lf", &value) == 1;
}

// The text of "%f".
std::string fixed(double value)
{
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// An element of the save with one attribute.
TiXmlElement savedElement(const char* name, const char* attribute, const std::string& value)
{
    TiXmlElement element(name);
    element.SetAttribute(attribute, value.c_str());
    return element;
}

} // namespace

bool GameWarp::readSave(const TiXmlDocument& document, KaString& startScene)
{
    KaString named;
    if (!savedScene(document, named)) {
        logMessage("[GameWarp::Start] The save names no usable scene (\"%s\"); back to the main menu.\n",
                   named.c_str());
        return false;
    }
    startScene = named;

    m_context.loadGlobals(&document);

    // The screens read their own sections; a missing one leaves the screen as it is.
    m_inventoryMenu.inventory().Restore(document.FirstChildElement("Inventory"));
    if (const TiXmlElement* documents = document.FirstChildElement("DocumentsBrowser"))
        m_inventoryMenu.documentsBrowser().Restore(documents);
    if (const TiXmlElement* dialog = document.FirstChildElement("Dialog"))
        m_dialog.Restore(dialog);
    if (const TiXmlElement* diary = document.FirstChildElement("Diary"))
        m_inventoryMenu.diary().Restore(diary);
    if (const TiXmlElement* recipies = document.FirstChildElement("Recipies"))
        m_inventoryMenu.recipies().Restore(recipies);
    if (const TiXmlElement* cooking = document.FirstChildElement("Cooking"))
        m_cooking.Restore(cooking);

    if (const TiXmlElement* orientation = document.FirstChildElement("Orientation")) {
        double angles[2] = {0.0, 0.0};
        const char* names[2] = {"x", "y"};
        for (int i = 0; i < 2; ++i) {
            if (!numberAttribute(orientation, names[i], angles[i]) || !std::isfinite(angles[i]) ||
                angles[i] < -360.0 || angles[i] > 360.0)
                angles[i] = 0.0;
        }
        setYaw(float(angles[0]));
        setPitch(float(angles[1]));
    }

    Application& app = application();
    const TiXmlElement* music = document.FirstChildElement("Music");
    const char* musicPath = music ? music->Attribute("path") : nullptr;
    if (musicPath && *musicPath && app.MusicOn) {
        if (isSafeDataPath(musicPath)) {
            app.music().load(KaPath(musicPath));
            app.music().play();
            app.music().volume(0.5f);
        } else {
            logMessage("[GameWarp::Start] The save's music \"%s\" is not a file of the data folder; it is not played.\n",
                       musicPath);
        }
    }

    if (const TiXmlElement* healthValue = document.FirstChildElement("HealthValue")) {
        double value = 1.0;
        numberAttribute(healthValue, "value", value);
        // A number the save cannot give gives a new game's health.
        health = std::isfinite(value) ? clampedHealth(float(value)) : 1.0f;
    }

    if (const TiXmlElement* puzzle = document.FirstChildElement("PuzzleDisjoncteur")) {
        int state = 0;
        if (puzzle->QueryIntAttribute("State", &state) != TIXML_SUCCESS)
            state = 0;
        m_disjoncteur.state = int32_t(state);
    }

    if (const TiXmlElement* playedTime = document.FirstChildElement("PlayedTime")) {
        double seconds = 0.0;
        if (numberAttribute(playedTime, "value", seconds) && std::isfinite(seconds) && seconds >= 0.0)
            playedTimeBase = seconds;
    }
    return true;
}

float GameWarp::clampedHealth(float value)
{
    if (!(value >= 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

bool GameWarp::Save(const KaString& saveName)
{
    if (!m_currentWarp || m_currentWarp->path().size() == 0)
        return false;
    if (!isSaveName(saveName)) {
        logMessage("[GameWarp::Save] \"%s\" is not a bare file name; the game is not saved.\n", saveName.c_str());
        return false;
    }
    TiXmlDocument document;
    beginGameDocument(document);

    // The screens write their own sections, in this order.
    m_inventoryMenu.inventory().Save(&document);
    m_inventoryMenu.documentsBrowser().Save(&document);
    m_dialog.Save(&document);
    m_inventoryMenu.diary().Save(&document);
    m_inventoryMenu.recipies().Save(&document);
    m_cooking.Save(&document);

    document.InsertEndChild(savedElement("WarpName", "name", m_currentWarp->path().c_str()));
    TiXmlElement orientation("Orientation");
    orientation.SetAttribute("x", fixed(m_yaw).c_str());
    orientation.SetAttribute("y", fixed(m_pitch).c_str());
    document.InsertEndChild(orientation);
    document.InsertEndChild(savedElement("Music", "path", application().music().path().c_str()));
    document.InsertEndChild(savedElement("HealthValue", "value", fixed(health)));
    const double played = playedTimeBase + double(m_playedTimeTimer.timeElapsed()) / 1000000.0;
    document.InsertEndChild(savedElement("PlayedTime", "value", fixed(played)));
    TiXmlElement puzzle("PuzzleDisjoncteur");
    puzzle.SetAttribute("State", int(m_disjoncteur.state));
    document.InsertEndChild(puzzle);
    m_context.saveGlobals(&document);

    return writeUserDocument(saveName, document);
}

bool GameWarp::savedScene(const TiXmlDocument& document, KaString& scene)
{
    const TiXmlElement* warpName = document.FirstChildElement("WarpName");
    const char* named = warpName ? warpName->Attribute("name") : nullptr;
    scene = named ? named : "";
    return named && isSafeScenePath(scene);
}

bool GameWarp::isSafeDataPath(const KaString& path)
{
    const char* text = path.c_str();
    if (*text == '\0' || *text == '/' || std::strchr(text, ':') || std::strchr(text, '\\'))
        return false;
    for (const char* part = text; *part;) {
        const char* end = std::strchr(part, '/');
        const size_t length = end ? size_t(end - part) : std::strlen(part);
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        if (!end)
            break;
        part = end + 1;
    }
    return true;
}

bool GameWarp::isSafeScenePath(const KaString& path)
{
    const char* text = path.c_str();
    if (std::strncmp(text, "3D/", 3) != 0 || !isSafeDataPath(path))
        return false;
    const size_t length = std::strlen(text);
    if (length < 4 || std::strcmp(text + length - 3, ".wp") != 0)
        return false;
    return KaFile::isReadableFile(KaFile::RealPath(path, KaString("")));
}

KaWarp* GameWarp::createWarp()
{
    KaWarp* scene = new KaWarp;
    scene->setRotation(application().rootLayout().rotation());
    scene->updateCamera();
    scene->setFieldOfView(45.0f);
    return scene;
}

void GameWarp::ChangeWarp(const KaString& requested, bool withTransition)
{
    // A change asked for while one is being made (by "OnWarpLeave", the scene script or
    // "OnWarpEnter") is made once the first one has started its switch.
    if (m_changing) {
        m_pendingChange = true;
        m_pendingPath = requested;
        m_pendingTransition = withTransition;
        return;
    }
    m_changing = true;
    const KaPath path(requested);
    if (m_switching)
        endRunningSwitch();

    Application& app = application();
    if (m_currentWarp) {
        m_script.Execute("OnWarpLeave");
        disconnectSceneSignals(m_currentWarp);
        Save(kContinuationSave);
        m_gameMusic.stop();
    }

    m_oldImportedWarp = m_importedWarp;
    m_importedWarp = nullptr;
    m_oldWarp = m_currentWarp;
    m_currentWarp = nullptr;

    for (KaWarp* cached : m_warpCache) {
        if (cached->path() == path) {
            m_currentWarp = cached;
            cached->load(path);
            break;
        }
    }
    if (!m_currentWarp) {
        m_currentWarp = createWarp();
        m_currentWarp->load(path);
        m_warpCache.pushBack(m_currentWarp);
    }
    if (!m_currentWarp->isActive())
        m_currentWarp->setActive(true, false);
    helpShown = false;
    m_currentWarp->setMarkersEnabled(app.PermanentHelp);
    m_currentWarp->animationFinished.remove(this, &GameWarp::onAnimationFinished);
    m_currentWarp->animationFinished.add(this, &GameWarp::onAnimationFinished, 0.0f);

    for (const char* event : kSceneEvents)
        m_context.clearGlobal(event);
    logMessage("Remove globals condition ");

    KaPath description(path);
    m_currentWarp->clearDescription();
    KaSceneWarp().load(description.setExtension("xml"), m_currentWarp);
    KaPath scriptPath(path);
    m_script.load(scriptPath.setExtension("lua"));
    m_context.setGlobal("warpName", KaString(path));
    m_script.run();
    m_script.Execute("OnWarpEnter");

    startSceneSwitch(withTransition);
    m_changing = false;

    if (m_pendingChange) {
        m_pendingChange = false;
        ChangeWarp(m_pendingPath, m_pendingTransition);
    }
}

void GameWarp::startSceneSwitch(bool withTransition)
{
    if (m_importedWarp)
        m_importedWarp->update();
    m_currentWarp->update();
    if (!m_oldWarp) {
        finishSceneSwitch();
        return;
    }

    KaScreen* screen = KaScreen::instance();
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    screen->setColor(0.0f, 0.0f, 0.0f, 1.0f);
    renderer->setClearColor(screen->color);
    renderer->clear(GL_COLOR_BUFFER_BIT);
    renderer->clear(GL_DEPTH_BUFFER_BIT);
    m_oldWarp->render();
    if (m_oldImportedWarp)
        m_oldImportedWarp->render();
    if (const KaIntrusivePtr<Ka3DTexture>& texture = m_screenCopy.currentTexture()) {
        renderer->enableTexture();
        texture->copyFromFramebuffer();
        renderer->disableTexture();
    }
    renderer->clear(GL_COLOR_BUFFER_BIT);
    renderer->clear(GL_DEPTH_BUFFER_BIT);

    m_screenCopy.setOpacity(1.0f);
    m_screenCopy.setScale(KaVector3f32(1.0f, 1.0f, 1.0f));
    m_screenCopy.visible = true;
    m_switching = true;
    // Entering the scene already current leaves it drawn with its textures.
    const bool reentry = m_oldWarp == m_currentWarp;
    if (!reentry)
        m_oldWarp->releaseTextures();

    const float duration = withTransition ? kSwitchMilliseconds : 0.0f;
    m_copyMovement.stop();
    m_copyMovement.setDuration(duration);
    m_copyMovement.playOnTarget(&m_screenCopy);

    stopMarkerFades();
    if (!reentry) {
        m_oldMarkersFade.object = m_oldWarp;
        m_oldMarkersFade.duration = duration;
        m_oldMarkersFade.play();
    }
    m_newMarkersFade.object = m_currentWarp;
    m_newMarkersFade.duration = duration;
    m_newMarkersFade.play();
}

bool GameWarp::finishSceneSwitch()
{
    stopMarkerFades();
    m_screenCopy.visible = false;
    m_switching = false;
    if (m_oldWarp) {
        if (m_oldWarp != m_currentWarp) {
            m_oldWarp->setActive(false, true);
            m_oldWarp->stopAll();
        }
        m_oldWarp = nullptr;
    }
    if (m_oldImportedWarp) {
        m_oldImportedWarp->setActive(false, true);
        queueDeferredDeletion(m_oldImportedWarp);
        m_oldImportedWarp = nullptr;
    }
    if (!m_currentWarp)
        return false;
    m_currentWarp->setMarkersOpacity(1.0f);
    if (m_importedWarp)
        connectSceneSignals(m_importedWarp);
    connectSceneSignals(m_currentWarp);

    const KaList<KaPath>& neighbours = m_currentWarp->linkedWarpPaths();
    // Erasing moves the iterator back to the node before, so every scene is visited.
    for (auto it = m_warpCache.begin(); it != m_warpCache.end(); ++it) {
        KaWarp* scene = *it;
        bool keep = scene == m_currentWarp;
        for (const KaPath& neighbour : neighbours) {
            if (keep)
                break;
            keep = scene->path() == neighbour;
        }
        if (keep)
            continue;
        scene->requestStop();
        queueDeferredDeletion(scene);
        m_warpCache.erase(it);
    }
    return false;
}

void GameWarp::endRunningSwitch()
{
    finishSceneSwitch();
    m_copyMovement.stop();
}

void GameWarp::stopMarkerFades()
{
    m_oldMarkersFade.stop();
    m_oldMarkersFade.object = nullptr;
    m_newMarkersFade.stop();
    m_newMarkersFade.object = nullptr;
}

void GameWarp::connectSceneSignals(KaWarp* scene)
{
    scene->objectHit.remove(this, &GameWarp::onObjectHit);
    scene->objectHit.add(this, &GameWarp::onObjectHit, 0.0f);
}

void GameWarp::disconnectSceneSignals(KaWarp* scene)
{
    scene->objectHit.remove(this, &GameWarp::onObjectHit);
    scene->animationFinished.remove(this, &GameWarp::onAnimationFinished);
}

void GameWarp::ImportAnimationWarp(const KaString& basePath)
{
    if (m_importedWarp) {
        disconnectSceneSignals(m_importedWarp);
        m_importedWarp->setActive(false, true);
        queueDeferredDeletion(m_importedWarp);
    }
    m_importedWarp = createWarp();
    KaPath scenePath(basePath + ".wp");
    m_importedWarp->load(scenePath);
    if (!m_importedWarp->isActive())
        m_importedWarp->setActive(true, false);
    m_importedWarp->setStaticBlocksShown(false);
    m_importedWarp->setMarkersEnabled(helpShown || application().PermanentHelp);
    m_importedWarp->animationFinished.add(this, &GameWarp::onAnimationFinished, 0.0f);
    KaSceneWarp().load(KaPath(basePath + ".xml"), m_importedWarp);
}

bool GameWarp::onObjectHit(KaString name)
{
    lastHitObjectName = name;
    m_script.Execute("OnWarpObjectHit", KaVariant(name));
    return true;
}

bool GameWarp::onAnimationFinished(const KaString& name)
{
    m_script.Execute("OnAnimationFinished", KaVariant(name));
    return false;
}

bool GameWarp::onDialogFinished(const KaString& id)
{
    m_script.Execute("OnDialogFinished", KaVariant(id));
    return false;
}

bool GameWarp::onAnswered(const KaString& id)
{
    m_script.Execute("OnAnswered", KaVariant(id));
    return false;
}

void GameWarp::ShowPuzzle()
{
    Puzzle* puzzle = m_puzzles.byNumber(puzzleNumber);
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
    }
    puzzle->wake(capillaVariant);
    if (puzzleNumber == 0 && puzzle->isOpen() && m_currentWarp)
        m_currentWarp->setActive(false, false);
}

void GameWarp::StopHealthTimer()
{
    m_healthTimer.reset();
    m_healthTimer.clearAlarm();
}

void GameWarp::Unload()
{
    if (!m_inGameGUI.isLoaded())
        return;
    if (m_currentWarp)
        Save(kContinuationSave);
    // A puzzle open on the way out closes as its own way out would close it, and reports nothing.
    m_puzzles.closeAll();
    StopHealthTimer();
    m_waitTimer.reset();
    m_waitTimer.clearAlarm();
    if (m_switching || m_oldWarp || m_oldImportedWarp) {
        m_copyMovement.stop();
        stopMarkerFades();
        m_switching = false;
        m_oldWarp = nullptr;
        if (m_oldImportedWarp) {
            m_oldImportedWarp->setActive(false, true);
            delete m_oldImportedWarp;
            m_oldImportedWarp = nullptr;
        }
    }
    m_yawDecay.stop();
    m_pitchDecay.stop();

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

    m_context.close();
    releaseScreenCopy();

    m_running = false;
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
    app.mainMenu().Enter();
    return false;
}

void GameWarp::FinishGame()
{
    Application& app = application();
    app.transition().portraitSignal.add(this, &GameWarp::ReturnToMainMenu, 0.0f);
    app.transition().PortraitClose();
    m_running = false;
}

void GameWarp::makeScreenCopy()
{
    const KaVector3f32 size = KaScreen::instance()->size;
    const int width = int(size.x);
    const int height = int(size.y);
    if (width <= 0 || height <= 0) {
        logMessage("[GameWarp::LoadInGame] No screen to copy (%d x %d).\n", width, height);
        return;
    }
    m_screenCopyPicture = KaIntrusivePtr<KaImage>(new KaImage);
    create(5, *m_screenCopyPicture, width, height, KaIntrusivePtr<KaPalette>());
    m_screenCopyPicture->setName(kScreenCopyName);
    m_screenCopyPicture->fill(0, 0, 0, 255);
    m_screenCopy.setParent(&m_screenCopyHolder);
    m_screenCopy.setTexture(*m_screenCopyPicture);
    m_screenCopyHolder.setPosition(KaVector3f32(0.0f, 0.0f, 0.0f));
    m_screenCopyHolder.setScaleCenter(KaVector3f32(0.0f, 0.0f, 0.0f));
    m_screenCopyHolder.setScale(KaVector3f32(kLogicalWidth / float(width), kLogicalHeight / float(height), 1.0f));
    m_screenCopy.setPosition(KaVector3f32(0.0f, 0.0f, kScreenCopyDepth));
    m_screenCopy.visible = false;
}

void GameWarp::releaseScreenCopy()
{
    m_screenCopy.unload();
    m_screenCopy.setSize(KaVector3f32(0.0f, 0.0f, 0.0f));
    m_screenCopy.visible = false;
    m_screenCopyPicture = KaIntrusivePtr<KaImage>();
}

void GameWarp::Draw()
{
    if (!m_running)
        return;
    if (m_currentWarp)
        m_currentWarp->render();
    if (m_importedWarp)
        m_importedWarp->render();
}

void GameWarp::onResize(int width, int height)
{
    const KaVector3f32 size(float(width), float(height), 0.0f);
    KaWarp* named[] = {m_oldWarp, m_oldImportedWarp, m_currentWarp, m_importedWarp};
    for (KaWarp* scene : named) {
        if (scene)
            scene->setViewportSize(size);
    }
    for (KaWarp* scene : m_warpCache)
        scene->setViewportSize(size);
}

// View control.

void GameWarp::setYaw(float degrees)
{
    const double a = double(finiteOrZero(degrees));
    double wrapped = a - std::trunc(a / 360.0) * 360.0;
    if (wrapped < -360.0 || wrapped > 360.0)
        wrapped = 0.0;
    m_yaw = float(wrapped);
}

void GameWarp::setPitch(float degrees)
{
    float pitch = finiteOrZero(degrees);
    if (pitch > 45.0f)
        pitch = 45.0f;
    if (pitch < -55.0f)
        pitch = -55.0f;
    m_pitch = pitch;
}

void GameWarp::setYawSpeed(float degreesPerSecond)
{
    m_yawSpeed = std::fmax(-kMaximumSpeed, std::fmin(kMaximumSpeed, finiteOrZero(degreesPerSecond)));
}

void GameWarp::setPitchSpeed(float degreesPerSecond)
{
    m_pitchSpeed = std::fmax(-kMaximumSpeed, std::fmin(kMaximumSpeed, finiteOrZero(degreesPerSecond)));
}

KaVector2s32 GameWarp::turnByScreen(const KaVector2s32& vector)
{
    KaQuaternion orientation = application().rootLayout().rotation();
    if (orientation == KaQuaternion())
        return vector;
    const KaVector3f32 turned =
        orientation.toMatrix().transform(KaVector3f32(float(vector.x), float(vector.y), 0.0f));
    return KaVector2s32(int32_t(std::lround(turned.x)), int32_t(std::lround(turned.y)));
}

void GameWarp::setDragging(bool dragging)
{
    if (dragging == m_dragging)
        return;
    m_dragging = dragging;
    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    if (dragging) {
        m_pressPosition = input->mousePosition(0);
        m_lastPosition = m_pressPosition;
        m_yawDecay.stop();
        m_pitchDecay.stop();
        m_lookTimer.reset();
        m_lookTimer.start();
        return;
    }
    m_lookTimer.timeFromLastMarkAndMark();
    KaVector2s32 speed = input->mouseSpeed();
    if (application().InverseLook)
        speed = KaVector2s32(-speed.x, -speed.y);
    speed = turnByScreen(speed);
    setYawSpeed(kDegreesPerUnit * float(speed.x));
    setPitchSpeed(kDegreesPerUnit * float(speed.y));
    startSpeedDecay();
}

void GameWarp::startSpeedDecay()
{
    m_yawDecay.stop();
    m_pitchDecay.stop();
    m_yawDecay.curve.clear();
    m_pitchDecay.curve.clear();
    for (float point : kDecayCurve) {
        m_yawDecay.curve.append(double(m_yawSpeed) * point);
        m_pitchDecay.curve.append(double(m_pitchSpeed) * point);
    }
    m_yawDecay.play();
    m_pitchDecay.play();
}

bool GameWarp::onLookPress(unsigned pointer)
{
    if (pointer != 0)
        return true;
    setDragging(true);
    return false;
}

bool GameWarp::onLookMove(unsigned) { return true; }

bool GameWarp::onLookRelease(unsigned pointer)
{
    if (pointer != 0)
        return true;
    const bool click =
        distance(KaInputMgrWrapper::instance()->mousePosition(0), m_pressPosition) < kClickDistance;
    // A click that changes the scene ends the round: the scenes that follow are no longer shown.
    KaWarp* const current = m_currentWarp;
    KaWarp* const scenes[] = {m_importedWarp, m_currentWarp};
    for (KaWarp* scene : scenes) {
        if (!scene || m_currentWarp != current)
            continue;
        scene->resetMarkerButtons();
        if (click)
            scene->handleClick();
    }
    setDragging(false);
    return true;
}

void GameWarp::Update()
{
    if (!m_running)
        return;
    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    if (!input->isMouseDown(0))
        setDragging(false);
    const bool inverse = application().InverseLook;
    const KaVector2s32 position = input->mousePosition(0);
    if (m_dragging) {
        const KaVector2s32 moved =
            turnByScreen(KaVector2s32(position.x - m_lastPosition.x, position.y - m_lastPosition.y));
        const float sign = inverse ? -1.0f : 1.0f;
        setYaw(m_yaw - sign * kDegreesPerUnit * float(moved.x));
        setPitch(m_pitch + sign * kDegreesPerUnit * float(moved.y));
        m_lastPosition = position;
    } else {
        const float seconds = float(m_lookTimer.timeFromLastMarkAndMark() / 1000000.0);
        setYaw(m_yaw - m_yawSpeed * seconds);
        setPitch(m_pitchSpeed * seconds + m_pitch);
    }

    const bool away = distance(position, m_pressPosition) >= kClickDistance;
    const float yawRadians = m_yaw * kPi / 180.0f;
    const float pitchRadians = m_pitch * kPi / 180.0f;
    const KaQuaternion yawTurn(0.0f, std::sin(yawRadians / 2.0f), 0.0f, std::cos(yawRadians / 2.0f));
    const KaQuaternion pitchTurn(std::sin(pitchRadians / 2.0f), 0.0f, 0.0f, std::cos(pitchRadians / 2.0f));
    const KaQuaternion view = yawTurn * pitchTurn;
    KaWarp* const scenes[] = {m_importedWarp, m_currentWarp};
    for (KaWarp* scene : scenes) {
        if (!scene)
            continue;
        if (away)
            scene->resetMarkerButtons();
        scene->setCameraRotation(view);
    }
    // A handler of the imported scene's animations may change the scenes: read them again.
    if (m_importedWarp)
        m_importedWarp->update();
    if (m_currentWarp)
        m_currentWarp->update();
}

// In-game interface.

void GameWarp::wireInterface()
{
    KaLuaGUI& gui = m_inGameGUI;
    m_inventoryButton = gui.buttonLayout("inventoryButton");
    m_helpButton = gui.buttonLayout("helpButton");
    m_skipVideoButton = gui.buttonLayout("skipVideoButton");
    m_videoBackgroundButton = gui.buttonLayout("videoBackgroundButton");
    m_video = gui.videoLayout("video");
    m_healthEmpty = gui.spriteLayout("healthEmpty");
    m_healthFull = gui.spriteLayout("healthFull");
    m_currentObjectSprite = gui.spriteLayout("currentObjectSprite");
    const struct {
        const void* object;
        const char* name;
    } named[] = {
        {m_inventoryButton, "inventoryButton"}, {m_helpButton, "helpButton"},
        {m_skipVideoButton, "skipVideoButton"}, {m_videoBackgroundButton, "videoBackgroundButton"},
        {m_video, "video"},                     {m_healthEmpty, "healthEmpty"},
        {m_healthFull, "healthFull"},           {m_currentObjectSprite, "currentObjectSprite"},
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
}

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
    m_inventoryButton = m_helpButton = m_skipVideoButton = m_videoBackgroundButton = nullptr;
    m_video = nullptr;
    m_healthEmpty = m_healthFull = m_currentObjectSprite = nullptr;
}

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

void GameWarp::StartHealthTimer(float rate)
{
    healthRate = rate;
    m_healthTimer.reset();
    m_healthTimer.start();
    onHealthTick();
}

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

KaPath GameWarp::movieSoundPath(const KaString& soundPath)
{
    const KaPath requested(soundPath);
    // The folder keeps its trailing '/': a bare file name gives "<language>/<file>".
    const KaPath localized(requested.directory() + KaCore::instance()->language() + "/" + requested.fileName());
    if (KaFile::Exists(localized))
        return localized;
    return requested;
}

void GameWarp::PlayMovie(const KaString& videoPath, const KaString& soundPath)
{
    if (!m_video) {
        logMessage("[GameWarp::PlayMovie] \"%s\": the in-game interface has no \"video\"; the movie is not played.\n",
                   videoPath.c_str());
        return;
    }
    if (m_videoBackgroundButton)
        m_videoBackgroundButton->setVisible(true);
    if (m_skipVideoButton)
        m_skipVideoButton->setVisible(false);
    application().music().stop();

    m_movieSound.load(movieSoundPath(soundPath));
    m_movieSound.setRepeat(false);
    m_movieSound.volume(1.0f);
    m_movieSound.play();

    m_moviePlaying = true;
    m_video->open(videoPath);
    m_video->setVisible(true);
    m_video->play();
    m_running = false;
}

bool GameWarp::onMovieStopped()
{
    // Stopping a video that is not this game's movie (again, or before any) ends nothing.
    if (!m_moviePlaying)
        return false;
    m_moviePlaying = false;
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

void GameWarp::Resume()
{
    m_running = !m_moviePlaying && !m_inventoryMenu.isOpen();
}

bool GameWarp::onSkipVideoButton()
{
    if (m_video)
        m_video->stop();
    return false;
}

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

bool GameWarp::onHelpButton()
{
    KaSingleton<KaSoundManager>::instance()->playSound(kHelpButtonSound);
    helpShown = !helpShown;
    const bool shown = helpShown || application().PermanentHelp;
    if (m_currentWarp)
        m_currentWarp->setMarkersEnabled(shown);
    if (m_importedWarp)
        m_importedWarp->setMarkersEnabled(shown);
    return false;
}

void GameWarp::SetCurrentObjectSprite(const KaString& picturePath)
{
    if (!m_currentObjectSprite)
        return;
    if (picturePath == "")
        m_currentObjectSprite->unload();
    else
        m_currentObjectSprite->load(KaPath(picturePath));
}

void GameWarp::Notify(const KaString& key, const KaString& guiPath)
{
    if (const KaString* text = application().texts().value(key))
        m_notifier.Push(*text, KaString(), guiPath);
}

bool GameWarp::addToInventory(const char* caller, const KaString& id, KaString& name)
{
    Inventory& inventory = m_inventoryMenu.inventory();
    if (!inventory.AddObject(id)) {
        logMessage("[GameWarp::%s] \"%s\" did not go into the inventory.\n", caller, id.c_str());
        return false;
    }
    name = inventory.ObjectName(id);
    return true;
}

bool GameWarp::addToToolBox(const char* caller, const KaString& id, KaString& name)
{
    ToolBox& toolBox = m_inventoryMenu.inventory().toolBox();
    if (!toolBox.AddTool(id)) {
        logMessage("[GameWarp::%s] \"%s\" did not go into the tool box.\n", caller, id.c_str());
        return false;
    }
    name = toolBox.ObjectName(id);
    return true;
}

void GameWarp::AddToBag(const KaString& id)
{
    KaString name;
    const bool added = addToInventory("AddToBag", id, name);
    if (id == kCopperWire) {
        m_disjoncteur.state |= PuzzleDisjoncteur::kCopperWireTaken;
        logMessage("PRISE BOBINE CUIVRE\n");
    }
    if (added)
        m_notifier.Push(kPickUpNoticeMarkup + name, KaString(), kObjectNoticeGui);
    KaSingleton<KaSoundManager>::instance()->playSound(kPickUpSound);
}

void GameWarp::AddToBagWithoutNotification(const KaString& id)
{
    KaString name;
    addToInventory("AddToBagWithoutNotification", id, name);
}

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
