#include "platform/PlatformVideo.h"

#include "platform/PlatformGLContext.h"
#include "platform/PlatformWindow.h"

#include <SDL.h>

namespace {

enum class VideoState { Stopped, Running, Refused };
VideoState s_state = VideoState::Stopped;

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
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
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
}

bool PlatformVideo::running()
{
    return s_state == VideoState::Running;
}
