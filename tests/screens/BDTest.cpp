#include "screens/BD.h"

#include "ScreenTest.h"
#include "script/KaXMLGUI.h"
#include "script/ScriptTestSupport.h"
#include "support/Framebuffer.h"
#include "support/ImageFiles.h"
#include "support/WavFile.h"
#include "ui/KaDrawnWait.h"
#include "ui/KaTextSprite.h"
#include "ui/UiTestSupport.h"

#include <gmock/gmock.h>

#include <AL/al.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::HasSubstr;

// Comic strips over the 480 x 320 window, with full-screen pages of one colour each, short
// generated narrations and the application's music playing.
class BDTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        page("s_0", 200, 30, 30);
        page("s_1", 30, 200, 30);
        page("c_0", 30, 30, 200);
        page("c_1", 200, 200, 30);
        for (const char* name : {"s_0", "s_1", "c_0", "c_1"})
            tone(std::string("Sounds/BDs/en/") + name + ".ogg", 800);
        data.write("2D/bd/Next.png", test::encodePlainPng(40, 30, 250, 250, 250));
        data.write("2D/bd/Next_over.png", test::encodePlainPng(40, 30, 150, 150, 150));
        data.write("2D/Menus/Common/Band.png", test::encodePlainPng(8, 8, 0, 0, 0));
        data.write("Sounds/SFX/Clic_prec-suiv.wav", test::encodeWav(1, 22050, 16, std::vector<int16_t>(2205, 0)));
        tone("Sounds/Musiques/theme.ogg", 3000);
        Application::instance()->MusicOn = true;
        music().load("Sounds/Musiques/theme.ogg");
        music().play();
        // Without a sound device (a test of its own) the music plays silently, without a source.
        if (KaSingleton<KaSoundManager>::instance()->hasDevice()) {
            ASSERT_TRUE(runUntil([&] { return music().sourceState() == AL_PLAYING; }));
        }
    }

    void TearDown() override
    {
        strips.Unload();
        music().stop();
        ScreenTest::TearDown();
    }

    void page(const std::string& name, int r, int g, int b)
    {
        data.write("2D/bd/Colored/en/" + name + ".png", test::encodePlainPng(480, 320, r, g, b));
    }

    static KaMusic& music() { return Application::instance()->music(); }

    // Runs until the narration of page name plays and no fade runs; the screen's centre then.
    // The narration plays in real time and the fade runs by the injected clock: the narration
    // is held while the page fades in, so that however slowly the frames come it cannot end
    // its page before the page is shown.
    test::Rgba waitForPage(const std::string& name)
    {
        const std::string path = "Sounds/BDs/en/" + name + ".ogg";
        const bool started = runUntil([&] { return strips.pageSound().path() == path.c_str(); });
        KaMusic& narration = strips.pageSound();
        const bool held = started && narration.sourceState() == AL_PLAYING;
        if (held)
            narration.pause();
        const bool shown = started && runUntil([&] { return !strips.fade().isRunning(); });
        const test::Rgba centre = pixel(240, 160);
        if (held)
            narration.pause();
        EXPECT_TRUE(shown) << name;
        return centre;
    }

    // Runs until the sequence has ended and its pages have faded out, for as long as a strip of
    // one page left to end by itself takes on the injected clock from its Display (the fade out
    // of what was shown before, the page's fade in, its least time whole and the strip's fade
    // out, a few frames between them), so that the frames' real pace plays no part.
    bool sequenceOver()
    {
        const int onePageStripMs =
            int(3 * BD::kFadeMilliseconds) + int(BD::kLeastPageMicroseconds / 1000) + 10 * kFrameMs;
        return runUntil([&] { return !strips.isSequenceActive() && !strips.fade().isRunning(); }, onePageStripMs);
    }

    // The middle of the next button, whose picture is 40 x 30 at (420, 10).
    void clickNext() { click(440, 25); }

    BD strips;
};

