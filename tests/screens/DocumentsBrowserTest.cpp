/*
 * Tests the documents browser: thumbnails filling its slots, zoom pages turned by clicks, clicks
 * ignored just after a page appears, language fallback for pictures and captions, page arrows, and
 * save and restore. SetUp writes a known GUI script, a document catalogue, one thumbnail and three
 * zoom pictures of widths 20, 21 and 22, then attaches the browser to a Lua context whose
 * "reports" string records the screen's events. Each test drives the browser by clicks at known
 * points, with clock advances between them. The global browser pointer lets a Lua function close
 * the view; it is set only between SetUp and TearDown.
 */
#include "screens/DocumentsBrowser.h"

#include "DocumentsBrowserScreenTest.h"
#include "foundation/KaCore.h"
#include "screens/Document.h"
#include "script/ScriptTestSupport.h"
#include "support/ImageFiles.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaHurriedClickGuard.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"

#include <gmock/gmock.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// A plain C function registered with lua_register cannot capture the fixture, so it reaches the
// browser through this pointer; it is null outside a test.
DocumentsBrowser* g_browser = nullptr;

// Lets a test script close the zoomed view from inside its own report.
int hideFromScript(lua_State*)
{
    g_browser->HideDocument();
    // Returns no values to Lua.
    return 0;
}

// A browser of two pages of two slots (slot centres (96, 256) and (240, 256)), page arrows at
// (72, 48) and (408, 48), and the sample's thumbnail screen; zoom pages are told apart by their
// picture widths. Reports reach recording functions of the running game's Lua state.
class DocumentsBrowserTest : public DocumentsBrowserScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The browser GUI is written out rather than copied so the click points follow from its
        // percentages. On a 480 by 320 screen, slot 0 at x 0.1 with width 0.2 centres at 0.2 × 480
        // = 96, and nextPage at 0.8 with width 0.1 centres at 0.85 × 480 = 408.
        copySample("DocumentsBrowser/Document.lua");
        data.write("DocumentsBrowser/DocumentsBrowser.lua", R"(
local function slot(name, x)
  return KaLayout{ name = name, sizeType = Percent, size = {0.2, 0.2}, positionType = Percent,
    anchor = {0, 0, 0}, position = {x, 0.1} }
end
local function button(name, x)
  return KaButtonLayout{ name = name, sizeType = Percent, size = {0.1, 0.1}, positionType = Percent,
    anchor = {0, 0, 0}, position = {x, 0.8} }
end
KaLayout{ name = "documentBrowser", sizeType = Percent, size = {1, 1},
  KaLayout{ name = "page0", sizeType = Percent, size = {1, 1}, slot("page0Slot0", 0.1), slot("page0Slot1", 0.4) },
  KaLayout{ name = "page1", sizeType = Percent, size = {1, 1}, visible = false,
    slot("page1Slot0", 0.1), slot("page1Slot1", 0.4) },
  button("diode0", 0.4), button("diode1", 0.5), button("previousPage", 0.1), button("nextPage", 0.8) }
KaButtonLayout{ name = "zoomed", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ name = "zoomedSprite", sizeType = Percent, size = {0.8, 0.9}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0.1, 0.05} } }
)");
        // "bare" has no name attribute, so its caption is empty.
        data.write("DocumentsBrowser/Documents/Documents.xml",
                   "<Document id=\"doc\" name=\"Letter\"/><Document id=\"bare\"/><Other id=\"x\" name=\"no\"/>");
        // An 8 by 8 RGB picture needs 8 × 8 × 3 = 192 bytes, all grey 128; it is the thumbnail of
        // "doc".
        data.write("DocumentsBrowser/Documents/doc.jpg", test::encodeJpeg(8, 8, 3, std::vector<uint8_t>(192, 128)));
        // Pages 0 to 2 get widths 20, 21 and 22, so zoomWidth tells which page is shown. There is
        // no page 3, so a click on page 2 closes the view.
        for (int n = 0; n < 3; ++n)
            picture("en/doc_zoomed_" + std::to_string(n), 20 + n);
        // Only page 1 has a GUI. Its button2 is centred on the screen at (240, 160); clicks at
        // (60, 300) fall on the zoomed view outside that button.
        data.write("DocumentsBrowser/Documents/en/doc_zoomed_1.lua",
                   "KaLayout{ name = \"root\", sizeType = Percent, size = {1, 1},\n"
                   "  KaButtonLayout{ name = \"button2\", sizeType = Percent, size = {0.2, 0.2},\n"
                   "    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.5, 0.5} } }\n");

        createReportingContext();
        g_browser = &browser;
        // The Lua state exists only once createReportingContext has run, so the registration must
        // come after it.
        lua_register(game().context().state(), "HideFromTest", &hideFromScript);
        attachBrowser();
    }

    void TearDown() override
    {
        DocumentsBrowserScreenTest::TearDown();
        // Cleared so a later script call cannot reach the browser of a finished test.
        g_browser = nullptr;
    }

    std::string reports() { return test::evalLua(game().context(), "reports"); }
    void picture(const std::string& name, int width)
    {
        data.write("DocumentsBrowser/Documents/" + name + ".png", test::encodePlainPng(width, 8, 90, 90, 120));
    }
    KaLayout* zoomed() { return browser.gui().layout("zoomed"); }
    // False both when the layout does not exist and when it or any ancestor is hidden.
    bool zoomShown() { return zoomed() && zoomed()->isWorldVisible(); }
    // The player looks at a page just shown before clicking on it.
    void lookAtNewPage()
    {
        // A full guard window with a frame after it makes the page shown so far count as looked
        // at, so the next click is accepted.
        clock.advanceMicroseconds(KaHurriedClickGuard::kSecondClickMicroseconds);
        step();
    }
    unsigned zoomWidth()
    {
        KaSpriteLayout* sprite = browser.gui().spriteLayout("zoomedSprite");
        // Gives 0 when there is no sprite or it has no texture.
        return sprite && sprite->texture() ? sprite->texture()->pictureWidth() : 0;
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> found;
        for (Document* document : browser.documents())
            found.push_back(document->name().c_str());
        return found;
    }
    std::string saved()
    {
        TiXmlDocument document;
        browser.Save(&document);
        TiXmlPrinter printer;
        // Stream printing writes one line with no indentation, which is the form the save test
        // compares against.
        printer.SetStreamPrinting();
        document.Accept(&printer);
        return printer.CStr();
    }

};

