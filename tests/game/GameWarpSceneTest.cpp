// Scenes and their script events: entering the first scene, changing scene, the scene cache.
#include "GameTestSupport.h"

#include "ui/KaScreen.h"
#include "warp/KaWarpMarker.h"


using namespace gametest;

namespace {

const KaColor kRed(200, 30, 30, 255);
const KaColor kGreen(30, 200, 30, 255);
const KaColor kBlue(30, 30, 200, 255);

// Three scenes in a row: a <-> b <-> c.
class GameWarpScenes : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        writeScene("3D/a.wp", kRed, {"b.wp"}, eventScript("a"));
        writeScene("3D/b.wp", kGreen, {"a.wp", "c.wp"}, eventScript("b"));
        writeScene("3D/c.wp", kBlue, {"b.wp"}, eventScript("c"));
        enterGame();
    }

    // Enters path and lets its switch end, and the moment after it in which the scene, entered
    // by no click of the player's, answers no press.
    void enter(const char* path, bool transition = true)
    {
        game.ChangeWarp(path, transition);
        advance(1100 + kMomentMs);
    }

    static constexpr int kMomentMs = int(KaHurriedClickGuard::kSecondClickMicroseconds / 1000);

    test::Rgba centre() { return pixel(240, 160); }
};

TEST_F(GameWarpScenes, TheFirstSceneIsEnteredAtOnceWithItsNameSetBeforeItsScriptRuns)
{
    const std::string logged = logOf([&] { game.ChangeWarp("3D/a.wp"); });
    EXPECT_EQ(events(), "a.OnWarpEnter;");
    EXPECT_EQ(game.context().global("seenWarpName").toString(), "3D/a.wp");
    EXPECT_EQ(game.context().global("warpName").toString(), "3D/a.wp");
    EXPECT_NE(logged.find("Remove globals condition "), std::string::npos);
    // The first scene's switch ends inside the change: its object hits reach the script now.
    EXPECT_FALSE(game.isSwitching());
    ASSERT_NE(game.currentWarp(), nullptr);
    EXPECT_TRUE(game.currentWarp()->isActive());
    game.currentWarp()->putObject("obj", true);
    click(120, 80);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpObjectHit:obj;");
    EXPECT_EQ(GameWarp::lastHitObjectName, "obj");
    gameFrame();
    EXPECT_EQ(centre(), rgba(200, 30, 30));
}

TEST_F(GameWarpScenes, AChangeLeavesTheOldSceneThenEntersTheNewOneWithOnlyItsOwnEvents)
{
    enter("3D/a.wp");
    game.ChangeWarp("3D/b.wp");
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpLeave;b.OnWarpEnter;");
    EXPECT_EQ(game.context().global("seenWarpName").toString(), "3D/b.wp");

    // A scene script that defines only some events does not inherit the others from the scene
    // before: the ten event functions are cleared between the scripts.
    writeScene("3D/c.wp", kBlue, {"b.wp"}, "function OnWarpEnter() events = events .. 'c;' end\n");
    game.ChangeWarp("3D/c.wp");
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpLeave;b.OnWarpEnter;b.OnWarpLeave;c;");
    const char* const cleared[] = {"OnWarpLeave",    "OnWarpObjectHit",  "OnMovieFinished",
                                   "OnAnimationFinished", "OnWaitFinished", "OnDialogFinished",
                                   "OnDocumentClosed", "OnPuzzleWon",      "OnStripFinished"};
    for (const char* event : cleared) {
        const std::string logged = logOf([&] { game.script().Execute(event); });
        EXPECT_NE(logged.find(std::string("\"") + event + "\" n'existe pas"), std::string::npos) << logged;
    }
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpLeave;b.OnWarpEnter;b.OnWarpLeave;c;");
}

