/*
 * Exercises the diary and recipe book screens of the sample game inside a live Lua context. SetUp
 * writes six page pictures whose widths identify them, loads both books and attaches them to the
 * root, and TearDown undoes those steps in reverse order. The tests drive the books through
 * SetPage, Open, clicks at screen coordinates and step(). They then read back the page list, the
 * picture each page sprite shows, which arrows are visible and what the Lua recorder collected.
 * Save and Restore go through a TinyXML document, including refused names and lists longer than
 * the index limit.
 */
#include "screens/Diary.h"
#include "screens/Recipies.h"

#include "ScreenTest.h"
#include "script/ScriptTestSupport.h"
#include "support/ImageFiles.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaSpriteLayout.h"

#include <gmock/gmock.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<KaString>;
using ::testing::HasSubstr;

// The sample's diary and recipe book screens with pages whose pictures tell them apart by width;
// page buttons report to a recording function of the running game's Lua state.
class BookTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        copySample("Diary/DiaryGUI.lua");
        copySample("Diary/Pages/d_code.lua");
        copySample("Recipies/RecipiesGUI.lua");
        // The order here fixes each picture's width: EmptyLeft is 10, EmptyRight 11, d_arrival 12,
        // d_islet 13, d_tides 14 and d_code 15.
        const char* const pages[] = {"EmptyLeft", "EmptyRight", "d_arrival", "d_islet", "d_tides", "d_code"};
        for (unsigned i = 0; i < 6; ++i)
            data.write(std::string("Diary/Pages/") + pages[i] + ".png", test::encodePlainPng(10 + int(i), 8, 200, 190, 160));
        // Each page button press appends "page/button;" to the global pressed, so a test can read
        // every press in order through pressed().
        data.write("Diary/Diary.lua", "pressed = ''\n"
                                      "function OnDiaryPageButtonValidated(page, button)\n"
                                      "  pressed = pressed .. page .. '/' .. button .. ';'\n"
                                      "end\n");
        // The Lua context must exist before Load and RunScript, and it is closed only after both
        // books are unloaded in TearDown.
        game().context().create();
        diary.Load();
        recipies.Load();
        root().addChild(&diary);
        root().addChild(&recipies);
        diary.RunScript();
    }

    void TearDown() override
    {
        // The books are detached from the root before Unload so the layout tree never holds a book
        // whose screen is gone.
        root().removeChild(&diary);
        root().removeChild(&recipies);
        diary.Unload();
        recipies.Unload();
        game().context().close();
        ScreenTest::TearDown();
    }

    static GameWarp& game() { return Application::instance()->game(); }
    std::string pressed() { return test::evalLua(game().context(), "pressed"); }

    // The width of the picture a page sprite shows (10 + the page's index in SetUp), 0 for none.
    unsigned shownWidth(const char* sprite)
    {
        KaSpriteLayout* layout = diary.gui().spriteLayout(sprite);
        return layout && layout->texture() ? layout->texture()->pictureWidth() : 0;
    }
    bool shown(const char* name)
    {
        KaLayout* layout = diary.gui().layout(name);
        return layout && layout->isWorldVisible();
    }
    void setPages(Book& book, const std::vector<const char*>& names)
    {
        for (unsigned i = 0; i < names.size(); ++i)
            book.SetPage(int(i), names[i]);
    }

    Diary diary;
    Recipies recipies;
};

TEST_F(BookTest, SetPageGrowsTheListWithPlaceholdersInPairs)
{
    // A freshly constructed Diary has no pages until Load gives it the two placeholders, so each
    // case below starts from a new, unloaded book.
    EXPECT_EQ(diary.pages(), (Names{"EmptyLeft", "EmptyRight"})) << "Load fills an empty list";
    struct Case {
        Names before;
        int index;
        Names after;
    };
    // New slots take EmptyLeft at even indices and EmptyRight at odd ones, and the list always
    // grows to an even length. Setting index 5 on an empty list fills 0 to 4 with placeholders,
    // while index 4 on that same list only replaces the slot.
    const Case cases[] = {
        {{}, 5, {"EmptyLeft", "EmptyRight", "EmptyLeft", "EmptyRight", "EmptyLeft", "X"}},
        {{"EmptyLeft", "EmptyRight", "EmptyLeft", "EmptyRight", "EmptyLeft", "X"}, 4,
         {"EmptyLeft", "EmptyRight", "EmptyLeft", "EmptyRight", "X", "X"}},
        {{}, 1, {"EmptyLeft", "X"}},
        {{"a", "b"}, 0, {"X", "b"}},
    };
    for (const Case& c : cases) {
        Diary book;
        for (unsigned i = 0; i < c.before.size(); ++i)
            book.SetPage(int(i), c.before[i]);
        EXPECT_TRUE(book.SetPage(c.index, "X"));
        EXPECT_EQ(book.pages(), c.after) << "index " << c.index;
    }

    // The lowest int is written as -2147483647 - 1 because 2147483648 as a literal would not be an
    // int. Each refused index leaves the list untouched and logs the allowed range.
    for (int index : {-1, 1001, -2147483647 - 1}) {
        const std::string log = test::logOf([&] { EXPECT_FALSE(diary.SetPage(index, "X")); });
        EXPECT_THAT(log, HasSubstr("[Diary::SetPage] Page " + std::to_string(index) + " is outside 0 to 1000"));
    }
    EXPECT_TRUE(diary.SetPage(1000, "last"));
    // Index 1000 is even, so the list grows to 1002 entries, with EmptyRight at 1001.
    EXPECT_EQ(diary.pages().size(), 1002u) << "an even list up to the highest index";
    EXPECT_EQ(recipies.pages(), (Names{"EmptyLeft", "EmptyRight"})) << "the other book keeps its own list";
}

