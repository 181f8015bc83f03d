#pragma once

#include "PuzzleTest.h"
#include "foundation/KaPath.h"
#include "puzzles/PuzzleRandom.h"
#include "support/SampleData.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace puzzletest {

// A puzzle played on the sample's own files, copied from data/ into the test's data folder, with
// the application's root layout in the window (the Lua-GUI puzzles hang their screens there)
// and the sample's spoken lines in the text table.
class SamplePuzzleTest : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        if (HasFatalFailure())
            return;
        KaLayout& root = Application::instance()->rootLayout();
        root.setSizeType(KaLayout::Percent);
        root.setSize(KaVector3f32(1, 1, 0));
        window()->addChild(&root);
        copySample("Texts/en.xml");
        // The black of the bands around a flat puzzle screen.
        copySample("2D/Menus/Common/Band.png");
        ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    }

    void TearDown() override
    {
        PuzzleRandom::setSource(PuzzleRandom::Source());
        PuzzleTest::TearDown();
    }

    // Copies a file of the sample's data folder, or every file under a folder of it.
    void copySample(const std::string& relative)
    {
        ASSERT_TRUE(test::copySample(data, relative)) << relative;
    }

    // The id of the line the dialog shows last, "" when none.
    std::string spokenLine() { return game.dialog().currentLine().id.c_str(); }

    // Moves the pointer through the points with the button held from the first, then lets go 3
    // units beyond the last (a drag, never a click).
    template <size_t N>
    void drag(const int (&points)[N][2])
    {
        press(points[0][0], points[0][1]);
        for (size_t i = 1; i < N; ++i)
            moveTo(points[i][0], points[i][1]);
        release(points[N - 1][0] + 3, points[N - 1][1]);
    }
};

} // namespace puzzletest
