/*
 * Tests Question2's answer list on the sample list screen from GUI/questions.lua, clicked through
 * real window events from ScreenTest. Each answer uses a written 300 by 30 pixel layout. SetUp
 * copies the sample, writes that layout, and hooks onAnswered so that every reported id lands in
 * answered; whenAnswered lets a test act inside a report. The helpers find an answer by probing
 * window rows with isMouseIn and then click its middle row. TearDown unloads the screen before the
 * base class ends the application and the window.
 */
#include "screens/Question2.h"

#include "ScreenTest.h"
#include "script/ScriptTestSupport.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaListLayout.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<std::string>;
using ::testing::HasSubstr;
using ::testing::Not;

// Answer lists on the sample's list screen, with answers as wide as the middle of the list.
class Question2Test : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        copySample("GUI/questions.lua");
        // The answer is a fixed-size button whose text fills it, so its rows on screen come only
        // from where the list puts it.
        data.write("GUI/answer.lua", "KaButtonLayout{ name = \"answer\", sizeType = Pixel, size = {300, 30},\n"
                                     "  KaTextLayout{ name = \"text\", sizeType = Percent, size = {1, 1} } }\n");
        questions.onAnswered.add(this, &Question2Test::onAnswered);
        // Load's log is captured so that a name the sample lacks fails the test instead of only
        // being printed.
        const std::string log = test::logOf([&] { questions.Load(); });
        EXPECT_THAT(log, Not(HasSubstr("missing"))) << "the sample names every object the list uses";
    }

    void TearDown() override
    {
        // Unload runs while the application and window still exist; the base TearDown ends the
        // application afterwards.
        questions.Unload();
        ScreenTest::TearDown();
    }

    bool onAnswered(const KaString& id)
    {
        answered.push_back(id.c_str());
        // This runs inside the report, before the list finishes handling the click. The follow-up
        // test pushes answers from here.
        if (whenAnswered)
            whenAnswered();
        return false;
    }

    KaLayout* lockButton() { return questions.gui().buttonLayout("lockButton"); }
    KaListLayout* list() { return questions.gui().listLayout("questionList"); }

    // The rows of window pixels (y down) that the layout covers at the window's middle column.
    std::vector<int> rowsOf(KaLayout& layout)
    {
        std::vector<int> rows;
        for (int y = 0; y < kHeight; ++y) {
            // Only the middle column is probed, so the result is the answer's vertical extent
            // there, counted from the top.
            if (layout.isMouseIn(KaVector2s32(kWidth / 2, y)))
                rows.push_back(y);
        }
        return rows;
    }

    // Clicks the middle of answer i, found where the window shows it.
    void clickAnswer(unsigned i)
    {
        // The frame arranges and draws the list so the answer has rows to find. The clock then
        // moves past the double-click time so this click does not count as the second click of an
        // earlier one.
        pause();
        const std::vector<int> rows = rowsOf(*questions.answers()[i]->answerLayout());
        // A failed ASSERT here returns only from this helper, and the calling test then goes on.
        ASSERT_FALSE(rows.empty()) << "answer " << i << " is on screen";
        // Rows count from the top and click's y counts the other way. With rows 100 to 129, index
        // 15 gives row 115, and the click lands at y 320 - 115 = 205.
        click(kWidth / 2, kHeight - rows[rows.size() / 2]);
    }

    Question2 questions;
    Ids answered;
    std::function<void()> whenAnswered;
};

TEST_F(Question2Test, AnswersAreListedInOrderAndAClickReportsOneAndTakesAllAway)
{
    EXPECT_EQ(lockButton()->parent(), &root()) << "the list screen hangs from the root layout";
    EXPECT_FALSE(lockButton()->isVisible()) << "hidden while nothing is offered";
    questions.PushAnswer("ONE", "one");
    EXPECT_TRUE(lockButton()->isVisible());
    // The step draws the list; the next two pushes then go into a list that is already arranged
    // and drawn.
    step();
    // Answers added to a list already arranged and drawn.
    questions.PushAnswer("TWO", "two");
    questions.PushAnswer("THREE", "three");
    step();

    ASSERT_EQ(list()->childCount(), 3u);
    // Starting at -1 lets an answer whose top is row 0 still count as lying below.
    int previousBottom = -1;
    for (unsigned i = 0; i < 3; ++i) {
        KaButtonLayout* layout = questions.answers()[i]->answerLayout();
        EXPECT_EQ(list()->child(i), layout);
        const std::vector<int> rows = rowsOf(*layout);
        ASSERT_FALSE(rows.empty()) << i;
        EXPECT_GT(rows.front(), previousBottom) << "answer " << i << " lies below the one before";
        // Each answer's top must pass the bottom of the one before, so no two answers overlap and
        // they keep their push order.
        previousBottom = rows.back();
    }

    // The list is cleared and the lock button hidden as soon as the click is handled, with no
    // extra frame. The later step checks that no second report follows.
    clickAnswer(1);
    EXPECT_EQ(answered, (Ids{"TWO"}));
    EXPECT_TRUE(questions.answers().isEmpty());
    EXPECT_EQ(list()->childCount(), 0u);
    EXPECT_FALSE(lockButton()->isVisible());
    step();
    EXPECT_EQ(answered.size(), 1u);
}

