#include "game/GameWarp.h"

#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaLog.h"
#include "foundation/KaSingleton.h"
#include "game/Application.h"
#include "media/KaImage.h"
#include "media/KaRenderer.h"
#include "ui/KaInputMgr.h"
#include "ui/KaScreen.h"
#include "warp/KaSceneWarp.h"
#include "warp/KaWarp.h"

#include <GL/gl.h>

// Scenes and their scripts: entering a scene, the cross-fade from the screen copy, the cache
// of neighbouring scenes, the imported animations and the events forwarded to the script.

KaString GameWarp::lastHitObjectName;
bool GameWarp::helpShown = false;

namespace {

const float kLogicalWidth = 480.0f;
const float kLogicalHeight = 320.0f;
const float kScreenCopyDepth = -1000.0f;
const float kSwitchMilliseconds = 1000.0f;
const char* const kScreenCopyName = "GameWarp/ScreenCopy";

// The event functions a scene script defines, cleared before every scene's script runs.
const char* const kSceneEvents[] = {
    "OnWarpEnter",    "OnWarpLeave",      "OnWarpObjectHit",  "OnMovieFinished", "OnAnimationFinished",
    "OnWaitFinished", "OnDialogFinished", "OnDocumentClosed", "OnPuzzleWon",     "OnStripFinished",
};

Application& application() { return *Application::instance(); }

} // namespace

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
        SaveAndTell(kContinuationSave, false);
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

    m_forcedMove = !m_moveAsked;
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
    if (const KaIntrusivePtr<Ka3DTexture> texture = screenCopyTexture()) {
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
    // A press made on the old scene reaches nothing of the new one.
    m_pressOnScene = false;
    m_forcedMoveGuard.stop();
    // Entering the scene already current leaves it drawn with its textures.
    const bool reentry = m_oldWarp == m_currentWarp;
    if (!reentry)
        m_oldWarp->releaseTextures();

    const float duration = withTransition ? kSwitchMilliseconds : 0.0f;
    m_copyMovement.stop();
    m_copyMovement.setDuration(duration);
    m_copyMovement.playOnTarget(&m_screenCopy);

    // The old scene's markers would stand still over its picture as it zooms away: they go at
    // once. The new scene's, and those of what it imported, come in as it shows.
    stopMarkerFades();
    if (!reentry)
        m_oldWarp->setMarkersOpacity(0.0f);
    if (m_oldImportedWarp)
        m_oldImportedWarp->setMarkersOpacity(0.0f);
    setNewMarkersOpacity(0.0f);
    m_newMarkersFade.object = this;
    m_newMarkersFade.duration = duration;
    m_newMarkersFade.play();
}

bool GameWarp::finishSceneSwitch()
{
    m_switchEndTime = KaTimer::now();
    stopMarkerFades();
    m_screenCopy.visible = false;
    m_switching = false;
    // A move the player did not ask for may have come under a hand on its way to what was
    // there: the new scene answers no press made within a moment of its being shown.
    if (m_forcedMove && m_oldWarp)
        m_forcedMoveGuard.start(KaHurriedClickGuard::kSecondClickMicroseconds, KaHurriedClickGuard::ShownByThisFrame);
    m_forcedMove = false;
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
    setNewMarkersOpacity(1.0f);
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
    m_newMarkersFade.stop();
    m_newMarkersFade.object = nullptr;
}

void GameWarp::setNewMarkersOpacity(float opacity)
{
    if (m_currentWarp)
        m_currentWarp->setMarkersOpacity(opacity);
    if (m_importedWarp)
        m_importedWarp->setMarkersOpacity(opacity);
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
    // The scenes fire object hits only for clicks, on their pictures or on their markers.
    if (!sceneTakesClick())
        return true;
    lastHitObjectName = name;
    const uint64_t linesBefore = m_dialog.pushedLineCount();
    KaWarp* scene = currentWarp();
    const float yawBefore = m_yaw, pitchBefore = m_pitch;
    const float fieldBefore = scene ? scene->camera().fov : 0.0f;
    const bool answeredBefore = scene && scene->answersClicksAs(name);
    const bool asked = m_moveAsked;
    m_moveAsked = true;
    m_script.Execute("OnWarpObjectHit", KaVariant(name));
    m_moveAsked = asked;
    // A line put up in answer to the click (on the thing's picture or on its marker), a view
    // turned or narrowed by it, a thing taken away by it or a scene left by it holds the
    // presses: the second click of a quick double click on a person does not ask for the line
    // (a greeting, a choice) again, the second click on a telescope does not act on what the
    // raised view shows under the pointer, the second click on a thing taken does not reach what
    // lay behind it, and the second click on a doorway does not reach what the next room shows.
    const bool sameScene = scene && scene == currentWarp() && !m_switching;
    const bool viewMoved = m_yaw != yawBefore || m_pitch != pitchBefore ||
                           (sameScene && scene->camera().fov != fieldBefore);
    const bool takenAway = answeredBefore && sameScene && !scene->answersClicksAs(name);
    if (m_dialog.pushedLineCount() != linesBefore || viewMoved || takenAway || !sameScene)
        KaInputMgr::instance()->holdPresses();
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

void GameWarp::makeScreenCopy()
{
    m_screenCopy.setParent(&m_screenCopyHolder);
    m_screenCopyHolder.setPosition(KaVector3f32(0.0f, 0.0f, 0.0f));
    m_screenCopyHolder.setScaleCenter(KaVector3f32(0.0f, 0.0f, 0.0f));
    m_screenCopy.setPosition(KaVector3f32(0.0f, 0.0f, kScreenCopyDepth));
    m_screenCopy.visible = false;
}

KaIntrusivePtr<Ka3DTexture> GameWarp::screenCopyTexture()
{
    const KaVector3f32 size = KaScreen::instance()->size;
    const int width = int(size.x);
    const int height = int(size.y);
    KaIntrusivePtr<Ka3DTexture> texture = m_screenCopy.currentTexture();
    if (texture && int(texture->pictureWidth()) == width && int(texture->pictureHeight()) == height)
        return texture;
    texture = KaIntrusivePtr<Ka3DTexture>();
    if (width <= 0 || height <= 0) {
        logMessage("[GameWarp::startSceneSwitch] No screen to copy (%d x %d).\n", width, height);
    } else {
        texture = KaIntrusivePtr<Ka3DTexture>(new Ka3DTexture);
        if (!texture->makeStorage(kScreenCopyName, uint32_t(width), uint32_t(height))) {
            logMessage("[GameWarp::startSceneSwitch] No texture for the screen copy: the old scene is not shown "
                       "while the new one comes.\n");
            texture = KaIntrusivePtr<Ka3DTexture>();
        }
    }
    m_screenCopy.setTexture(texture);
    if (texture)
        m_screenCopyHolder.setScale(KaVector3f32(kLogicalWidth / float(width), kLogicalHeight / float(height), 1.0f));
    return texture;
}

void GameWarp::releaseScreenCopy()
{
    m_screenCopy.unload();
    m_screenCopy.setSize(KaVector3f32(0.0f, 0.0f, 0.0f));
    m_screenCopy.visible = false;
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
    m_windowWidth = float(width);
    m_windowHeight = float(height);
    fitFlatScreen(m_comicStrips.stage());
    for (int32_t number = 0; number < Puzzles::kCount; ++number) {
        Puzzle* puzzle = m_puzzles->byNumber(number);
        Ka3DObject* screen = puzzle && puzzle->isOpen() ? puzzle->flatScreen() : nullptr;
        if (screen)
            fitFlatScreen(*screen);
    }
}