TEST_F(BDTest, QueuedStripsPlayInTurnStackingOrCrossFadingTheirPagesWhileTheMusicWaits)
{
    strips.Display("s", 2, false);
    strips.Display("c", 2, true);
    EXPECT_EQ(strips.queuedStripCount(), 1u) << "the second strip waits for the first";
    EXPECT_EQ(music().sourceState(), AL_PAUSED);

    ASSERT_TRUE(runUntil([&] { return strips.pageSprite(0).size().x > 0.0f; }));
    EXPECT_TRUE(strips.fade().isRunning());
    EXPECT_FALSE(strips.caption().visible) << "the caption waits for its page to be whole";
    EXPECT_EQ(waitForPage("s_0"), rgba(200, 30, 30));
    EXPECT_TRUE(strips.caption().visible);
    EXPECT_TRUE(strips.bands().visible && strips.bands().opacity() == 1.0f) << "the bands come with the first page";
    EXPECT_EQ(waitForPage("s_1"), rgba(30, 200, 30));
    EXPECT_EQ(strips.pageSprite(0).opacity(), 1.0f) << "without cross-fade the pages stack up";
    EXPECT_EQ(waitForPage("c_0"), rgba(30, 30, 200));
    EXPECT_TRUE(strips.bands().visible && strips.bands().opacity() == 1.0f) << "and again with the next strip's";
    EXPECT_EQ(strips.pageSprite(1).opacity(), 0.0f) << "the first strip faded out before the second";
    EXPECT_EQ(music().sourceState(), AL_PAUSED) << "the music stays paused between the strips";
    ASSERT_TRUE(runUntil([&] { return strips.pageIndex() == 1; }));
    EXPECT_FALSE(strips.caption().visible) << "nor over a page cross-fading in";
    EXPECT_EQ(waitForPage("c_1"), rgba(200, 200, 30));
    EXPECT_TRUE(strips.caption().visible);
    EXPECT_EQ(strips.pageSprite(0).opacity(), 0.0f) << "with cross-fade only the new page stays";

    ASSERT_TRUE(sequenceOver());
    EXPECT_EQ(music().sourceState(), AL_PLAYING) << "the music plays again at the end";
    EXPECT_EQ(strips.pageSprite(1).size().x, 0.0f) << "the pages are released after the last fade";
    EXPECT_FALSE(strips.bands().visible) << "the bands go with the pages";
    EXPECT_FALSE(strips.caption().visible);
    EXPECT_TRUE(runUntil([&] { return !strips.blocker().isEnabled(); })) << "the blocker goes after the pages";
}

// A page cross-fading in comes over the page before, which stays whole under it: no frame of the
// change lets the scene beneath show through, and once the new page is whole the one before goes.
TEST_F(BDTest, APageCrossFadingInComesOverThePageBeforeWithoutUncoveringTheScene)
{
    data.write("scene.png", test::encodePlainPng(480, 320, 255, 0, 255));
    KaSprite scene;
    scene.Load("scene.png");
    scene.setPosition(KaVector3f32(0, 0, -1));
    tone("Sounds/BDs/en/c_0.ogg", 20000);
    strips.Display("c", 2, true);
    waitForPage("c_0");
    pause();
    clickNext();
    ASSERT_TRUE(runUntil([&] { return strips.pageIndex() == 1; }));
    // The pages c_0 (30, 30, 200) and c_1 (200, 200, 30) blend to equal red and green, red and
    // blue summing to 230; the magenta scene showing through would part red from green.
    int halfWay = 0;
    for (int frame = 0; frame < 100 && strips.fade().isRunning(); ++frame) {
        step();
        const test::Rgba centre = pixel(240, 160);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(int(centre.r), int(centre.g), 3) << "the scene shows through";
        EXPECT_NEAR(int(centre.r) + int(centre.b), 230, 4) << "the scene shows through";
        if (centre.r > 60 && centre.r < 170)
            ++halfWay;
    }
    EXPECT_GT(halfWay, 0) << "the change was drawn half-way";
    EXPECT_TRUE(test::near(pixel(240, 160), rgba(200, 200, 30), 4)) << "the new page, whole";
    EXPECT_EQ(strips.pageSprite(0).opacity(), 0.0f) << "the page before goes once the new one is whole";
}

