#pragma once

#include "FreshApplication.h"
#include "SceneWriter.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaFile.h"
#include "foundation/KaTimer.h"
#include "game/Application.h"
#include "game/GameScript.h"
#include "game/GameWarp.h"
#include "platform/PlatformEvent.h"
#include "support/FakeClock.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/ScriptErrorWatch.h"
#include "support/TempDir.h"
#include "ui/KaAnimation.h"
#include "ui/KaInputMgr.h"
#include "ui/UiClickTest.h"
#include "warp/KaWarp.h"
#include "warp/KaWarpMarker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace gametest {

// A picture of one colour (format 6, rows bottom first).
inline KaIntrusivePtr<KaImage> flatPicture(const KaColor& colour, int width = 8, int height = 8)
{
    KaIntrusivePtr<KaImage> picture(new KaImage);
    create(6, *picture, width, height, KaIntrusivePtr<KaPalette>());
    picture->fill(colour.r, colour.g, colour.b, colour.a);
    return picture;
}

// A test scene fills the window whatever the view: every face shows one colour (or, when
// faceColours is given, face k shows faceColours[k]). The object "obj" covers the lower-left
// quarter of the face straight ahead (cell (0, 0) of a 2 × 2 grid, clicked at (120, 80) looking
// straight ahead); the two-frame animation "blnk" sits in cell (0, 1). Exit k leads to
// exits[k] (a path under "3D/") through cell (1, k) of the face straight ahead: exit 0 is
// clicked at (360, 80), exit 1 at (360, 240).

// The Lua source of a scene script whose ten event functions append "<tag>.<event>[:<arg>];"
// to the global "events", followed by extra.
inline std::string eventScript(const std::string& tag, const std::string& extra = "")
{
    std::string source = "seenWarpName = warpName\n"
                         "local function note(what, arg)\n"
                         "  events = (events or '') .. '" +
                         tag +
                         ".' .. what .. (arg and (':' .. tostring(arg)) or '') .. ';'\n"
                         "end\n";
    const char* const events[] = {"OnWarpEnter",       "OnWarpLeave",     "OnWarpObjectHit",
                                  "OnMovieFinished",   "OnAnimationFinished", "OnWaitFinished",
                                  "OnDialogFinished",  "OnDocumentClosed",    "OnPuzzleWon",
                                  "OnStripFinished"};
    for (const char* event : events)
        source += std::string("function ") + event + "(arg) note('" + event + "', arg) end\n";
    return source + extra;
}

// The scene file of a test scene.
inline std::string sceneBytes(const KaColor& colour, const std::vector<KaColor>& faceColours = {})
{
    Scene scene;
    scene.format = "png";
    for (size_t face = 0; face < 6; ++face)
        scene.faces[face] = flatPicture(face < faceColours.size() ? faceColours[face] : colour);
    scene.animColumns = 2;
    scene.animRows = 2;
    scene.pickColumns = 2;
    scene.pickRows = 2;
    SceneGroup object;
    object.face = 3;
    object.blocks.push_back({0, 0, flatPicture(KaColor(250, 250, 250, 255))});
    object.picks.push_back({0, 0});
    scene.animations.push_back({"obj", {SceneFrame{{object}}}});
    SceneGroup blinkOn;
    blinkOn.face = 3;
    blinkOn.blocks.push_back({0, 1, flatPicture(KaColor(10, 10, 10, 255))});
    blinkOn.picks.push_back({0, 1});
    SceneGroup blinkOff = blinkOn;
    blinkOff.blocks[0].picture = flatPicture(KaColor(20, 20, 20, 255));
    scene.animations.push_back({"blnk", {SceneFrame{{blinkOn}}, SceneFrame{{blinkOff}}}});
    std::string bytes;
    std::string error;
    EXPECT_TRUE(encodeScene(scene, bytes, error)) << error;
    return bytes;
}

// The scene description: the object's marker and one exit with a marker per linked scene.
inline std::string sceneDescription(const std::vector<std::string>& exits)
{
    std::string xml = "<object name=\"obj\"><marker x=\"250\" y=\"250\" z=\"500\"/></object>\n";
    for (size_t k = 0; k < exits.size(); ++k) {
        xml += "<exit linkedWarp=\"" + exits[k] + "\" nbWarpBlock=\"2\">\n"
               "  <marker x=\"-250\" y=\"" + std::string(k == 0 ? "250" : "-250") + "\" z=\"500\"/>\n"
               "  <camera angleX=\"0\" angleY=\"0\"/>\n"
               "  <block face=\"3\" offsetX=\"1\" offsetY=\"" + std::to_string(k) + "\"/>\n"
               "</exit>\n";
    }
    return xml;
}

