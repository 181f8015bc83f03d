#include "screens/Notifier.h"

#include "foundation/KaReadingTime.h"
#include "ScreenTest.h"
#include "script/ScriptTestSupport.h"
#include "support/ImageFiles.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaSpriteLayout.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The notice GUI of the tests: its global "tag" tells which file is on screen; the stages last
// 100, view (200 unless told) and 100 ms. Each name in "without" is left out of the file.
std::string noticeGui(const std::string& tag, const std::vector<std::string>& without = {}, int view = 200)
{
    auto has = [&](const std::string& name) {
        for (const std::string& left : without)
            if (left == name)
                return false;
        return true;
    };
    auto named = [&](const std::string& name) { return has(name) ? "name = '" + name + "', " : std::string(); };
    std::string lua = "tag = '" + tag + "'\n";
    lua += "KaLayout{ " + named("notify") + "sizeType = Percent, size = {0.5, 0.2}, visible = false,\n"
           "  KaLayout{ " + named("sprite") + "sizeType = Percent, size = {1, 1},\n"
           "    KaTextLayout{ " + named("text") + "sizeType = Percent, size = {1, 1} } },\n"
           "  KaSpriteLayout{ " + named("image") + "size = {16, 16}, image = '2D/gui.png' } }\n";
    const struct {
        const char* name;
        int duration;
        int from;
        int to;
    } stages[] = {
        {"fadeIn", 100, 0, 255},      {"visible", view, 255, 255},      {"fadeOut", 100, 255, 0},
        {"fadeInImage", 100, 0, 255}, {"visibleImage", view, 255, 255}, {"fadeOutImage", 100, 255, 0},
    };
    for (const auto& stage : stages) {
        if (!has(stage.name))
            continue;
        lua += std::string("KaColorLinearAnimation{ name = '") + stage.name + "', duration = " +
               std::to_string(stage.duration) + ", startValue = {255, 255, 255, " + std::to_string(stage.from) +
               "}, endValue = {255, 255, 255, " + std::to_string(stage.to) + "}, curve = {0, 1} }\n";
    }
    return lua;
}

// Notices pushed onto a notifier in the root layout. The trace records "<tag>:<stage>" each
// time the notice on screen or its stage changes ("idle" when none is shown).
class NotifierTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        data.write("2D/gui.png", test::encodePlainPng(16, 16, 40, 40, 200));
        data.write("2D/pic.png", test::encodePlainPng(8, 4, 200, 40, 40));
        for (const char* tag : {"A", "B", "C"})
            data.write(std::string("GUI/") + tag + ".lua", noticeGui(tag));
        data.write("GUI/L.lua", noticeGui("L", {}, 5000));
        notifier.Init();
        root().addChild(&notifier);
    }

    void TearDown() override
    {
        notifier.Clear();
        root().removeChild(&notifier);
        ScreenTest::TearDown();
    }

    void push(const char* tag, const char* image = "")
    {
        notifier.Push(KaString("<font file=\"none.tef\"/>") + tag, image, KaString("GUI/") + tag + ".lua");
    }

    std::string state()
    {
        if (!notifier.isShowing())
            return "idle";
        return stageIn(notifier.gui());
    }

    // The stage of the notice tagged tag, newest or moved under it; "none" when it is not on screen.
    std::string stateOf(const std::string& tag)
    {
        for (KaLuaGUI* gui : {&notifier.gui(), &notifier.earlierGui()}) {
            if (gui->isLoaded() && gui->value("tag").toString().c_str() == tag)
                return stageIn(*gui);
        }
        return "none";
    }

    static std::string stageIn(KaLuaGUI& gui)
    {
        const std::string tag = gui.value("tag").toString().c_str();
        for (const char* stage : {"fadeIn", "visible", "fadeOut"}) {
            if (gui.colorLinearAnimation(stage)->isRunning())
                return tag + ":" + stage;
        }
        return tag + ":still";
    }

    // How far down the layout's centre lies, in pixels of the layouts' space (y grows downward).
    static float downOf(KaLayout* layout)
    {
        return layout->worldTransformationMatrix().transform(KaVector3f32(0, 0, 0)).y;
    }

    // Frames until the notifier is idle (at most limit frames), tracing every change.
    void runToIdle(int limit = 200)
    {
        note();
        for (int frame = 0; frame < limit && notifier.isShowing(); ++frame) {
            step();
            note();
        }
    }

    void note()
    {
        const std::string now = state();
        if (trace.empty() || trace.back() != now)
            trace.push_back(now);
    }

    Notifier notifier;
    std::vector<std::string> trace;
};