TEST_F(DocumentsBrowserTest, DocumentsFillTheSlotsInOrderWithTheirThumbnailsAndCaptions)
{
    // The fixture never made the browser visible, so this state comes from Load itself.
    EXPECT_FALSE(browser.isVisible()) << "Load hides the browser";
    EXPECT_FALSE(zoomShown());
    EXPECT_EQ(zoomed()->parent(), &root()) << "the zoomed view hangs where it was attached";
    // Five names go into four slots. The duplicate "doc" takes a slot of its own, and "dropped",
    // the fifth, finds none.
    for (const char* name : {"doc", "bare", "doc", "extra", "dropped"})
        browser.AddDocument(name);
    EXPECT_EQ(names(), (std::vector<std::string>{"doc", "bare", "doc", "extra"})) << "a full browser drops the rest";
    Document* first = browser.documents()[0];
    EXPECT_EQ(first->parent(), browser.gui().layout("page0Slot0"));
    ASSERT_NE(first->gui().spriteLayout("upLayout"), nullptr);
    EXPECT_NE(first->gui().spriteLayout("upLayout")->texture(), nullptr) << "the thumbnail is shown";
    EXPECT_EQ(std::string(first->gui().textLayout("text")->textBlock().text().c_str()), "Letter");
    EXPECT_EQ(std::string(browser.documents()[1]->gui().textLayout("text")->textBlock().text().c_str()), "")
        << "a document without a caption";
}

TEST_F(DocumentsBrowserTest, AThumbnailOpensItsZoomPagesClickByClickUntilTheFirstMissingOne)
{
    browser.AddDocument("doc");
    browser.setVisible(true);
    step();
    // (96, 256) is the centre of page0Slot0, which holds "doc".
    click(96, 256);
    pause();
    EXPECT_TRUE(zoomShown());
    EXPECT_EQ(browser.shownDocument(), KaString("doc"));
    EXPECT_EQ(zoomWidth(), 20u);
    lookAtNewPage();
    click(60, 300);
    pause();
    EXPECT_EQ(zoomWidth(), 21u);
    lookAtNewPage();
    // On page 1, (240, 160) hits button2. Its report comes from the page GUI, and the index stays
    // at 1.
    click(240, 160);
    pause();
    EXPECT_EQ(reports(), "doc_zoomed_1 button2;") << "the page button reports, the view stays";
    EXPECT_EQ(browser.zoomIndex(), 1);
    click(60, 300);
    pause();
    EXPECT_EQ(zoomWidth(), 22u);
    EXPECT_FALSE(browser.zoomGui().isLoaded()) << "page 2 has no GUI";
    lookAtNewPage();
    // On the last page, the page-turning click closes the view and reports the closed document.
    click(60, 300);
    pause();
    EXPECT_FALSE(zoomShown());
    EXPECT_EQ(browser.shownDocument(), KaString(""));
    EXPECT_EQ(reports(), "doc_zoomed_1 button2;closed doc;");

    // "unknown" has no page 0 picture, so the view closes as soon as it opens and reports the
    // name.
    browser.ShowDocument("unknown", 0);
    EXPECT_FALSE(zoomShown()) << "no first page closes the view at once";
    EXPECT_EQ(reports(), "doc_zoomed_1 button2;closed doc;closed unknown;");
    // Hiding with nothing shown still reports, with an empty name.
    browser.HideDocument();
    EXPECT_EQ(reports(), "doc_zoomed_1 button2;closed doc;closed unknown;closed ;");
}

