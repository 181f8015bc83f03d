#include "playthrough/Playthrough.h"

#include "puzzles/PuzzleCadenas.h"
#include "warp/KaWarp.h"

namespace {

bool saveHolds(const std::string& save, const std::string& text)
{
    return save.find(text) != std::string::npos;
}

} // namespace

void Playthrough::jetty()
{
    // P4: the padlock opens at 4271, read from the opening strip. A release above its press
    // turns a wheel up, a click turns it down.
    PuzzleCadenas& padlock = game().puzzles().cadenas;
    ASSERT_TRUE(clickFor(288, 112, "PuzzleCadenas WakeUp"));
    ASSERT_TRUE(until("the padlock opens", [&] { return padlock.isOpen(); }));
    ASSERT_NE(game().currentWarp(), nullptr);
    EXPECT_FALSE(game().currentWarp()->isActive()) << "the jetty rests while the padlock is open";

    const auto shownProgress = [&](int wheels) {
        KaSprite* picture = padlock.guiObject().sprite(KaString(("U." + std::to_string(wheels)).c_str()));
        return picture && picture->visible && padlock.progress == wheels;
    };
    const size_t won = log.text().size();
    for (int i = 0; i < 4; ++i)
        drag({{170, 150}, {170, 175}});
    EXPECT_EQ(padlock.digits[0], 4);
    EXPECT_TRUE(shownProgress(1));
    for (int i = 0; i < 2; ++i)
        drag({{220, 150}, {220, 175}});
    EXPECT_EQ(padlock.digits[1], 2);
    EXPECT_TRUE(shownProgress(2));
    for (int i = 0; i < 3; ++i)
        clickAt(270, 160);
    EXPECT_EQ(padlock.digits[2], 7);
    EXPECT_TRUE(shownProgress(3));
    drag({{320, 150}, {320, 175}});
    EXPECT_EQ(padlock.digits[3], 1);
    EXPECT_TRUE(shownProgress(4));
    ASSERT_TRUE(untilLogged("[story] OnPuzzleWon 0", won));

    // A second later the padlock closes, the lock is gone from the gate and the jetty is back.
    EXPECT_TRUE(padlock.isOpen());
    wait(1100);
    EXPECT_FALSE(padlock.isOpen());
    EXPECT_TRUE(game().currentWarp()->isActive());
    KaWarp::AnimData* lock = game().currentWarp()->animation("lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->active);
    EXPECT_EQ(global("boathouse_open"), "true");

    // The gate leads on to the boathouse; the change of scene saves the game on the jetty.
    const size_t leaving = log.text().size();
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpEnter boathouse"));
    EXPECT_TRUE(inOrder(log.text(), {"[story] OnWarpObjectHit 3D\\isle/Warp_0101.wp", "[story] OnWarpLeave jetty",
                                     "[story] OnWarpEnter boathouse"},
                        leaving))
        << lastLogLines();
    const std::string save = readUserFile("save.xml");
    EXPECT_TRUE(saveHolds(save, "<WarpName name=\"3D/cs/Warp_0058.wp\" />")) << save;
    EXPECT_TRUE(inOrder(save, {"<Object id=\"ferry_ticket\"", "<Object id=\"rope_coil\""}, 0)) << save;
    EXPECT_TRUE(saveHolds(save, "<Boolean name=\"boathouse_open\" value=\"1\" />")) << save;
    EXPECT_TRUE(saveHolds(save, "<PuzzleDisjoncteur State=\"5\" />")) << save;
    EXPECT_EQ(global("warpName"), "3D/isle/Warp_0101.wp");
    ASSERT_TRUE(untilSceneSettled("the boathouse"));
}

void Playthrough::boathouse()
{
}
