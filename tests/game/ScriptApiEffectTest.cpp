// What the script functions do to the running game: conditions, the debug log, the view, the
// wait timer, sounds and music, script sprites, puzzle numbers, saves, taking objects, comic
// strips, and the log line of every call whose screen the game does not have.

#include "ScriptApiFixture.h"

#include "foundation/KaSingleton.h"
#include "media/KaSoundManager.h"
#include "script/KaLuaScript.h"
#include "support/FakeClock.h"
#include "support/GLWindow.h"
#include "support/ImageFiles.h"
#include "support/ScriptErrorWatch.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace {

using gametest::ScriptApiTest;

// Records the names of the one-shot sounds the sound manager reports as ended.
struct EndedSounds {
    // Adds the handler on construction and removes the same object and method pair on destruction,
    // so each test's listener lasts only as long as its local instance.
    EndedSounds() { manager()->soundFinished.add(this, &EndedSounds::onFinished); }
    ~EndedSounds() { manager()->soundFinished.remove(this, &EndedSounds::onFinished); }
    // Keeps the names in the order the manager reports them; the tests compare whole vectors, so a
    // change in report order fails them.
    bool onFinished(KaString name)
    {
        names.push_back(name.c_str());
        return false;
    }
    static KaSoundManager* manager() { return KaSingleton<KaSoundManager>::instance(); }
    std::vector<std::string> names;
};

// A second of mono Ogg Vorbis music.
std::string musicOgg()
{
    // The sound tests write this into a temporary folder, so the music calls have a real file to
    // load and play.
    return test::encodeVorbis(test::sineSamples(22050, 22050, {440}, {9000}), 1, 22050);
}

// The logs may hold lines from other operations around the one a test looks for, so the checks
// search instead of comparing whole logs.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(ScriptApiTest, ConditionsAreGlobalsOfTheGameState)
{
    // The number 12 becomes the name "12" and nil the empty name, so every call here sets a global
    // named by its text form.
    EXPECT_EQ(run("SetCondition('DoorOpen'); SetCondition(12); SetCondition(nil); SetCondition('Gate\\0Key')"), "");
    EXPECT_EQ(global("DoorOpen"), "true");
    EXPECT_EQ(global("12"), "true");
    EXPECT_EQ(global(""), "true");
    // A name is its text up to a zero byte.
    EXPECT_EQ(global("Gate"), "true");
    // Checks the full key from Lua, zero byte included, to show that no global was made under it.
    EXPECT_EQ(run("assert(_G['Gate\\0Key'] == nil)"), "");
    // Unsetting writes false instead of removing the global, so even a name never set reads false
    // afterwards rather than nil.
    EXPECT_EQ(run("UnsetCondition('DoorOpen'); UnsetCondition('NeverSet')"), "");
    EXPECT_EQ(global("DoorOpen"), "false");
    EXPECT_EQ(global("NeverSet"), "false");
}

TEST_F(ScriptApiTest, DebugMessagesAreWrittenAsTheyStandEachEndingItsLine)
{
    // The percent directives come out unchanged, so the message is never used as a format.
    EXPECT_EQ(logOf("PrintDebugMessage('%s%n%d')"), "%s%n%d\n");
    // A text already ending in a newline gets no second one, 2.5 is written as its text, and nil
    // adds nothing, not even an empty line.
    EXPECT_EQ(logOf("PrintDebugMessage('line\\n'); PrintDebugMessage(2.5); PrintDebugMessage(nil)"), "line\n2.5\n");
}

