#pragma once
#include "foundation/KaSingleton.h"
#include "media/KaOpenGLContext.h"
#include "media/KaRenderer.h"
#include "platform/PlatformEvent.h"
#include "support/Framebuffer.h"
#include "support/LogCapture.h"
#include "ui/KaGlobalCamera.h"
#include "ui/KaInputMgr.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaMainWindow.h"

#include <gtest/gtest.h>

namespace test {

// The window object outlives its system windows: the pointer rests where the last test left it,
// a button perhaps still down. Brings them back to a fresh process's (at the corner, no button
// down) through the window's own events, which the window handles at once. The window must be
// open.
inline void restPointer(KaMainWindow& window)
{
    PlatformWindow& events = window.platformWindow();
    if (window.buttonState(0) & KaMainWindowBase::kLeftButton)
        events.postButton(PlatformEvent::Left, false, 0, 0);
    if (window.buttonState(0) & KaMainWindowBase::kRightButton)
        events.postButton(PlatformEvent::Right, false, 0, 0);
    // Twice, so that the previous position is the corner too.
    events.postMouseMove(0, 0);
    events.postMouseMove(0, 0);
    for (int turn = 0; turn < 64; ++turn)
        window.processMessage();
}

} // namespace test

// The program's main window, opened for real (hidden under SDL's offscreen driver) at
// kWidth x kHeight with a current OpenGL context and the renderer set up, the global camera
// mapping one unit to one pixel from the bottom-left corner, and the input manager polling the
// window with identity transforms. Everything is undone after each test.
template <int Width, int Height>
class UiWindowTestSized : public ::testing::Test {
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    void SetUp() override
    {
        window()->setFullscreen(false);
        window()->setSize(KaVector3f32(kWidth, kHeight, 0));
        ASSERT_TRUE(window()->create());
        KaOpenGLContext::initialize(&window()->platformWindow());
        ASSERT_NE(KaOpenGLContext::context(), nullptr);
        test::restPointer(*window());
        {
            test::LogCapture driverLines;
            renderer()->init();
        }
        renderer()->reset();

        KaCamera& camera = globalCamera();
        camera.kind = KaCamera::Orthographic;
        camera.setOrthoPlanes(0, kWidth, 0, kHeight);
        camera.nearPlane = -2048;
        camera.farPlane = 2048;
        camera.setViewport(kWidth, kHeight);

        KaInputMgr* input = KaSingleton<KaInputMgr>::instance();
        input->window = window();
        input->init();
        // The singleton may have polled long ago: the first poll would read nothing.
        input->update();
        KaInputMgrWrapper::instance()->setScale(KaVector3f32(1, 1, 1));
        KaInputMgrWrapper::instance()->setOffset(0, 0);
        KaInputMgrWrapper::instance()->setAngle(0);
    }

    void TearDown() override
    {
        KaOpenGLContext::deleteContext();
        window()->destroy();
        window()->setFullscreen(false);
        window()->setPaintHandler(nullptr);
        // What the closed window left queued must not reach the next test's window.
        drainEvents();
        window()->minimized = false;
        window()->quitRequested = false;
    }

    static KaMainWindow* window() { return KaSingleton<KaMainWindow>::instance(); }
    static KaRenderer* renderer() { return KaSingleton<KaRenderer>::instance(); }

    // Handles every queued event, turn by turn.
    static void drainEvents()
    {
        for (int turn = 0; turn < 64; ++turn)
            window()->processMessage();
    }

    // One frame as the application runs it: clear, poll, draw.
    static void frame()
    {
        renderer()->reset();
        KaSingleton<KaInputMgr>::instance()->update();
        window()->renderLists();
    }

    // One pixel of the back buffer; (0, 0) is the bottom-left corner.
    static test::Rgba pixel(int x, int y) { return test::Framebuffer(x, y, 1, 1).at(0, 0); }
    static test::Rgba rgba(int r, int g, int b, int a = 255)
    {
        return test::Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
    }
};

using UiWindowTest = UiWindowTestSized<64, 48>;