TEST_F(GameWarpScenes, ASceneChangeCrossFadesFromACopyOfTheOldScene)
{
    enter("3D/a.wp");
    ASSERT_EQ(centre(), rgba(200, 30, 30));
    KaWarp* a = game.currentWarp();
    game.ChangeWarp("3D/b.wp");
    EXPECT_TRUE(game.isSwitching());
    gameFrame();
    // The copy of a is in front at first, b behind it; both scenes take presses meanwhile.
    EXPECT_EQ(centre(), rgba(200, 30, 30));
    EXPECT_TRUE(a->isActive());
    game.currentWarp()->putObject("obj", true);
    click(120, 80);
    EXPECT_EQ(events().find("b.OnWarpObjectHit"), std::string::npos) << "hits wait for the end of the switch";

    // Meanwhile the old scene's markers are gone and the new one's come: half way through,
    // b's markers are part seen.
    advance(480);
    KaWarp* b = game.currentWarp();
    ASSERT_GT(a->markers().count(), 0u);
    ASSERT_GT(b->markers().count(), 0u);
    EXPECT_EQ(a->markers()[0]->display()->button.opacity(), 0.0f);
    EXPECT_NEAR(b->markers()[0]->display()->button.opacity(), 0.45f, 0.1f);

    advance(600);
    EXPECT_FALSE(game.isSwitching());
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(centre(), rgba(30, 200, 30));
    EXPECT_EQ(b->markers()[0]->display()->button.opacity(), 1.0f);
    advance(kMomentMs);
    click(120, 80);
    EXPECT_NE(events().find("b.OnWarpObjectHit:obj"), std::string::npos);
}

// The markers of the room left, and of the animations it imported, would stand still over its
// picture as it zooms away: they go when the switch starts. The new room's markers, and those
// of what it imports, come in together as the new room shows.
TEST_F(GameWarpScenes, TheOldRoomsMarkersGoAtOnceAndTheNewRoomsComeInTogether)
{
    writeScene("3D/a.wp", kRed, {"b.wp"}, "function OnWarpEnter() ImportAnimationWarp('3D/ia') end\n");
    writeScene("3D/b.wp", kGreen, {"a.wp"}, "function OnWarpEnter() ImportAnimationWarp('3D/ib') end\n");
    writeScene("3D/ia.wp", kBlue, {}, "");
    writeScene("3D/ib.wp", kBlue, {}, "");
    enter("3D/a.wp");
    KaWarp* const oldScenes[] = {game.currentWarp(), game.importedWarp()};
    for (KaWarp* scene : oldScenes) {
        ASSERT_NE(scene, nullptr);
        ASSERT_GT(scene->markers().count(), 0u);
        EXPECT_EQ(scene->markers()[0]->display()->button.opacity(), 1.0f);
    }
    game.ChangeWarp("3D/b.wp");
    KaWarp* const newScenes[] = {game.currentWarp(), game.importedWarp()};
    for (KaWarp* scene : newScenes) {
        ASSERT_NE(scene, nullptr);
        ASSERT_GT(scene->markers().count(), 0u);
    }
    auto opacity = [](KaWarp* scene) { return scene->markers()[0]->display()->button.opacity(); };
    float last = 0.0f;
    int frames = 0;
    for (; game.isSwitching() && frames < 100; ++frames) {
        SCOPED_TRACE(frames);
        for (KaWarp* scene : oldScenes)
            EXPECT_EQ(opacity(scene), 0.0f);
        EXPECT_EQ(opacity(newScenes[1]), opacity(newScenes[0]));
        // While the old room's picture is still whole over the new one, nothing of the new shows.
        if (frames > 0 && frames * 20 < 300) {
            EXPECT_EQ(opacity(newScenes[0]), 0.0f);
        }
        EXPECT_GE(opacity(newScenes[0]), last);
        last = opacity(newScenes[0]);
        advance(20);
    }
    EXPECT_FALSE(game.isSwitching());
    EXPECT_GT(frames, 10);
    for (KaWarp* scene : newScenes)
        EXPECT_EQ(opacity(scene), 1.0f);
}

