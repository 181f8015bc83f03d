#pragma once
// A fixture for the sample's GUI files on a real window of a player's size: the sample's data
// folder as the working folder, the application's screen mapping on the window, and a root
// layout over the whole window under which a test hangs the screens it loads. The application
// is the test's own (test::FreshApplication) and goes after the test.
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaTimer.h"
#include "game/Application.h"
#include "game/FreshApplication.h"
#include "game/GameWarp.h"
#include "media/KaImage.h"
#include "media/KaSoundManager.h"
#include "puzzles/PuzzlePuerta.h"
#include "puzzles/Puzzles.h"
#include "script/KaLuaGUI.h"
#include "support/FakeClock.h"
#include "support/Framebuffer.h"
#include "support/LogCapture.h"
#include "ui/KaAnimation.h"
#include "ui/KaInputMgr.h"
#include "ui/KaLayout.h"
#include "ui/KaSpriteLayout.h"
#include "ui/UiWindowTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace test {

inline const std::string kSampleData = KA_SOURCE_DIR "/data";

template <int Width, int Height>
struct WindowSize {
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;
};

// The two smallest window sizes a player may choose.
using PlayerWindowSizes = ::testing::Types<WindowSize<960, 640>, WindowSize<800, 600>>;

template <class Size>
class SampleWindowTest : public UiWindowTestSized<Size::kWidth, Size::kHeight> {
    using Base = UiWindowTestSized<Size::kWidth, Size::kHeight>;

protected:
    void SetUp() override
    {
        m_savedFolder = std::filesystem::current_path();
        std::filesystem::current_path(kSampleData);
        // Built before the window (as the program builds it) and unhooked from it.
        Application* application = Application::instance();
        Base::window()->onSizeChanged().remove(application, &Application::onWindowSizeChanged);
        Base::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        application->onWindowSizeChanged();
        m_root.setSizeType(KaLayout::Percent);
        m_root.setSize(KaVector3f32(1, 1, 0));
        Base::window()->addChild(&m_root);
    }

    void TearDown() override
    {
        Base::window()->removeChildren();
        test::FreshApplication::end();
        Base::TearDown();
        std::filesystem::current_path(m_savedFolder);
    }

    // Loads a GUI file, which must log nothing, and hangs its top layout, shown, under the root;
    // null when the file lacks it.
    KaLayout* load(KaLuaGUI& gui, const char* file, const char* top)
    {
        test::LogCapture log;
        gui.load(file);
        EXPECT_EQ(log.text(), "") << file;
        KaLayout* layout = gui.layout(top);
        EXPECT_NE(layout, nullptr) << file << ": " << top;
        if (layout) {
            layout->setVisible(true);
            m_root.addChild(layout);
        }
        return layout;
    }

    // One frame of the program, 50 ms after the last on the test's clock, in the program's order:
    // sounds, events, input, timers, animations, drawing, then what was left for deletion.
    void playFrame(FakeClock& clock)
    {
        clock.advanceMilliseconds(50);
        KaSingleton<KaSoundManager>::instance()->update();
        Base::window()->processMessage();
        KaSingleton<KaInputMgr>::instance()->update();
        KaTimer::updateAll();
        KaAnimation::updateAll();
        Base::renderer()->reset();
        Base::window()->renderLists();
        deleteDeferredObjects();
    }

    // The garden gate's puzzle, opened in the game as the story opens it.
    static PuzzlePuerta& openGardenGate()
    {
        GameWarp& game = Application::instance()->game();
        game.LoadInGame();
        game.puzzleNumber = 3;
        game.ShowPuzzle();
        return game.puzzles().puerta;
    }

    // The window drawn and read back.
    Framebuffer shot()
    {
        Base::renderer()->reset();
        Base::window()->renderLists();
        return Framebuffer();
    }

    // The window drawn with what show(true) shows and then without it; it is left shown.
    std::pair<Framebuffer, Framebuffer> shotsWithAndWithout(const std::function<void(bool)>& show)
    {
        show(true);
        Framebuffer with = shot();
        show(false);
        Framebuffer without = shot();
        show(true);
        return {std::move(with), std::move(without)};
    }

    // Makes the layout a plain grey picture over the whole window, to lie under what a test draws.
    static bool fillWindow(KaSpriteLayout& layout, unsigned char level)
    {
        KaImage plain;
        create(6, plain, 8, 8, KaIntrusivePtr<KaPalette>());
        plain.fill(level, level, level, 255);
        layout.setSizeType(KaLayout::Percent);
        layout.setSize(KaVector3f32(1, 1, 0));
        return layout.loadFromImage(plain);
    }

    test::FreshApplication m_freshApplication;
    KaLayout m_root;

private:
    std::filesystem::path m_savedFolder;
};

// The fixture above with the application's root layout also hung over the whole window, as the
// program sets it: the game shows there the screens it opens over the scene (the puzzles built
// from Lua files, the teapot's box).
template <class Size>
class SampleScreensTest : public SampleWindowTest<Size> {
    using Base = SampleWindowTest<Size>;

protected:
    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        KaLayout& root = Application::instance()->rootLayout();
        root.setSizeType(KaLayout::Percent);
        root.setSize(KaVector3f32(1, 1, 0));
        Base::window()->addChild(&root);
    }
};

} // namespace test
