#include "platform/PlatformVideo.h"

#include "platform/PlatformGLContext.h"
#include "platform/PlatformWindow.h"
#include "support/Framebuffer.h"
#include "support/GLWindow.h"
#include "support/ScopedEnvironment.h"
#include "support/ThreadState.h"

#include <GL/gl.h>
#include <SDL_hints.h>
#include <gtest/gtest.h>

// The end of video closes what is still open and takes the driver's threads with it, so the
// process can exit with none of them running; video then starts again for the next window.
TEST(PlatformVideo, StopClosesWhatIsLeftOpenEndsTheDriverThreadsAndStartsAgain)
{
    PlatformVideo::stop();
    EXPECT_FALSE(PlatformVideo::running());
    const int withoutVideo = test::threadCount();
    {
        PlatformWindow window;
        ASSERT_TRUE(window.create("left open", 32, 24, false)) << PlatformWindow::lastError();
        PlatformGLContext context;
        ASSERT_TRUE(context.create(window)) << PlatformWindow::lastError();
        EXPECT_TRUE(PlatformVideo::running());
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();

        PlatformVideo::stop();
        EXPECT_FALSE(PlatformVideo::running());
        EXPECT_FALSE(context.exists());
        EXPECT_FALSE(window.exists());
        EXPECT_EQ(PlatformGLContext::currentSerial(), 0u);
        EXPECT_TRUE(test::threadsFallTo(withoutVideo)) << test::threadCount() << " threads instead of " << withoutVideo;
        PlatformVideo::stop();
        EXPECT_FALSE(PlatformVideo::running()) << "a second stop does nothing";
    }

    test::GLWindow again(16, 16);
    ASSERT_TRUE(again.ready()) << again.why();
    EXPECT_TRUE(PlatformVideo::running());
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(test::Framebuffer(0, 0, 1, 1).at(0, 0), (test::Rgba{0, 255, 0, 255}));
}

// A window manager that gives the focus on a click passes the click on at once: the system
// library would drop its press when read together with the focus, as a program busy starting
// up reads them, and the player's first click would do nothing. Checked at each start, since a
// stop forgets what the library was told.
TEST(PlatformVideo, AClickThatGivesTheWindowTheFocusIsHandedOut)
{
    for (int start = 0; start < 2; ++start) {
        PlatformVideo::stop();
        ASSERT_TRUE(PlatformVideo::start());
        EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE)) << start;
    }
}

// Where no display is found, video is refused, not started on a driver whose windows no one sees
// (the program would then run for ever unseen), unless SDL_VIDEODRIVER names such a driver on
// purpose, as the tests name the offscreen one. The refusal says why, and lasts until the stop.
TEST(PlatformVideo, WithoutADisplayOnlyADriverNamedOnPurposeStarts)
{
    PlatformVideo::stop();
    {
        test::ScopedEnvironment environment;
        for (const char* variable : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.unset(variable);
        EXPECT_FALSE(PlatformVideo::start());
        EXPECT_FALSE(PlatformVideo::running());
        EXPECT_NE(PlatformVideo::refusal(), "");
        PlatformWindow window;
        EXPECT_FALSE(window.create("unseen", 32, 24, false));
        PlatformVideo::stop();
        EXPECT_EQ(PlatformVideo::refusal(), "");
    }
    ASSERT_TRUE(PlatformVideo::start()) << PlatformVideo::refusal();
    EXPECT_EQ(PlatformVideo::refusal(), "");
    PlatformWindow window;
    EXPECT_TRUE(window.create("offscreen", 32, 24, false)) << PlatformWindow::lastError();
}