// A page just shown, opened or turned to, takes no click for a moment: an impatient second click,
// past a double click's time, was meant for what was there before and neither turns the page,
// presses its button nor closes the last page unseen. The frame that draws each page is long (its
// picture loading on a busy machine): the moment counts from when the page is on screen, the
// poll after that frame, whether the page came between frames (from a script) or in the frame of
// the click that turned to it. A click once the page could be looked at counts.
TEST_F(DocumentsBrowserTest, AnImpatientSecondClickOnAPageJustShownChangesNothing)
{
    // The frame that draws the page takes the whole guard window, yet the window is counted from
    // the poll after it, so the page is still guarded.
    const auto longFrame = [&] {
        clock.advanceMicroseconds(KaHurriedClickGuard::kSecondClickMicroseconds);
        step();
    };
    const auto impatient = [&] {
        // 350000 µs is 0.35 s after the page reached the screen, still inside the guard window.
        clock.advanceMicroseconds(350000);
        step();
    };
    browser.AddDocument("doc");
    browser.ShowDocument("doc", 0);
    longFrame();
    ASSERT_TRUE(zoomShown());
    impatient();
    click(60, 300);
    EXPECT_EQ(browser.zoomIndex(), 0) << "the page just opened turned";
    lookAtNewPage();
    click(60, 300);
    ASSERT_EQ(browser.zoomIndex(), 1);
    longFrame();
    impatient();
    click(240, 160);
    EXPECT_EQ(reports(), "") << "the button of the page just turned to reported";
    lookAtNewPage();
    click(240, 160);
    EXPECT_EQ(reports(), "doc_zoomed_1 button2;");
    // The pause keeps the next click from pairing with the accepted click above.
    pause();
    click(60, 300);
    ASSERT_EQ(browser.zoomIndex(), 2);
    longFrame();
    impatient();
    click(60, 300);
    // The guard also covers the closing click on the last page.
    EXPECT_TRUE(zoomShown()) << "the last page, just turned to, closed";
    EXPECT_EQ(browser.zoomIndex(), 2);
    lookAtNewPage();
    click(60, 300);
    EXPECT_FALSE(zoomShown());
    EXPECT_EQ(reports(), "doc_zoomed_1 button2;closed doc;");
}

TEST_F(DocumentsBrowserTest, TheSecondClickOfADoubleClickOnTheLastPageReachesNothingUnderIt)
{
    browser.AddDocument("doc");
    browser.ShowDocument("doc", 2);
    step();
    ASSERT_TRUE(zoomShown());
    lookAtNewPage();
    expectADoubleClickThatClosesToGoNoFurther(60, 300, [&] { return !zoomShown(); });
}

// A thumbnail opens its document where it was clicked, under the zoomed view that turns its
// pages on a click: the second click of a quick double click on the thumbnail turns no page.
TEST_F(DocumentsBrowserTest, TheSecondClickOfADoubleClickThatOpensADocumentTurnsNoPage)
{
    browser.AddDocument("doc");
    browser.setVisible(true);
    pause();
    // The state string reads, for example, "doc page 0 shown" once the document is open; the
    // second click must leave it unchanged.
    expectTheSecondClickOfADoubleClickToChangeNothing(96, 256, [&] {
        return std::string(browser.shownDocument().c_str()) + " page " + std::to_string(browser.zoomIndex()) +
               (zoomShown() ? " shown" : "");
    });
}

TEST_F(DocumentsBrowserTest, ClosingFromTheCloseReportDoesNotReportAgain)
{
    // This handler replaces the recording one and calls HideDocument from inside the close report.
    // The expected single "closed doc;" shows that the nested hide reports nothing.
    test::runLua(game().context(), "function OnDocumentClosed(name)\n"
                                   "  reports = reports .. 'closed ' .. name .. ';'\n"
                                   "  HideFromTest()\n"
                                   "end\n");
    // No AddDocument is needed: showing a document only needs its zoom pictures.
    browser.ShowDocument("doc", 0);
    browser.HideDocument();
    EXPECT_EQ(reports(), "closed doc;");
    EXPECT_FALSE(zoomShown());
}

