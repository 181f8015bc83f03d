#include "game/Application.h"

#include "foundation/KaCore.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaUserXml.h"
#include "game/UserFiles.h"
#include "media/KaRenderer.h"
#include "media/KaSoundManager.h"
#include "ui/KaAnimation.h"
#include "ui/KaGlobalCamera.h"
#include "ui/KaInputMgr.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaMainWindow.h"
#include "ui/KaScreen.h"
#include "ui/KaVideo.h"
#include "ui/KaVideoLayout.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>

namespace {

const char* const kOptionsFile = "options.xml";
const char* const kCursorPicture = "2D/arrow.png";
const uint16_t kIconResourceId = 104;
// Tried in this order when the text table of the core's language is missing.
const char* const kTextLanguages[] = {"en", "fr", "de", "es", "it"};
// The option flags as the options file names them.
struct OptionFlag {
    const char* name;
    bool Application::*flag;
};
const OptionFlag kOptionFlags[] = {
    {"MusicOn", &Application::MusicOn},
    {"PermanentHelp", &Application::PermanentHelp},
    {"InverseLook", &Application::InverseLook},
    {"compassLook", &Application::compassLook},
};

KaMainWindow* mainWindow()
{
    return KaSingleton<KaMainWindow>::instance();
}

// No window is wider or taller: the largest viewport OpenGL drivers commonly draw.
const int kLargestWindow = 16384;

// Whether some desktop could hold a window of x by y pixels: no smaller than the logical screen,
// whose pictures and fonts would lose pixels below one window pixel each, and no larger than
// kLargestWindow.
bool windowCouldHave(int x, int y)
{
    return x >= int(Application::kLogicalWidth) && y >= int(Application::kLogicalHeight) && x <= kLargestWindow
           && y <= kLargestWindow;
}

// Whether a window of x by y pixels can be opened and drawn in on this desktop: one some desktop
// could hold, no larger than this one (when its size is known), which no window can exceed.
bool windowCanHave(int x, int y, const KaVector2s32& desktop)
{
    if (!windowCouldHave(x, y))
        return false;
    return desktop.x <= 0 || desktop.y <= 0 || (x <= desktop.x && y <= desktop.y);
}

KaPath textsPath(const KaString& language)
{
    return KaPath(KaString("Texts/") + language + ".xml");
}

} // namespace

Application::Application() : m_camera(&globalCamera())
{
    m_created = false;
    KaCore::instance()->setApplicationName(kName);
    mainWindow()->setName(kName);
    KaScreen::instance()->renderer = KaSingleton<KaRenderer>::instance();
    MusicOn = true;
    PermanentHelp = true;
    InverseLook = false;
    compassLook = false;
    m_clock.start();
    holdUserFolder(m_userFolderLock);
    LoadOptions(kOptionsFile);
    mainWindow()->onSizeChanged().add(this, &Application::onWindowSizeChanged, 0);
    m_transition.opened.add(this, &Application::onBoardsOpened, 0);
    mainWindow()->iconResourceId = kIconResourceId;
}

Application::~Application()
{
    KaMainWindow* window = mainWindow();
    window->onSizeChanged().remove(this, &Application::onWindowSizeChanged);
    m_transition.opened.remove(this, &Application::onBoardsOpened);
    SaveOptions(kOptionsFile);
    if (m_activationConnected)
        window->activationChanged.remove(this, &Application::onActivate);
    if (m_moveConnected)
        KaSingleton<KaInputMgr>::instance()->onMouseMove().remove(this, &Application::onMouseMove);
    // The game's unload calls back into the transition, the texts and the screens: it runs while
    // every member still exists.
    m_game.Unload();
}

void Application::Create()
{
    KaMainWindow* window = mainWindow();
    window->activationChanged.add(this, &Application::onActivate, 0);
    m_activationConnected = true;
    KaScreen* screen = KaScreen::instance();
    screen->setColor(0.0f, 0.0f, 0.0f, 1.0f);
    KaSingleton<KaRenderer>::instance()->setClearColor(screen->color);

    loadTexts();

    m_camera->kind = KaCamera::Orthographic;
    KaCore::instance()->setOrientationLocked(true);

    m_rootLayout.setName("orientationLayout");
    m_rootLayout.setSizeType(KaLayout::Percent);
    m_rootLayout.setSize(KaVector3f32(1.0f, 1.0f, 0.0f));
    window->addChild(&m_rootLayout);

    m_transition.Load();
    m_rootLayout.addChild(&m_transition);

    m_cursor.setName("mouseCursor");
    m_cursor.load(kCursorPicture);
    m_cursor.setAnchor(KaVector3f32(0.5f, 0.1f, 0.0f));
    // The cursor's position is a fraction of the window, so it follows the pointer at any size.
    m_cursor.setPositionType(KaLayout::Percent);
    window->addChild(&m_cursor);

    KaSingleton<KaInputMgr>::instance()->onMouseMove().add(this, &Application::onMouseMove, 0);
    m_moveConnected = true;
    onWindowSizeChanged();
    m_splashScreens.Start();
    m_created = true;
}

