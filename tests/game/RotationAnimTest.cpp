/*
 * Tests the board transition that a Lua file defines: two boards slide over the two halves of the
 * screen, a centre layout turns, then the boards slide back out and the transition hides.
 * boardsFile builds that file's text, with each phase's duration taken from a Durations value. The
 * fixture writes the file, loads it through loadTransition and returns what was logged. Each test
 * then starts a sequence, moves time with frame and advance, and checks board positions, running
 * animations, screen pixels and how many times each signal fired. A file that lacks the animations
 * must still fire its signal and hide.
 */
#include "game/RotationAnim.h"

#include "MenuTestSupport.h"
#include "ui/KaCurveAnim2.h"
#include "ui/UiTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// Phase lengths in milliseconds; the two close phases run side by side, so the defaults give close
// 0–100, rotate 100–200 and open 200–300.
struct Durations {
    int closeTop = 100;
    int closeBottom = 100;
    int rotate = 100;
    int open = 100;
};

// A transition file: a red upper board and a blue lower board, each half the screen, open
// outside the screen and closed over its halves; every phase of the three sequences, with
// the given durations. extra is appended (sound globals).
std::string boardsFile(const Durations& d, const std::string& extra = "")
{
    // Positions are fractions of the screen; a half-height board centred at y 1.25 or -0.25 lies
    // fully off screen, and centred at 0.75 or 0.25 it covers one half. The rotate moves keep each
    // board where it is, so they only time the phase while the centre turns 90 degrees.
    return "local d = {closeTop = " + std::to_string(d.closeTop) + ", closeBottom = " + std::to_string(d.closeBottom)
        + ", rotate = " + std::to_string(d.rotate) + ", open = " + std::to_string(d.open) + "}\n" + R"(
        local function board(name, y, picture)
          return KaSpriteLayout{ name = name, sizeType = Percent, size = {1, 0.5}, positionType = Percent,
            anchor = {0.5, 0.5, 0}, position = {0.5, y}, image = picture }
        end
        KaLayout{ name = "rotationAnim", sizeType = Percent, size = {1, 1},
          board("plancheBas", 1.25, "blue.png"), board("plancheHaut", -0.25, "red.png"),
          KaLayout{ name = "center", sizeType = Pixel, size = {10, 10} } }
        local function move(name, duration, from, to)
          KaLayoutPositionLinearAnimation{ name = name, duration = duration,
            startValue = {0.5, from, 0}, endValue = {0.5, to, 0}, curve = {0, 1} }
        end
        for _, s in ipairs({"landscape", "portrait", "stayLandscape"}) do
          move(s .. "ClosePlancheHaut", d.closeTop, -0.25, 0.25)
          move(s .. "ClosePlancheBas", d.closeBottom, 1.25, 0.75)
          move(s .. "RotatePlancheHaut", d.rotate, 0.25, 0.25)
          move(s .. "RotatePlancheBas", d.rotate, 0.75, 0.75)
          KaRotationLinearAnimation{ name = s .. "RotateCenter", duration = d.rotate,
            startValue = {0, 0, 1, 0}, endValue = {0, 0, 1, 90}, curve = {0, 1} }
          move(s .. "OpenPlancheHaut", d.open, 0.25, -0.25)
          move(s .. "OpenPlancheBas", d.open, 0.75, 1.25)
        end
    )" + extra;
}

class RotationAnimTest : public test::MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        // The two boards get distinct solid colours so that a pixel check can tell which board
        // covers a point.
        picture("red.png", 8, 8, 255, 0, 0);
        picture("blue.png", 8, 8, 0, 0, 255);
    }

    // Writes the transition file and loads it; returns what loading logged.
    std::string load(const std::string& text)
    {
        write("GUI/RotationAnim.lua", text);
        // The capture covers only the load, and its text is read before it goes out of scope.
        test::LogCapture log;
        loadTransition();
        return log.text();
    }

    // These helpers look layouts up by name, so they need a transition file that has been loaded.
    RotationAnim& boards() { return app()->transition(); }
    KaLayout* board(const char* name) { return boards().gui().layout(name); }
    float boardY(const char* name) { return board(name)->userPosition().y; }
};

