#include "screens/Cooking.h"

#include "ScreenTest.h"
#include "script/ScriptTestSupport.h"
#include "support/Framebuffer.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaTextLayout.h"

#include <gmock/gmock.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// The cooking box on the sample's GUI and text table, answered through the window; the answers
// reach a recording function of the running game's Lua state.
class CookingTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        copySample("Cooking/CookingGUI.lua");
        copySample("Texts/en.xml");
        ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
        game().context().create();
        test::runLua(game().context(), "answers = ''\n"
                                       "function OnAskToResetOrAddIngredientAnswered(p, i, a)\n"
                                       "  answers = answers .. p .. '/' .. i .. '/' .. a .. ';'\n"
                                       "end\n");
        root().addChild(&cooking);
        cooking.displayName = [](const KaString& id) { return KaString("the ") + id; };
    }

    void TearDown() override
    {
        cooking.CloseQuestion();
        root().removeChild(&cooking);
        game().context().close();
        Application::instance()->texts().unload();
        ScreenTest::TearDown();
    }

    static GameWarp& game() { return Application::instance()->game(); }
    std::string answers() { return test::evalLua(game().context(), "answers"); }
    std::string shownText(const char* name)
    {
        KaTextLayout* layout = cooking.gui().textLayout(name);
        return layout ? layout->textBlock().text().c_str() : "<missing>";
    }
    bool shown(const char* name)
    {
        KaLayout* layout = cooking.gui().layout(name);
        return layout && layout->isWorldVisible();
    }

    Cooking cooking;
};

TEST_F(CookingTest, CheckMatchesEachExpectedIngredientOnce)
{
    struct Case {
        std::vector<const char*> expected;
        std::vector<const char*> added;
        unsigned result;
    };
    const Case cases[] = {
        {{"a", "b"}, {}, Cooking::Valid},            // nothing yet, something missing
        {{"a", "b"}, {"a"}, Cooking::Valid},         // right so far
        {{"a", "b"}, {"b", "a"}, Cooking::Finished}, // any order completes
        {{"a", "b"}, {"a", "b", "c"}, Cooking::Wrong},
        {{"a", "b"}, {"a", "a"}, Cooking::Wrong},    // an expected one counts once
        {{"a", "b"}, {"c"}, Cooking::Wrong},
        {{}, {}, Cooking::Finished},                 // nothing expected, nothing added
        {{}, {"a"}, Cooking::Wrong},
    };
    for (const Case& c : cases) {
        Cooking fresh;
        for (const char* name : c.expected)
            fresh.PushIngredientToTest(name);
        if (!c.expected.empty())
            fresh.PushIngredientToTest(c.expected[0]); // a name pushed twice is expected once
        for (const char* name : c.added)
            fresh.AddIngredient("tea", name);
        EXPECT_EQ(fresh.Check("tea"), c.result) << c.added.size() << " added";
        EXPECT_EQ(fresh.Check("coffee"), c.expected.empty() ? unsigned(Cooking::Finished) : unsigned(Cooking::Valid))
            << "a preparation never filled checks as empty";
    }
}

TEST_F(CookingTest, TheBoxListsTheContentsAndReportsEachAnswerThroughTheWindow)
{
    cooking.AskToResetOrAddIngredient("tea", "herb");
    step();
    EXPECT_EQ(shownText("textContains"), "The teapot is empty.");
    EXPECT_TRUE(shown("add"));
    EXPECT_FALSE(shown("reset")) << "nothing to empty";
    EXPECT_EQ(shownText("textAdd"), "Put the herb into the teapot?");
    pause();
    click(156, 93);
    pause();
    EXPECT_EQ(answers(), "tea/herb/add;");
    EXPECT_FALSE(cooking.isAsking());
    EXPECT_EQ(cooking.askedPreparation(), KaString(""));
    EXPECT_TRUE(cooking.preparations().empty()) << "the box changes no list";

    cooking.AddIngredient("tea", "herb");
    cooking.AddIngredient("tea", "honey");
    cooking.AddIngredient("tea", "herb");
    cooking.AskToResetOrAddIngredient("tea", "");
    step();
    EXPECT_EQ(shownText("textContains"), "The teapot holds: the herb (x 2), the honey.");
    EXPECT_EQ(shownText("textReset"), "Empty the teapot?");
    EXPECT_FALSE(shown("add")) << "no ingredient to add";
    EXPECT_TRUE(shown("reset"));
    pause();
    click(240, 93);
    pause();
    EXPECT_EQ(answers(), "tea/herb/add;tea//reset;");

    cooking.AskToResetOrAddIngredient("tea", "water");
    cooking.AskToResetOrAddIngredient("soup", "salt"); // replaces the open box
    pause();
    click(324, 93);
    pause();
    EXPECT_EQ(answers(), "tea/herb/add;tea//reset;soup/salt/cancel;");
    click(324, 93);
    step();
    EXPECT_EQ(answers(), "tea/herb/add;tea//reset;soup/salt/cancel;") << "a closed box answers nothing";
}

