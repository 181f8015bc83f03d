#include "game/ProgramEntry.h"

#include "foundation/KaCore.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaSingleton.h"
#include "game/Application.h"
#include "media/KaOpenGLContext.h"
#include "media/KaRenderer.h"
#include "media/KaSoundManager.h"
#include "platform/PlatformDesktop.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformGLContext.h"
#include "platform/PlatformMemory.h"
#include "platform/PlatformVideo.h"
#include "ui/KaInputMgr.h"
#include "ui/KaMainWindow.h"

#include <cstdio>
#include <filesystem>

namespace {

const char* const kCaption = "VuRidive";
const char* const kDriverRefused =
    "The driver of you graphic card is not installed. Please check with your hardware device vendor to "
    "install/reinstall it";

KaMainWindow* mainWindow()
{
    return KaSingleton<KaMainWindow>::instance();
}

KaString rendererVendor()
{
    return KaSingleton<KaRenderer>::instance()->vendor();
}

KaString rendererName()
{
    return KaSingleton<KaRenderer>::instance()->renderer();
}

} // namespace

void paintApplicationFrame()
{
    Application* application = Application::existingInstance();
    if (!application)
        return;
    KaOpenGLContext::makeCurrent();
    application->Frame();
    KaOpenGLContext::swapBuffers();
}

bool ProgramEntry::isRefusedDriver(DriverQuery vendor, DriverQuery renderer)
{
    return vendor() == kRefusedVendor && renderer() == kRefusedRenderer;
}

int ProgramEntry::run(const char* argv0)
{
    if (!start(argv0))
        return 1;
    loop();
    return shutdown();
}

bool ProgramEntry::start(const char* argv0, const KaString& programPath)
{
    PlatformMemory::keepFreedBlocks();
    KaCore* core = KaCore::instance();
    if (programPath.size() == 0)
        core->setProgramPathFromSystem(argv0);
    else
        core->setProgramPath(programPath);
    std::error_code error;
    if (std::filesystem::is_directory(kDataFolder, error))
        std::filesystem::current_path(kDataFolder, error);

    // The log lives in the user folder, which the application's name names.
    core->setApplicationName(Application::kName);
    if (redirectLog)
        openLog();
    // Without a display no window can be shown: the start ends before anything of the player's
    // is read or written. What the system's libraries say while they look for one is in the log.
    if (!PlatformVideo::start()) {
        sayNoDisplay();
        return false;
    }

    Application* application = Application::instance();

    KaMainWindow* window = mainWindow();
    window->setPaintHandler(&paintApplicationFrame);
    window->create();
    window->setVisible(true);

    KaOpenGLContext::initialize(&window->platformWindow());
    KaSingleton<KaRenderer>::instance()->init();
    if (vsync) {
        if (PlatformGLContext* context = KaOpenGLContext::context())
            context->setSwapInterval(1);
    }

    KaInputMgr* input = KaSingleton<KaInputMgr>::instance();
    input->window = window;
    input->init();

    if (isRefusedDriver(vendorQuery ? vendorQuery : &rendererVendor,
                        rendererQuery ? rendererQuery : &rendererName)) {
        window->destroy();
        PlatformDesktop::current().showWarning(kCaption, kDriverRefused);
        return false;
    }

    application->Create();
    return true;
}

bool ProgramEntry::turn()
{
    KaMainWindow* window = mainWindow();
    window->processMessage();
    if (window->quitRequested)
        return false;
    paintApplicationFrame();
    if (vsync) {
        m_pacer.setRefreshRate(window->platformWindow().refreshRate());
        m_pacer.frameShown();
    }
    return true;
}

void ProgramEntry::loop()
{
    while (turn()) {
    }
}

void ProgramEntry::endApplication()
{
    Application::deleteInstance();
    // What the screens queued on their way down is released while the context still exists.
    deleteDeferredObjects();
    // Every sound has gone with the application: the sound manager closes the device last.
    KaSingleton<KaSoundManager>::deleteInstance();
}

int ProgramEntry::shutdown()
{
    const Application* application = Application::existingInstance();
    const bool fault = application && application->quitsOnFault();
    endApplication();
    KaOpenGLContext::deleteContext();
    mainWindow()->destroy();
    // No driver thread outlives the window.
    PlatformVideo::stop();
    KaSingleton<KaCore>::deleteInstance();
    const bool logged = m_log.isOpen();
    m_log.close();
    if (!fault)
        return 0;
    // Standard error is the caller's own again: whoever started the program learns why it ended.
    if (logged)
        std::fprintf(stderr, "The game ended on a fault of its data files; its log tells which: %s\n",
                     m_logPath.c_str());
    else
        std::fprintf(stderr, "The game ended on a fault of its data files; its log, on standard output, "
                             "tells which.\n");
    return 1;
}

void ProgramEntry::sayNoDisplay()
{
    const std::string line =
        "No display was found: the game has no window to show (" + PlatformVideo::refusal() + ").\n";
    const bool logged = m_log.isOpen();
    if (logged)
        logMessage("%s", line.c_str());
    m_log.close();
    // Standard error is the caller's own again: whoever started the program learns why it ended.
    std::fputs(line.c_str(), stderr);
}

void ProgramEntry::openLog()
{
    const KaPath path = KaFile::RealPath(kLogFile, "");
    const KaPath older = KaFile::RealPath(kOlderLogFile, "");
    std::error_code sizeError;
    const uintmax_t size = std::filesystem::file_size(path.c_str(), sizeError);
    const bool full = !sizeError && size > kLogFileBound;
    std::string moveError;
    const bool moved = full && PlatformFiles::moveFile(path.c_str(), older.c_str(), moveError);
    // A log that cannot be opened leaves the output where it was.
    m_logPath = path;
    if (!m_log.open(path.c_str()))
        logMessage("[ProgramEntry::openLog] Le journal %s ne peut etre ouvert (%s).\n", path.c_str(),
                   m_log.error().c_str());
    if (moved)
        logMessage("[ProgramEntry::openLog] The log passed %ju bytes: the runs before are kept in %s.\n",
                   kLogFileBound, older.c_str());
    else if (full)
        logMessage("[ProgramEntry::openLog] The log passed %ju bytes but cannot be kept in %s (%s): it goes on.\n",
                   kLogFileBound, older.c_str(), moveError.c_str());
}