TEST_F(GameWarpScenes, TheScreenCopyIsMadeAtTheFirstChangeThatCopiesAtTheScreensSize)
{
    // Entering the first scene copies nothing: no picture or texture is made for it.
    enter("3D/a.wp");
    EXPECT_FALSE(game.screenCopy().currentTexture());
    game.ChangeWarp("3D/b.wp");
    const KaIntrusivePtr<Ka3DTexture> copy = game.screenCopy().currentTexture();
    ASSERT_TRUE(copy);
    const KaVector3f32 screen = KaScreen::instance()->size;
    EXPECT_EQ(copy->pictureWidth(), uint32_t(screen.x));
    EXPECT_EQ(copy->pictureHeight(), uint32_t(screen.y));
    EXPECT_EQ(game.screenCopy().size().x, screen.x);
    advance(1100);
    // The next change copies into the same texture.
    game.ChangeWarp("3D/c.wp");
    EXPECT_EQ(game.screenCopy().currentTexture().get(), copy.get());
    gameFrame();
    EXPECT_EQ(centre(), rgba(30, 200, 30)) << "the copy shows b, the scene left";
}

// A press made while the rooms still cross-fade clicks nothing in the new one, though the
// frame that reads it comes after the fade has ended (the system tells when it was made).
TEST_F(GameWarpScenes, APressMadeBeforeTheCrossFadeEndedClicksNothingHoweverLateItIsRead)
{
    enter("3D/a.wp");
    game.ChangeWarp("3D/b.wp");
    game.currentWarp()->putObject("obj", true);
    advance(900);
    PlatformEvent press;
    press.type = PlatformEvent::ButtonDown;
    press.button = PlatformEvent::Left;
    press.x = 120;
    press.y = 320 - 80;
    press.time = KaTimer::now();
    advance(200);
    ASSERT_FALSE(game.isSwitching());
    window()->windowProc(press);
    gameFrame();
    release(120, 80);
    EXPECT_EQ(events().find("b.OnWarpObjectHit"), std::string::npos);
    advance(kMomentMs);
    click(120, 80);
    EXPECT_NE(events().find("b.OnWarpObjectHit:obj"), std::string::npos);
}

// A move the player did not ask for (a change a script makes on its own, as when the cold sends
// the player down) may come under a hand on its way to what was there. A press made during its
// cross-fade and released after it, or made a moment after the new scene is shown, acts on
// nothing of the new scene, on a thing's picture as on a doorway's marker; a press once that
// moment has passed does. A move the player made by clicking a doorway holds no such moment.
TEST_F(GameWarpScenes, AForcedMoveTakesNoClickMadeDuringItOrAMomentAfterIt)
{
    writeScene("3D/a.wp", kRed, {"b.wp"}, eventScript("a", "function OnWarpObjectHit(name) ChangeWarp(name) end\n"));
    // (120, 80) lies on b's object, whose marker stands in the view's upper right quarter.
    data.write("3D/b.xml", "<object name=\"obj\"><marker x=\"-100\" y=\"-100\" z=\"500\"/></object>\n");
    Application::instance()->PermanentHelp = true;
    struct Case {
        const char* what;
        bool onMarker;
        bool pressDuringFade;
        // From the frame that ends the cross-fade to the click, or to the release.
        int afterMs;
        bool byClick;
        bool reachesScene;
    };
    for (const Case c : {Case{"during the fade, on the picture", false, true, 100, false, false},
                         Case{"during the fade, on the marker", true, true, 100, false, false},
                         Case{"a moment after, on the picture", false, false, 100, false, false},
                         Case{"a moment after, on the marker", true, false, 100, false, false},
                         Case{"once the moment has passed", false, false, 700, false, true},
                         Case{"a moment after a move by a click", false, false, 100, true, true}}) {
        SCOPED_TRACE(c.what);
        enter("3D/a.wp");
        pause();
        if (c.byClick)
            click(360, 80);
        else
            game.ChangeWarp("3D/b.wp");
        ASSERT_EQ(game.currentWarp()->path(), "3D/b.wp");
        game.currentWarp()->putObject("obj", true);
        game.context().setGlobal("events", KaString(""));
        advance(500);
        ASSERT_TRUE(game.isSwitching());
        ASSERT_EQ(lua("SetMarker('obj', 0)"), "");
        advance(20);
        const KaVector2s32 at = c.onMarker ? markerPoint(game.currentWarp(), 0) : KaVector2s32(120, 80);
        ASSERT_TRUE(!c.onMarker || (at.x >= 240 && at.y >= 160)) << "the object's marker is on screen beside its picture";
        if (c.pressDuringFade)
            press(at.x, at.y);
        while (game.isSwitching())
            advance(20);
        advance(c.afterMs);
        if (c.pressDuringFade)
            release(at.x, at.y);
        else
            click(at.x, at.y);
        EXPECT_EQ(events(), c.reachesScene ? "b.OnWarpObjectHit:obj;" : "");
        advance(1100);
    }
}