// Each page shows the caption keyed by its strip's name and its own index: captions of one to
// four lines (the page's name said over and over) tell them apart by the height they print.
TEST_F(BDTest, EachPageShowsItsOwnCaption)
{
    const char* const pages[] = {"s_0", "s_1", "c_0", "c_1"};
    std::string table = "<?xml version=\"1.0\" ?>\n<texts>\n";
    std::vector<std::string> captions;
    for (const char* page : pages) {
        std::string words = page;
        for (size_t word = 0; word < 25 * captions.size(); ++word)
            words += std::string(" ") + page;
        const std::string caption =
            "&lt;t font=" KA_SOURCE_DIR "/tests/ui/fonts/DejaVuSans-12.font color=2&gt;" + words + "&lt;/t&gt;";
        table += "<value name=\"" + std::string(page) + "\" value=\"" + caption + "\"/>\n";
        captions.push_back(caption);
    }
    data.write("Texts/en.xml", table + "</texts>\n");
    KaXMLGUI& texts = Application::instance()->texts();
    ASSERT_TRUE(texts.Load(KaPath("Texts/en.xml")));

    // The height each caption prints at the caption's size and margins.
    std::vector<float> heights;
    for (const char* page : pages) {
        KaTextSprite alone;
        alone.leftMargin = strips.caption().leftMargin;
        alone.rightMargin = strips.caption().rightMargin;
        alone.topMargin = strips.caption().topMargin;
        alone.bottomMargin = strips.caption().bottomMargin;
        alone.setSize(KaVector3f32(440, 40, 0));
        ASSERT_NE(texts.value(page), nullptr) << page;
        alone.setText(*texts.value(page));
        if (!heights.empty()) {
            ASSERT_GT(alone.textExtent().y, heights.back()) << page << " prints more lines than the caption before";
        }
        heights.push_back(alone.textExtent().y);
    }

    strips.Display("s", 2, false);
    strips.Display("c", 2, true);
    for (size_t i = 0; i < heights.size(); ++i) {
        SCOPED_TRACE(pages[i]);
        waitForPage(pages[i]);
        EXPECT_EQ(strips.caption().textExtent().y, heights[i]);
        // Long captions keep their pages long: the next button moves on.
        pause();
        clickNext();
    }
    EXPECT_TRUE(sequenceOver());
    texts.unload();
}

TEST_F(BDTest, TheNextButtonCutsANarrationOnlyOnceItsPageHasFadedIn)
{
    // Clicks that miss the next button land on the blocker, never on what lies below.
    KaButton below;
    below.setSize(KaVector3f32(480, 320, 0));
    below.setPosition(KaVector3f32(0, 0, -1));
    below.setEnable(true);
    test::SignalCounter belowClicks(below.onClick);
    // Narrations far longer than the test, however slowly its frames run.
    tone("Sounds/BDs/en/s_0.ogg", 20000);
    tone("Sounds/BDs/en/s_1.ogg", 20000);

    strips.Display("s", 2, false);
    waitForPage("s_0");
    click(100, 100);
    EXPECT_EQ(belowClicks.count, 0);

    ASSERT_TRUE(strips.pageSound().isPlaying());
    clickNext();
    EXPECT_LE(injectedMillisecondsWhile([&] { return strips.pageIndex() == 0; }), uint64_t(kFrameMs))
        << "the click cut the narration: the next frame turns the page";
    ASSERT_EQ(strips.pageIndex(), 1);
    ASSERT_TRUE(strips.fade().isRunning());
    clickNext();
    runFor(300);
    EXPECT_EQ(strips.pageIndex(), 1) << "a click during the fade does nothing";

    strips.Unload();
    click(100, 100);
    EXPECT_EQ(belowClicks.count, 1) << "the blocker lets clicks through once the strip is gone";
}