TEST_F(RotationAnimTest, ASequenceCoversTheScreenSignalsOnceWhileClosedThenOpensAndHides)
{
    struct Case {
        const char* name;
        // Member pointers let one loop start either sequence and watch its own signal.
        void (RotationAnim::*start)();
        KaSignal0Param RotationAnim::*signal;
    };
    const Case cases[] = {
        {"landscape", &RotationAnim::LandscapeClose, &RotationAnim::landscapeSignal},
        {"portrait", &RotationAnim::PortraitClose, &RotationAnim::portraitSignal},
    };
    // A complete generated file loads without logging anything.
    EXPECT_EQ(load(boardsFile(Durations())), "");
    EXPECT_FALSE(boards().isVisible()) << "hidden once loaded";
    EXPECT_STREQ(boards().name().c_str(), "rotationAnim");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SignalCounter landscape(boards().landscapeSignal);
        test::SignalCounter portrait(boards().portraitSignal);
        test::SignalCounter stay(boards().stayLandscapeSignal);
        // own is the counter of the signal this case expects; the other two must stay at zero.
        test::SignalCounter& own = c.signal == &RotationAnim::landscapeSignal ? landscape : portrait;
        std::vector<float> seenAtSignal;
        // The action runs while the signal fires, so it records where the boards stand at that
        // moment and checks that the open phase has not yet begun.
        own.action = [&] {
            seenAtSignal = {boardY("plancheHaut"), boardY("plancheBas")};
            EXPECT_TRUE(boards().isVisible());
            EXPECT_FALSE(boards().gui().layoutPositionLinearAnimation(RotationAnim::phaseName(
                c.signal == &RotationAnim::landscapeSignal ? RotationAnim::Landscape : RotationAnim::Portrait,
                RotationAnim::Open) + "PlancheHaut")->isRunning())
                << "the listener runs before the boards begin to open";
        };

        (boards().*c.start)();
        frame();
        EXPECT_TRUE(boards().isVisible());
        // Halfway through a 100 ms linear close, the upper board is at -0.25 + 0.5 × 0.5 = 0.0 and
        // the lower board at 1.25 − 0.5 × 0.5 = 1.0.
        advance(50);
        EXPECT_NEAR(boardY("plancheHaut"), 0.0f, 0.01f) << "half closed";
        EXPECT_NEAR(boardY("plancheBas"), 1.0f, 0.01f);
        // At 100 ms the close ends and the rotate runs until 200 ms, which is when the signal
        // fires.
        advance(50);
        EXPECT_EQ(own.count, 0) << "the boards turn before they open";
        advance(100);
        EXPECT_EQ(own.count, 1);
        EXPECT_THAT(seenAtSignal, ::testing::ElementsAre(0.25f, 0.75f)) << "closed when the listener runs";
        // Pixel rows count upward from the bottom, so y 300 lies in the upper half and y 20 in the
        // lower half.
        EXPECT_EQ(pixel(240, 300), rgba(255, 0, 0)) << "the upper board covers the upper half";
        EXPECT_EQ(pixel(240, 20), rgba(0, 0, 255)) << "the lower board covers the lower half";
        advance(50);
        EXPECT_TRUE(boards().isVisible()) << "still opening";
        advance(50);
        // At 300 ms the open phase ends, the transition hides and the black background shows
        // again.
        EXPECT_FALSE(boards().isVisible());
        EXPECT_EQ(pixel(240, 300), rgba(0, 0, 0));
        // A further 500 ms shows that a finished sequence fires nothing more.
        advance(500);
        EXPECT_EQ(landscape.count + portrait.count + stay.count, 1) << "one signal per sequence";
    }
}