TEST_F(GameWarpScenes, AChangeWithoutTransitionEndsOnTheFollowingFrames)
{
    enter("3D/a.wp");
    game.ChangeWarp("3D/b.wp", false);
    EXPECT_TRUE(game.isSwitching());
    gameFrame();
    gameFrame();
    EXPECT_FALSE(game.isSwitching());
    EXPECT_EQ(centre(), rgba(30, 200, 30));
}

TEST_F(GameWarpScenes, TheCacheKeepsOnlyTheScenesOneExitAway)
{
    enter("3D/a.wp");
    KaWarp* a = game.currentWarp();
    enter("3D/b.wp");
    KaWarp* b = game.currentWarp();
    EXPECT_EQ(game.warpCache().count(), 2u);
    EXPECT_EQ(cached("3D/a.wp"), a);

    enter("3D/c.wp");
    EXPECT_EQ(game.warpCache().count(), 2u);
    EXPECT_EQ(cached("3D/a.wp"), nullptr) << "a is two exits away from c";
    EXPECT_EQ(cached("3D/b.wp"), b);

    // Going back finds b in the cache.
    enter("3D/b.wp");
    EXPECT_EQ(game.currentWarp(), b);
    EXPECT_TRUE(b->isActive());

    // A scene reached by a script and linked from nowhere is let go at the next switch.
    enter("3D/a.wp");
    enter("3D/c.wp");
    EXPECT_EQ(cached("3D/a.wp"), nullptr);
    EXPECT_NE(cached("3D/b.wp"), nullptr);
}

TEST_F(GameWarpScenes, ClickingAnExitChangesSceneThroughTheScript)
{
    writeScene("3D/a.wp", kRed, {"b.wp"},
                eventScript("a", "function OnWarpObjectHit(name) ChangeWarp(name) end\n"));
    enter("3D/a.wp");
    click(360, 80);
    EXPECT_EQ(game.currentWarp()->path(), "3D/b.wp");
    EXPECT_EQ(GameWarp::lastHitObjectName, "3D\\b.wp");
    advance(1100);
    EXPECT_EQ(centre(), rgba(30, 200, 30));
}

TEST_F(GameWarpScenes, EnteringTheCurrentSceneAgainRunsItsScriptButLeavesItShown)
{
    enter("3D/a.wp");
    KaWarp* a = game.currentWarp();
    const unsigned markers = a->markers().count();
    for (int round = 0; round < 3; ++round)
        enter("3D/a.wp");
    EXPECT_EQ(game.currentWarp(), a);
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(centre(), rgba(200, 30, 30));
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpLeave;a.OnWarpEnter;a.OnWarpLeave;a.OnWarpEnter;"
                        "a.OnWarpLeave;a.OnWarpEnter;");
    // Its description is read again in place of the first reading, not beside it.
    EXPECT_EQ(a->exits().count(), 1u);
    EXPECT_EQ(a->markers().count(), markers);
    a->putObject("obj", true);
    click(120, 80);
    EXPECT_NE(events().find("a.OnWarpObjectHit:obj;"), std::string::npos);
    EXPECT_EQ(events().find("a.OnWarpObjectHit:obj;a.OnWarpObjectHit"), std::string::npos)
        << "one hit, one call";
}