// A click on the next button begun before it answers the next page turns nothing: the press
// made on the page before, released once the button answers, nor a click made during the long
// frame that made it answer (polled in the frame after): the frame that faded in a page the
// player turned to, or the one that ended the wait of a page that came by itself. A click once
// the page has been seen turns it.
TEST_F(BDTest, AClickBegunBeforeThePageCouldBeSeenDoesNotTurnIt)
{
    tone("Sounds/BDs/en/s_0.ogg", 20000);
    tone("Sounds/BDs/en/s_1.ogg", 20000);
    auto& events = window()->platformWindow();
    struct Case {
        const char* what;
        bool pressedOnPageBefore;
        bool cameByItself;
    };
    for (const Case c : {Case{"pressed on the page before", true, true},
                         Case{"made as a page that came by itself is answered", false, true},
                         Case{"made as a page the player turned to fades in", false, false}}) {
        SCOPED_TRACE(c.what);
        strips.Unload();
        strips.Display("s", 2, false);
        waitForPage("s_0");
        pause();
        if (c.pressedOnPageBefore)
            press(440, 25);
        // The first page's narration ends by itself, or the player cuts it short.
        if (c.cameByItself)
            strips.pageSound().stop();
        else
            clickNext();
        ASSERT_TRUE(runUntil([&] { return strips.pageIndex() == 1; }));
        // The next page fades in, in one long frame; one that came by itself then waits.
        clock.advanceMilliseconds(600);
        step();
        step();
        ASSERT_FALSE(strips.fade().isRunning());
        if (c.cameByItself) {
            clock.advanceMicroseconds(BD::kHurriedClickMicroseconds);
            step();
        }
        if (c.pressedOnPageBefore) {
            release(440, 25);
        } else {
            events.postButton(PlatformEvent::Left, true, 440, kHeight - 25);
            events.postButton(PlatformEvent::Left, false, 440, kHeight - 25);
            window()->processMessage();
            step();
        }
        runFor(100);
        EXPECT_EQ(strips.pageIndex(), 1);
        EXPECT_TRUE(strips.pageSound().isPlaying()) << "the second page is still told";
        pause();
        clickNext();
        EXPECT_TRUE(sequenceOver()) << "a click once the page was seen ends the strip";
    }
}

// A page that came by itself (the one before turned without the player's click) takes no click
// on its next button until it has been whole for kHurriedClickMicroseconds: a hand already on
// its way to the button, a double click included, was aimed at the page before. A page the
// player turned to answers a click as soon as it has been seen.
TEST_F(BDTest, APageThatCameByItselfTakesNoHurriedClickOnItsNextButton)
{
    tone("Sounds/BDs/en/s_0.ogg", 20000);
    tone("Sounds/BDs/en/s_1.ogg", 20000);
    const int hurriedMs = int(BD::kHurriedClickMicroseconds / 1000);
    struct Case {
        const char* what;
        bool cameByItself;
        // The first click, after the page is whole; a second one follows 120 ms later.
        int clickAfterMs;
        bool doubleClick;
        bool turns;
    };
    for (const Case c : {Case{"a hurried click", true, 300, false, false},
                         Case{"a double click as the moment ends", true, hurriedMs - 60, true, false},
                         Case{"a click on a page the player turned to", false, 300, false, true}}) {
        SCOPED_TRACE(c.what);
        strips.Unload();
        strips.Display("s", 2, false);
        waitForPage("s_0");
        if (c.cameByItself) {
            // The narration ends by itself: the page turns once it has been read.
            strips.pageSound().stop();
        } else {
            pause();
            clickNext();
        }
        ASSERT_TRUE(runUntil([&] { return strips.pageIndex() == 1 && !strips.fade().isRunning(); }));
        clock.advanceMilliseconds(c.clickAfterMs - kFrameMs);
        step();
        clickNext();
        if (c.doubleClick) {
            for (int ms = 0; ms < 120; ms += kFrameMs)
                step();
            clickNext();
        }
        runFor(100);
        if (c.turns) {
            EXPECT_TRUE(sequenceOver()) << "the click ends the strip";
            continue;
        }
        EXPECT_EQ(strips.pageIndex(), 1);
        EXPECT_TRUE(strips.pageSound().isPlaying()) << "the page is still told";
        pause();
        clock.advanceMicroseconds(BD::kHurriedClickMicroseconds);
        step();
        clickNext();
        EXPECT_TRUE(sequenceOver()) << "a click once the moment has passed ends the strip";
    }
}