TEST_F(NotifierTest, InitMakesALayoutThatFillsItsParent)
{
    EXPECT_EQ(notifier.name(), KaString("notifier"));
    EXPECT_EQ(notifier.sizeType(), KaLayout::Percent);
    EXPECT_EQ(notifier.userSize().x, 1.0f);
    EXPECT_EQ(notifier.userSize().y, 1.0f);
}

TEST_F(NotifierTest, NoticesPushedInOneFrameShowInOrderEachThroughItsThreeStages)
{
    push("A");
    push("B");
    push("C");
    EXPECT_EQ(notifier.queue().count(), 2u) << "the first notice left the queue when it went on screen";
    runToIdle();
    EXPECT_THAT(trace, ElementsAre("A:fadeIn", "A:visible", "A:fadeOut", "B:fadeIn", "B:visible", "B:fadeOut",
                                   "C:fadeIn", "C:visible", "C:fadeOut", "idle"))
        << "each notice follows the previous one's fade-out in the same frame";
}

// From the start of its fade-in to the start of its fade-out a notice stays as long as its text
// takes to read (its markup left out), and at least as long as its GUI file says (100 + 5000 ms).
TEST_F(NotifierTest, ANoticeStaysAsLongAsItsTextTakesToReadAndAtLeastItsFilesTime)
{
    const struct {
        std::string words;
        float view;
    } cases[] = {
        {std::string(101, 'w'), readingMicroseconds(std::string(101, 'w').c_str(), 0) / 1000.0f}, // 7.06 s
        {"Short.", 5100.0f}, // read in 1.36 s: the file's time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        notifier.Push(KaString("<font file=\"none.tef\"/>") + c.words.c_str(), "", "GUI/L.lua");
        ASSERT_EQ(state(), "L:fadeIn");
        float shown = 0.0f;
        for (int frame = 0; frame < 1000 && state() != "L:fadeOut"; ++frame) {
            step();
            shown += kFrameMs;
        }
        EXPECT_NEAR(shown, c.view, kFrameMs) << "the notice stays " << shown << " ms";
        EXPECT_TRUE(notifier.gui().colorLinearAnimation("fadeOutImage")->isRunning()) << "its picture leaves with it";
        runToIdle();
    }
}

TEST_F(NotifierTest, TheStagesFadeTheNoticeAndItsPictureTogether)
{
    push("A", "2D/pic.png");
    KaLayout* sprite = notifier.gui().layout("sprite");
    KaSpriteLayout* image = notifier.gui().spriteLayout("image");
    ASSERT_TRUE(sprite && image);
    EXPECT_EQ(notifier.gui().layout("notify")->parent()->parent(), &notifier) << "in its own place";
    EXPECT_TRUE(notifier.gui().layout("notify")->isVisible());
    ASSERT_TRUE(image->texture());
    EXPECT_EQ(image->texture()->pictureWidth(), 8u) << "the notice's picture replaces the GUI's";

    while (state() != "A:visible")
        step();
    step();
    EXPECT_GE(sprite->color().a, 250) << "fully shown while visible";
    EXPECT_GE(image->color().a, 250);
    while (state() == "A:visible")
        step();
    for (int frame = 0; frame < 3; ++frame)
        step();
    EXPECT_LT(sprite->color().a, 200) << "fading out";
    EXPECT_LT(image->color().a, 200) << "the picture fades beside it";
}

TEST_F(NotifierTest, ANoticeWithoutPictureKeepsTheGuiPicture)
{
    push("A");
    KaSpriteLayout* image = notifier.gui().spriteLayout("image");
    ASSERT_TRUE(image && image->texture());
    EXPECT_EQ(image->texture()->pictureWidth(), 16u);
    runToIdle();
    EXPECT_THAT(trace, ElementsAre("A:fadeIn", "A:visible", "A:fadeOut", "idle"));
}

