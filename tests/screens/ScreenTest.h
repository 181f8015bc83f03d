#pragma once
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaTimer.h"
#include "game/Application.h"
#include "game/FreshApplication.h"
#include "media/KaSoundManager.h"
#include "support/SampleData.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"
#include "ui/KaAnimation.h"
#include "ui/KaButton.h"
#include "ui/KaInputMgr.h"
#include "ui/UiClickTest.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest-spi.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

// Test failures show engine strings as text.
inline void PrintTo(const KaString& text, std::ostream* out)
{
    *out << '"' << text.c_str() << '"';
}

// A game screen in the real 480 x 320 window (one logical unit to the pixel), clicked through
// the window's events, with a fresh data folder as the working folder. The application's root layout fills the window, as in the
// game. Frames run in the application's order, those after a click's events too; each step moves
// the injected clock by kFrameMs, while sounds play in real time on OpenAL Soft's null device. The application is the test's
// own (test::FreshApplication) and goes after the test.
class ScreenTest : public UiClickTestSized<480, 320> {
protected:
    static constexpr int kFrameMs = 20;

    void SetUp() override
    {
        // The application reads its options (none: full screen at the desktop's size) and maps
        // the logical screen whenever the window's size changes: built before the window and
        // unhooked from it, it leaves the window and its one-pixel mapping to the test.
        Application* application = Application::instance();
        window()->onSizeChanged().remove(application, &Application::onWindowSizeChanged);
        UiClickTestSized::SetUp();
        m_savedFolder = std::filesystem::current_path();
        std::filesystem::current_path(data.path());
        KaLayout& root = Application::instance()->rootLayout();
        root.setSizeType(KaLayout::Percent);
        root.setSize(KaVector3f32(1, 1, 0));
        window()->addChild(&root);
        moveTo(1, 1);
    }

    void TearDown() override
    {
        window()->removeChildren();
        deleteDeferredObjects();
        test::FreshApplication::end();
        std::filesystem::current_path(m_savedFolder);
        UiClickTestSized::TearDown();
    }

    static KaLayout& root() { return Application::instance()->rootLayout(); }

    // Copies a file or a folder of the sample's data folder into the test's data folder.
    void copySample(const std::string& relative)
    {
        ASSERT_TRUE(test::copySample(data, relative)) << relative;
    }

    // Writes an Ogg Vorbis tone of the given length into the data folder.
    void tone(const std::string& relative, int milliseconds)
    {
        const int rate = 22050;
        data.write(relative, test::encodeVorbis(test::sineSamples(rate, rate * milliseconds / 1000, {440.0}, {0.3}),
                                                1, rate));
    }

    // One frame in the application's order; the injected clock moves first.
    void step()
    {
        clock.advanceMilliseconds(kFrameMs);
        applicationFrame();
    }

    // Clicks are handled and followed by one frame in the application's order, the injected
    // clock where the test left it: a timer that the poll's press or release set runs in the
    // frame that draws what the click changed, as in the program.
    void turn() override
    {
        window()->processMessage();
        applicationFrame();
    }

    // A frame, then a player's pause: the next click is no second click of a double click on
    // what the frame showed (a screen that closed has gone by then).
    void pause()
    {
        step();
        clock.advanceMicroseconds(KaInputMgr::kDoubleClickMicroseconds);
    }

    // The click at (x, y) closes the screen shown (closed() then holds), and a second click
    // there in the next frame, the rest of a double click, reaches nothing below the screen; a
    // click after a player's pause does.
    void expectADoubleClickThatClosesToGoNoFurther(int x, int y, const std::function<bool()>& closed)
    {
        KaButton below;
        below.setSize(KaVector3f32(float(kWidth), float(kHeight), 0));
        below.setPosition(KaVector3f32(0, 0, -1));
        below.setEnable(true);
        test::SignalCounter belowClicks(below.onClick);
        click(x, y);
        ASSERT_TRUE(closed());
        step();
        click(x, y);
        EXPECT_EQ(belowClicks.count, 0) << "the second click of the double click";
        pause();
        click(x, y);
        EXPECT_EQ(belowClicks.count, 1) << "a click once the screen has gone";
    }

