/*
 * Exercises the static OpenGL context bound to a platform window. initialize creates the context
 * and makes it current, and swapBuffers leaves no context current until makeCurrent is called
 * again. deleteContext releases the context, and all three calls may still be made without one. An
 * empty vendor string from PlatformGLContext means no context is current. A window that was never
 * created gives no surface, so initialize logs one line and leaves no context.
 */
#include "media/KaOpenGLContext.h"

#include "platform/PlatformGLContext.h"
#include "platform/PlatformWindow.h"
#include "support/Framebuffer.h"
#include "support/LogCapture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

TEST(KaOpenGLContext, CreatesMakesCurrentSwapsAndDeletes)
{
    PlatformWindow window;
    ASSERT_TRUE(window.create("context", 32, 32, false)) << PlatformWindow::lastError();
    {
        test::LogCapture log;
        KaOpenGLContext::initialize(&window);
        EXPECT_EQ(log.text(), "");
    }
    ASSERT_NE(KaOpenGLContext::context(), nullptr);
    EXPECT_EQ(KaOpenGLContext::window(), &window);
    EXPECT_FALSE(PlatformGLContext::vendor().empty()) << "current after initialize";

    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // A pixel read back after the red clear shows drawing reaches the window's surface.
    EXPECT_EQ(test::Framebuffer(5, 5, 1, 1).at(0, 0), (test::Rgba{255, 0, 0, 255}));

    KaOpenGLContext::swapBuffers();
    EXPECT_TRUE(PlatformGLContext::vendor().empty()) << "no context current between frames";
    KaOpenGLContext::makeCurrent();
    EXPECT_FALSE(PlatformGLContext::vendor().empty());

    KaOpenGLContext::deleteContext();
    EXPECT_EQ(KaOpenGLContext::context(), nullptr);
    EXPECT_TRUE(PlatformGLContext::vendor().empty());
    // Harmless without a context.
    KaOpenGLContext::makeCurrent();
    KaOpenGLContext::swapBuffers();
    KaOpenGLContext::deleteContext();
}

TEST(KaOpenGLContext, WindowWithoutSurfaceIsLoggedAndIgnored)
{
    test::LogCapture log;
    PlatformWindow never;
    KaOpenGLContext::initialize(&never);
    EXPECT_EQ(log.text(), "[KaOpenGLContext::initialize(void* handle)] Unsoported pixel format.\n");
    EXPECT_EQ(KaOpenGLContext::context(), nullptr);
}