TEST_F(NotifierTest, ANoticePushedWhileOneFadesOutFollowsItsFadeOut)
{
    push("A");
    while (state() != "A:fadeOut")
        step();
    push("B");
    EXPECT_EQ(state(), "A:fadeOut") << "a notice nearly gone is let finish";
    runToIdle();
    EXPECT_THAT(trace, ElementsAre("A:fadeOut", "B:fadeIn", "B:visible", "B:fadeOut", "idle"));
}

// Notices tell what has just happened. A notice pushed in a later frame, once the one on screen
// has begun to show, goes on screen at once and takes the place of the notices still waiting
// (those pushed with it stay together). The one it finds moves down under it, both showing, and
// stays in full view only until it has been seen for the least view, or at once if it has been
// seen that long.
TEST_F(NotifierTest, ALaterNoticeShowsAtOnceAndTheOneOnScreenMovesUnderItForTheLeastView)
{
    const int least = int(Notifier::kLeastViewMilliseconds);
    data.write("GUI/M.lua", noticeGui("M", {}, least + 1000)); // outlasts L in every case
    data.write("GUI/N.lua", noticeGui("N", {}, least + 1000));
    struct Case {
        const char* pushedWhile; // the stage of L on screen when M is pushed
        int thenMs;              // time spent in that stage before the push
        int viewMs;              // how long L is then in full view in all
    };
    const Case cases[] = {
        {"L:fadeIn", 20, least},
        {"L:visible", 500, least},
        {"L:visible", least + 1000, least + 1000 + kFrameMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pushedWhile << " " << c.thenMs);
        notifier.Clear();
        push("L");
        push("B");
        EXPECT_EQ(notifier.queue().count(), 1u) << "pushed with L, B waits behind it";
        // Frames run one at a time; each one that starts with L in full view counts to its view.
        int viewMs = 0;
        const auto frame = [&] {
            viewMs += stateOf("L") == "L:visible" ? kFrameMs : 0;
            step();
        };
        while (state() != c.pushedWhile)
            frame();
        for (int ms = 0; ms < c.thenMs; ms += kFrameMs)
            frame();
        ASSERT_EQ(state(), c.pushedWhile);
        push("M");
        push("N");
        EXPECT_EQ(state(), "M:fadeIn") << "a later notice does not wait";
        EXPECT_EQ(stateOf("L"), c.pushedWhile) << "L stays on screen under M";
        ASSERT_EQ(notifier.queue().count(), 1u);
        EXPECT_EQ(notifier.queue()[0].guiPath, KaString("GUI/N.lua")) << "B told of an earlier moment";
        KaLayout* newer = notifier.gui().layout("notify");
        KaLayout* under = notifier.earlierGui().layout("notify");
        ASSERT_TRUE(newer && under);
        EXPECT_NEAR(downOf(under) - downOf(newer), newer->ySize(), 1.0) << "L lies just under M";

        trace.clear();
        note();
        for (int limit = 0; limit < 600 && notifier.isShowing(); ++limit) {
            frame();
            note();
        }
        EXPECT_GE(viewMs, c.viewMs);
        EXPECT_LE(viewMs, c.viewMs + kFrameMs);
        EXPECT_THAT(trace, ElementsAre("M:fadeIn", "M:visible", "M:fadeOut", "N:fadeIn", "N:visible", "N:fadeOut",
                                       "idle"))
            << "M and N, pushed together, both show in full";
    }
}

// A third notice pushed while one lies under another takes that one away at once; the newer
// moves under it.
TEST_F(NotifierTest, ANoticeAlreadyMovedUnderLeavesWhenAThirdComes)
{
    push("A");
    step();
    push("B");
    step();
    push("C");
    EXPECT_EQ(state(), "C:fadeIn");
    EXPECT_EQ(stateOf("B"), "B:fadeIn");
    EXPECT_EQ(stateOf("A"), "none") << "A left at once";
    KaLayout* under = notifier.earlierGui().layout("notify");
    ASSERT_TRUE(under);
    EXPECT_NEAR(downOf(under) - downOf(notifier.gui().layout("notify")), under->ySize(), 1.0)
        << "B moved down once, not twice";
}

