// The script functions that work on the scenes and the game's flow, called by scene scripts of a
// running game: scene objects and animations, markers, the field of view, scene changes, taking
// the clicked object, the script sprites and the end of the game.
#include "GameTestSupport.h"

#include "media/KaSoundManager.h"
#include "warp/KaWarpMarker.h"
#include "support/SampleData.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace gametest;

namespace {

// Scene a gets kRed and scenes b and imp get kGreen, handed to writeScene with each scene's file.
const KaColor kRed(200, 30, 30, 255);
const KaColor kGreen(30, 200, 30, 255);

// Each test starts with three scene files on disk and the game entered: a.wp and b.wp with their
// event scripts, and imp.wp with no script, which the tests only import.
class ScriptApiScenes : public GameTest {
public:
    // A portrait-signal listener ahead of the game's, which stops the signal as boards still
    // closing would not have fired it yet.
    bool keepBoardsClosing() { return true; }

protected:
    void SetUp() override
    {
        // The base SetUp runs first so the data folder and game exist before the scenes are
        // written, and the writes come before enterGame so the files are there when the game
        // starts.
        GameTest::SetUp();
        writeScene("3D/a.wp", kRed, {"b.wp"}, eventScript("a"));
        writeScene("3D/b.wp", kGreen, {"a.wp"}, eventScript("b"));
        writeScene("3D/imp.wp", kGreen, {}, "");
        enterGame();
    }

    // Runs the chunk in the game's Lua state: the error message, or "" when it ran through.
    std::string run(const std::string& chunk)
    {
        // The state is fetched on every call rather than kept, because FinishGame frees it and
        // context().state() then returns nullptr.
        lua_State* L = game.context().state();
        std::string error;
        // A compile error from luaL_loadbuffer and a runtime error from lua_pcall both leave their
        // message on top of the stack; the || stops lua_pcall from running a chunk that failed to
        // load, and "=scene" makes messages begin with "scene:".
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=scene") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            const char* message = lua_tostring(L, -1);
            // lua_tostring gives null for an error value that is neither a string nor a number,
            // such as a table passed to error.
            error = message ? message : "(not a text)";
            // Popping the message keeps the stack balanced, so repeated runs in one test do not
            // pile up values.
            lua_pop(L, 1);
        }
        return error;
    }

    // Enters the scene and lets its switch end.
    void enter(const char* path)
    {
        // The path is pasted into the chunk between single quotes, so a path holding a quote would
        // break the chunk.
        EXPECT_EQ(run(std::string("ChangeWarp('") + path + "')"), "");
        // 1100 ms passes the one-second transition, so the next step sees the new scene settled.
        advance(1100);
    }
};

// A marker value expectState skips; every checked field in the cases below is -1, 0 or a small
// count, never -99.
const int kAny = -99;

// What a scene function passed to one animation; kAny where the call says nothing.
struct AnimationState {
    // active and pickable are compared as 0 or 1; loops is -1 after a StartAnimation that gives no
    // count.
    int active;
    int loops;
    int first;
    int last;
    int current;
    int pickable;
};

void expectState(KaWarp& scene, const char* name, const AnimationState& expected, const std::string& what)
{
    // ASSERT_NE returns from this helper alone, so a missing animation skips its field checks but
    // the calling loop goes on.
    KaWarp::AnimData* animation = scene.animation(name);
    ASSERT_NE(animation, nullptr) << what;
    KaWarp::Frame* frame = animation->currentFrame();
    // With no current frame the pickable entry is 0; the && turns the pick mesh test into 0 or 1.
    const int actual[] = {animation->active, animation->loops, animation->first, animation->last,
                          animation->current, frame && frame->pickMesh.isEnabled()};
    const int wanted[] = {expected.active, expected.loops, expected.first, expected.last, expected.current,
                          expected.pickable};
    const char* const fields[] = {"active", "loops", "first", "last", "current", "pickable"};
    // The six matches the length of the three arrays, which must stay in the same order.
    for (int i = 0; i < 6; ++i) {
        if (wanted[i] != kAny) {
            EXPECT_EQ(actual[i], wanted[i]) << what << ": " << fields[i];
        }
    }
}