TEST_F(BookTest, SpreadsTurnThroughTheArrowsAndPageButtonsReportTheirPage)
{
    diary.Open();
    step();
    // Loaded with only the two placeholders, the first spread shows widths 10 and 11.
    EXPECT_EQ(shownWidth("leftPage"), 10u);
    EXPECT_EQ(shownWidth("rightPage"), 11u);
    EXPECT_FALSE(shown("previousPage"));
    EXPECT_FALSE(shown("nextPage")) << "a single spread has nowhere to go";

    setPages(diary, {"EmptyLeft", "EmptyRight", "d_arrival", "d_islet", "d_tides", "d_code"});
    step();
    EXPECT_FALSE(shown("previousPage"));
    EXPECT_TRUE(shown("nextPage")) << "redrawn when a page is set while open";
    // The next arrow moves by one spread, so currentPage goes from 0 to 2 and the left sprite
    // shows d_arrival (12).
    click(422, 29);
    step();
    EXPECT_EQ(diary.currentPage(), 2u);
    EXPECT_EQ(shownWidth("leftPage"), 12u);
    EXPECT_TRUE(shown("previousPage"));
    // A second turn reaches pages 4 and 5, with d_tides on the left and d_code (15) on the right.
    click(422, 29);
    step();
    EXPECT_EQ(shownWidth("rightPage"), 15u);
    EXPECT_FALSE(shown("nextPage")) << "the third spread is the last";
    EXPECT_NE(diary.rightPageGui().layout("root"), nullptr) << "d_code has a page GUI";

    // This click lands on button0 of the GUI that d_code.lua provides for the right page.
    click(348, 168);
    step();
    EXPECT_EQ(pressed(), "d_code/button0;");

    // Going back to spread 2 puts d_islet on the right, which has no page GUI, so the same spot
    // must no longer reach d_code's button.
    click(58, 29);
    step();
    EXPECT_EQ(diary.currentPage(), 2u);
    EXPECT_FALSE(diary.rightPageGui().isLoaded()) << "d_islet has no page GUI";
    click(348, 168);
    step();
    EXPECT_EQ(pressed(), "d_code/button0;") << "the page GUI left with its page";

    // This click hits the quit button. Closing hides the book and releases its pictures but keeps
    // currentPage.
    click(437, 298);
    step();
    EXPECT_FALSE(diary.isOpen());
    EXPECT_FALSE(diary.isVisible());
    EXPECT_EQ(shownWidth("leftPage"), 0u) << "pictures are let go";
    diary.Open();
    step();
    EXPECT_EQ(diary.currentPage(), 2u) << "reopens on the same spread";
    EXPECT_EQ(shownWidth("leftPage"), 12u);
}

TEST_F(BookTest, TheSecondClickOfADoubleClickOnTheQuitButtonReachesNothingUnderTheBook)
{
    diary.Open();
    step();
    expectADoubleClickThatClosesToGoNoFurther(437, 298, [&] { return !diary.isOpen(); });
}

// A book opens over the button that opened it: the second click of a quick double click on that
// button, under the book's next arrow, turns no page.
TEST_F(BookTest, TheSecondClickOfADoubleClickThatOpensTheBookTurnsNoPage)
{
    setPages(diary, {"EmptyLeft", "EmptyRight", "d_arrival", "d_islet"});
    struct Opener {
        Book& book;
        bool open()
        {
            book.Open();
            return false;
        }
    } opener{diary};
    // A full-screen button sits at depth -1, so a click at the next arrow's position reaches it
    // while the diary is closed. Its handler opens the book at spread 0.
    KaButton opening;
    opening.setSize(KaVector3f32(float(kWidth), float(kHeight), 0));
    opening.setPosition(KaVector3f32(0, 0, -1));
    opening.setEnable(true);
    opening.onClick.add(&opener, &Opener::open, 0.0f);
    pause();
    // The check describes both open state and current page, so any page turn caused by the second
    // click would show up as a change.
    expectTheSecondClickOfADoubleClickToChangeNothing(422, 29, [&] {
        return std::string(diary.isOpen() ? "open" : "closed") + " at " + std::to_string(diary.currentPage());
    });
    // The handler is removed before the local opener it points to goes out of scope.
    opening.onClick.remove(&opener, &Opener::open);
}

