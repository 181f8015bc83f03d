#pragma once

#include "PuzzleTest.h"
#include "game/Application.h"
#include "puzzles/PuzzleRandom.h"
#include "ui/KaButtonLayout.h"

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace puzzletest {

// A puzzle whose screen is a Lua GUI file of the sample, opened by its number from the scene
// script and clicked through the window, with the sample's pictures. The application's root
// layout fills the window, as in the game. The scene script notes the outcome calls of the Lua
// puzzles in "events" (emptied once the scene is entered); the puzzles draw their random numbers
// from a list the test gives.
class LuaPuzzleTest : public PuzzleTest {
protected:
    void SetUp() override
    {
        KaLayout& root = Application::instance()->rootLayout();
        root.setSizeType(KaLayout::Percent);
        root.setSize(KaVector3f32(1, 1, 0));
        window()->addChild(&root);
        PuzzleTest::SetUp();
        if (HasFatalFailure())
            return;
        lua("events = ''");
    }

    void TearDown() override
    {
        PuzzleRandom::setSource(nullptr);
        Application::instance()->texts().clear();
        PuzzleTest::TearDown();
        window()->removeChild(&Application::instance()->rootLayout());
    }

    // The outcome functions note a false argument too.
    std::string sceneExtra() override
    {
        std::string outcomes = "function noteOutcome(what, arg)\n"
                               "  events = (events or '') .. 'a.' .. what .. (arg == nil and '' or ':' .. tostring(arg)) .. ';'\n"
                               "end\n";
        for (const char* function : {"OnDicesPuzzleAnswered", "OnPentagramPuzzleAnswered", "OnLibraryPuzzleAnswered"})
            outcomes += std::string("function ") + function + "(arg) noteOutcome('" + function + "', arg) end\n";
        return outcomes;
    }

    // Copies files of the sample's data folder into the test's data folder.
    void copySamples(std::initializer_list<std::string> files)
    {
        for (const std::string& file : files) {
            std::ifstream in(std::string(KA_SOURCE_DIR) + "/data/" + file, std::ios::binary);
            ASSERT_TRUE(in) << file;
            std::ostringstream bytes;
            bytes << in.rdbuf();
            data.write(file, bytes.str());
        }
    }

    // The puzzles draw these numbers, in order, then 0 for ever.
    void drawNumbers(std::vector<int> numbers)
    {
        auto next = std::make_shared<size_t>(0);
        PuzzleRandom::setSource([numbers, next]() { return *next < numbers.size() ? numbers[(*next)++] : 0; });
    }

    // Opens the puzzle of that number as the scene script does.
    void show(int number) { lua("ShowPuzzle(" + std::to_string(number) + ")"); }

    // Loads the sample's text table and dialog screen, so that spoken lines are queued.
    void loadDialog()
    {
        copySamples({"Texts/en.xml", "GUI/dialog.lua"});
        Application::instance()->texts().Load(KaPath("Texts/en.xml"));
        game.dialog().Load();
    }

    // The id of the line the dialog shows ("" when none); the queue is emptied afterwards, so
    // that the next line spoken goes up at once.
    std::string takeSpokenLine()
    {
        Dialog2& dialog = game.dialog();
        const std::string id = dialog.isIdle() ? "" : dialog.currentLine().id.c_str();
        dialog.Unload();
        dialog.Load();
        return id;
    }

    // Whether the root layout holds the layout as a child.
    static bool onScreen(KaLayout* layout)
    {
        KaArray<KaI3DObject2*>& children = Application::instance()->rootLayout().children();
        for (unsigned i = 0; i < children.count(); ++i) {
            if (children[i] == layout)
                return true;
        }
        return false;
    }
};

} // namespace puzzletest