// While a screen lies under the notices they keep to their own place: a later notice takes the
// place of the one on screen at once, moving none down, and a notice moved down before the
// screen came is taken away as it comes. Let free again, a later notice moves the one on screen
// down as before.
TEST_F(NotifierTest, NoticesKeptToTheirPlaceMoveNoneDown)
{
    push("A");
    step();
    notifier.keepToStrip(true);
    push("B");
    EXPECT_EQ(state(), "B:fadeIn");
    EXPECT_EQ(stateOf("A"), "none") << "A gave its place to B";
    KaLayout* newest = notifier.gui().layout("notify");
    ASSERT_TRUE(newest);
    const float place = downOf(newest);

    notifier.keepToStrip(false);
    step();
    push("C");
    ASSERT_EQ(stateOf("B"), "B:fadeIn");
    KaLayout* under = notifier.earlierGui().layout("notify");
    ASSERT_TRUE(under);
    EXPECT_NEAR(downOf(under) - place, under->ySize(), 1.0) << "B moved under C";
    EXPECT_NEAR(downOf(notifier.gui().layout("notify")), place, 1.0) << "C in the notices' own place";
    notifier.keepToStrip(true);
    EXPECT_EQ(stateOf("B"), "none") << "the notice moved down leaves as the screen comes";
    EXPECT_EQ(state(), "C:fadeIn");
}

// A thing clicked over and over says its notice once: a notice the same as the last one waiting,
// or as the newest on screen until it fades out, is not queued again; another notice between two
// of the same keeps both, and the same notice pushed as the one on screen fades out shows again.
TEST_F(NotifierTest, ANoticeRepeatedBeforeItLeavesIsNotQueuedAgain)
{
    push("A");
    push("A");
    EXPECT_EQ(notifier.queue().count(), 0u) << "the same as the notice on screen";
    while (state() != "A:visible")
        step();
    push("A");
    EXPECT_EQ(state(), "A:visible") << "the same as the notice on screen";
    push("B");
    push("B");
    push("C");
    push("C");
    push("B");
    EXPECT_EQ(notifier.queue().count(), 2u) << "B on screen, then C once and B again";
    trace.clear();
    runToIdle();
    EXPECT_THAT(trace, ElementsAre("B:fadeIn", "B:visible", "B:fadeOut", "C:fadeIn", "C:visible", "C:fadeOut",
                                   "B:fadeIn", "B:visible", "B:fadeOut", "idle"));

    trace.clear();
    push("C");
    while (state() != "C:fadeOut")
        step();
    push("C");
    runToIdle();
    EXPECT_THAT(trace, ElementsAre("C:fadeOut", "C:fadeIn", "C:visible", "C:fadeOut", "idle"))
        << "pushed again as it fades out, it shows again";
}

// A notice GUI that lacks an object the notifier drives is dropped with a log line and the
// queue goes on with the next notice.
TEST_F(NotifierTest, ANoticeWhoseGuiLacksAnObjectIsDroppedAndTheNextShows)
{
    struct Case {
        std::vector<std::string> without;
        const char* line;
    };
    const Case cases[] = {
        {{"notify"}, "[Notifier::ShowNext] \"GUI/bad.lua\" has no layout \"notify\"; the notice is dropped.\n"},
        {{"fadeIn"}, "[Notifier::ShowNext] \"GUI/bad.lua\" has no colour animation \"fadeIn\"; the notice is dropped.\n"},
        {{"fadeOut"}, "[Notifier::ShowNext] \"GUI/bad.lua\" has no colour animation \"fadeOut\"; the notice is dropped.\n"},
        {{"text"}, "[Notifier::ShowNext] \"GUI/bad.lua\" has no text layout \"text\"; the notice is dropped.\n"},
        {{"visibleImage"},
         "[Notifier::ShowNext] \"GUI/bad.lua\" has no colour animation \"visibleImage\"; the notice is dropped.\n"},
    };
    for (const Case& c : cases) {
        data.write("GUI/bad.lua", noticeGui("bad", c.without));
        const std::string log = test::logOf([&] {
            notifier.Push("<font file=\"none.tef\"/>bad", "", "GUI/bad.lua");
            push("A");
        });
        EXPECT_THAT(log, HasSubstr(c.line));
        EXPECT_EQ(state(), "A:fadeIn") << c.line;
        notifier.Clear();
        step();
    }

    // A notice given no GUI file at all, as "Notify" with a nil GUI gives.
    push("A");
    const std::string log = test::logOf([&] { notifier.Push("text", "", ""); });
    push("B");
    EXPECT_THAT(log, Not(HasSubstr("dropped"))) << "it only queues while A shows";
    trace.clear();
    const std::string later = test::logOf([&] { runToIdle(); });
    EXPECT_THAT(later, HasSubstr("[Notifier::ShowNext] \"\" has no layout \"notify\"; the notice is dropped.\n"));
    EXPECT_THAT(trace, ElementsAre("A:fadeIn", "A:visible", "A:fadeOut", "B:fadeIn", "B:visible", "B:fadeOut", "idle"));
}

