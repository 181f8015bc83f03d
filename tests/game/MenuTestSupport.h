#pragma once
#include "FreshApplication.h"
#include "foundation/KaCore.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaFile.h"
#include "foundation/KaSingleton.h"
#include "game/Application.h"
#include "media/KaOpenGLContext.h"
#include "media/KaRenderer.h"
#include "media/KaSoundManager.h"
#include "platform/PlatformEvent.h"
#include "support/FakeClock.h"
#include "support/Framebuffer.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"
#include "support/WavFile.h"
#include "ui/KaAnimation.h"
#include "ui/KaGlobalCamera.h"
#include "ui/KaInputMgr.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaMainWindow.h"
#include "ui/UiClickTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test {

// The game's menus on a real 480 x 320 window (hidden under SDL's offscreen driver), so one
// logical unit is one pixel. The test's own folder is the working folder, where the test
// writes the GUI files, pictures and musics the screens read; the application's root layout
// fills the window with the board transition loaded in it. Frames run in the application's
// order; clicks go through the platform layer's mouse events; time moves only by the fake
// clock. The application is the test's own (FreshApplication) and goes after the test.
class MenuScreenTest : public UiClickTestSized<480, 320> {
protected:
    void SetUp() override
    {
        m_savedFolder = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());

        // The application reads its options when it is first built (none here: full screen at
        // the desktop's size); built before the window, it leaves the window to the test.
        app();
        UiClickTestSized<kWidth, kHeight>::SetUp();
        if (HasFatalFailure())
            return;
        app()->MusicOn = true;
        app()->PermanentHelp = true;
        app()->InverseLook = false;
        app()->compassLook = false;
        KaLayout& root = app()->rootLayout();
        if (!root.parent()) {
            root.setName("orientationLayout");
            root.setSizeType(1);
            root.setSize(KaVector3f32(1, 1, 0));
            window()->addChild(&root);
        }
    }

    void TearDown() override
    {
        FreshApplication::end();
        UiClickTestSized<kWidth, kHeight>::TearDown();
        std::filesystem::current_path(m_savedFolder);
    }

    static Application* app() { return Application::instance(); }
    static KaSoundManager* sound() { return KaSingleton<KaSoundManager>::instance(); }

    // Loads the transition from the working folder's "GUI/RotationAnim.lua" into the root
    // layout, above every screen.
    void loadTransition()
    {
        RotationAnim& boards = app()->transition();
        boards.Load();
        if (!boards.parent())
            app()->rootLayout().addChild(&boards);
    }

    // One frame in the application's order: sounds, input, timers, animations, drawing, then
    // the deferred deletions.
    static void frame()
    {
        sound()->update();
        renderer()->reset();
        KaSingleton<KaInputMgr>::instance()->update();
        KaTimer::updateAll();
        KaAnimation::updateAll();
        window()->renderLists();
        deleteDeferredObjects();
    }

    // Moves the clock by milliseconds and runs one frame.
    void advance(int milliseconds)
    {
        clock.advanceMilliseconds(milliseconds);
        frame();
    }

    // A player's pause before the next click: a frame, then a double click's time, so that the
    // click is no second click on a screen just opened.
    void pause()
    {
        frame();
        clock.advanceMicroseconds(KaInputMgr::kDoubleClickMicroseconds);
    }

    // Clicks are handled and followed by one frame in the application's order.
    void turn() override
    {
        window()->processMessage();
        frame();
    }

    // Writes a file of the working folder.
    std::string write(const std::string& relative, const std::string& bytes) { return dir.write(relative, bytes); }
    // Writes a PNG of one colour.
    std::string picture(const std::string& relative, int width, int height, uint8_t r, uint8_t g, uint8_t b,
                        uint8_t a = 255)
    {
        return dir.write(relative, encodePlainPng(width, height, r, g, b, a));
    }
    // Writes a short music (Ogg Vorbis or WAVE, by the extension).
    std::string music(const std::string& relative)
    {
        const std::vector<int16_t> samples = sineSamples(22050, 22050, {440}, {6000});
        if (relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".wav") == 0)
            return dir.write(relative, encodeWav(1, 22050, 16, samples));
        return dir.write(relative, encodeVorbis(samples, 1, 22050));
    }

    // Writes small GUI files of the main menu, its question box, the options menu and the
    // credits (scrolling for scrollMs), with every name the screens look up.
    void writeMenus(int scrollMs = 1000)
    {
        write("GUI/MainMenu.lua", R"(
            local function button(name, y, visible)
              return KaButtonLayout{ name = name, sizeType = Percent, size = {0.3, 0.09}, positionType = Percent,
                anchor = {0, 0, 0}, position = {0.35, y}, visible = visible ~= false,
                upLayout = KaLayout{ sizeType = Percent, size = {1, 1} },
                disabledLayout = KaLayout{ sizeType = Percent, size = {1, 1} } }
            end
            KaLayout{ name = "menu", sizeType = Percent, size = {1, 1},
              button("newGameButton", 0.30), button("continueGameButton", 0.41), button("loadGameButton", 0.52),
              button("optionsButton", 0.63), button("quitButton", 0.74), button("plusPartButton", 0.85, false),
              button("facebookButton", 0.05),
              KaTextLayout{ name = "versionNumber", sizeType = Percent, size = {0.3, 0.05} } }
        )");
        write("GUI/ConfirmNewGame.lua", R"(
            KaButtonLayout{ name = "confirm", sizeType = Percent, size = {1, 1},
              KaButtonLayout{ name = "yes", sizeType = Percent, size = {0.2, 0.1}, positionType = Percent,
                position = {0.375, 0.6} },
              KaButtonLayout{ name = "no", sizeType = Percent, size = {0.2, 0.1}, positionType = Percent,
                position = {0.625, 0.6} } }
        )");
        write("GUI/OptionsMenu.lua", R"(
            local function box(name, y)
              return KaCheckboxLayout{ name = name, sizeType = Percent, size = {0.5, 0.1}, positionType = Percent,
                position = {0.5, y}, activeLayout = KaLayout{ sizeType = Percent, size = {1, 1} },
                unactiveLayout = KaLayout{ sizeType = Percent, size = {1, 1} } }
            end
            local function button(name, x)
              return KaButtonLayout{ name = name, sizeType = Percent, size = {0.3, 0.09}, positionType = Percent,
                position = {x, 0.9} }
            end
            KaLayout{ name = "menu2", sizeType = Percent, size = {1, 1},
              box("musicOn", 0.3), box("permanentHelp", 0.43), box("inverseLook", 0.56), box("compassLook", 0.69),
              button("creditsButton", 0.25), button("quitButton", 0.75) }
        )");
        write("GUI/Credits.lua", R"(
            KaLayout{ name = "menu", sizeType = Percent, size = {1, 1},
              KaTextLayout{ name = "text", sizeType = Percent, size = {0.8, 0.5}, positionType = Percent,
                anchor = {0.5, 0, 0}, position = {0.5, 1.0} },
              KaButtonLayout{ name = "quitButton2", sizeType = Percent, size = {0.2, 0.09}, positionType = Percent,
                position = {0.875, 0.92} } }
            KaLayoutPositionLinearAnimation{ name = "scrollTextPositionAnim", duration = )" + std::to_string(scrollMs) + R"(,
              startValue = {0.5, 1.0, 0}, endValue = {0.5, 0.0, 0}, curve = {0, 1} }
            KaLayoutAnchorLinearAnimation{ name = "scrollTextAnchorAnim", duration = )" + std::to_string(scrollMs) + R"(,
              startValue = {0.5, 0, 0}, endValue = {0.5, 1, 0}, curve = {0, 1} }
        )");
    }

    // Writes and loads a transition whose phases last phaseMs each, boards without pictures.
    void writeTransition(int phaseMs = 100)
    {
        write("GUI/RotationAnim.lua", "local STEP = " + std::to_string(phaseMs) + R"(
            KaLayout{ name = "rotationAnim", sizeType = Percent, size = {1, 1},
              KaLayout{ name = "plancheBas", sizeType = Percent, size = {1, 0.5}, positionType = Percent,
                position = {0.5, 1.25} },
              KaLayout{ name = "plancheHaut", sizeType = Percent, size = {1, 0.5}, positionType = Percent,
                position = {0.5, -0.25} },
              KaLayout{ name = "center" } }
            for _, s in ipairs({"landscape", "portrait", "stayLandscape"}) do
              for _, step in ipairs({"Close", "Rotate", "Open"}) do
                for _, board in ipairs({"PlancheHaut", "PlancheBas"}) do
                  KaLayoutPositionLinearAnimation{ name = s .. step .. board, duration = STEP, curve = {0, 1} }
                end
              end
              KaRotationLinearAnimation{ name = s .. "RotateCenter", duration = STEP, curve = {0, 1} }
            end
        )");
        loadTransition();
    }

    // Runs frames until the running transition has hidden its boards again.
    void finishTransition()
    {
        for (int i = 0; i < 20 && app()->transition().isVisible(); ++i)
            advance(100);
        ASSERT_FALSE(app()->transition().isVisible());
    }

    static bool exists(const char* path) { return KaFile::Exists(path); }
    // Writes a save file of the user folder ("Backup/" + name) that names the first scene.
    static void writeSave(const std::string& name)
    {
        KaFile file;
        ASSERT_TRUE(file.Open_2(("Backup/" + name).c_str(), KaFile::ModeWrite));
        const std::string save = "<?xml version=\"1.0\" ?>\n<WarpName name=\"3D/cs/Warp_0058.wp\" />\n";
        file.write(save.data(), unsigned(save.size()));
        file.Close();
    }

    // First, so that every application the test reaches is its own.
    FreshApplication freshApplication;
    TempDir dir;

private:
    std::filesystem::path m_savedFolder;
};

} // namespace test
