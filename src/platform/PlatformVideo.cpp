#include "platform/PlatformVideo.h"

#include <SDL.h>

bool PlatformVideo::start()
{
    static const bool started = [] {
        // The engine minimises a full-screen window itself when it loses the focus.
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        // Keeps the OpenGL library loaded while windows come and go (SDL would
        // otherwise unload the driver with the last window and load it again).
        SDL_GL_LoadLibrary(nullptr);
        return true;
    }();
    return started;
}
