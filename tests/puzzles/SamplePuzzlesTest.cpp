// The sample game's own puzzle files: each opens with every name it needs, its sprite sheets
// cut into frames, and is played to its outcome at the places the sample draws its parts.
#include "SamplePuzzleTest.h"

#include "ui/KaSprite.h"
#include "ui/KaTextLayout.h"
#include "support/SampleData.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace puzzletest;

namespace {

class SamplePuzzlesTest : public SamplePuzzleTest {
protected:
    void SetUp() override
    {
        SamplePuzzleTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* folder : {"Texts", "2D/puzzles", "2D/Menus/Options"})
            copySample(folder);
    }

    // Opens a puzzle from a script chunk and runs the frame that shows it, so that the clicks
    // that follow are made on it; its log must report no missing name, picture or frame.
    void open(const std::string& chunk, Puzzle& puzzle)
    {
        const std::string logged = logOf([&] {
            lua(chunk);
            gameFrame();
        });
        EXPECT_TRUE(puzzle.isOpen()) << chunk << "\n" << logged;
        for (const char* fault : {"has no", "introuvable", "No frame", "could not be read", "error"})
            EXPECT_EQ(logged.find(fault), std::string::npos) << chunk << "\n" << logged;
    }

    void clicks(int x, int y, int count)
    {
        for (int i = 0; i < count; ++i)
            click(x, y);
    }

    void resetChest()
    {
        PuzzleCofre& chest = game.puzzles().cofre;
        chest.leftRoll = chest.centerRoll = chest.rightRoll = 0;
    }
};

// A click counts a wheel up, as on the sea chest's rollers: four clicks on the first wheel show
// 4, and so on.
TEST_F(SamplePuzzlesTest, ThePadlockOpensWithFourTwoSevenOneClickedUpAsTheChest)
{
    PuzzleCadenas& padlock = game.puzzles().cadenas;
    open("ShowPuzzle(0)", padlock);
    const int combination[] = {4, 2, 7, 1};
    for (int i = 0; i < 4; ++i)
        clicks(165 + 50 * i, 120, combination[i]);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnPuzzleWon:0;");
    advance(1100);
    EXPECT_FALSE(padlock.isOpen());
}

// The open padlock stays a second, then closes itself: the clicks the player goes on making on
// it, kept by the window through the frame it closes in or in a quick run that outlasts it,
// reach nothing of the room under it; a click after a pause does.
TEST_F(SamplePuzzlesTest, ClicksKeptOnThePadlockAfterItClosesItselfReachNothingUnderIt)
{
    PuzzleCadenas& padlock = game.puzzles().cadenas;
    // The first wheel, over the scene's object.
    const int x = 165;
    const int y = 120;
    const int combination[] = {4, 2, 7, 1};
    for (const bool run : {false, true}) {
        SCOPED_TRACE(run ? "a run of clicks 150 ms apart" : "clicks kept through the frame it closes in");
        game.context().setGlobal("events", KaString(""));
        open("ShowPuzzle(0)", padlock);
        for (int i = 0; i < 4; ++i)
            clicks(165 + 50 * i, 120, combination[i]);
        ASSERT_EQ(events(), "a.OnPuzzleWon:0;");
        game.context().setGlobal("events", KaString(""));
        if (run) {
            for (int i = 0; i < 10; ++i)
                quickClicks(x, y, 1, 150);
        } else {
            advance(980);
            quickClicks(x, y, 1, 600);
            ASSERT_FALSE(padlock.isOpen()) << "closed in that frame";
            quickClicks(x, y, 2, 16);
        }
        advance(20);
        EXPECT_FALSE(padlock.isOpen());
        EXPECT_EQ(events(), "");
        pause();
        click(x, y);
        EXPECT_EQ(events(), "a.OnWarpObjectHit:obj;") << "a click after a pause";
    }
}

TEST_F(SamplePuzzlesTest, TheVoiceAnswersWithItsControls)
{
    PuzzleVoix& voice = game.puzzles().voix;
    open("ShowPuzzle(1)", voice);
    EXPECT_EQ(voice.guiObject().sprite("level")->frame(), 6u);
    click(90, 69);
    click(390, 23);
    click(240, 41);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.VoixAnswer:12;");
}

TEST_F(SamplePuzzlesTest, TheChestOpensAtFiveOneNineAndItsExitCloses)
{
    PuzzleCofre& chest = game.puzzles().cofre;
    open("ShowPuzzle(2)", chest);
    click(440, 25);
    EXPECT_FALSE(chest.isOpen());
    open("ShowPuzzle(2)", chest);
    clicks(176, 165, 5);
    clicks(251, 165, 1);
    clicks(326, 165, 9);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnChestPuzzleAnswered;");
}

