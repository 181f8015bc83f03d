#include "screens/Dialog2.h"

#include "ScreenTest.h"
#include "script/ScriptTestSupport.h"
#include "foundation/KaCore.h"
#include "support/LogCapture.h"
#include "support/WavFile.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCurveAnim2.h"

#include <gmock/gmock.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

using Reports = std::vector<std::string>;
using ::testing::HasSubstr;
using ::testing::Not;

// Spoken lines on the sample's dialog screen, with short generated voices. Each report is
// written as "<id> > <line up then>" ("idle" when nothing is left).
class Dialog2Test : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        copySample("GUI/dialog.lua");
        tone("Sounds/Dialogs/silence5s.ogg", 300);
        data.write("Sounds/SFX/Clic_prec-suiv.wav", test::encodeWav(1, 22050, 16, std::vector<int16_t>(2205, 0)));
        dialog.onLineFinished.add(this, &Dialog2Test::onFinished);
        KaSingleton<KaSoundManager>::instance()->soundFinished.add(this, &Dialog2Test::onSound);
        const std::string log = test::logOf([&] { dialog.Load(); });
        EXPECT_THAT(log, Not(HasSubstr("missing"))) << "the sample names every object the screen uses";
        root().addChild(&dialog);
    }

    void TearDown() override
    {
        KaSingleton<KaSoundManager>::instance()->soundFinished.remove(this, &Dialog2Test::onSound);
        dialog.Unload();
        ScreenTest::TearDown();
    }

    bool onFinished(const KaString& id)
    {
        reports.push_back(std::string(id.c_str()) + " > " +
                          (dialog.isIdle() ? "idle" : dialog.currentLine().id.c_str()));
        return false;
    }

    bool onSound(KaString name)
    {
        sounds.push_back(name.c_str());
        return false;
    }

    KaLayout* box() { return dialog.gui().buttonLayout("dialog"); }
    KaLayout* lockButton() { return dialog.gui().buttonLayout("dialogLockButton"); }
    KaLuaGUI::AnchorAnimation* animation(const char* name) { return dialog.gui().layoutAnchorLinearAnimation(name); }

    // The line up has stopped speaking: its box is on its way down.
    bool closing() { return animation("dialogAnimationDown")->isRunning(); }

    // The box fully up, its animation over.
    bool boxUp() { return box()->anchor().y >= 1.0f && !animation("dialogAnimationUp")->isRunning(); }

    // A click in the middle of the box while it is up.
    void clickBox() { click(240, 48); }

    Dialog2 dialog;
    Reports reports;
    std::vector<std::string> sounds;
};

TEST_F(Dialog2Test, QueuedLinesGoUpInTurnAndEachIsReportedOnceAfterTheNextIsUp)
{
    tone("Sounds/Dialogs/en/b.ogg", 300);
    tone("Sounds/Dialogs/en/a.ogg", 300);
    dialog.PushLine("B", "first", "b.ogg", 2);
    dialog.PushLine("A", "second", "a.ogg", 1);
    dialog.PushLine("a", "third", "", 0);

    EXPECT_EQ(dialog.currentLine().id, "B") << "the first line goes up at once";
    EXPECT_EQ(dialog.queuedLineCount(), 2u) << "the others wait";
    EXPECT_EQ(dialog.voice().path(), "Sounds/Dialogs/en/b.ogg");
    EXPECT_TRUE(lockButton()->isVisible());
    ASSERT_TRUE(runUntil([&] { return boxUp(); }));

    ASSERT_TRUE(runUntil([&] { return reports.size() == 3; }));
    EXPECT_EQ(reports, (Reports{"B > A", "A > a", "a > idle"}));
    ASSERT_TRUE(runUntil([&] { return !lockButton()->isVisible(); })) << "hidden once no line is left";
    EXPECT_EQ(dialog.voice().path(), "Sounds/Dialogs/silence5s.ogg") << "an empty voice name plays the silence";
    EXPECT_LT(box()->anchor().y, 1.0f) << "the box is down";
    runFor(200);
    EXPECT_EQ(reports.size(), 3u) << "no line is reported twice";

    TiXmlDocument document;
    dialog.Save(&document);
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    document.Accept(&printer);
    EXPECT_EQ(printer.Str(), "<Dialog><Played id=\"A\" /><Played id=\"B\" /><Played id=\"a\" /></Dialog>")
        << "heard lines are saved in byte order";
}