TEST_F(ScriptApiTest, LookAtTurnsTheViewWithinItsLimits)
{
    struct Case {
        const char* chunk;
        float yaw;
        float pitch;
    };
    // Across the cases the yaw is the negated, wrapped input; the pitch has 360 taken off inputs
    // such as 100 and 300 but not 89, is then negated, and is held between -55 and 45.
    const Case cases[] = {
        {"LookAt(30, 100)", -30, 45},      // 100 - 360 = -260, negated and held at 45
        {"LookAt(30, -80)", -30, 45},      // 80, held at 45
        {"LookAt(30, 60)", -30, -55},      // -60, held at -55
        {"LookAt(-90, 0)", 90, 0},
        {"LookAt(0, 300)", 0, 45},         // 300 - 360 = -60, negated to 60, held at 45
        {"LookAt(0, 10)", 0, -10},
        {"LookAt(370, 89)", -10, -55},     // the yaw wraps; 89 stays below 90
        {"LookAt(4294967206, 0)", 90, 0},  // the low 32 bits are -90
        {"LookAt(12.9, -3.9)", -12, 3},    // whole numbers truncate toward zero
    };
    // Every case runs on the same game, yet each expected view follows from its own call alone, so
    // the previous view never carries into the next.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.chunk), "") << c.chunk;
        EXPECT_FLOAT_EQ(game().yaw(), c.yaw) << c.chunk;
        EXPECT_FLOAT_EQ(game().pitch(), c.pitch) << c.chunk;
    }
}

TEST_F(ScriptApiTest, WaitArmsTheWaitTimerAndCallsNothing)
{
    // The test moves time itself, which makes the one-microsecond steps around each alarm exact.
    test::FakeClock clock;
    KaTimer& timer = game().waitTimer();
    ASSERT_TRUE(timer.isStopped());
    // OnWaitFinished is defined only to show that it is never called: the last check still finds
    // waited false after both alarms.
    EXPECT_EQ(run("waited = false; function OnWaitFinished() waited = true end; Wait(4294968)"), "");
    EXPECT_FALSE(timer.isStopped());
    // 4294968 × 1000 keeps its low 32 bits: the alarm is 704 microseconds ahead.
    clock.advanceMicroseconds(703);
    KaTimer::updateAll();
    EXPECT_TRUE(timer.isAlarmArmed());
    clock.advanceMicroseconds(1);
    KaTimer::updateAll();
    EXPECT_FALSE(timer.isAlarmArmed());

    // A running timer keeps its reading: the next alarm counts from now.
    clock.advanceMilliseconds(10);
    EXPECT_EQ(run("Wait(2)"), "");
    clock.advanceMicroseconds(1999);
    KaTimer::updateAll();
    EXPECT_TRUE(timer.isAlarmArmed());
    clock.advanceMicroseconds(1);
    KaTimer::updateAll();
    EXPECT_FALSE(timer.isAlarmArmed());
    EXPECT_EQ(global("waited"), "false");
}

TEST_F(ScriptApiTest, PlaySoundPlaysOneShotsOrTheGameMusicByMode)
{
    test::TempDir dir;
    const std::string music = dir.write("Sounds/theme.ogg", musicOgg());
    EndedSounds ended;

    // Mode 1 plays a one-shot, mode 0 is refused with the logged line, and mode -1 takes the
    // music; the doubled escapes reach Lua as single backslashes, so the music path mixes
    // separators.
    const std::string log = logOf("PlaySound('Sounds/beep.wav', 1); PlaySound('Sounds/never.wav', 0); "
                                  "PlaySound('" + dir.path() + "\\\\Sounds\\\\theme.ogg', -1)");
    EXPECT_TRUE(contains(log, "[GameScript::PlaySound] Mode 0 is neither 1 nor -1; \"Sounds/never.wav\" is not played.\n"))
        << log;
    EXPECT_EQ(std::string(game().gameMusic().path().c_str()), music) << "the path is normalised";
    EXPECT_TRUE(game().gameMusic().isPlaying());
    // Only the mode-1 sound is reported as ended: the refused one never played, and the music is
    // not a one-shot.
    EndedSounds::manager()->update();
    EXPECT_EQ(ended.names, std::vector<std::string>{"Sounds/beep.wav"});
    game().gameMusic().stop();
}