// The next button lies over a page, never over the scene alone: not while the pages before fade
// out (the empty sprites of a sequence's first strip), nor while the first page fades in over
// the scene (a strip after one that ended); from the first page's being whole it stays.
TEST_F(BDTest, TheNextButtonShowsOnlyOverAWholePage)
{
    const test::Rgba arrow = rgba(250, 250, 250);
    for (const char* when : {"first strip", "strip after an ended one"}) {
        strips.Display("s", 2, false);
        bool overScene = false;
        ASSERT_TRUE(runUntil([&] {
            if (test::near(pixel(440, 25), arrow, 4) && !test::near(pixel(240, 160), rgba(200, 30, 30), 4))
                overScene = true;
            return strips.caption().visible;
        })) << when;
        EXPECT_FALSE(overScene) << when << ": the next button was drawn before its page was whole";
        step();
        EXPECT_TRUE(test::near(pixel(440, 25), arrow, 4)) << when << ": the next button over the whole page";
        pause();
        clickNext();
        ASSERT_TRUE(runUntil([&] { return strips.pageIndex() == 1; })) << when;
        step();
        EXPECT_TRUE(test::near(pixel(440, 25), arrow, 4)) << when << ": the next button stays as the next page comes";
        ASSERT_TRUE(sequenceOver()) << when;
    }
}

// A strip started behind a covered screen (the first scene of a game, behind the boards) is
// whole once its fades are ended: its first page shows fully at the next frame, its narration
// playing, and the page turns as usual.
TEST_F(BDTest, EndingTheFadesShowsTheFirstPageWholeAtTheNextFrame)
{
    strips.Display("s", 2, false);
    strips.EndFades();
    EXPECT_FALSE(strips.fade().isRunning());
    EXPECT_EQ(strips.pageIndex(), 0);
    EXPECT_EQ(std::string(strips.pageSound().path().c_str()), "Sounds/BDs/en/s_0.ogg");
    step();
    EXPECT_TRUE(test::near(pixel(240, 160), rgba(200, 30, 30), 4)) << "the first page, whole";
    EXPECT_TRUE(test::near(waitForPage("s_1"), rgba(30, 200, 30), 4)) << "the next page follows";
}

// A strip started behind the closed boards of a transition is whole when they open; its first
// page is read from then, not from when it was made whole under them.
TEST_F(BDTest, APageMadeWholeUnderACoverIsReadFromWhenItIsUncovered)
{
    tone("Sounds/BDs/en/s_0.ogg", 100);
    strips.setCovered(true);
    strips.Display("s", 2, false);
    strips.EndFades();
    const int coveredMs = int(BD::kLeastPageMicroseconds / 1000) + 2000;
    runFor(coveredMs);
    ASSERT_FALSE(strips.pageSound().isPlaying()) << "the narration has been told";
    EXPECT_EQ(strips.pageIndex(), 0) << "the page under the cover has not been read";
    strips.setCovered(false);
    EXPECT_GE(injectedMillisecondsWhile([&] { return strips.pageIndex() == 0; }),
              uint64_t(BD::kLeastPageMicroseconds / 1000))
        << "the page stays its whole reading time once uncovered";
}

TEST_F(BDTest, UnloadMidStripLeavesNothingBehind)
{
    strips.Display("s", 2, false);
    strips.Display("c", 2, true);
    waitForPage("s_0");
    strips.Unload();
    EXPECT_EQ(music().sourceState(), AL_PLAYING) << "the music paused by the strip plays on";
    runFor(1500);
    EXPECT_FALSE(strips.isSequenceActive());
    EXPECT_EQ(strips.pageIndex(), 0) << "the stopped narration moves nothing on";
    EXPECT_EQ(strips.queuedStripCount(), 0u);
    EXPECT_FALSE(strips.pageSound().isPlaying());
    EXPECT_EQ(strips.pageSprite(0).size().x, 0.0f);
    EXPECT_FALSE(strips.blocker().isEnabled());
    EXPECT_FALSE(pixel(240, 160) == rgba(200, 30, 30)) << "the page is gone from the screen";
}

