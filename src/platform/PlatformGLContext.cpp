/*
 * Wraps SDL's OpenGL contexts. create makes one on a window, adds it to a process-wide list, gives
 * it a new serial and makes it current. makeCurrent records which context and serial it made
 * current, so currentSerial answers only while SDL still has that same context current. destroy
 * clears that record and the list entry, and destroyAll empties the list by destroying from its
 * end.
 */
#include "platform/PlatformGLContext.h"

#include "platform/PlatformVideo.h"
#include "platform/PlatformWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <vector>

namespace {

SDL_Window* sdlWindow(PlatformWindow* window)
{
    return window ? static_cast<SDL_Window*>(window->nativeHandle()) : nullptr;
}

std::string glText(GLenum name)
{
    // glGetString is only called with a context current; without one the answer is empty.
    if (!SDL_GL_GetCurrentContext())
        return std::string();
    const GLubyte* text = glGetString(name);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The context last made current through this class, and its serial number.
void* s_currentContext = nullptr;
uint64_t s_currentSerial = 0;
uint64_t s_lastSerial = 0;

// Every context that exists, so that the end of video can delete them all. Never destroyed: a
// context may outlive the program's static objects.
std::vector<PlatformGLContext*>& liveContexts()
{
    static std::vector<PlatformGLContext*>& contexts = *new std::vector<PlatformGLContext*>;
    return contexts;
}

} // namespace

PlatformGLContext::~PlatformGLContext()
{
    destroy();
}

bool PlatformGLContext::create(PlatformWindow& window)
{
    if (!PlatformVideo::start() || !window.exists())
        return false;
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow(&window));
    if (!context)
        return false;
    // An earlier context is deleted only once the new one exists, so a failed create keeps it.
    destroy();
    m_window = &window;
    m_context = context;
    // Serials start at 1, leaving 0 to mean that no context is current.
    m_serial = ++s_lastSerial;
    liveContexts().push_back(this);
    return makeCurrent();
}

void PlatformGLContext::destroy()
{
    if (!m_context)
        return;
    // Released first when current, so the thread is not left with a deleted context current.
    if (SDL_GL_GetCurrentContext() == m_context)
        SDL_GL_MakeCurrent(sdlWindow(m_window), nullptr);
    SDL_GL_DeleteContext(m_context);
    if (s_currentContext == m_context)
        s_currentContext = nullptr;
    m_context = nullptr;
    m_window = nullptr;
    std::vector<PlatformGLContext*>& contexts = liveContexts();
    contexts.erase(std::find(contexts.begin(), contexts.end(), this));
}

void PlatformGLContext::destroyAll()
{
    std::vector<PlatformGLContext*>& contexts = liveContexts();
    // Each destroy erases its own entry, so the loop ends once the last context is gone.
    while (!contexts.empty())
        contexts.back()->destroy();
}

bool PlatformGLContext::makeCurrent()
{
    if (!m_context || SDL_GL_MakeCurrent(sdlWindow(m_window), m_context) != 0)
        return false;
    s_currentContext = m_context;
    s_currentSerial = m_serial;
    return true;
}

uint64_t PlatformGLContext::currentSerial()
{
    void* current = SDL_GL_GetCurrentContext();
    // A context made current outside this class gives 0 rather than a stale serial.
    return current && current == s_currentContext ? s_currentSerial : 0;
}

void PlatformGLContext::release()
{
    if (m_context)
        SDL_GL_MakeCurrent(sdlWindow(m_window), nullptr);
}

void PlatformGLContext::swapBuffers()
{
    if (m_context)
        SDL_GL_SwapWindow(sdlWindow(m_window));
}

bool PlatformGLContext::setSwapInterval(int interval)
{
    return m_context && SDL_GL_SetSwapInterval(interval) == 0;
}

std::string PlatformGLContext::vendor()
{
    return glText(GL_VENDOR);
}

std::string PlatformGLContext::renderer()
{
    return glText(GL_RENDERER);
}

void* PlatformGLContext::procAddress(const char* name)
{
    return PlatformVideo::start() ? SDL_GL_GetProcAddress(name) : nullptr;
}