// The running game over a data folder of its own (the working directory while the test runs)
// in a real 480 × 320 window, so one logical unit is one pixel and the input wrapper's
// positions are window pixels counted from the bottom. Time moves only when the test moves it.
// The game's frame runs as the application runs it. The application is the test's own
// (test::FreshApplication) and goes with the game after the test.
class GameTest : public UiClickTestSized<480, 320> {
protected:
    void SetUp() override
    {
        // The application reads its options before the window opens, as the program does.
        Application* app = Application::instance();
        UiClickTestSized<480, 320>::SetUp();
        if (HasFatalFailure())
            return;
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        m_previousFolder = here;
        ASSERT_EQ(chdir(data.path().c_str()), 0);
        app->PermanentHelp = false;
        app->InverseLook = false;
        data.write("GUI/InGame.lua", "KaLayout{ name = 'inGame', sizeType = Percent, size = {1, 1} }\n");
        data.write("2D/Menus/InGame/Marker_0.png", test::encodePlainPng(8, 64, 200, 40, 40));
        data.write("2D/Menus/InGame/Marker_0_over.png", test::encodePlainPng(8, 8, 40, 200, 40));
    }

    void TearDown() override
    {
        // The game unloads with the application, in the data folder it was played in.
        test::FreshApplication::end();
        if (!m_previousFolder.empty()) {
            EXPECT_EQ(chdir(m_previousFolder.c_str()), 0);
        }
        UiClickTestSized<480, 320>::TearDown();
    }

    // Writes the scene file at path (under the data folder, e.g. "3D/a.wp"), its description
    // and its script.
    void writeScene(const std::string& path, const KaColor& colour, const std::vector<std::string>& exits,
                    const std::string& script, const std::vector<KaColor>& faceColours = {})
    {
        data.write(path, sceneBytes(colour, faceColours));
        const std::string base = path.substr(0, path.size() - 3);
        data.write(base + ".xml", sceneDescription(exits));
        data.write(base + ".lua", script);
    }

    // Loads the in-game part and gives the game's Lua state the script API, as a game start does.
    void enterGame()
    {
        game.LoadInGame();
        registerScriptApi(game.context());
    }

    // One frame of the application, from the input poll to the deferred deletions.
    void gameFrame()
    {
        renderer()->reset();
        KaSingleton<KaInputMgr>::instance()->update();
        KaTimer::updateAll();
        KaAnimation::updateAll();
        game.Update();
        game.Draw();
        window()->renderLists();
        deleteDeferredObjects();
    }

    // Runs a chunk in the game's Lua state; its error, or "".
    std::string lua(const std::string& chunk)
    {
        lua_State* L = game.context().state();
        if (luaL_dostring(L, chunk.c_str()) == 0)
            return "";
        const std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return error;
    }

    // Moves the clock by milliseconds in frames of at most 20 ms.
    void advance(int milliseconds)
    {
        while (milliseconds > 0) {
            const int step = milliseconds < 20 ? milliseconds : 20;
            clock.advanceMilliseconds(uint64_t(step));
            gameFrame();
            milliseconds -= step;
        }
    }

    // A player's pause before the next click: the frame that shows what the last one did, then
    // a double click's time, so that the next click is no second click on a screen just closed.
    void pause()
    {
        gameFrame();
        clock.advanceMicroseconds(KaInputMgr::kDoubleClickMicroseconds);
    }

    // Clicks are handled and followed by one frame of the game.
    void turn() override
    {
        window()->processMessage();
        gameFrame();
    }

    // What the action logs. The capture ends before the test checks anything, so a failure's
    // message is not swallowed with the log.
    template <class Action>
    static std::string logOf(Action action)
    {
        test::LogCapture log;
        action();
        return log.text();
    }

    std::string events() { return game.context().global("events").toString().c_str(); }
    // A point a little inside the lower left corner of the button of the marker index of scene,
    // wherever the view puts it; (-1, -1) when it is off the window.
    static KaVector2s32 markerPoint(KaWarp* scene, unsigned index)
    {
        KaButton& marker = scene->markers()[index]->display()->button.button;
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 480; ++x) {
                if (marker.isMouseIn(KaVector2s32(x, y)))
                    return KaVector2s32(x + 4, y + 4);
            }
        }
        return KaVector2s32(-1, -1);
    }
    KaWarp* cached(const std::string& path)
    {
        for (KaWarp* scene : game.warpCache()) {
            if (scene->path() == path.c_str())
                return scene;
        }
        return nullptr;
    }

    // First, so that the application the members below reach is the test's own.
    test::FreshApplication freshApplication;
    test::TempDir data;
    test::ScriptErrorWatch scriptErrors;
    // The application's running game, the one the script functions reach.
    GameWarp& game = Application::instance()->game();

private:
    std::string m_previousFolder;
};

} // namespace gametest