TEST_F(SamplePuzzlesTest, QuickClicksOnTheChestEachTurnAWheelOnceHoweverLongTheFrames)
{
    PuzzleCofre& chest = game.puzzles().cofre;
    for (const int frame : {16, 350, 1000}) {
        SCOPED_TRACE(std::to_string(frame) + " ms frames");
        resetChest();
        game.context().setGlobal("events", KaString(""));
        open("ShowPuzzle(2)", chest);
        quickClicks(176, 165, 5, frame);
        EXPECT_EQ(chest.leftRoll, 5);
        quickClicks(251, 165, 1, frame);
        quickClicks(326, 165, 9, frame);
        EXPECT_FALSE(chest.isOpen());
        advance(20);
        EXPECT_EQ(events(), "a.OnChestPuzzleAnswered;");
    }
}

// The second click of a double click whose first click opens the lock, made in the same frame,
// in a later one or during a long frame, was aimed at the chest: it reaches nothing under it.
// A click a player makes once the scene shows again does.
TEST_F(SamplePuzzlesTest, TheSecondClickOfADoubleClickThatOpensTheChestReachesNothingUnderIt)
{
    PuzzleCofre& chest = game.puzzles().cofre;
    // The lower part of the left wheel lies over the scene's object.
    const int x = 150;
    const int y = 135;
    click(x, y);
    ASSERT_NE(events().find("OnWarpObjectHit:obj"), std::string::npos) << "the point is over the object";
    struct Case {
        const char* what;
        // Frames of 20 ms between the opening click's frame and the second click.
        int framesBetween;
        // The frame after the opening click's, in which the second click is made, in ms.
        int frame;
    };
    const Case cases[] = {
        {"in the same frame", -1, 16},
        {"in the next frame", 0, 16},
        {"a slow double click, 200 ms after", 10, 16},
        {"while the frame after the opening takes 600 ms", 0, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetChest();
        open("ShowPuzzle(2)", chest);
        quickClicks(251, 165, 1, 16);
        quickClicks(326, 165, 9, 16);
        quickClicks(x, y, 4, 16);
        game.context().setGlobal("events", KaString(""));
        if (c.framesBetween < 0) {
            quickClicks(x, y, 2, c.frame);
        } else {
            quickClicks(x, y, 1, 16);
            advance(20 * c.framesBetween);
            quickClicks(x, y, 1, c.frame);
        }
        EXPECT_FALSE(chest.isOpen());
        EXPECT_EQ(chest.leftRoll, 5);
        advance(20);
        EXPECT_EQ(events(), "a.OnChestPuzzleAnswered;");
        // A click once the scene shows again reaches the object.
        pause();
        click(x, y);
        EXPECT_EQ(events(), "a.OnChestPuzzleAnswered;a.OnWarpObjectHit:obj;");
        game.context().setGlobal("events", KaString(""));
    }
}

// The chest's outcome may lead to another room at once: a click made while the rooms cross-fade
// reaches neither, nor does one made in the moment after the fade (the player did not ask for the
// move); the first one after that moment reaches the new room.
class SampleChestLeadsAway : public SamplePuzzlesTest {
protected:
    std::string sceneExtra() override
    {
        return "function OnChestPuzzleAnswered() note('OnChestPuzzleAnswered') ChangeWarp('3D/b.wp') end\n";
    }
};

TEST_F(SampleChestLeadsAway, NoClickReachesTheNextRoomBeforeItHasFadedIn)
{
    writeScene("3D/b.wp", KaColor(30, 200, 30, 255), {}, gametest::eventScript("b", "function OnWarpEnter() PutObject('obj', true) end\n"));
    PuzzleCofre& chest = game.puzzles().cofre;
    const int x = 150;
    const int y = 135;
    open("ShowPuzzle(2)", chest);
    quickClicks(251, 165, 1, 16);
    quickClicks(326, 165, 9, 16);
    quickClicks(x, y, 4, 16);
    // The opening click, then the second click of a double click in the next frame, then a
    // click half way through the fade.
    quickClicks(x, y, 1, 16);
    quickClicks(x, y, 1, 16);
    ASSERT_EQ(game.currentWarp()->path(), "3D/b.wp");
    ASSERT_TRUE(game.isSwitching());
    advance(500);
    click(x, y);
    // Pressed during the fade, released after it.
    press(x, y);
    advance(600);
    ASSERT_FALSE(game.isSwitching());
    release(x, y);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnChestPuzzleAnswered;a.OnWarpLeave;");
    for (int frame = 0; frame < 200 && game.holdsSceneAfterMove(); ++frame)
        advance(16);
    ASSERT_FALSE(game.holdsSceneAfterMove());
    click(x, y);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnChestPuzzleAnswered;a.OnWarpLeave;b.OnWarpObjectHit:obj;");
}

// The scene's object opens the puzzle whose number the global "opens" holds.
class SamplePuzzleOpenedOnTheScene : public SamplePuzzlesTest {
protected:
    std::string sceneExtra() override
    {
        return "function OnWarpObjectHit(arg) note('OnWarpObjectHit', arg) ShowPuzzle(opens) end\n";
    }
};

// A puzzle opens over the object clicked, a part of it under the pointer: the second click of
// a quick double click on the object, made in the frame of the opening click or in a later one,
// leaves the puzzle as a lone click opens it; a click once the puzzle shows turns that part.
TEST_F(SamplePuzzleOpenedOnTheScene, TheSecondClickOfADoubleClickThatOpensAPuzzleTurnsNothingInIt)
{
    copySample("GUI");
    copySample("2D/Menus");
    Puzzles& puzzles = game.puzzles();
    struct Case {
        const char* what;
        int number;
        // A point over the scene's object and over a part of the puzzle that a click turns.
        int x;
        int y;
        std::function<int()> turned;
    };
    const Case cases[] = {
        {"the padlock's first wheel", 0, 165, 120, [&] { return puzzles.cadenas.digits[0]; }},
        {"the sea chest's left wheel", 2, 150, 135, [&] { return puzzles.cofre.leftRoll; }},
        {"the floor star's last turn button", 7, 52, 60, [&] { return puzzles.pentagram.turns(4); }},
    };
    // The star's wedges are drawn at home at every opening.
    PuzzleRandom::setSource([] { return 0; });
    for (const Case& c : cases) {
        for (const bool sameFrame : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (sameFrame ? ", in one frame" : ", the second in a later frame"));
            Puzzle& puzzle = *puzzles.byNumber(c.number);
            lua("opens = " + std::to_string(c.number));
            logOf([&] { quickClicks(c.x, c.y, 1, 16); });
            ASSERT_TRUE(puzzle.isOpen()) << "a lone click opens the puzzle";
            const int opened = c.turned();
            puzzle.close();
            pause();

            game.context().setGlobal("events", KaString(""));
            logOf([&] {
                if (sameFrame) {
                    quickClicks(c.x, c.y, 2, 16);
                } else {
                    quickClicks(c.x, c.y, 1, 16);
                    advance(100);
                    quickClicks(c.x, c.y, 1, 16);
                }
            });
            EXPECT_EQ(events(), "a.OnWarpObjectHit:obj;");
            ASSERT_TRUE(puzzle.isOpen());
            EXPECT_EQ(c.turned(), opened) << "the second click of the double click";
            pause();
            click(c.x, c.y);
            EXPECT_NE(c.turned(), opened) << "a click once the puzzle shows";
            puzzle.close();
            pause();
        }
    }
}