TEST_F(ScriptApiScenes, SceneFunctionsActOnTheImportedSceneAndTheCurrentScene)
{
    enter("3D/a.wp");
    ASSERT_EQ(run("ImportAnimationWarp('3D/imp')"), "");
    ASSERT_NE(game.importedWarp(), nullptr);

    struct Case {
        const char* chunk;
        const char* animation;
        AnimationState state;
    };
    // The cases run in order on the same two animations, so each expects the state its call leaves
    // on top of the one before; AnimationSetToEnd, for instance, follows the part 0 to 1 set just
    // above and so puts current at 1.
    const Case cases[] = {
        {"PutObject('obj')", "obj", {1, kAny, kAny, kAny, kAny, 1}},
        {"RemoveObject('obj')", "obj", {0, kAny, kAny, kAny, kAny, kAny}},
        {"PutObject('obj', nil)", "obj", {1, kAny, kAny, kAny, kAny, 0}},  // nil is false, not the default
        {"StartAnimation('blnk')", "blnk", {1, -1, kAny, kAny, kAny, 0}},
        {"StartAnimation('blnk', 3, true)", "blnk", {1, 3, kAny, kAny, kAny, 1}},
        {"StartAnimationPart('blnk', 1, 2, 4)", "blnk", {1, 4, 1, 2, kAny, 0}},  // first, last, then loops
        {"StartAnimationPart('blnk', 0, -1)", "blnk", {1, -1, 0, 1, kAny, kAny}},  // -1 counts from the end
        {"AnimationSetToEnd('blnk', true)", "blnk", {1, kAny, kAny, kAny, 1, 1}},
        {"AnimationSetToStart('blnk')", "blnk", {1, kAny, kAny, kAny, 0, 0}},
    };
    // Every case checks both the imported and the current scene, because each function is expected
    // to act on both.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.chunk), "") << c.chunk;
        expectState(*game.importedWarp(), c.animation, c.state, std::string(c.chunk) + " (imported)");
        expectState(*game.currentWarp(), c.animation, c.state, std::string(c.chunk) + " (current)");
    }
}

TEST_F(ScriptApiScenes, MarkersAndTheFieldOfViewChangeInBothScenes)
{
    enter("3D/a.wp");
    ASSERT_EQ(run("ImportAnimationWarp('3D/imp')"), "");
    ASSERT_NE(game.importedWarp(), nullptr);
    // The lambda reads the display of obj's first marker, so obj must have at least one marker in
    // both scenes.
    auto objectMarker = [](KaWarp& scene) -> KaWarp::MarkerDisplay& {
        return *scene.markers()[scene.animation("obj")->markerIndices[0]]->display();
    };

    EXPECT_EQ(run("SetMarker('obj', 0)"), "");
    for (KaWarp* scene : {game.importedWarp(), game.currentWarp()})
        EXPECT_TRUE(objectMarker(*scene).visible);
    // The call with -1 and 0 hides the marker that the call with 0 showed.
    EXPECT_EQ(run("SetMarker('obj', -1, 0)"), "");
    for (KaWarp* scene : {game.importedWarp(), game.currentWarp()})
        EXPECT_FALSE(objectMarker(*scene).visible);

    EXPECT_EQ(run("SetFOV(60)"), "");
    for (KaWarp* scene : {game.importedWarp(), game.currentWarp()})
        EXPECT_FLOAT_EQ(scene->camera().fov, 60.0f * 3.1415927f / 180.0f);
}

TEST_F(ScriptApiScenes, ChangeWarpNormalisesThePathAndPassesTheTransitionFlag)
{
    enter("3D/a.wp");
    // The C++ literal yields the Lua text '3D\\b.wp', which Lua reads as 3D\b.wp with one
    // backslash; the scene's path and the warpName global both come out as 3D/b.wp.
    EXPECT_EQ(run("ChangeWarp('3D\\\\b.wp', false)"), "");
    ASSERT_NE(game.currentWarp(), nullptr);
    EXPECT_EQ(game.currentWarp()->path(), "3D/b.wp");
    EXPECT_EQ(game.context().global("warpName").toString(), "3D/b.wp");
    advance(40);
    EXPECT_FALSE(game.isSwitching()) << "without a transition the switch ends on the next frames";

    // No flag here, so the default transition runs and is still under way after 500 ms.
    EXPECT_EQ(run("ChangeWarp('3D/a.wp')"), "");
    advance(500);
    EXPECT_TRUE(game.isSwitching()) << "the transition takes a second";
}

TEST_F(ScriptApiScenes, TakeObjectFromAClickHidesTheClickedObjectAndSetsItsCondition)
{
    // Scene a is written again before entering it, so that on entry obj is put and a hit on it
    // takes O_Key.
    writeScene("3D/a.wp", kRed, {"b.wp"},
               eventScript("a", "function OnWarpEnter() PutObject('obj') end\n"
                                "function OnWarpObjectHit(name) TakeObject('O_Key') end\n"));
    enter("3D/a.wp");
    ASSERT_TRUE(game.currentWarp()->animation("obj")->active);
    struct Ended {
        bool onFinished(KaString name)
        {
            names.push_back(name.c_str());
            return false;
        }
        std::vector<std::string> names;
    } ended;
    KaSoundManager* sounds = KaSingleton<KaSoundManager>::instance();
    // The listener is added before the click so that both plays of the pick-up sound are recorded,
    // and removed at the end because ended lives only in this test.
    sounds->soundFinished.add(&ended, &Ended::onFinished);

    const std::string logged = logOf([&] { click(120, 80); });
    // The condition below is named after the clicked object, obj, while the taken item O_Key goes
    // to the bag as the log line shows.
    EXPECT_EQ(GameWarp::lastHitObjectName, "obj");
    bool condition = false;
    EXPECT_TRUE(game.context().global("obj", condition));
    EXPECT_TRUE(condition);
    EXPECT_FALSE(game.currentWarp()->animation("obj")->active);
    EXPECT_NE(logged.find("[GameWarp::AddToBag] \"O_Key\""), std::string::npos) << logged;
    // update is what delivers the finished-sound signals to the listener.
    sounds->update();
    EXPECT_EQ(ended.names, (std::vector<std::string>{"Sounds/SFX/N_prendre.wav", "Sounds/SFX/N_prendre.wav"}))
        << "the pick-up sound starts twice";
    sounds->soundFinished.remove(&ended, &Ended::onFinished);
}