TEST_F(RotationAnimTest, TheLowerBoardsEndStartsTheNextPhaseWhateverTheUpperBoardDoes)
{
    Durations slowTop;
    // The upper board now closes until 300 ms, while the lower board is done at 100 ms.
    slowTop.closeTop = 300;
    load(boardsFile(slowTop));
    test::SignalCounter closed(boards().landscapeSignal);
    boards().LandscapeClose();
    frame();
    // At 100 ms the lower board has closed, so the rotate starts; the signal then comes at 200 ms,
    // before the upper board has finished.
    advance(100);
    EXPECT_TRUE(boards().gui().rotationLinearAnimation("landscapeRotateCenter")->isRunning())
        << "turning once the lower board has closed";
    EXPECT_TRUE(boards().gui().layoutPositionLinearAnimation("landscapeClosePlancheHaut")->isRunning())
        << "while the upper board still closes";
    // The rotation is bound to the layout named "center".
    EXPECT_EQ(boards().gui().rotationLinearAnimation("landscapeRotateCenter")->target, board("center"));
    advance(100);
    EXPECT_EQ(closed.count, 1);
}

TEST_F(RotationAnimTest, APhaseSoundIsPlayedOnceWhenItsPhaseStarts)
{
    // Sounds that do not exist end at the next frame and are reported by name: the names tell
    // what was played.
    load(boardsFile(Durations(), R"(
        landscapeCloseSound = "Sounds/close.wav"
        landscapeOpenSound = "Sounds/open.wav"
        landscapeRotateSound = 7
        portraitCloseSound = ""
    )"));
    struct Played {
        std::vector<std::string> names;
        bool onFinished(KaString name)
        {
            names.push_back(name.c_str());
            return false;
        }
    } played;
    sound()->soundFinished.add(&played, &Played::onFinished);
    boards().LandscapeClose();
    frame();
    // After one frame only the close phase has started, so only its sound has ended.
    EXPECT_EQ(played.names, std::vector<std::string>{"Sounds/close.wav"});
    advance(100);
    advance(100);
    advance(100);
    advance(100);
    // The landscape sequence has ended by 400 ms; the portrait sequence defines only an empty
    // close sound, so its 600 ms add nothing.
    boards().PortraitClose();
    for (int i = 0; i < 6; ++i)
        advance(100);
    sound()->soundFinished.remove(&played, &Played::onFinished);
    EXPECT_EQ(played.names, (std::vector<std::string>{"Sounds/close.wav", "Sounds/open.wav"}))
        << "a number or an empty path plays nothing";
}

TEST_F(RotationAnimTest, ATransitionFileLackingItsAnimationsStillSignalsAndHides)
{
    struct Case {
        const char* name;
        const char* file; // null: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"no file", nullptr, "[GUI] GUI/RotationAnim.lua has no layout named \"rotationAnim\".\n"},
        {"boards without animations",
         R"(KaLayout{ name = "rotationAnim", KaLayout{ name = "plancheHaut" }, KaLayout{ name = "plancheBas" },
                      KaLayout{ name = "center" } })",
         "[GUI] GUI/RotationAnim.lua has no position animation named \"landscapeClosePlancheBas\".\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed first so that the "no file" case finds none.
        std::filesystem::remove("GUI/RotationAnim.lua");
        if (c.file)
            write("GUI/RotationAnim.lua", c.file);
        std::string logged;
        {
            test::LogCapture log;
            loadTransition();
            logged = log.text();
        }
        EXPECT_THAT(logged, HasSubstr(c.logged));
        // With an animation missing, the signal fires within LandscapeClose itself, since no time
        // is advanced before the count is checked.
        test::SignalCounter closed(boards().landscapeSignal);
        std::string during;
        {
            test::LogCapture log;
            boards().LandscapeClose();
            during = log.text();
        }
        EXPECT_EQ(closed.count, 1) << "the listeners still swap the screens";
        EXPECT_FALSE(boards().isVisible()) << "and the boards do not stay over them";
        EXPECT_THAT(during, HasSubstr("landscapeClosePlancheBas"));
    }
}

} // namespace