TEST_F(SamplePuzzlesTest, TheDoorOpensOnItsRings)
{
    PuzzlePuerta& door = game.puzzles().puerta;
    open("ShowPuzzle(3)", door);
    clicks(240, 223, 5); // the Saturn ring, 63 from the centre
    clicks(240, 260, 4); // the Moon's, 100
    clicks(240, 290, 3); // Mars's, 130
    EXPECT_EQ(events(), "a.OnWarpEnter;a.PuertaSolved:1;");
}

// As the radio's page on the gate says, a click on a ring turns it on and the ring inside it
// back; the medallion in the middle has no ring inside it: a click on it turns nothing, and a
// notice says that it turns with the ring around it. A click on a ring tells nothing.
TEST_F(SamplePuzzlesTest, AClickOnADoorRingTurnsItAndTheRingInsideItAndOnTheMedallionSaysItTurnsWithItsRing)
{
    copySample("GUI/NotifyObject.lua");
    PuzzlePuerta& door = game.puzzles().puerta;
    open("ShowPuzzle(3)", door);
    struct Case {
        const char* on;
        int x, y;
        int medallion, saturn, moon, mars; // the turns, +1 on and -1 back
    };
    const Case kCases[] = {
        {"the medallion's centre", 240, 160, 0, 0, 0, 0},
        {"the medallion's rim, above", 240, 203, 0, 0, 0, 0},
        {"the medallion's rim, aslant", 270, 130, 0, 0, 0, 0},
        {"the medallion's rim, left", 198, 165, 0, 0, 0, 0},
        {"the Saturn ring", 240, 223, -1, 1, 0, 0},
        {"the Saturn ring, aslant", 285, 205, -1, 1, 0, 0},
        {"the Moon ring", 338, 160, 0, -1, 1, 0},
        {"the Mars ring", 240, 27, 0, 0, -1, 1},
    };
    const auto wrap = [](int position) { return (position + PuzzlePuerta::kPositions) % PuzzlePuerta::kPositions; };
    for (const Case& c : kCases) {
        door.medallon = 5;
        door.saturno = 2;
        door.luna = 1;
        door.marte = 1;
        game.notifier().Clear();
        click(c.x, c.y);
        const bool onMedallion = std::string(c.on).rfind("the medallion", 0) == 0;
        KaTextLayout* notice = game.notifier().gui().textLayout("text");
        const bool told = game.notifier().isShowing() && notice &&
                          std::string(notice->textBlock().text().c_str()).find("turns back as the ring around it turns") !=
                              std::string::npos;
        EXPECT_EQ(told, onMedallion) << c.on;
        EXPECT_EQ(door.medallon, wrap(5 + c.medallion)) << c.on;
        EXPECT_EQ(door.saturno, wrap(2 + c.saturn)) << c.on;
        EXPECT_EQ(door.luna, wrap(1 + c.moon)) << c.on;
        EXPECT_EQ(door.marte, wrap(1 + c.mars)) << c.on;
    }
    EXPECT_TRUE(door.isOpen());
}