TEST_F(Dialog2Test, ALinePushedWhileTheBoxGoesDownWaitsForItsOwnTurn)
{
    tone("Sounds/Dialogs/en/a.ogg", 300);
    dialog.PushLine("A", "first", "a.ogg", 0);
    ASSERT_TRUE(runUntil([&] { return animation("dialogAnimationDown")->isRunning() && box()->anchor().y < 0.9f; }));

    dialog.PushLine("B", "second", "", 0);
    EXPECT_EQ(dialog.currentLine().id, "A") << "the closing line stays until the box is down";
    EXPECT_EQ(dialog.queuedLineCount(), 1u);

    ASSERT_TRUE(runUntil([&] { return reports.size() == 2; }));
    runFor(200);
    EXPECT_EQ(reports, (Reports{"A > B", "B > idle"}));
}

TEST_F(Dialog2Test, OnlyALineHeardBeforeIsCutByAClickAndNotWhileTheBoxMoves)
{
    // A voice far longer than the test, however slowly its frames run.
    tone("Sounds/Dialogs/en/long.ogg", 20000);
    tone("Sounds/Dialogs/en/new.ogg", 1500);
    TiXmlElement played("Dialog");
    TiXmlElement heard("Played");
    heard.SetAttribute("id", "HEARD");
    played.InsertEndChild(heard);
    dialog.Restore(&played);

    dialog.PushLine("HEARD", "again", "long.ogg", 0);
    dialog.PushLine("NEW", "never heard", "new.ogg", 0);
    clickBox();
    EXPECT_TRUE(dialog.voice().isPlaying()) << "a click as the box starts up does nothing";
    // Half-way up, the box lies under the pointer.
    ASSERT_TRUE(runUntil([&] { return box()->anchor().y > 0.6f; }));
    ASSERT_TRUE(animation("dialogAnimationUp")->isRunning());
    clickBox();
    EXPECT_TRUE(dialog.gui().buttonLayout("dialog")->isPointerInside(0)) << "the click was on the rising box";
    EXPECT_TRUE(dialog.voice().isPlaying()) << "a click on the box as it comes up does nothing";
    ASSERT_TRUE(runUntil([&] { return boxUp(); }));
    runFor(100);
    EXPECT_TRUE(dialog.voice().isPlaying()) << "the line stays up to be read";
    EXPECT_FALSE(closing());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(sounds.empty()) << "and plays no sound";

    ASSERT_TRUE(dialog.voice().isPlaying());
    clickBox();
    EXPECT_FALSE(dialog.voice().isPlaying()) << "the click cut the long voice";
    ASSERT_TRUE(runUntil([&] { return reports.size() == 1; }));
    EXPECT_EQ(reports, (Reports{"HEARD > NEW"}));
    ASSERT_TRUE(runUntil([&] { return !sounds.empty(); }));
    EXPECT_EQ(sounds, (std::vector<std::string>{"Sounds/SFX/Clic_prec-suiv.wav"}));

    ASSERT_TRUE(runUntil([&] { return boxUp(); }));
    clickBox();
    runFor(400);
    EXPECT_EQ(reports.size(), 1u) << "a line never heard plays to its end";
    EXPECT_TRUE(dialog.voice().isPlaying());
    ASSERT_TRUE(runUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(sounds.size(), 1u);
}

// endLine ends the line up, heard before or not, whether its box is still coming up or is up:
// the box goes down, the line is reported and the next one goes up; with no line up it does
// nothing.
TEST_F(Dialog2Test, EndLineEndsTheLineUpAsItsVoicesEndWould)
{
    tone("Sounds/Dialogs/en/long.ogg", 20000);
    dialog.endLine();
    EXPECT_TRUE(dialog.isIdle());
    for (const bool waitForTheBox : {false, true}) {
        SCOPED_TRACE(waitForTheBox ? "box up" : "box coming up");
        reports.clear();
        dialog.PushLine("LONG", "never heard", "long.ogg", 0);
        dialog.PushLine("NEXT", "after it", "", 0);
        if (waitForTheBox) {
            ASSERT_TRUE(runUntil([&] { return boxUp(); }));
        }
        dialog.endLine();
        EXPECT_FALSE(dialog.voice().isPlaying());
        ASSERT_TRUE(runUntil([&] { return reports.size() == 1; }));
        EXPECT_EQ(reports, (Reports{"LONG > NEXT"}));
        ASSERT_TRUE(runUntil([&] { return boxUp(); })) << "the next line goes all the way up";
        ASSERT_TRUE(runUntil([&] { return reports.size() == 2; }));
    }
    EXPECT_TRUE(sounds.empty()) << "no click is heard";
}

// While a screen the player uses lies under the box, a click on the box cuts short a line never
// heard, whether the screen opened before the line or while it was up; once the screen has
// closed, such a line plays to its end again.
TEST_F(Dialog2Test, WhileAScreenLiesUnderTheBoxAClickCutsShortALineNeverHeard)
{
    tone("Sounds/Dialogs/en/long.ogg", 20000);
    for (const bool screenFirst : {true, false}) {
        SCOPED_TRACE(screenFirst ? "the screen opened before the line" : "the screen opened under the line");
        reports.clear();
        const KaString id = screenFirst ? "FIRST" : "SECOND";
        if (screenFirst)
            dialog.screenOpenedUnder();
        dialog.PushLine(id, "never heard", "long.ogg", 0);
        ASSERT_TRUE(runUntil([&] { return boxUp(); }));
        if (!screenFirst)
            dialog.screenOpenedUnder();
        clickBox();
        EXPECT_FALSE(dialog.voice().isPlaying()) << "the click cut the line short";
        ASSERT_TRUE(runUntil([&] { return reports.size() == 1; }));
        EXPECT_EQ(reports, (Reports{std::string(id.c_str()) + " > idle"}));
        dialog.screenClosedUnder();
    }

    dialog.PushLine("THIRD", "never heard", "long.ogg", 0);
    ASSERT_TRUE(runUntil([&] { return boxUp(); }));
    clickBox();
    runFor(300);
    EXPECT_TRUE(dialog.voice().isPlaying()) << "with no screen under the box, a line never heard plays on";
    dialog.screenOpenedUnder();
    clickBox();
    EXPECT_FALSE(dialog.voice().isPlaying());
    dialog.screenClosedUnder();
}

TEST_F(Dialog2Test, UnloadMidLineDropsTheSequenceAndReportsNothingOfIt)
{
    tone("Sounds/Dialogs/en/long.ogg", 3000);
    dialog.PushLine("OLD", "speaking", "long.ogg", 0);
    dialog.PushLine("QUEUED", "waiting", "", 0);
    ASSERT_TRUE(runUntil([&] { return dialog.voice().isPlaying(); }));

    dialog.Unload();
    runFor(300);
    EXPECT_TRUE(reports.empty()) << "the stopped voice's report is ignored";
    EXPECT_TRUE(dialog.isIdle());
    EXPECT_TRUE(dialog.playedLines().empty()) << "nothing leaks into the next game's saves";

    dialog.Load();
    dialog.PushLine("NEW", "next game", "", 0);
    ASSERT_TRUE(runUntil([&] { return reports.size() == 1; }));
    runFor(200);
    EXPECT_EQ(reports, (Reports{"NEW > idle"}));
    EXPECT_EQ(dialog.playedLines().count("OLD"), 0u);
}

// A line whose voice cannot be played stays while it is read: a second and 60 ms a character,
// and at least kSilentLineMicroseconds for a short one.
TEST_F(Dialog2Test, ALineWhoseVoiceCannotBePlayedStaysWhileItIsRead)
{
    std::filesystem::remove(data.file("Sounds/Dialogs/silence5s.ogg"));
    const std::string log = test::logOf([&] { dialog.PushLine("MUTE", std::string(60, 'x').c_str(), "gone.ogg", 0); });
    EXPECT_THAT(log, HasSubstr("[Dialog2::ShowNextLine] The voice Sounds/Dialogs/silence5s.ogg cannot be played"));
    EXPECT_EQ(injectedMillisecondsWhile([&] { return !closing(); }) / kFrameMs, (1000 + 60 * 60) / kFrameMs);
    ASSERT_TRUE(runUntil([&] { return reports.size() == 1; }));
    EXPECT_EQ(reports, (Reports{"MUTE > idle"}));
    EXPECT_EQ(dialog.playedLines().count("MUTE"), 1u);

    dialog.PushLine("SHORT", "<t color=2>Hm.</t>", "gone.ogg", 0);
    EXPECT_EQ(injectedMillisecondsWhile([&] { return !closing(); }) / kFrameMs,
              Dialog2::kSilentLineMicroseconds / 1000 / kFrameMs);
}

// Where no sound device opens, each voice plays silently: its line stays up as long as the
// voice lasts, by the injected clock, and a click still cuts a line heard before.
TEST_F(Dialog2Test, WithoutASoundDeviceEachLineStaysAsLongAsItsVoice)
{
    expectWithoutSoundDevice([&] {
        tone("Sounds/Dialogs/en/a.ogg", 2500);
        tone("Sounds/Dialogs/en/b.ogg", 3100);
        dialog.PushLine("A", "first", "a.ogg", 0);
        EXPECT_EQ(injectedMillisecondsWhile([&] { return !closing(); }) / kFrameMs, 2500 / kFrameMs);
        dialog.PushLine("B", "second", "b.ogg", 0);
        ASSERT_TRUE(runUntil([&] { return dialog.currentLine().id == "B"; }));
        EXPECT_EQ(injectedMillisecondsWhile([&] { return !closing(); }) / kFrameMs, 3100 / kFrameMs);
        ASSERT_TRUE(runUntil([&] { return reports.size() == 2; }));

        // The box before went down 200 ms ago: a click as soon as the new one is up is the
        // player's own, and counts.
        dialog.PushLine("A", "first", "a.ogg", 0);
        ASSERT_TRUE(runUntil([&] { return boxUp(); }));
        clickBox();
        EXPECT_LE(injectedMillisecondsWhile([&] { return !closing(); }), 2u * kFrameMs)
            << "a click cuts the silent voice of a line heard before";
    });
}

TEST_F(Dialog2Test, AGuiLackingItsObjectsIsLoggedAndLinesStillClose)
{
    dialog.Unload();
    data.write("GUI/dialog.lua", "KaButtonLayout{ name = \"dialogLockButton\", sizeType = Percent, size = {1, 1} }\n");
    const std::string log = test::logOf([&] { dialog.Load(); });
    for (const char* name : {"dialog", "text", "avatar", "dialogAnimationUp", "dialogAnimationDown"})
        EXPECT_THAT(log, HasSubstr(std::string("[Dialog2::Load] \"") + name + "\" is missing from GUI/dialog.lua.\n"));

    dialog.PushLine("ONE", "text", "", 0);
    dialog.PushLine("TWO", "text", "", 0);
    ASSERT_TRUE(runUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (Reports{"ONE > TWO", "TWO > idle"}));
}

TEST_F(Dialog2Test, VoiceNamesFallBackToEnglishThenToTheSilenceFiles)
{
    KaCore::instance()->setLanguage("fr");
    tone("Sounds/Dialogs/fr/x.ogg", 100);
    tone("Sounds/Dialogs/en/x.ogg", 100);
    tone("Sounds/Dialogs/en/y.ogg", 100);
    tone("Sounds/Dialogs/en/silence5s.ogg", 100);
    std::filesystem::create_directories(data.file("Sounds/Dialogs/en/folder.ogg"));

    struct Case {
        const char* voice;
        const char* path;
    };
    const Case withEnglishSilence[] = {
        {"x.ogg", "Sounds/Dialogs/fr/x.ogg"},
        {"y.ogg", "Sounds/Dialogs/en/y.ogg"},
        {"z.ogg", "Sounds/Dialogs/en/silence5s.ogg"},
        {"folder.ogg", "Sounds/Dialogs/en/silence5s.ogg"}, // a folder is no voice
        {"", "Sounds/Dialogs/silence5s.ogg"},              // an empty name skips the English silence
    };
    for (const Case& c : withEnglishSilence)
        EXPECT_EQ(Dialog2::voicePathFor(c.voice), c.path) << c.voice;

    std::filesystem::remove(data.file("Sounds/Dialogs/en/silence5s.ogg"));
    EXPECT_EQ(Dialog2::voicePathFor("z.ogg"), "Sounds/Dialogs/silence5s.ogg");
    KaCore::instance()->setLanguage("en");
}

TEST(Dialog2SaveTest, RestoreTakesEveryPlayedElementAndSaveListsThemInByteOrder)
{
    TiXmlDocument saved;
    saved.Parse("<Dialog>"
                "<Played id=\"b\"/>"
                "<Played id=\"B\"/>"
                "<Played/>"              // no id: the empty id
                "<played id=\"lower\"/>" // another name, only by case: skipped
                "<Other id=\"x\"/>"
                "text between"
                "<Played id=\"b\"/>" // heard twice, kept once
                "</Dialog>");
    ASSERT_FALSE(saved.Error()) << saved.ErrorDesc();

    TiXmlDocument earlier;
    earlier.Parse("<Dialog><Played id=\"earlier\"/></Dialog>");
    Dialog2 dialog;
    dialog.Restore(earlier.RootElement());
    dialog.Restore(saved.RootElement());
    EXPECT_EQ(dialog.playedLines(), (std::set<KaString>{"", "B", "b"}));

    TiXmlDocument written;
    dialog.Save(&written);
    Dialog2 restored;
    restored.Restore(written.FirstChildElement("Dialog"));
    EXPECT_EQ(restored.playedLines(), dialog.playedLines()) << "a save reads back as it was written";
}

// The sample's voices last as long as their lines take to read: a short one stands in.
TEST_F(Dialog2Test, TheSampleBoxShowsItsSpeakerAndClosesWhenTheVoiceEnds)
{
    for (const char* file : {"2D/Dialogs/Box.png", "2D/Dialogs/Character_2.png"})
        copySample(file);
    tone("Sounds/Dialogs/en/pim_hello.ogg", 600);
    dialog.Load(); // again, now that the box has its picture
    dialog.PushLine("PIM_HELLO", "", "pim_hello.ogg", 2);
    ASSERT_TRUE(runUntil([&] { return boxUp(); }));
    // The box spans x 24...456 and y 10...106 (raised a tenth of its height clear of the bottom
    // edge); the portrait sits in its left part.
    EXPECT_TRUE(test::near(pixel(400, 20), rgba(238, 228, 202), 4)) << "the box's parchment";
    EXPECT_TRUE(test::near(pixel(76, 54), rgba(226, 186, 152), 12)) << "the speaker's face";
    EXPECT_TRUE(test::near(pixel(240, 200), rgba(0, 0, 0), 4)) << "nothing above the box";
    ASSERT_TRUE(runUntil([&] { return reports.size() == 1; }, 3000)) << "the voice ends within a second";
    EXPECT_EQ(reports, (Reports{"PIM_HELLO > idle"}));
}

} // namespace