TEST_F(BookTest, ABookWhoseScreenDidNotLoadStaysClosed)
{
    // This overwrites the sample GUI script copied in SetUp, so only this new Diary loads the
    // broken file. The already loaded diary is unaffected.
    data.write("Diary/DiaryGUI.lua", "this is not Lua\n");
    Diary broken;
    const std::string log = test::logOf([&] { broken.Load(); });
    EXPECT_FALSE(log.empty());
    broken.Open();
    EXPECT_FALSE(broken.isOpen());
    // Close and Unload are still called on a book whose screen failed to load.
    broken.Close();
    broken.Unload();
}

TEST_F(BookTest, PagesOutsideTheDataFolderAreNotShown)
{
    // Slot 0 replaces the loaded EmptyLeft. The traversal name is refused when shown, not when
    // set, and its sprite stays empty while the valid right page still shows d_code (15).
    diary.SetPage(0, "../../../../tmp/evil");
    diary.SetPage(1, "d_code");
    const std::string log = test::logOf([&] { diary.Open(); });
    EXPECT_THAT(log, HasSubstr("[Diary::ShowPage] The page \"../../../../tmp/evil\" is not a file of the data folder"));
    EXPECT_EQ(shownWidth("leftPage"), 0u);
    EXPECT_EQ(shownWidth("rightPage"), 15u);
}

TEST_F(BookTest, SaveAndRestoreRebuildTheListAndRefuseCraftedNames)
{
    // Three pages are padded to four with EmptyRight at odd index 3, which is why the saved Diary
    // element holds four Page entries.
    setPages(diary, {"d_arrival", "d_islet", "d_tides"});
    TiXmlDocument saved;
    diary.Save(&saved);
    recipies.Save(&saved);
    TiXmlPrinter printer;
    // Stream printing leaves out line breaks and indentation, so the whole document compares as a
    // single string.
    printer.SetStreamPrinting();
    saved.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<Diary><Page id=\"d_arrival\" /><Page id=\"d_islet\" /><Page id=\"d_tides\" /><Page id=\"EmptyRight\" />"
              "</Diary><Recipies><Page id=\"EmptyLeft\" /><Page id=\"EmptyRight\" /></Recipies>");

    Diary restored;
    restored.Restore(saved.FirstChildElement("Diary"));
    EXPECT_EQ(restored.pages(), diary.pages());

    const std::string longName(65, 'a');
    TiXmlDocument crafted;
    crafted.Parse(("<Diary><Page id=\"../../x\"/><Page/><Page id=\"a/b\"/><Page id=\"ok_1-2\"/>"
                   "<Page id=\"" + longName + "\"/></Diary>").c_str());
    const std::string log = test::logOf([&] { restored.Restore(crafted.FirstChildElement("Diary")); });
    // Each refused name leaves a placeholder at its index: "../../x" at 0, "a/b" at 2 and the
    // 65-character name at 4. The Page without an id becomes an empty name at 1, and padding adds
    // EmptyRight to reach six entries.
    EXPECT_EQ(restored.pages(), (Names{"EmptyLeft", "", "EmptyLeft", "ok_1-2", "EmptyLeft", "EmptyRight"}));
    EXPECT_THAT(log, HasSubstr("[Diary::Restore] The saved page \"../../x\" is not a plain name"));
    EXPECT_THAT(log, HasSubstr("\"a/b\" is not a plain name"));
    EXPECT_THAT(log, HasSubstr(longName + "\" is not a plain name"));

    std::string many = "<Recipies>";
    for (int i = 0; i < 1100; ++i)
        many += "<Page id=\"p\"/>";
    many += "</Recipies>";
    TiXmlDocument huge;
    huge.Parse(many.c_str());
    const std::string hugeLog = test::logOf([&] { recipies.Restore(huge.FirstChildElement("Recipies")); });
    // Of the 1100 entries, indices 0 to 1000 are read. Index 1001 is refused by SetPage, which
    // logs under the book's own class name.
    EXPECT_EQ(recipies.pages().size(), 1002u) << "pages past the highest index are not read";
    EXPECT_THAT(hugeLog, HasSubstr("[Recipies::SetPage] Page 1001 is outside 0 to 1000"));
}

} // namespace