TEST_F(SamplePuzzlesTest, EveryChapelVariantOpensAndTheFirstIsSolvedAtOneAndFour)
{
    PuzzleCapilla& chapel = game.puzzles().capilla;
    const int solutions[7][2] = {{1, 4}, {1, 4}, {2, 5}, {3, 0}, {4, 1}, {5, 2}, {0, 3}};
    for (int variant = 0; variant <= 6; ++variant) {
        open("ShowPuzzleCapilla(" + std::to_string(variant) + ")", chapel);
        EXPECT_EQ(chapel.upperSolution, solutions[variant][0]) << variant;
        EXPECT_EQ(chapel.lowerSolution, solutions[variant][1]) << variant;
        click(440, 25);
        EXPECT_FALSE(chapel.isOpen());
    }
    open("ShowPuzzleCapilla(1)", chapel);
    click(355, 220);
    clicks(125, 100, 2);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnColumnaPuzzleAnswered;");
}

// What a puzzle keeps from opening to opening lasts for one game: played to a new state, it
// opens again as it was left, and the next game of the run, a new one or one loaded from a save
// that says nothing of the puzzle, opens it in its first state, playable again.
TEST_F(SamplePuzzlesTest, APuzzleKeepsItsStateWithinAGameAndStartsAfreshInTheNextGame)
{
    // The new game's first scene answers the outcomes as the scene the test starts in does.
    writeScene(GameWarp::kStartScene, KaColor(30, 30, 200, 255), {}, data.read("3D/a.lua"));
    const std::string save = userFolderPath(KaPath("7.xml")).c_str();
    std::ofstream(save) << "<?xml version=\"1.0\" ?>\n<WarpName name=\"3D/a.wp\" />\n";
    struct Start {
        const char* what;
        const char* save;
    };
    const Start starts[] = {{"a new game", "none.xml"}, {"a loaded game", "7.xml"}};
    struct Case {
        const char* what;
        const char* show;
        std::function<XmlPuzzle&()> puzzle;
        // The sprites whose frames show the state, and those frames at first and once played.
        std::vector<const char*> sprites;
        const char* first;
        const char* played;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"the sea chest", "ShowPuzzle(2)", [&]() -> XmlPuzzle& { return game.puzzles().cofre; },
         {"rollLeft", "rollCenter", "rollRight"}, "0 0 0", "5 1 9",
         [&] {
             clicks(176, 165, 5);
             clicks(251, 165, 1);
             clicks(326, 165, 9);
         }},
        {"the radio", "ShowPuzzle(1)", [&]() -> XmlPuzzle& { return game.puzzles().voix; },
         {"left", "right", "level"}, "0 2 6", "1 2 4",
         [&] {
             click(90, 69);
             click(390, 23);
             click(240, 41);
         }},
        {"the gate", "ShowPuzzle(3)", [&]() -> XmlPuzzle& { return game.puzzles().puerta; },
         {"medallion", "Saturn", "Moon", "marte"}, "5 2 1 1", "0 3 2 4",
         [&] {
             clicks(240, 223, 5);
             clicks(240, 260, 4);
             clicks(240, 290, 3);
         }},
        {"the column", "ShowPuzzleCapilla(1)", [&]() -> XmlPuzzle& { return game.puzzles().capilla; },
         {"Up", "Down"}, "0 0", "1 4",
         [&] {
             click(355, 220);
             clicks(125, 100, 2);
         }},
    };
    const auto shown = [](const Case& c) {
        std::string frames;
        for (const char* name : c.sprites) {
            const KaSprite* sprite = c.puzzle().guiObject().sprite(name);
            frames += (frames.empty() ? "" : " ") + (sprite ? std::to_string(sprite->frame()) : std::string("-"));
        }
        return frames;
    };
    for (const Case& c : cases) {
        for (const Start& start : starts) {
            SCOPED_TRACE(std::string(c.what) + ", then " + start.what);
            open(c.show, c.puzzle());
            EXPECT_EQ(shown(c), c.first);
            c.play();
            EXPECT_FALSE(c.puzzle().isOpen()) << "played to its end";
            pause();
            open(c.show, c.puzzle());
            EXPECT_EQ(shown(c), c.played) << "opened again in the same game";
            c.puzzle().close();
            pause();

            game.Unload();
            game.LoadInGame();
            game.Start(start.save);
            ASSERT_NE(game.currentWarp(), nullptr);
            advance(1100);
            open(c.show, c.puzzle());
            EXPECT_EQ(shown(c), c.first) << "opened in the next game";
            c.puzzle().close();
            pause();
        }
    }
    std::remove(save.c_str());
}

