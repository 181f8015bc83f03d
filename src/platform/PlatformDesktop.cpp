/*
 * Reaches the desktop through SDL: warning boxes and exclusive full-screen display modes. current
 * returns the desktop set by replace when there is one, else the built-in SDL desktop;
 * replace(nullptr) brings that one back, and the pointer given is not owned.
 */
#include "platform/PlatformDesktop.h"

#include "platform/PlatformVideo.h"
#include "platform/PlatformWindow.h"

#include <SDL.h>

namespace {

// The real desktop, through SDL.
class SystemDesktop : public PlatformDesktop {
public:
    void showWarning(const std::string& caption, const std::string& text) override
    {
        // PlatformVideo::start is called before the message box is shown.
        PlatformVideo::start();
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), nullptr);
    }

    bool changeDisplayMode(PlatformWindow& window, int width, int height) override
    {
        SDL_Window* handle = static_cast<SDL_Window*>(window.nativeHandle());
        if (!handle)
            return false;
        // Only a mode the display lists with exactly this size will do.
        const int display = SDL_GetWindowDisplayIndex(handle);
        const int count = display < 0 ? 0 : SDL_GetNumDisplayModes(display);
        SDL_DisplayMode mode{};
        bool found = false;
        // Stops at the first listed mode of exactly this size; a display index below 0 means no
        // modes are tried.
        for (int i = 0; i < count && !found; ++i)
            found = SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w == width && mode.h == height;
        if (!found)
            return false;
        if (SDL_SetWindowDisplayMode(handle, &mode) != 0)
            return false;
        // The mode set above takes effect only when the window enters exclusive full screen.
        return SDL_SetWindowFullscreen(handle, SDL_WINDOW_FULLSCREEN) == 0;
    }

    void restoreDisplayMode(PlatformWindow& window) override
    {
        SDL_Window* handle = static_cast<SDL_Window*>(window.nativeHandle());
        // The desktop full-screen flag contains the full-screen bit, so the masked flags equal
        // SDL_WINDOW_FULLSCREEN only in exclusive full screen, which is then traded for desktop
        // full screen.
        if (handle && (SDL_GetWindowFlags(handle) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN)
            SDL_SetWindowFullscreen(handle, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
};

SystemDesktop systemDesktop;
PlatformDesktop* installed = nullptr;

} // namespace

PlatformDesktop& PlatformDesktop::current()
{
    return installed ? *installed : systemDesktop;
}

void PlatformDesktop::replace(PlatformDesktop* desktop)
{
    installed = desktop;
}