TEST_F(ScriptApiTest, StopSoundStopsTheGameMusicAndTheOneShotsOfThatPath)
{
    test::TempDir dir;
    const std::string path = dir.write("Sounds/theme.ogg", musicOgg());
    KaMusic& music = game().gameMusic();
    EndedSounds ended;
    // The same path runs both as the game music and as a one-shot, beside an unrelated one-shot.
    EXPECT_EQ(run("PlaySound('" + path + "', -1); PlaySound('" + path + "', 1); PlaySound('Sounds/other.wav', 1)"), "");
    ASSERT_TRUE(music.isPlaying());
    EXPECT_EQ(run("StopSound('Sounds/other.wav')"), "");
    EXPECT_TRUE(music.isPlaying()) << "another path leaves the music alone";
    EXPECT_EQ(run("StopSound('" + path + "')"), "");
    EXPECT_FALSE(music.isPlaying());
    EndedSounds::manager()->update();
    // Both one-shots are reported by the time update runs, the stopped path listed first.
    EXPECT_EQ(ended.names, (std::vector<std::string>{path, "Sounds/other.wav"}));
}

TEST_F(ScriptApiTest, PlayMusicLoadsTheApplicationMusicAndPlaysItOnlyWhenMusicIsOn)
{
    test::TempDir dir;
    const std::string path = dir.write("Sounds/story.ogg", musicOgg());
    KaMusic& music = application().music();
    // With music off the file is still loaded, with no log line, but it is not played.
    application().MusicOn = false;
    // A double slash and backslashes in the path are normalised to the path the file was written
    // at.
    EXPECT_EQ(logOf("PlayMusic('" + dir.path() + "//Sounds\\\\story.ogg')"), "");
    EXPECT_EQ(std::string(music.path().c_str()), path);
    EXPECT_FALSE(music.isPlaying());

    application().MusicOn = true;
    EXPECT_EQ(run("PlayMusic('" + path + "')"), "");
    EXPECT_TRUE(music.isPlaying());
    music.stop();
}

TEST_F(ScriptApiTest, ScriptSpritesLoadAndUnloadInTheirFiveSlots)
{
    test::GLWindow window;
    // Loading textures needs a live GL context; when none can be made, the reason is printed.
    ASSERT_TRUE(window.ready()) << window.why();
    test::TempDir dir;
    const std::string picture = dir.write("2D/star.png", test::encodePlainPng(8, 4, 200, 10, 10));

    EXPECT_EQ(run("LoadSprite(4294967298, '" + picture + "', 10, 20, 3)"), "") << "the low 32 bits are slot 2";
    KaSprite& sprite = game().scriptSprite(2);
    EXPECT_TRUE(sprite.currentTexture());
    EXPECT_TRUE(sprite.visible);
    // The size comes from the 8 by 4 picture, and the position comes from the last three
    // arguments.
    EXPECT_EQ(sprite.size(), KaVector3f32(8, 4, 0));
    EXPECT_EQ(sprite.position(), KaVector3f32(10, 20, 3));

    // Unloading clears the texture and zeroes the size; slot 3 was never loaded, and unloading it
    // is not an error.
    EXPECT_EQ(run("UnloadSprite(2); UnloadSprite(3)"), "");
    EXPECT_FALSE(sprite.currentTexture());
    EXPECT_EQ(sprite.size(), KaVector3f32(0, 0, 0));
    EXPECT_FALSE(game().scriptSprite(3).currentTexture()) << "an empty slot stays empty";

    struct Case {
        const char* chunk;
        const char* line;
    };
    // Slots run from 0 to 4; 4294967295 keeps its low 32 bits and is reported as -1.
    const Case refused[] = {
        {"LoadSprite(5, 'x.png', 0, 0, 0)", "[GameScript::LoadSprite] Slot 5 is outside 0 to 4; nothing is done.\n"},
        {"LoadSprite(-1, 'x.png', 0, 0, 0)", "[GameScript::LoadSprite] Slot -1 is outside 0 to 4; nothing is done.\n"},
        {"UnloadSprite(4294967295)", "[GameScript::UnloadSprite] Slot -1 is outside 0 to 4; nothing is done.\n"},
    };
    for (const Case& c : refused)
        EXPECT_EQ(logOf(c.chunk), c.line) << c.chunk;
}