TEST_F(NotifierTest, ClearDropsTheQueueAndTheNoticeOnScreen)
{
    push("A");
    push("B");
    KaLayout* shown = notifier.gui().layout("notify");
    ASSERT_NE(shown, nullptr);
    notifier.Clear();
    EXPECT_FALSE(notifier.isShowing());
    EXPECT_EQ(notifier.queue().count(), 0u);
    EXPECT_FALSE(shown->isVisible());
    step();
    EXPECT_EQ(notifier.children().count(), 0u) << "the notice's layout went with its GUI";

    push("C");
    EXPECT_EQ(state(), "C:fadeIn") << "after a clear the next push shows at once";
}

// The notice on screen takes the clicks made on it: neither the press nor its release reaches
// the screen under it (a full-screen button, as the zoomed documents are), and the click starts
// the notice's fade-out at once. A press elsewhere ends as it would without the notice, even
// when released over it, and once the notice has gone its place clicks what lies under it.
TEST_F(NotifierTest, ANoticeTakesTheClicksMadeOnItAndFadesOutAtOnce)
{
    KaButtonLayout below;
    below.setSizeType(KaLayout::Percent);
    below.setSize(KaVector3f32(1, 1, below.userSize().z));
    root().addChildBefore(&below, &notifier);
    test::SignalCounter belowClicks(below.onClicked);
    const KaVector2s32 outside(8, 8);

    struct Case {
        bool pressOnNotice;
        bool releaseOnNotice;
        int belowClicks;
        const char* after;
    };
    const Case cases[] = {
        {true, true, 0, "A:fadeOut"},   // a click on the notice is the notice's
        {true, false, 0, "A:visible"},  // the release of the notice's press is no click below
        {false, true, 1, "A:visible"},  // a press below ends as it would without the notice
        {false, false, 1, "A:visible"}, // a click elsewhere is untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pressOnNotice << c.releaseOnNotice);
        belowClicks.count = 0;
        notifier.Clear();
        push("A");
        while (state() != "A:visible")
            step();
        const KaVector2s32 notice = centreOf(notifier.gui().layout("notify"));
        const KaVector2s32 pressAt = c.pressOnNotice ? notice : outside;
        const KaVector2s32 releaseAt = c.releaseOnNotice ? notice : outside;
        press(pressAt.x, pressAt.y);
        release(releaseAt.x, releaseAt.y);
        EXPECT_EQ(belowClicks.count, c.belowClicks);
        EXPECT_EQ(state(), c.after);
    }

    // The fade-out of a clicked notice ends as a whole one does; then its place is free.
    notifier.Clear();
    push("A");
    step();
    const KaVector2s32 notice = centreOf(notifier.gui().layout("notify"));
    belowClicks.count = 0;
    click(notice.x, notice.y);
    EXPECT_EQ(state(), "A:fadeOut") << "clicked as it fades in";
    trace.clear();
    runToIdle();
    EXPECT_THAT(trace, ElementsAre("A:fadeOut", "idle"));
    click(notice.x, notice.y);
    EXPECT_EQ(belowClicks.count, 1) << "no notice shows there any more";
    root().removeChild(&below);
}

} // namespace
