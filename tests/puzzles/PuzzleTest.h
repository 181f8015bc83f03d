#pragma once

#include "game/GameTestSupport.h"
#include "foundation/KaSingleton.h"
#include "media/KaSoundManager.h"
#include "support/ImageFiles.h"

#include <string>

namespace puzzletest {

// The one-shot sounds played since the last take(), as "path;" each. The sounds are files the
// test does not write, so each one ends at the sound manager's next update.
struct PlayedSounds {
    PlayedSounds() { manager()->soundFinished.add(this, &PlayedSounds::onFinished); }
    ~PlayedSounds() { manager()->soundFinished.remove(this, &PlayedSounds::onFinished); }
    bool onFinished(KaString name)
    {
        names += std::string(name.c_str()) + ";";
        return false;
    }
    std::string take()
    {
        manager()->update();
        std::string taken;
        taken.swap(names);
        return taken;
    }
    static KaSoundManager* manager() { return KaSingleton<KaSoundManager>::instance(); }
    std::string names;
};

// The running game in its real 480 x 320 window with one scene, "3D/a.wp", entered: its
// script notes every event and every puzzle outcome in the global "events" as
// "a.<function>[:<argument>];". Puzzles are opened from script chunks as the story opens
// them, and played by clicks through the platform layer.
class PuzzleTest : public gametest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        if (HasFatalFailure())
            return;
        std::string outcomes;
        for (const char* function : {"VoixAnswer", "OnChestPuzzleAnswered", "PuertaSolved",
                                     "OnColumnaPuzzleAnswered"})
            outcomes += std::string("function ") + function + "(arg) note('" + function + "', arg) end\n";
        writeScene("3D/a.wp", KaColor(200, 30, 30, 255), {}, gametest::eventScript("a", outcomes + sceneExtra()));
        enterGame();
        game.ChangeWarp("3D/a.wp");
        ASSERT_NE(game.currentWarp(), nullptr);
        game.currentWarp()->putObject("obj", true);
    }

    // More script source for the scene, after the event functions.
    virtual std::string sceneExtra() { return ""; }

    // Runs a chunk in the game's Lua state, as a click on the scene would after a player's
    // pause; a Lua error fails the test.
    void lua(const std::string& chunk)
    {
        pause();
        lua_State* L = game.context().state();
        ASSERT_NE(L, nullptr);
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1) << " in " << chunk;
            lua_pop(L, 1);
        }
    }

    // Clicks quicker than the frames: every press and release is made as a frame of
    // frameMilliseconds begins, and read by the next loop turn, which comes after that frame.
    void quickClicks(int x, int y, int count, int frameMilliseconds)
    {
        PlatformWindow& events = window()->platformWindow();
        for (int i = 0; i < count; ++i) {
            events.postMouseMove(x, 320 - y);
            events.postButton(PlatformEvent::Left, true, x, 320 - y);
            events.postButton(PlatformEvent::Left, false, x, 320 - y);
        }
        // The window takes them now, at the time they were made, as the system's time stamps
        // give it.
        window()->processMessage();
        clock.advanceMilliseconds(uint64_t(frameMilliseconds));
        turn();
    }

    // A picture file of frames w x h stacked in one column (count frames), for sprite sheets.
    void sheet(const std::string& path, int w, int h, int count)
    {
        data.write(path, test::encodePlainPng(w, h * count, 90, 90, 160));
    }

    // The element of a flat button at (x, y) of size (w, h).
    static std::string button(const char* name, int x, int y, int w, int h, int z = 1)
    {
        return std::string("<button name=\"") + name + "\"><position x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) + "\" z=\"" + std::to_string(z) + "\"/><size x=\"" + std::to_string(w) +
               "\" y=\"" + std::to_string(h) + "\"/></button>\n";
    }
    // The element of a sprite showing file at (x, y).
    static std::string sprite(const char* name, const char* file, int x = 0, int y = 0, int z = 1)
    {
        return std::string("<sprite name=\"") + name + "\" file=\"" + file + "\"><position x=\"" +
               std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" + std::to_string(z) +
               "\"/></sprite>\n";
    }
    // The element of a sprite button with the up picture file at (x, y).
    static std::string spriteButton(const char* name, const char* file, int x, int y, int z = 2)
    {
        return std::string("<sprite_button name=\"") + name + "\" up_file=\"" + file + "\"><position x=\"" +
               std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" + std::to_string(z) +
               "\"/></sprite_button>\n";
    }
    static std::string value(const char* name, const std::string& text)
    {
        return std::string("<value name=\"") + name + "\" value=\"" + text + "\"/>\n";
    }
    // Writes a GUI file of the given elements.
    void gui(const std::string& path, const std::string& elements)
    {
        data.write(path, "<?xml version=\"1.0\" ?>\n<gui>\n" + elements + "</gui>\n");
    }
};

} // namespace puzzletest