void Application::loadTexts()
{
    KaCore* core = KaCore::instance();
    KaPath path = textsPath(core->language());
    m_chosenLanguage = KaString();
    if (!KaFile::Exists(path)) {
        const KaString original = core->language();
        const KaPath wanted = path;
        bool found = false;
        for (const char* language : kTextLanguages) {
            core->setLanguage(language);
            path = textsPath(language);
            if (KaFile::Exists(path)) {
                found = true;
                break;
            }
        }
        if (found) {
            logMessage("[Application::Create] %s is missing: the game shows %s for this run, and the options keep "
                       "\"%s\".\n", wanted.c_str(), path.c_str(), original.c_str());
            m_chosenLanguage = original;
        } else {
            // The file that is missing is the one the player's language asked for.
            logMessage("Application::Create: missing %s\n", wanted.c_str());
            core->setLanguage(original);
            path = wanted;
        }
    }
    m_texts.Load(path);
}

bool Application::Frame()
{
    KaMainWindow* window = mainWindow();
    if (window->minimized)
        return true;
    KaSingleton<KaRenderer>::instance()->reset();
    if (!m_created)
        return true;
    KaSingleton<KaSoundManager>::instance()->update();
    KaSingleton<KaInputMgr>::instance()->update();
    KaTimer::updateAll();
    KaAnimation::updateAll();
    KaVideo::updateAll();
    KaVideoLayout::updateAll();
    m_game.Update();
    m_game.Draw();
    window->renderLists();
    deleteDeferredObjects();
    return true;
}

bool Application::onBoardsOpened()
{
    m_game.boardsOpened();
    return false;
}

bool Application::onWindowSizeChanged()
{
    KaMainWindow* window = mainWindow();
    const float width = std::trunc(window->xSize());
    const float height = std::trunc(window->ySize());
    // A window of no size (minimised, or a bad size) would give infinite scales.
    if (!(width >= 1.0f && height >= 1.0f))
        return false;
    KaCamera& camera = *m_camera;
    camera.viewportX = 0;
    camera.viewportY = 0;
    camera.setViewport(uint32_t(width), uint32_t(height));
    m_rootLayout.setRotation(KaQuaternion());
    camera.kind = KaCamera::Orthographic;
    camera.setOrthoPlanes(0.0f, kLogicalWidth, 0.0f, kLogicalHeight);
    camera.nearPlane = -2048.0f;
    camera.farPlane = 2048.0f;
    camera.setRotation(KaQuaternion());
    camera.setPosition(KaVector3f32(0.0f, 0.0f, 0.0f));
    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    input->setScale(KaVector3f32(kLogicalWidth / width, kLogicalHeight / height, 0.0f));
    input->setAngle(0.0f);
    input->setOffset(0, 0);
    m_game.onResize(int(width), int(height));
    return false;
}

bool Application::onMouseMove(unsigned pointer)
{
    if (pointer != 0)
        return false;
    const KaVector2s32 position = KaSingleton<KaInputMgr>::instance()->mousePosition(0);
    KaMainWindow* window = mainWindow();
    const float width = window->xSize();
    const float height = window->ySize();
    if (!(width > 0.0f && height > 0.0f))
        return false;
    const KaVector3f32 current = m_cursor.userPosition();
    m_cursor.setPosition(KaVector3f32(float(position.x) / width, 1.0f - float(position.y) / height, current.z));
    return false;
}

bool Application::onActivate()
{
    if (mainWindow()->minimized)
        m_music.stop();
    else if (MusicOn && !m_game.movieSound().isPlaying())
        m_music.play();
    return false;
}

void Application::DrawDialogText(const KaString& key, const KaString& voicePath, int character)
{
    if (const KaString* text = m_texts.value(key))
        m_game.dialog().PushLine(key, *text, voicePath, character);
}

KaCamera& Application::camera()
{
    return *m_camera;
}

void Application::insertScreen(KaLayout* layout)
{
    m_rootLayout.addChildBefore(layout, &m_transition);
}

void Application::quitOnFault()
{
    m_quitsOnFault = true;
    mainWindow()->quitRequested = true;
}

