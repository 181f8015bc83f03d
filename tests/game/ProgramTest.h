#pragma once
#include "foundation/KaSingleton.h"
#include "game/Application.h"
#include "game/ProgramEntry.h"
#include "media/KaOpenGLContext.h"
#include "platform/PlatformEvent.h"
#include "support/FakeClock.h"
#include "support/Framebuffer.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "ui/KaMainWindow.h"
#include "ui/UiWindowTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

// The whole program started in the test's process as its entry starts it (without the log
// redirect, with a real window under SDL's offscreen driver), on a data folder the test writes
// or on the sample's own data/. HOME is a fresh folder per test without user-dirs.dirs, so the
// user folder with its options and log is the test's own, under HOME/Documents. Time stands still unless the test moves the clock, so no
// input poll is ever too late to count. Pointer helpers take logical units (480 x 320, y up)
// and post real window events, each handled in its own loop turn. Everything is undone
// afterwards.
class ProgramTest : public ::testing::Test {
protected:
    static constexpr const char* kUserFolder = "Documents/Orvendel Part 3";

    void SetUp() override
    {
        m_workingDirectory = std::filesystem::current_path();
        m_environment.set("HOME", m_home.path());
        m_environment.unset("XDG_CONFIG_HOME");
        entry.redirectLog = false;
        entry.vsync = false;
        // Tests run before in this process may have left the application they played with, its
        // root layout still in the window: a program starts without one.
        if (Application::existingInstance())
            KaSingleton<Application>::deleteInstance();
    }

    void TearDown() override
    {
        stop();
        std::filesystem::current_path(m_workingDirectory);
    }

    // Shuts the program down as its entry does and leaves the window as a fresh process has it.
    void stop()
    {
        KaMainWindow* w = window();
        if (w->created)
            test::restPointer(*w);
        if (Application::existingInstance() || m_started)
            entry.shutdown();
        m_started = false;
        w->destroy();
        w->setPaintHandler(nullptr);
        w->setFullscreen(false);
        w->minimized = false;
        w->quitRequested = false;
        for (int i = 0; i < 16; ++i)
            w->processMessage();
        w->quitRequested = false;
    }

    // Removes every file of the test's data folder.
    void clearData() { std::filesystem::remove_all(m_folder.path() + "/data"); }

    // A file of the test's data folder.
    std::string writeData(const std::string& relative, const std::string& bytes)
    {
        return m_folder.write("data/" + relative, bytes);
    }
    // A file of the user folder ("Backup/"); its path.
    std::string userFile(const std::string& relative) const
    {
        return m_home.path() + "/" + kUserFolder + "/" + relative;
    }
    std::string writeUserFile(const std::string& relative, const std::string& bytes)
    {
        return m_home.write(std::string(kUserFolder) + "/" + relative, bytes);
    }
    // An options file for a window of that size, the flags as given.
    void writeOptions(int width, int height, bool fullScreen = false, const std::string& language = "en",
                      const std::string& extra = "")
    {
        writeUserFile("options.xml",
                      "<?xml version=\"1.0\" ?>\n<GameVersion major=\"1\" minor=\"0\" />\n"
                      "<WindowResolution x=\"" + std::to_string(width) + "\" y=\"" + std::to_string(height)
                          + "\" />\n<FullScreen value=\"" + (fullScreen ? "1" : "0") + "\" />\n"
                          + "<Language value=\"" + language + "\" />\n" + extra);
    }

    // Starts the program on the test's data folder; false when start-up refused.
    bool startOnTestData()
    {
        return startBeside(m_folder.path());
    }
    // Starts the program on the sample data beside the built program.
    bool startOnSampleData() { return startBeside(KA_BINARY_DIR); }
    // Starts the program as if it lay in that folder, on the "data" folder there.
    bool startBeside(const std::string& folder)
    {
        m_started = true;
        return entry.start("", KaString((folder + "/orvendel").c_str()));
    }

    static KaMainWindow* window() { return KaSingleton<KaMainWindow>::instance(); }
    static Application* application() { return Application::existingInstance(); }

    // One loop turn of the entry; false once the window asked to quit.
    bool turn() { return entry.turn(); }
    // One loop turn whose frame stays in the back buffer for reading pixels.
    void turnWithoutSwap()
    {
        window()->processMessage();
        KaOpenGLContext::makeCurrent();
        application()->Frame();
    }

    // The window pixel (y down) of a logical point (y up).
    int pixelX(float x) const { return int(std::lround(x * window()->xSize() / 480.0f)); }
    int pixelY(float y) const { return int(std::lround(window()->ySize() - y * window()->ySize() / 320.0f)); }

    void moveTo(float x, float y)
    {
        window()->platformWindow().postMouseMove(pixelX(x), pixelY(y));
        turn();
    }
    void press(float x, float y)
    {
        moveTo(x, y);
        window()->platformWindow().postButton(PlatformEvent::Left, true, pixelX(x), pixelY(y));
        turn();
    }
    void release(float x, float y)
    {
        moveTo(x, y);
        window()->platformWindow().postButton(PlatformEvent::Left, false, pixelX(x), pixelY(y));
        turn();
    }
    void click(float x, float y)
    {
        press(x, y);
        release(x, y);
    }

    // A pixel of the back buffer, (0, 0) at the bottom-left corner.
    static test::Rgba pixel(int x, int y) { return test::Framebuffer(x, y, 1, 1).at(0, 0); }

    test::FakeClock clock;
    ProgramEntry entry;

private:
    test::TempDir m_home;
    test::TempDir m_folder;
    test::ScopedEnvironment m_environment;
    std::filesystem::path m_workingDirectory;
    bool m_started = false;
};