// Every opening shows the same box: each answer keeps its place and its picture, greyed when it
// cannot be given, and each of the three lines says something, so that a click where an answer
// was always lands on that answer or on its greyed picture.
TEST_F(CookingTest, TheBoxLooksTheSameWhateverItAsks)
{
    copySample("2D/Menus/Common");
    struct Case {
        std::vector<const char*> contents;
        const char* ingredient;
    };
    const Case cases[] = {
        {{}, ""},             // nothing to add, nothing to empty
        {{}, "herb"},         // nothing to empty
        {{"herb"}, ""},       // nothing to add
        {{"herb"}, "honey"},  // every answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.contents.size()) + " held, adding \"" + c.ingredient + "\"");
        cooking.Clear();
        for (const char* name : c.contents)
            cooking.AddIngredient("tea", name);
        cooking.AskToResetOrAddIngredient("tea", c.ingredient);
        step();
        for (const char* line : {"textContains", "textAdd", "textReset"})
            EXPECT_NE(shownText(line), "") << line;
        const test::Rgba paper = test::Framebuffer(240, 120, 1, 1).at(0, 0);
        for (int x : {156, 240, 324})
            EXPECT_FALSE(test::near(test::Framebuffer(x - 30, 84, 1, 1).at(0, 0), paper, 20))
                << "nothing drawn where the answer at x " << x << " stands";
        cooking.CloseQuestion();
        step();
    }
}

// The box opens where the teapot was clicked: the rest of a double click on the teapot lands on
// the box's buttons before the player could see them, and must answer nothing.
TEST_F(CookingTest, TheSecondClickOfTheDoubleClickThatOpenedTheBoxAnswersNothing)
{
    // The first click of the double click, on the teapot, opens the box.
    click(324, 93);
    cooking.AskToResetOrAddIngredient("tea", "herb");
    step();
    click(324, 93);
    step();
    EXPECT_TRUE(cooking.isAsking()) << "the second click of a double click closed the box";
    EXPECT_EQ(answers(), "");
    pause();
    click(324, 93);
    pause();
    EXPECT_EQ(answers(), "tea/herb/cancel;") << "a click after a player's pause answers";
}

TEST_F(CookingTest, MissingTextKeysLeaveTheGuiTextsAndHideTheAddButton)
{
    Application::instance()->texts().unload();
    cooking.AddIngredient("tea", "herb");
    cooking.AskToResetOrAddIngredient("tea", "herb");
    step();
    EXPECT_EQ(cooking.contentsLine(KaString(), {"herb"}), KaString("&#32;the herb.")) << "no opening text";
    EXPECT_FALSE(shown("add"));
    EXPECT_TRUE(shown("reset"));
}

TEST_F(CookingTest, SaveAndRestoreKeepThePreparationsOnly)
{
    cooking.AddIngredient("tea", "a");
    cooking.AddIngredient("tea", "a");
    cooking.AddIngredient("pie", "b");
    cooking.AddIngredient("cake", "c");
    cooking.ResetIngredients("cake"); // kept, written empty
    cooking.PushIngredientToTest("a");
    TiXmlDocument document;
    cooking.Save(&document);
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    document.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<Cooking><Cooking name=\"cake\" /><Cooking name=\"pie\"><Ingredient name=\"b\" /></Cooking>"
              "<Cooking name=\"tea\"><Ingredient name=\"a\" /><Ingredient name=\"a\" /></Cooking></Cooking>");

    Cooking restored;
    restored.PushIngredientToTest("x");
    restored.AddIngredient("old", "y");
    restored.Restore(document.FirstChildElement("Cooking"));
    EXPECT_EQ(restored.preparations().size(), 2u) << "the empty preparation gets no entry; the old one is gone";
    EXPECT_EQ(restored.preparations().at("tea"), (std::vector<KaString>{"a", "a"}));
    EXPECT_EQ(restored.preparations().at("pie"), (std::vector<KaString>{"b"}));
    EXPECT_TRUE(restored.ingredientsToTest().empty());
    EXPECT_EQ(restored.Check("cake"), unsigned(Cooking::Finished)) << "checks as an empty list";
}

} // namespace