// A page whose narration cannot be played stays while its caption is read, from when it is
// whole: a second and 60 ms a character, and at least kLeastPageMicroseconds for a short or
// missing caption.
TEST_F(BDTest, APageWhoseNarrationCannotBePlayedStaysWhileItsCaptionIsRead)
{
    // A caption read longer than the least time.
    const size_t characters = size_t(BD::kLeastPageMicroseconds / 1000 - 1000) / 60 + 20;
    const std::string caption(characters, 'x');
    data.write("Texts/en.xml", "<?xml version=\"1.0\" ?>\n<texts>\n<value name=\"s_0\" value=\"&lt;t color=2&gt;"
                                   + caption + "&lt;/t&gt;\"/>\n</texts>\n");
    KaXMLGUI& texts = Application::instance()->texts();
    ASSERT_TRUE(texts.Load(KaPath("Texts/en.xml")));
    std::filesystem::remove(data.file("Sounds/BDs/en/s_0.ogg"));
    std::filesystem::remove(data.file("Sounds/BDs/en/s_1.ogg"));
    std::string log;
    {
        test::LogCapture capture;
        strips.Display("s", 2, false);
        ASSERT_TRUE(runUntil([&] { return strips.pageSprite(0).size().x > 0; }));
        log = capture.text();
    }
    EXPECT_THAT(log, HasSubstr("[BD::ShowNextPage] The narration Sounds/BDs/en/s_0.ogg cannot be played"));
    // The fade in ends a frame after its last step.
    const double fadeMs = BD::kFadeMilliseconds;
    EXPECT_NEAR(double(injectedMillisecondsWhile([&] { return strips.pageIndex() == 0; })),
                fadeMs + 1000 + 60 * double(characters), kFrameMs)
        << "the page fades in, then its caption's characters are read";
    EXPECT_NEAR(double(injectedMillisecondsWhile([&] { return strips.pageIndex() == 1; })),
                fadeMs + BD::kLeastPageMicroseconds / 1000, kFrameMs)
        << "a page without a caption stays the least time";
    EXPECT_TRUE(sequenceOver());
    texts.unload();
}

// However soon its narration ends, a page stays the least reading time once it has faded in,
// counted in the frames that showed it: a long frame counts as one ordinary long frame. The
// next button still turns a page whose narration has been told.
TEST_F(BDTest, APageStaysItsReadingTimeOnceWholeCountedInFramesThatShowedIt)
{
    tone("Sounds/BDs/en/s_0.ogg", 100);
    tone("Sounds/BDs/en/s_1.ogg", 100);
    const auto waitForNarrationEnd = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (strips.pageSound().isPlaying() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(strips.pageSound().isPlaying());
    };
    strips.Display("s", 2, false);
    waitForPage("s_0");
    waitForNarrationEnd();
    clock.advanceMilliseconds(5000);
    step();
    EXPECT_EQ(strips.pageIndex(), 0) << "the narration has ended, and a long frame came";
    EXPECT_EQ(injectedMillisecondsWhile([&] { return strips.pageIndex() == 0; }) / kFrameMs,
              uint64_t(BD::kLeastPageMicroseconds / 1000 - KaDrawnWait::kLongestFrameMilliseconds) / kFrameMs)
        << "the long frame counted as a frame of kLongestFrameMilliseconds";

    waitForPage("s_1");
    waitForNarrationEnd();
    // The page came by itself: its next button answers once it has been whole a moment.
    clock.advanceMicroseconds(BD::kHurriedClickMicroseconds);
    step();
    ASSERT_EQ(strips.pageIndex(), 1);
    clickNext();
    EXPECT_FALSE(strips.isSequenceActive()) << "the click ends the strip at once";
}

// A strip that ends by itself keeps a hurried click from the scene beneath for a moment,
// wherever on its place the click lands: on its next button's, or on the page a player clicks
// to hurry it on. One the player ended with that button keeps nothing.
TEST_F(BDTest, AStripThatEndsByItselfHoldsAHurriedClickFromTheScene)
{
    KaButton below;
    below.setSize(KaVector3f32(480, 320, 0));
    below.setPosition(KaVector3f32(0, 0, -1));
    below.setEnable(true);
    test::SignalCounter belowClicks(below.onClick);

    struct Place {
        const char* what;
        int x, y;
    };
    for (const Place p : {Place{"on the next button", 440, 25}, Place{"on the page", 240, 160}}) {
        SCOPED_TRACE(p.what);
        const int before = belowClicks.count;
        strips.Display("s", 1, false);
        ASSERT_TRUE(sequenceOver());
        click(p.x, p.y);
        EXPECT_EQ(belowClicks.count, before) << "a click on its way as the strip went";
        pause();
        clock.advanceMicroseconds(BD::kHurriedClickMicroseconds);
        step();
        click(p.x, p.y);
        EXPECT_EQ(belowClicks.count, before + 1) << "a click there once the moment has passed";
    }

    tone("Sounds/BDs/en/s_0.ogg", 20000);
    strips.Display("s", 1, false);
    waitForPage("s_0");
    pause();
    clickNext();
    ASSERT_TRUE(sequenceOver());
    pause();
    click(240, 160);
    EXPECT_EQ(belowClicks.count, 3) << "the player who closed the strip clicks the scene";
}