bool Application::LoadOptions(const KaString& fileName)
{
    KaMainWindow* window = mainWindow();
    m_chosenWindowSize = KaVector2s32();
    const auto fitDesktop = [window] {
        const KaVector2s32 desktop = window->desktopSize();
        window->setSize(KaVector3f32(float(desktop.x), float(desktop.y), 0.0f));
    };
    const KaFile::Presence presence = KaFile::presence(KaString("Backup/") + fileName);
    if (presence == KaFile::Presence::Missing) {
        fitDesktop();
        window->setFullscreen(true);
        return false;
    }
    // The window object starts without a size; a file that gives none, or cannot be read, must
    // not leave the player a window of nothing: such a window takes the desktop's size, in the
    // mode it has.
    if (window->xSize() < 1.0f || window->ySize() < 1.0f)
        fitDesktop();
    const KaPath path = userFolderPath(KaPath(fileName));
    TiXmlDocument document;
    // A file that is there but cannot be opened (no permission, a folder, a FIFO) is the player's
    // as much as a damaged one.
    if (presence == KaFile::Presence::Unreadable || !loadUserXml(path, document)) {
        logMessage("Failed to load file \"%s\"\n", path.c_str());
        // The options are written again when the game ends; the file the player had is kept,
        // aside or in place.
        if (!setAsideUnreadUserFile(fileName))
            m_keptOptionsFile = fileName;
        return false;
    }

    if (const TiXmlElement* resolution = document.FirstChildElement("WindowResolution")) {
        int x = 0;
        int y = 0;
        resolution->QueryIntAttribute("x", &x);
        resolution->QueryIntAttribute("y", &y);
        const KaVector2s32 desktop = window->desktopSize();
        if (windowCanHave(x, y, desktop)) {
            window->setSize(KaVector3f32(float(x), float(y), 0.0f));
        } else if (windowCouldHave(x, y)) {
            // A larger screen may hold it again: this run fits the desktop, the options keep it.
            m_chosenWindowSize = KaVector2s32(x, y);
            logMessage("[Application::LoadOptions] The window cannot be %d x %d pixels on this desktop (%d x %d); "
                       "it is %d x %d for this run, and the options keep %d x %d.\n",
                       x, y, desktop.x, desktop.y, int(window->xSize()), int(window->ySize()), x, y);
        } else {
            logMessage("[Application::LoadOptions] The window cannot be %d x %d pixels (from %d x %d to the "
                       "desktop's %d x %d); it keeps %d x %d.\n",
                       x, y, int(kLogicalWidth), int(kLogicalHeight), desktop.x, desktop.y,
                       int(window->xSize()), int(window->ySize()));
        }
    }
    if (const TiXmlElement* fullScreen = document.FirstChildElement("FullScreen")) {
        int value = 0;
        if (fullScreen->QueryIntAttribute("value", &value) == TIXML_SUCCESS) {
            if (value > 0)
                fitDesktop();
            window->setFullscreen(value > 0);
        }
    }
    for (const TiXmlElement* element = document.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        for (const OptionFlag& option : kOptionFlags) {
            if (element->ValueStr() == option.name) {
                const char* value = element->Attribute("value");
                this->*option.flag = std::atoi(value ? value : "0") > 0;
            }
        }
    }
    if (const TiXmlElement* language = document.FirstChildElement("Language")) {
        if (const char* value = language->Attribute("value"))
            KaCore::instance()->setLanguage(value);
    }
    return true;
}

bool Application::SaveOptions(const KaString& fileName)
{
    if (fileName == m_keptOptionsFile)
        return false;
    TiXmlDocument document;
    beginGameDocument(document);
    const KaVector3f32 screenSize = KaScreen::instance()->size;
    // The size the player chose stays in the file through a run on a desktop too small for it,
    // whatever size that run had.
    const bool chosenKept = m_chosenWindowSize.x > 0;
    const int x = chosenKept ? m_chosenWindowSize.x : int(std::trunc(screenSize.x));
    const int y = chosenKept ? m_chosenWindowSize.y : int(std::trunc(screenSize.y));
    // A size no window can have (one asked for but never given) is not kept for the next start,
    // which then opens the default window.
    if (chosenKept || windowCanHave(x, y, mainWindow()->desktopSize())) {
        TiXmlElement resolution("WindowResolution");
        resolution.SetAttribute("x", x);
        resolution.SetAttribute("y", y);
        document.InsertEndChild(resolution);
    } else {
        logMessage("[Application::SaveOptions] The window size %d x %d is not one a window can have; it is not "
                   "written.\n", x, y);
    }
    TiXmlElement fullScreen("FullScreen");
    fullScreen.SetAttribute("value", mainWindow()->isFullscreen() ? 1 : 0);
    document.InsertEndChild(fullScreen);
    for (const OptionFlag& option : kOptionFlags) {
        TiXmlElement flag(option.name);
        flag.SetAttribute("value", this->*option.flag ? 1 : 0);
        document.InsertEndChild(flag);
    }
    TiXmlElement language("Language");
    // A language shown only because the chosen one has no texts is not the player's choice.
    const KaString chosen = m_chosenLanguage.size() > 0 ? m_chosenLanguage : KaCore::instance()->language();
    language.SetAttribute("value", chosen.c_str());
    document.InsertEndChild(language);

    return writeUserDocument(fileName, document);
}