TEST_F(Question2Test, AnswersPushedWhileTheAnswerIsReportedMakeTheNextList)
{
    questions.PushAnswer("ASK", "ask");
    // Both pushes happen inside the report for ASK. They survive the clearing after that click,
    // and the duplicate id gives two separate answers.
    whenAnswered = [&] {
        questions.PushAnswer("AGAIN", "again");
        questions.PushAnswer("AGAIN", "again, the same id");
    };
    clickAnswer(0);
    whenAnswered = nullptr;
    ASSERT_EQ(questions.answers().count(), 2u) << "the follow-up question stays";
    EXPECT_TRUE(lockButton()->isVisible());
    EXPECT_EQ(list()->childCount(), 2u);

    // Clicking the second answer reports AGAIN, the id both answers share.
    clickAnswer(1);
    EXPECT_EQ(answered, (Ids{"ASK", "AGAIN"})) << "an answer sharing an id reports that id";
}

TEST_F(Question2Test, TheSecondClickOfADoubleClickOnAnAnswerReachesNothingUnderTheList)
{
    questions.PushAnswer("ONLY", "only");
    pause();
    const std::vector<int> rows = rowsOf(*questions.answers()[0]->answerLayout());
    ASSERT_FALSE(rows.empty());
    // The helper puts an enabled full-window button behind the list at z -1. It checks that the
    // second click reaches nothing and that a click after a pause does reach it.
    expectADoubleClickThatClosesToGoNoFurther(kWidth / 2, kHeight - rows[rows.size() / 2],
                                              [&] { return questions.answers().isEmpty(); });
    EXPECT_EQ(answered, (Ids{"ONLY"}));
}

// A list offered in answer to a click (on a person, say) opens under the pointer: the second
// click of a quick double click, over the first answer, chooses nothing.
TEST_F(Question2Test, TheSecondClickOfADoubleClickThatOffersTheAnswersChoosesNone)
{
    // Where the first answer of a list lies.
    questions.PushAnswer("PROBE", "probe");
    pause();
    const std::vector<int> rows = rowsOf(*questions.answers()[0]->answerLayout());
    ASSERT_FALSE(rows.empty());
    // Choosing the probe clears the list, and its rows mark where the first answer of the next
    // list will appear.
    clickAnswer(0);
    answered.clear();

    // Asker offers one answer only when none is shown, so a second click on the person cannot
    // offer another.
    struct Asker {
        Question2& questions;
        bool ask()
        {
            if (questions.answers().isEmpty())
                questions.PushAnswer("UNSEEN", "unseen");
            return false;
        }
    } asker{questions};
    // The person covers the whole window behind the list at z -1, so the first click reaches it
    // and offers UNSEEN under the pointer.
    KaButton person;
    person.setSize(KaVector3f32(float(kWidth), float(kHeight), 0));
    person.setPosition(KaVector3f32(0, 0, -1));
    person.setEnable(true);
    person.onClick.add(&asker, &Asker::ask, 0.0f);
    pause();
    // seen goes from "0 offered, chosen:" to "1 offered, chosen:" after the first click. The
    // second click, landing on UNSEEN 120 ms later, must leave it unchanged.
    expectTheSecondClickOfADoubleClickToChangeNothing(kWidth / 2, kHeight - rows[rows.size() / 2], [&] {
        std::string seen = std::to_string(questions.answers().count()) + " offered, chosen:";
        for (const std::string& id : answered)
            seen += " " + id;
        return seen;
    });
    person.onClick.remove(&asker, &Asker::ask);
}

TEST_F(Question2Test, UnloadTakesTheOfferedAnswersAndTheListScreenAway)
{
    // The root's children are counted before the push; Unload must take exactly one screen away
    // from the root.
    const unsigned screens = root().childCount();
    questions.PushAnswer("LEFT", "left behind");
    KaButtonLayout* answer = questions.answers()[0]->answerLayout();
    questions.Unload();
    EXPECT_TRUE(questions.answers().isEmpty());
    EXPECT_EQ(root().childCount(), screens - 1);
    // The answer's layout is detached from the list, not only hidden.
    EXPECT_EQ(answer->parent(), nullptr);

    // Loading again builds a fresh list screen with nothing carried over from before Unload.
    questions.Load();
    EXPECT_EQ(list()->childCount(), 0u) << "a new game starts with no answer";
    EXPECT_FALSE(lockButton()->isVisible());
}

TEST_F(Question2Test, TheSampleAnswerNamesItsButtonAndText)
{
    // The sample's answer layout overwrites the one SetUp wrote, and its log must not name a
    // missing object.
    copySample("GUI/answer.lua");
    const std::string log = test::logOf([&] { questions.PushAnswer("SAMPLE", "text"); });
    EXPECT_THAT(log, Not(HasSubstr("missing")));
    EXPECT_NE(questions.answers()[0]->answerLayout(), nullptr);
}

} // namespace