// Where no sound device opens, each narration plays silently: its page stays as long as the
// narration lasts, by the injected clock, and the next button still cuts it.
TEST_F(BDTest, WithoutASoundDeviceEachPageStaysAsLongAsItsNarration)
{
    expectWithoutSoundDevice([&] {
        // Narrations longer than a page's least time.
        const int leastMs = int(BD::kLeastPageMicroseconds / 1000);
        const int first = leastMs + 1100, second = leastMs + 800;
        tone("Sounds/BDs/en/s_0.ogg", first);
        tone("Sounds/BDs/en/s_1.ogg", second);
        tone("Sounds/BDs/en/c_0.ogg", leastMs + 2000);
        strips.Display("s", 2, false);
        strips.Display("c", 2, true);
        ASSERT_TRUE(runUntil([&] { return strips.pageSprite(0).size().x > 0; }));
        EXPECT_EQ(injectedMillisecondsWhile([&] { return strips.pageIndex() == 0; }) / kFrameMs, first / kFrameMs);
        EXPECT_EQ(injectedMillisecondsWhile([&] { return strips.pageIndex() == 1; }) / kFrameMs, second / kFrameMs);
        ASSERT_TRUE(runUntil([&] { return strips.stripName() == "c" && !strips.fade().isRunning(); }));
        // The page came by itself: its next button answers once it has been whole a moment.
        clock.advanceMicroseconds(BD::kHurriedClickMicroseconds);
        step();
        clickNext();
        EXPECT_LE(injectedMillisecondsWhile([&] { return strips.pageIndex() == 0; }), 2u * kFrameMs)
            << "a click cuts the silent narration";
        EXPECT_TRUE(sequenceOver());
    });
}

TEST_F(BDTest, PageCountsOutsideTheStripsAreHeldWithALogLine)
{
    struct Case {
        int asked;
        int shown;
        const char* line;
    };
    const Case cases[] = {
        {13, 12, "[BD::Display] The strip s has 13 pages; 12 are shown.\n"},
        {-1, 0, "[BD::Display] The strip s has -1 pages; 0 are shown.\n"},
    };
    for (const Case& c : cases) {
        const std::string log = test::logOf([&] { strips.Display("s", c.asked, false); });
        EXPECT_THAT(log, HasSubstr(c.line));
        EXPECT_EQ(strips.pageCount(), c.shown) << c.asked;
        strips.Unload();
    }
    strips.Display("s", 0, false);
    EXPECT_FALSE(strips.isSequenceActive()) << "a strip without pages ends at once";
    EXPECT_TRUE(runUntil([&] { return music().sourceState() == AL_PLAYING; }));
}

// The sample's narrations last as long as their captions take to read: short ones stand in.
TEST_F(BDTest, TheSampleStripsShowTheirOwnPagesAndNextButtonAndEndWithTheirNarrations)
{
    const char* const pages[] = {"intro_0", "intro_1", "dawn_0", "dawn_1", "end_0"};
    for (const char* page : pages) {
        copySample(std::string("2D/bd/Colored/en/") + page + ".png");
        tone(std::string("Sounds/BDs/en/") + page + ".ogg", 800);
    }
    copySample("2D/bd/Next.png");
    copySample("2D/bd/Next_over.png");

    strips.Display("intro", 2, false);
    strips.Display("dawn", 2, true);
    strips.Display("end", 1, true);
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        const test::Rgba middle = waitForPage(page);
        EXPECT_FALSE(test::near(middle, rgba(0, 0, 0), 8)) << "the page covers the screen";
        // The paper margin at the left edge and the next button's plate in the lower right.
        EXPECT_TRUE(test::near(pixel(4, 160), rgba(236, 228, 206), 4)) << "the paper edge of the page";
        EXPECT_TRUE(test::near(pixel(444, 20), rgba(26, 70, 92), 4)) << "the next button above the page";
    }
    EXPECT_TRUE(sequenceOver()) << "each narration ends and moves the strips on";
}

} // namespace
