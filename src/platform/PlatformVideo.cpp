#include "platform/PlatformVideo.h"

#include "platform/PlatformGLContext.h"
#include "platform/PlatformWindow.h"

#include <SDL.h>

#include <cstdlib>

namespace {

enum class VideoState { Stopped, Running, Refused };
VideoState s_state = VideoState::Stopped;
std::string s_refusal;

// Drivers whose windows no one sees: taken only when SDL_VIDEODRIVER names them.
const char* const kWindowlessDrivers[] = {"offscreen", "dummy", "evdev"};

bool showsWindows(const char* driver)
{
    for (const char* windowless : kWindowlessDrivers) {
        if (SDL_strcasecmp(driver, windowless) == 0)
            return false;
    }
    return true;
}

// The drivers built into the system library that show windows, in the library's own order of
// preference, as the comma-separated list SDL_VIDEODRIVER takes; empty when there is none.
std::string windowDrivers()
{
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!driver || !showsWindows(driver))
            continue;
        if (!list.empty())
            list += ',';
        list += driver;
    }
    return list;
}

// Starts video on the driver SDL_VIDEODRIVER names, else on the first driver that shows windows
// and finds its display; false, with why, when none starts.
bool startDriver(std::string& why)
{
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (!named || !*named) {
        // Left to itself the library would fall back on a windowless driver, and the program
        // would run for ever where no one sees it.
        const std::string drivers = windowDrivers();
        if (drivers.empty()) {
            why = "no video driver that shows windows is built in";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace

bool PlatformVideo::start()
{
    if (s_state == VideoState::Stopped) {
        // The engine minimises a full-screen window itself when it loses the focus.
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
        // A click that gives a window the focus counts as any other: otherwise SDL drops a press
        // it reads within 10 ms of the focus, and the program, busy when the focus came (at
        // start-up), reads both together, so that the player's first click does nothing.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (!startDriver(s_refusal)) {
            s_state = VideoState::Refused;
        } else {
            // Keeps the OpenGL library loaded while windows come and go (SDL would
            // otherwise unload the driver with the last window and load it again).
            SDL_GL_LoadLibrary(nullptr);
            s_state = VideoState::Running;
        }
    }
    return s_state == VideoState::Running;
}

void PlatformVideo::stop()
{
    if (s_state == VideoState::Stopped)
        return;
    if (s_state == VideoState::Running) {
        PlatformGLContext::destroyAll();
        PlatformWindow::destroyAll();
        SDL_GL_UnloadLibrary();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Nothing else of SDL is used: what it still keeps (hints, its event queue) goes too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
    s_state = VideoState::Stopped;
    s_refusal.clear();
}

const std::string& PlatformVideo::refusal()
{
    return s_refusal;
}

bool PlatformVideo::running()
{
    return s_state == VideoState::Running;
}