    // Clicks (x, y) twice at a quick double click's pace, the second click 120 ms after the
    // first, and runs frames for as long again; seen() tells what the player sees. The first
    // click changes it (opens a screen, turns a page) and the second click, meant as the same
    // one, leaves it as the first one left it.
    void expectTheSecondClickOfADoubleClickToChangeNothing(int x, int y, const std::function<std::string()>& seen)
    {
        const std::string before = seen();
        const auto quickClick = [&] {
            click(x, y);
            for (int ms = 0; ms < 120; ms += kFrameMs)
                step();
        };
        quickClick();
        const std::string afterFirst = seen();
        EXPECT_NE(afterFirst, before) << "the first click";
        quickClick();
        EXPECT_EQ(seen(), afterFirst) << "the second click of the double click";
    }

    // Runs frames (a few real milliseconds apart) until done() holds; false once limitMs have
    // passed both on the injected clock and in real time. What the frames drive (fades, timers,
    // silent stand-ins) has its injected time however late the frames come on a loaded machine,
    // and sounds, which play in real time, have their real time.
    bool runUntil(const std::function<bool()>& done, int limitMs = 8000)
    {
        const uint64_t injectedEnd = test::FakeClock::microseconds() + uint64_t(limitMs) * 1000;
        const auto realEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done()) {
            if (test::FakeClock::microseconds() >= injectedEnd && std::chrono::steady_clock::now() >= realEnd)
                return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Runs frames for the given time, injected and real.
    void runFor(int milliseconds)
    {
        runUntil([] { return false; }, milliseconds);
    }

    // Runs frames while stillOn() holds, for at most limitMs of injected time; the injected time
    // they took.
    uint64_t injectedMillisecondsWhile(const std::function<bool()>& stillOn, uint64_t limitMs = 20000)
    {
        const uint64_t start = test::FakeClock::microseconds();
        while (stillOn() && test::FakeClock::microseconds() - start < limitMs * 1000)
            step();
        return (test::FakeClock::microseconds() - start) / 1000;
    }

    // Runs body (the test's own fixture set up first) in a fresh copy of this test program in
    // which OpenAL opens no sound device: it reads its driver list once per process. The
    // child's failures are written on its error output, which a failure here shows.
    static void expectWithoutSoundDevice(const std::function<void()>& body)
    {
        const char* drivers = std::getenv("ALSOFT_DRIVERS");
        const std::string saved = drivers ? drivers : "";
        setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(std::exit(failuresWithoutSoundDevice(body)), ::testing::ExitedWithCode(0), "");
        if (drivers)
            setenv("ALSOFT_DRIVERS", saved.c_str(), 1);
        else
            unsetenv("ALSOFT_DRIVERS");
    }

    // First, so that every application the test reaches is its own.
    test::FreshApplication freshApplication;
    test::TempDir data;

private:
    // One frame as the application's loop runs it: sounds, the poll, timers and animations, then
    // the draw and the objects left for deletion.
    void applicationFrame()
    {
        KaSingleton<KaSoundManager>::instance()->update();
        KaSingleton<KaInputMgr>::instance()->update();
        KaTimer::updateAll();
        KaAnimation::updateAll();
        renderer()->reset();
        window()->renderLists();
        deleteDeferredObjects();
    }

    // The child's side of expectWithoutSoundDevice: its failures, each written on stderr.
    static int failuresWithoutSoundDevice(const std::function<void()>& body)
    {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            EXPECT_FALSE(KaSingleton<KaSoundManager>::instance()->hasDevice());
            body();
        }
        int failures = 0;
        for (int i = 0; i < results.size(); ++i) {
            const ::testing::TestPartResult& result = results.GetTestPartResult(i);
            if (result.failed()) {
                std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?",
                             result.line_number(), result.message());
                ++failures;
            }
        }
        return failures == 0 ? 0 : 1;
    }

    std::filesystem::path m_savedFolder;
};
