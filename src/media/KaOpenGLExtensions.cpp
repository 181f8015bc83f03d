/*
 * Fills the GL_EXT_framebuffer_object function pointers of a KaOpenGLExtensions from the current
 * context. LoadExtensions first looks for the name in the GL_EXTENSIONS string and fetches nothing
 * when it is absent. Each fetch may still yield null, which framebufferObjectLoaded reports by
 * checking all fourteen pointers.
 */
#include "media/KaOpenGLExtensions.h"

#include "foundation/KaLog.h"
#include "platform/PlatformGLContext.h"

#include <cstring>

namespace {

// Fetches one entry point by name into a typed function pointer.
template <class F>
void fetch(F& entry, const char* name)
{
    // procAddress gives an untyped address; the cast turns it into the entry's own function
    // pointer type.
    entry = reinterpret_cast<F>(PlatformGLContext::procAddress(name));
}

} // namespace

void KaOpenGLExtensions::LoadExtensions()
{
    // A null list, as from a call made without a current context, is taken as the extension
    // missing.
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list || !std::strstr(list, "GL_EXT_framebuffer_object")) {
        logMessage("[KaExtensions::LoadExtensions] GL_EXT_framebuffer_object failed.\n");
        return;
    }
    fetch(glIsRenderbufferEXT, "glIsRenderbufferEXT");
    fetch(glBindRenderbufferEXT, "glBindRenderbufferEXT");
    fetch(glDeleteRenderbuffersEXT, "glDeleteRenderbuffersEXT");
    fetch(glGenRenderbuffersEXT, "glGenRenderbuffersEXT");
    fetch(glRenderbufferStorageEXT, "glRenderbufferStorageEXT");
    fetch(glGetRenderbufferParameterivEXT, "glGetRenderbufferParameterivEXT");
    fetch(glIsFramebufferEXT, "glIsFramebufferEXT");
    fetch(glBindFramebufferEXT, "glBindFramebufferEXT");
    fetch(glDeleteFramebuffersEXT, "glDeleteFramebuffersEXT");
    fetch(glGenFramebuffersEXT, "glGenFramebuffersEXT");
    fetch(glCheckFramebufferStatusEXT, "glCheckFramebufferStatusEXT");
    fetch(glFramebufferTexture2DEXT, "glFramebufferTexture2DEXT");
    fetch(glFramebufferRenderbufferEXT, "glFramebufferRenderbufferEXT");
    fetch(glGetFramebufferAttachmentParameterivEXT, "glGetFramebufferAttachmentParameterivEXT");
    logMessage("[KaExtensions::LoadExtensions] GL_EXT_framebuffer_object loaded.\n");
}

bool KaOpenGLExtensions::framebufferObjectLoaded() const
{
    // True only when all fourteen pointers are non-null. When LoadExtensions returns early, they
    // all stay null, so the result is false.
    return glIsRenderbufferEXT && glBindRenderbufferEXT && glDeleteRenderbuffersEXT && glGenRenderbuffersEXT
        && glRenderbufferStorageEXT && glGetRenderbufferParameterivEXT && glIsFramebufferEXT
        && glBindFramebufferEXT && glDeleteFramebuffersEXT && glGenFramebuffersEXT
        && glCheckFramebufferStatusEXT && glFramebufferTexture2DEXT && glFramebufferRenderbufferEXT
        && glGetFramebufferAttachmentParameterivEXT;
}