TEST_F(ScriptApiScenes, ScriptSpritesAreReleasedWhenTheGameIsLeft)
{
    enter("3D/a.wp");
    data.write("2D/Sprites/star.png", test::encodePlainPng(16, 8, 250, 250, 0));
    // The sprite's size below comes from the 16 by 8 picture, with z 0, not from the numbers
    // passed after the path.
    EXPECT_EQ(run("LoadSprite(0, '2D/Sprites/star.png', 100, 100, 5)"), "");
    // The reference is kept across Unload: slot 0 stays, and only its texture and size are
    // cleared.
    KaSprite& sprite = game.scriptSprite(0);
    EXPECT_TRUE(sprite.currentTexture());
    EXPECT_EQ(sprite.size(), KaVector3f32(16, 8, 0));
    game.Unload();
    EXPECT_FALSE(sprite.currentTexture());
    EXPECT_EQ(sprite.size(), KaVector3f32(0, 0, 0));
}

TEST_F(ScriptApiScenes, FinishGameStopsTheGameAndLeavesItWhenTheBoardsHaveClosed)
{
    enter("3D/a.wp");
    // While this listener is in, it stops the portrait signal, so FinishGame can only stop the
    // game; removing it right after lets the later call() reach the game's own listener, which
    // frees the state and the scene.
    Application::instance()->transition().portraitSignal.add(this, &ScriptApiScenes::keepBoardsClosing, 1.0f);
    EXPECT_EQ(run("FinishGame()"), "");
    Application::instance()->transition().portraitSignal.remove(this, &ScriptApiScenes::keepBoardsClosing);
    EXPECT_FALSE(game.isRunning());
    EXPECT_NE(game.context().state(), nullptr) << "the game stays until the boards have closed";
    Application::instance()->transition().portraitSignal.call();
    EXPECT_EQ(game.context().state(), nullptr);
    EXPECT_EQ(game.currentWarp(), nullptr);
}

// Boards that close at once (a transition without its animations) end the game inside the
// script's own call: the call returns safely and the game's state is freed with the frame.
TEST_F(ScriptApiScenes, FinishGameWithBoardsClosingAtOnceLeavesTheGameSafely)
{
    enter("3D/a.wp");
    // SetCondition runs after the state has been freed inside FinishGame, yet the chunk still
    // reports no error.
    EXPECT_EQ(run("FinishGame(); SetCondition('after')"), "");
    EXPECT_FALSE(game.isRunning());
    EXPECT_EQ(game.context().state(), nullptr);
    EXPECT_EQ(game.currentWarp(), nullptr);
    // Runs the deletions that the end of a frame would, so nothing freed by FinishGame stays
    // pending after the test.
    deleteDeferredObjects();
}

TEST_F(ScriptApiScenes, PushAnswerOffersTheAnswerWithItsLocalisedText)
{
    for (const char* gui : {"GUI/questions.lua", "GUI/answer.lua"})
        ASSERT_TRUE(test::copySample(data, gui)) << gui;
    data.write("Texts/en.xml", "<texts><value name=\"Q1\" value=\"Shall we go?\"/></texts>\n");
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    // The GUI samples and the text table must be in place before the game starts, so the game
    // entered by SetUp is unloaded and entered again.
    game.Unload();
    enterGame();
    enter("3D/a.wp");

    const std::string logged = logOf([&] { EXPECT_EQ(run("PushAnswer('Q1'); PushAnswer('Q9')"), ""); });
    const std::string line = "[GameScript::PushAnswer] The text table has no text for \"Q9\"; the answer shows its key.\n";
    EXPECT_NE(logged.find(line), std::string::npos) << logged;
    // Only the Q9 line is logged when the first PushAnswer line in the log is that line, so Q1
    // found its text; both answers are still offered, in call order.
    EXPECT_EQ(logged.find("[GameScript::PushAnswer]"), logged.find(line)) << "only the missing key is logged";
    const KaArray<Question2::Answer*>& answers = game.questions().answers();
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers[0]->id(), "Q1");
    EXPECT_EQ(answers[1]->id(), "Q9");
}

TEST_F(ScriptApiScenes, StopHealthTimerStopsAndResetsTheHealthTimer)
{
    enter("3D/a.wp");
    KaTimer& timer = game.healthTimer();
    timer.start();
    // The alarm lies far beyond the 60 ms advanced, so it is still armed when StopHealthTimer
    // runs.
    timer.setAlarm(100000);
    advance(60);
    EXPECT_EQ(run("StopHealthTimer()"), "");
    EXPECT_TRUE(timer.isStopped());
    EXPECT_FALSE(timer.isAlarmArmed());
    timer.start();
    EXPECT_EQ(timer.timeElapsed(), 0) << "started again, it counts from zero";
    // Paused so the timer started for the check is not left counting.
    timer.pause();
}

} // namespace