TEST_F(ScriptApiTest, PuzzleFunctionsStoreTheNumbersTheDispatchReads)
{
    struct Case {
        const char* chunk;
        int32_t number;
        int32_t a;
        int32_t b;
        int32_t variant;
    };
    const Case cases[] = {
        {"ShowPuzzle(2.9)", 2, 0, 0, 0},
        {"ShowPuzzle(11, 7, -8)", 11, 7, -8, 0},
        {"ShowPuzzle(4294967295)", -1, 0, 0, 0},
        {"ShowPuzzleCapilla(6)", 5, 0, 0, 6},
        {"ShowPuzzleCapilla(4294967296)", 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Both puzzle arguments are set to 99 before each case, so a call that left them alone
        // would show; ShowPuzzle(2.9) must bring both back to 0.
        game().puzzleArguments[0] = game().puzzleArguments[1] = 99;
        game().capillaVariant = 0;
        EXPECT_EQ(run(c.chunk), "") << c.chunk;
        EXPECT_EQ(game().puzzleNumber, c.number) << c.chunk;
        EXPECT_EQ(game().capillaVariant, c.variant) << c.chunk;
        // The stored arguments are checked only for ShowPuzzle; the chapel calls store puzzle 5
        // and their variant, and 4294967296 gives variant 0 from its low 32 bits.
        if (c.variant == 0 && c.number != 5) {
            EXPECT_EQ(game().puzzleArguments[0], c.a) << c.chunk;
            EXPECT_EQ(game().puzzleArguments[1], c.b) << c.chunk;
        }
    }
}

// A chapel variant has one stored position in seven: others never open the puzzle.
TEST_F(ScriptApiTest, ChapelVariantsOutsideTheSevenAreRefused)
{
    const char* chunks[] = {"ShowPuzzleCapilla(7)", "ShowPuzzleCapilla(-1)", "ShowPuzzleCapilla(4294967295)"};
    for (const char* chunk : chunks) {
        // Puzzle 3 is set before each call; finding it unchanged afterwards shows that the refused
        // variant opened nothing.
        game().puzzleNumber = 3;
        const std::string log = logOf(chunk);
        // The prefix and the suffix are checked apart, so the printed variant value is not pinned
        // down.
        EXPECT_TRUE(contains(log, "[GameScript::ShowPuzzleCapilla] Variant ")) << chunk << log;
        EXPECT_TRUE(contains(log, " is outside 0 to 6; the puzzle is not opened.\n")) << chunk << log;
        EXPECT_EQ(game().puzzleNumber, 3) << chunk;
    }
}

TEST_F(ScriptApiTest, SaveGameTakesOnlyABareFileName)
{
    // The refused names are parent steps, subfolders with either separator, an absolute path, ".."
    // and the empty name.
    const char* refused[] = {"../outside.xml", "Backup/3.xml", "sub\\\\3.xml", "..", "", "/tmp/x.xml"};
    for (const char* name : refused) {
        const std::string log = logOf(std::string("SaveGame('") + name + "')");
        EXPECT_TRUE(contains(log, "[GameScript::SaveGame] \"")) << name << log;
        EXPECT_TRUE(contains(log, "\" is not a bare file name; the game is not saved.\n")) << name << log;
    }
    const char* accepted[] = {"save.xml", "3.xml", "10.xml"};
    // Accepted names are checked only for the absence of the refusal, since saving may log other
    // lines.
    for (const char* name : accepted)
        EXPECT_FALSE(contains(logOf(std::string("SaveGame('") + name + "')"), "is not a bare file name")) << name;
}

TEST_F(ScriptApiTest, TakeObjectSetsTheConditionOfTheClickedObject)
{
    EndedSounds ended;
    // The condition named by the last clicked object is set whatever the argument is.
    GameWarp::lastHitObjectName = "Lantern";
    // An empty argument sets the condition only: nothing goes to the bag and no sound plays.
    const std::string quiet = logOf("TakeObject('')");
    EXPECT_EQ(global("Lantern"), "true");
    EXPECT_FALSE(contains(quiet, "AddToBag")) << quiet;
    EndedSounds::manager()->update();
    EXPECT_TRUE(ended.names.empty()) << "nothing taken, no sound";

    GameWarp::lastHitObjectName = "Rope";
    const std::string log = logOf("TakeObject('O_Rope')");
    EXPECT_EQ(global("Rope"), "true");
    // O_Rope is never even set to false, so it stays nil.
    EXPECT_EQ(global("O_Rope"), "nil") << "the condition is the clicked object's, not the argument's";
    EXPECT_TRUE(contains(log, "[GameWarp::AddToBag] \"O_Rope\"")) << log;
    EndedSounds::manager()->update();
    EXPECT_EQ(ended.names, (std::vector<std::string>{"Sounds/SFX/N_prendre.wav", "Sounds/SFX/N_prendre.wav"}))
        << "the pick-up of the bag, then TakeObject's own";
}

// Strips asked for by a script are queued in the running game's comic strips, in order.
TEST_F(ScriptApiTest, StripsAreQueuedInTheGamesComicStrips)
{
    // The first strip starts at once with its two pages, and the second is queued behind it.
    EXPECT_EQ(run("DisplayBD('intro', 2, true); DisplayBD('dawn', 1)"), "");
    const BD& strips = game().comicStrips();
    EXPECT_TRUE(strips.isSequenceActive());
    EXPECT_EQ(std::string(strips.stripName().c_str()), "intro");
    EXPECT_EQ(strips.pageCount(), 2);
    EXPECT_EQ(strips.queuedStripCount(), 1u) << "'dawn' waits for the end of 'intro'";
}

// Script numbers that would index past what a strip or a book holds are told apart in the log.
TEST_F(ScriptApiTest, OutOfRangeStripAndPageNumbersAreLogged)
{
    struct Case {
        const char* chunk;
        const char* line;
    };
    // A strip shows at most 12 pages and a negative count none; book pages run from 0 to 1000,
    // with 4294967295 read as -1.
    const Case cases[] = {
        {"DisplayBD('strip', 13)", "[BD::Display] The strip strip has 13 pages; 12 are shown.\n"},
        {"DisplayBD('strip', 4294967294)", "[BD::Display] The strip strip has -2 pages; 0 are shown.\n"},
        {"SetDiaryPage(-1, 'p')", "[Diary::SetPage] Page -1 is outside 0 to 1000; nothing is done.\n"},
        {"SetRecipiesPage(1001, 'p')", "[Recipies::SetPage] Page 1001 is outside 0 to 1000; nothing is done.\n"},
        {"SetDiaryPage(4294967295, 'p')", "[Diary::SetPage] Page -1 is outside 0 to 1000; nothing is done.\n"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(contains(logOf(c.chunk), c.line)) << c.chunk;
}

// The document and book calls reach the screens of the running game's inventory menu: pages go
// into each book's own list, and a document without pictures closes at once with its report.
TEST_F(ScriptApiTest, DocumentAndBookCallsReachTheirScreens)
{
    InventoryMenu& menu = game().inventoryMenu();
    // Page 3 of the empty diary fills indices 0 to 2 with alternating EmptyLeft and EmptyRight,
    // and page 0 of the empty recipe book still gets an EmptyRight after it.
    logOf("SetDiaryPage(3, 'd_code'); SetRecipiesPage(0, 'r_intro')");
    EXPECT_EQ(menu.diary().pages(), (std::vector<KaString>{"EmptyLeft", "EmptyRight", "EmptyLeft", "d_code"}));
    EXPECT_EQ(menu.recipies().pages(), (std::vector<KaString>{"r_intro", "EmptyRight"}));
    // ShowDocument('letter') closes at once under its name, and HideDocument reports an empty
    // name, which gives "[letter][]".
    logOf("closed = ''; function OnDocumentClosed(name) closed = closed .. '[' .. name .. ']' end\n"
          "ShowDocument('letter'); HideDocument()");
    EXPECT_EQ(global("closed"), "[letter][]");
    menu.diary().Unload();
    menu.recipies().Unload();
}

// Until their screens are part of the game, calls that need them say so: none is silent.
TEST_F(ScriptApiTest, CallsWhoseScreenIsMissingSaySo)
{
    struct Case {
        const char* chunk;
        const char* line;
    };
    const Case cases[] = {
        {"PlayMovie('Videos/a.ogv', 'Sounds/a.ogg')",
         "[GameWarp::PlayMovie] \"Videos/a.ogv\": the in-game interface has no \"video\""},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(contains(logOf(c.chunk), c.line)) << c.chunk;
}

// With no inventory nothing is selected or held: the queries answer as for an empty bag.
TEST_F(ScriptApiTest, InventoryQueriesAnswerForAnEmptyBag)
{
    struct Case {
        const char* chunk;
        const char* result;
    };
    // An empty name counts as selected, and a limit of 0 is met when nothing is held.
    const Case cases[] = {
        {"result = Selected('')", "true"},
        {"result = Selected('Key')", "false"},
        {"result = TestObjectLimit('Key', 0)", "true"},
        {"result = TestObjectLimit('Key', -1)", "false"},  // compared unsigned: a very large count
        {"result = ObjectCount('Key')", "0"},
    };
    for (const Case& c : cases) {
        logOf(c.chunk);
        EXPECT_EQ(global("result"), c.result) << c.chunk;
    }
}

// The cooking calls keep the preparations and the expected set of the running game's cooking
// screen, and the question box opens on the preparation asked for.
TEST_F(ScriptApiTest, CookingCallsFillAndCheckThePreparations)
{
    Cooking& cooking = game().cooking();
    struct Case {
        const char* chunk;
        const char* valid;
        const char* finished;
    };
    // The rows share one cooking state. Validity holds while the preparation is a proper part of
    // the expected set {herb, honey}, in any order, and finished only on an exact match. A second
    // herb breaks both, and an empty preparation against an emptied set is finished.
    const Case cases[] = {
        {"PushIngredientToTest('herb'); PushIngredientToTest('honey'); AddIngredient('tea', 'honey')", "true", "false"},
        {"AddIngredient('tea', 'herb')", "false", "true"},
        {"AddIngredient('tea', 'herb')", "false", "false"},
        {"ResetIngredients('tea')", "true", "false"},
        {"ResetIngredientsToTest()", "false", "true"},
    };
    for (const Case& c : cases) {
        logOf(std::string(c.chunk) + "; valid = CheckCookingValidity('tea'); finished = CheckCookingFinished('tea')");
        EXPECT_EQ(global("valid"), c.valid) << c.chunk;
        EXPECT_EQ(global("finished"), c.finished) << c.chunk;
    }
    // When only the preparation is given, the asked ingredient is left empty.
    logOf("AskToResetOrAddIngredient('tea')");
    EXPECT_EQ(cooking.askedPreparation(), KaString("tea"));
    EXPECT_EQ(cooking.askedIngredient(), KaString(""));
    // Clear drops every preparation that the rows above made.
    cooking.Clear();
    EXPECT_TRUE(cooking.preparations().empty());
}

// A wrong call inside an event function is reported with its exact text and ends only that
// function; the game goes on.
TEST_F(ScriptApiTest, AWrongCallInAnEventFunctionEndsOnlyThatFunction)
{
    // Collects the script errors raised while the event runs, so their exact text can be compared.
    test::ScriptErrorWatch errors;
    EXPECT_EQ(run("reached = false; function OnWarpEnter() SetCondition('before'); Wait(); reached = true end"), "");
    KaLuaScript script;
    script.setContext(&game().context());
    // A separate script object on the same context runs the event that the chunk above defined.
    script.Execute("OnWarpEnter");
    // The location reads test:1 because the function was defined on the first line of the chunk
    // named test.
    EXPECT_EQ(errors.take(), std::vector<std::string>{
                                 "test:1: error in function 'Wait'.\n     argument #1 is '[no object]'; 'number' expected.\n"});
    // What ran before the wrong call keeps its effect, and the line after the call never runs.
    EXPECT_EQ(global("before"), "true");
    EXPECT_EQ(global("reached"), "false");
    // The same context still runs new chunks after the error.
    EXPECT_EQ(run("SetCondition('after')"), "");
    EXPECT_EQ(global("after"), "true");
}

} // namespace