TEST_F(DocumentsBrowserTest, ZoomPagesAndTextsPreferTheLanguageThenTheBaseThenEnglish)
{
    KaCore::instance()->setLanguage("fr");
    // Under "fr", "a" has all three pictures and takes the language one (31), "b" takes the base
    // one (42), and "c" falls back to English (53).
    picture("fr/a_zoomed_0", 31);
    picture("a_zoomed_0", 32);
    picture("en/a_zoomed_0", 33);
    picture("b_zoomed_0", 42);
    picture("en/b_zoomed_0", 43);
    picture("en/c_zoomed_0", 53);
    data.write("DocumentsBrowser/Documents/fr/Documents.xml", "<Document id=\"doc\" name=\"Lettre\"/>");
    // The browser is loaded again so the French catalogue is read; its "Lettre" replaces "Letter".
    browser.Load();
    EXPECT_EQ(browser.documentName("doc"), KaString("Lettre"));
    const std::pair<const char*, unsigned> cases[] = {{"a", 31}, {"b", 42}, {"c", 53}};
    for (const auto& c : cases) {
        browser.ShowDocument(c.first, 0);
        EXPECT_EQ(zoomWidth(), c.second) << c.first;
    }
}

TEST_F(DocumentsBrowserTest, PageArrowsStopAtTheEndsAndLightThePageLamp)
{
    browser.setVisible(true);
    step();
    // (72, 48) is the previous-page arrow, and the browser starts on page 0.
    click(72, 48);
    step();
    EXPECT_EQ(browser.currentPage(), 0) << "no page before the first";
    click(408, 48);
    step();
    EXPECT_EQ(browser.currentPage(), 1);
    EXPECT_FALSE(browser.gui().layout("page0")->isVisible());
    EXPECT_TRUE(browser.gui().layout("page1")->isVisible());
    // The lamp of the page shown is Disabled, which is its lit look, and the others are Up.
    EXPECT_EQ(browser.gui().buttonLayout("diode0")->state(), int(KaButtonLayout::Up));
    EXPECT_EQ(browser.gui().buttonLayout("diode1")->state(), int(KaButtonLayout::Disabled));
    click(408, 48);
    step();
    EXPECT_EQ(browser.currentPage(), 1) << "no page after the last";
}

TEST_F(DocumentsBrowserTest, SaveWritesEverySlotAndRestoreRefillsFromTheFirstDroppingCraftedIds)
{
    browser.AddDocument("doc");
    // A decoration that a GUI file put into a slot: the slot is taken but holds no document.
    KaLayout decoration;
    // The decoration takes page0Slot1, so "bare" goes on to page1Slot0, and the save writes that
    // slot as empty.
    browser.gui().layout("page0Slot1")->addChild(&decoration);
    browser.AddDocument("bare");
    EXPECT_EQ(saved(), "<DocumentsBrowser><Page><Slot><Document id=\"doc\" /></Slot><Slot /></Page>"
                       "<Page><Slot><Document id=\"bare\" /></Slot><Slot /></Page></DocumentsBrowser>");
    // The decoration lives on the stack, so it is detached before it goes out of scope.
    browser.gui().layout("page0Slot1")->removeChild(&decoration);

    DocumentsBrowser restored;
    restored.Load();
    TiXmlDocument save;
    // The save holds an empty slot, an id that climbs folders, a missing id, a path, a
    // 65-character id and "bare". Only plain names survive, and they refill the slots from the
    // first one: "doc" goes to slot 0 and "bare" to slot 1.
    save.Parse(("<DocumentsBrowser><Page><Slot/><Slot><Document id=\"doc\"/><Document id=\"../../x\"/></Slot>"
                "<Slot><Document/><Document id=\"a/b\"/><Document id=\"" + std::string(65, 'z') +
                "\"/><Document id=\"bare\"/></Slot></Page></DocumentsBrowser>").c_str());
    const std::string log = test::logOf([&] { restored.Restore(save.FirstChildElement("DocumentsBrowser")); });
    std::vector<std::string> restoredNames;
    for (Document* document : restored.documents())
        restoredNames.push_back(document->name().c_str());
    EXPECT_EQ(restoredNames, (std::vector<std::string>{"doc", "bare"}));
    EXPECT_EQ(restored.documents()[0]->parent(), restored.gui().layout("page0Slot0")) << "refilled from the first slot";
    EXPECT_THAT(log, HasSubstr("[DocumentsBrowser::Restore] The saved document \"../../x\" is not a plain name"));
    EXPECT_THAT(log, HasSubstr("\"a/b\" is not a plain name"));
    EXPECT_THAT(log, HasSubstr("\"\" is not a plain name"));
    // Unload releases every restored document.
    restored.Unload();
    EXPECT_TRUE(restored.documents().empty());
}

} // namespace