TEST_F(GameWarpScenes, ACachedSceneEnteredAgainKeepsOneSetOfExits)
{
    enter("3D/a.wp");
    KaWarp* a = game.currentWarp();
    enter("3D/b.wp");
    enter("3D/a.wp");
    enter("3D/b.wp");
    enter("3D/a.wp");
    EXPECT_EQ(game.currentWarp(), a);
    EXPECT_EQ(a->exits().count(), 1u);
    EXPECT_EQ(a->linkedWarpPaths().count(), 1u);
    EXPECT_EQ(cached("3D/b.wp")->exits().count(), 2u);
}

TEST_F(GameWarpScenes, AChangeDuringASwitchFinishesTheRunningSwitchFirst)
{
    enter("3D/a.wp");
    KaWarp* a = game.currentWarp();
    game.ChangeWarp("3D/b.wp");
    advance(200);
    KaWarp* b = game.currentWarp();
    game.ChangeWarp("3D/c.wp");
    EXPECT_FALSE(a->isActive()) << "the first switch's old scene is let go";
    advance(1100);
    EXPECT_FALSE(game.isSwitching());
    EXPECT_FALSE(b->isActive());
    EXPECT_EQ(game.currentWarp()->path(), "3D/c.wp");
    EXPECT_EQ(centre(), rgba(30, 30, 200));
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpLeave;b.OnWarpEnter;b.OnWarpLeave;c.OnWarpEnter;");
}

TEST_F(GameWarpScenes, AChangeAskedForWhileEnteringASceneIsMadeAfterIt)
{
    writeScene("3D/b.wp", kGreen, {"a.wp", "c.wp"},
                eventScript("b", "local base = OnWarpEnter\n"
                                 "function OnWarpEnter() base() ChangeWarp('3D/c.wp') end\n"));
    enter("3D/a.wp");
    KaWarp* a = game.currentWarp();
    game.ChangeWarp("3D/b.wp");
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpLeave;b.OnWarpEnter;b.OnWarpLeave;c.OnWarpEnter;");
    EXPECT_EQ(game.currentWarp()->path(), "3D/c.wp");
    EXPECT_FALSE(a->isActive()) << "the switch from a ended before the change to c";
    advance(1100);
    EXPECT_FALSE(cached("3D/b.wp")->isActive());
    EXPECT_EQ(cached("3D/a.wp"), nullptr);
    EXPECT_EQ(centre(), rgba(30, 30, 200));
}

TEST_F(GameWarpScenes, AnimationEndsReachTheScript)
{
    enter("3D/a.wp");
    game.currentWarp()->startAnimation("blnk", 1, false);
    advance(500);
    EXPECT_NE(events().find("a.OnAnimationFinished:blnk;"), std::string::npos) << events();
}

TEST_F(GameWarpScenes, AMissingSceneIsLoggedAndTheGameGoesOn)
{
    enter("3D/a.wp");
    const std::string logged = logOf([&] { enter("3D/missing.wp"); });
    EXPECT_NE(logged.find("missing.wp"), std::string::npos) << logged;
    EXPECT_NE(game.currentWarp(), nullptr);
    EXPECT_FALSE(game.isSwitching());
    enter("3D/a.wp");
    EXPECT_EQ(centre(), rgba(200, 30, 30));
}

TEST_F(GameWarpScenes, ResizingReachesEveryScene)
{
    enter("3D/a.wp");
    enter("3D/b.wp");
    ASSERT_EQ(game.warpCache().count(), 2u) << "b and its neighbour a are cached";
    game.onResize(300, 200);
    for (KaWarp* scene : game.warpCache()) {
        EXPECT_EQ(scene->camera().viewportWidth, 300u);
        EXPECT_EQ(scene->camera().viewportHeight, 200u);
    }
}

} // namespace
