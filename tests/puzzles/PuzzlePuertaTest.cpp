// The door puzzle: the ring pair a click turns by its distance from the centre, the solution
// reported after the puzzle has closed, and the positions kept between openings.
#include "PuzzleTest.h"

#include "ui/KaSprite.h"

#include <array>

using namespace puzzletest;

namespace {

// Points at a distance from the centre (240, 160) inside the click area.
const int kInner[] = {240 + 40, 160}; // 40
const int kMiddle[] = {240, 160 + 100}; // 100
const int kOuter[] = {240 - 130, 160}; // 130

// The click area "zonas" is 300 by 300 at (90, 10), so its centre is the (240, 160) the points
// above are measured from. The four rings share one six-frame sheet, and each ring's frame is its
// position.
class PuzzlePuertaTest : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        data.write("2D/Puerta/fondo.png", test::encodePlainPng(480, 320, 50, 50, 30));
        sheet("2D/Puerta/ring.png", 480, 320, 6);
        data.write("2D/Puerta/out.png", test::encodePlainPng(40, 30, 200, 200, 200));
        gui("Texts/PuzzlePuerta.xml",
            button("zonas", 90, 10, 300, 300, 0) + sprite("fondo", "2D/Puerta/fondo.png", 0, 0, 0) +
                sprite("marte", "2D/Puerta/ring.png", 0, 0, 1) + sprite("Moon", "2D/Puerta/ring.png", 0, 0, 2) +
                sprite("Saturn", "2D/Puerta/ring.png", 0, 0, 3) + sprite("medallion", "2D/Puerta/ring.png", 0, 0, 4) +
                spriteButton("out", "2D/Puerta/out.png", 420, 10, 5));
    }

    PuzzlePuerta& door() { return game.puzzles().puerta; }
    std::array<int, 4> rings() { return {door().medallon, door().saturno, door().luna, door().marte}; }
    uint32_t frame(const char* name) { return door().guiObject().sprite(name)->frame(); }
    void clickAt(const int* point, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            click(point[0], point[1]);
    }
};

TEST_F(PuzzlePuertaTest, FiveInnerFourMiddleAndThreeOuterClicksOpenTheDoorAndNoEarlierClickDoes)
{
    lua("ShowPuzzle(3)");
    ASSERT_TRUE(door().isOpen());
    EXPECT_EQ(rings(), (std::array<int, 4>{5, 2, 1, 1}));
    EXPECT_EQ(frame("medallion"), 5u);
    PlayedSounds sounds;
    sounds.take();
    // Starting from 5, 2, 1, 1: three outer clicks raise marte to 4 and lower luna by three. Five
    // inner clicks take the medallion to 0 and raise saturno by five. Three middle clicks lower
    // saturno and raise luna by three each. That leaves 0, 4, 1, 4, one middle click short of 0,
    // 3, 2, 4.
    clickAt(kOuter, 3);
    clickAt(kInner, 5);
    clickAt(kMiddle, 3);
    EXPECT_EQ(events(), "a.OnWarpEnter;");
    EXPECT_EQ(rings(), (std::array<int, 4>{0, 4, 1, 4}));
    EXPECT_EQ(frame("Saturn"), 4u);
    EXPECT_EQ(frame("marte"), 4u);
    std::string expected;
    // One turning sound for each click: 3 + 5 + 3.
    for (int i = 0; i < 11; ++i)
        expected += "Sounds/SFX/N_ClefTiroir.ogg;";
    EXPECT_EQ(sounds.take(), expected);
    // The winning click logs the positions and closes the door, and only then does the solve
    // appear in the events.
    const std::string logged = logOf([&] { clickAt(kMiddle); });
    EXPECT_NE(logged.find("\nmedallon = 0, saturno = 3, luna = 2, marte = 4 \n"), std::string::npos) << logged;
    EXPECT_FALSE(door().isOpen());
    EXPECT_EQ(events(), "a.OnWarpEnter;a.PuertaSolved:1;");
}

TEST_F(PuzzlePuertaTest, TheBordersBelongToTheOuterRingAndBeyondTheLastNothingTurns)
{
    // The bands by distance: an inner click lowers the medallion and raises Saturn. From 81,
    // Saturn goes back and Moon forward. From 115, Mars goes forward and Moon back. At 150 and
    // beyond, nothing turns.
    lua("ShowPuzzle(3)");
    PlayedSounds sounds;
    sounds.take();
    click(240 + 81, 160); // exactly 81: Saturn back, Moon forward
    EXPECT_EQ(rings(), (std::array<int, 4>{5, 1, 2, 1}));
    click(240, 160 - 115); // exactly 115: Mars forward, Moon back
    EXPECT_EQ(rings(), (std::array<int, 4>{5, 1, 1, 2}));
    sounds.take();
    click(240, 160 - 150); // exactly 150: nothing, no sound
    // This point is about 191 from the centre, still inside the area but past every band.
    click(100, 30); // far out in the corner of the area
    EXPECT_EQ(rings(), (std::array<int, 4>{5, 1, 1, 2}));
    EXPECT_EQ(sounds.take(), "");
    // Wrapping: the medallion goes 5, 4, ... 0, 5.
    clickAt(kInner, 6);
    // Six inner clicks bring the medallion round to 5 and move Saturn from 1 through 7, which
    // reads as 1, so both cycle through six positions.
    EXPECT_EQ(door().medallon, 5);
    EXPECT_EQ(door().saturno, 1);
}

TEST_F(PuzzlePuertaTest, TheExitKeepsThePositionsAndASolvedDoorReopensSolvedUntilAClick)
{
    lua("ShowPuzzle(3)");
    clickAt(kInner);
    // (440, 25) falls on the 40 by 30 exit button at (420, 10); leaving this way reports nothing.
    click(440, 25);
    EXPECT_FALSE(door().isOpen());
    gameFrame();
    EXPECT_EQ(events(), "a.OnWarpEnter;");
    lua("ShowPuzzle(3)");
    EXPECT_EQ(rings(), (std::array<int, 4>{4, 3, 1, 1}));
    click(440, 25);

    // One inner click short of the solution 0, 3, 2, 4.
    door().medallon = 1;
    door().saturno = 2;
    door().luna = 2;
    door().marte = 4;
    lua("ShowPuzzle(3)");
    clickAt(kInner);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.PuertaSolved:1;");
    // A reopened solved door shows the solved frames. The next click turns the rings again, but
    // the door stays open and no second solve is reported.
    lua("ShowPuzzle(3)");
    EXPECT_EQ(frame("Saturn"), 3u);
    EXPECT_EQ(frame("medallion"), 0u);
    clickAt(kInner);
    EXPECT_TRUE(door().isOpen());
    EXPECT_EQ(events(), "a.OnWarpEnter;a.PuertaSolved:1;");
}

} // namespace
