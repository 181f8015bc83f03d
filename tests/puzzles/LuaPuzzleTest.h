#pragma once

#include "SamplePuzzleTest.h"
#include "game/Application.h"
#include "puzzles/PuzzleRandom.h"
#include "ui/KaButtonLayout.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace puzzletest {

// The dice, pentagram and library puzzles on the sample's files, opened by their numbers from
// the scene script. The scene script notes their outcome calls in "events" (emptied once the
// scene is entered), a false argument included; the puzzles draw their random numbers from a
// list the test gives.
class LuaPuzzleTest : public SamplePuzzleTest {
protected:
    void SetUp() override
    {
        SamplePuzzleTest::SetUp();
        if (HasFatalFailure())
            return;
        lua("events = ''");
    }

    std::string sceneExtra() override
    {
        std::string outcomes = "function noteOutcome(what, arg)\n"
                               "  events = (events or '') .. 'a.' .. what .. (arg == nil and '' or ':' .. tostring(arg)) .. ';'\n"
                               "end\n";
        for (const char* function : {"OnDicesPuzzleAnswered", "OnPentagramPuzzleAnswered", "OnLibraryPuzzleAnswered"})
            outcomes += std::string("function ") + function + "(arg) noteOutcome('" + function + "', arg) end\n";
        return outcomes;
    }

    void copySamples(std::initializer_list<std::string> files)
    {
        for (const std::string& file : files)
            copySample(file);
    }

    // The puzzles draw these numbers, in order, then 0 for ever.
    void drawNumbers(std::vector<int> numbers)
    {
        auto next = std::make_shared<size_t>(0);
        PuzzleRandom::setSource([numbers, next]() { return *next < numbers.size() ? numbers[(*next)++] : 0; });
    }

    // Opens the puzzle of that number as the scene script does.
    void show(int number) { lua("ShowPuzzle(" + std::to_string(number) + ")"); }

    // Loads the sample's dialog screen, so that spoken lines are queued.
    void loadDialog()
    {
        copySample("GUI/dialog.lua");
        game.dialog().Load();
    }

    // The id of the line the dialog shows ("" when none); the queue is emptied afterwards, so
    // that the next line spoken goes up at once.
    std::string takeSpokenLine()
    {
        Dialog2& dialog = game.dialog();
        const std::string id = dialog.isIdle() ? "" : spokenLine();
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