// An open puzzle covers the scene: a click anywhere on it, on its background round its parts as
// on its edges and corners, reaches nothing of the scene under it (the scene's object answers
// everywhere), whether or not it does something in the puzzle.
TEST_F(SamplePuzzlesTest, NoClickOnAnOpenPuzzleReachesTheSceneUnderIt)
{
    copySample("GUI");
    copySample("2D/Menus");
    // Points of the 480 x 320 screen (y up), clear of the close cross at the top right.
    const int kPoints[][2] = {{4, 4}, {4, 160}, {4, 316}, {120, 40}, {240, 4}, {240, 316}, {360, 280},
                              {476, 4}, {476, 160}, {40, 240}, {440, 60}};
    for (int32_t number = 0; number < Puzzles::kCount; ++number) {
        Puzzle& puzzle = *game.puzzles().byNumber(number);
        SCOPED_TRACE(puzzle.className());
        lua("ShowPuzzle(" + std::to_string(number) + ")");
        ASSERT_TRUE(puzzle.isOpen());
        pause();
        for (const auto& point : kPoints) {
            if (!puzzle.isOpen())
                break;
            game.context().setGlobal("events", KaString(""));
            logOf([&] { click(point[0], point[1]); });
            EXPECT_EQ(events().find("OnWarpObjectHit"), std::string::npos)
                << "a click at (" << point[0] << ", " << point[1] << ") reached the scene: " << events();
            pause();
        }
        puzzle.close();
        pause();
    }
}

// The game leaving with a puzzle open (the main-menu button, the end of the story) closes the
// puzzle as its own way out does and reports nothing, so the next game can open it again.
TEST_F(SamplePuzzlesTest, APuzzleOpenWhenTheGameLeavesIsClosedWithoutAnOutcome)
{
    copySample("GUI");
    copySample("2D/Menus");
    for (int32_t number = 0; number < Puzzles::kCount; ++number) {
        Puzzle& puzzle = *game.puzzles().byNumber(number);
        const std::string show = "ShowPuzzle(" + std::to_string(number) + ")";
        lua(show);
        ASSERT_TRUE(puzzle.isOpen()) << puzzle.className();
        game.Unload();
        EXPECT_FALSE(puzzle.isOpen()) << puzzle.className();
        EXPECT_EQ(puzzle.pendingOutcomes(), 0u) << puzzle.className();

        enterGame();
        game.ChangeWarp("3D/a.wp");
        advance(40);
        const std::string logged = logOf([&] { lua(show); });
        EXPECT_TRUE(puzzle.isOpen()) << puzzle.className() << "\n" << logged;
        EXPECT_EQ(logged.find("open already"), std::string::npos) << logged;
        EXPECT_EQ(events(), "a.OnWarpEnter;") << puzzle.className();
        puzzle.close();
    }
}

} // namespace
