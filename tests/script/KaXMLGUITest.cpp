/*
 * Checks how KaXMLGUI reads its tables of texts, movements and sounds from XML files. Each test
 * writes files into a temporary folder, loads them with Load and reads the results back through
 * the lookup methods. The fixture makes French the current language for every test, then restores
 * English and frees deferred objects afterwards. Between them, the tests cover key naming, the
 * fallback from a missing file to the language folders, logged parse errors, the nesting bound,
 * string lifetime across reloads, platform filtering and attribute defaults.
 */
#include "script/KaXMLGUI.h"

#include "foundation/KaCore.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaUserXml.h"
#include "media/KaMusic.h"
#include "support/LogCapture.h"
#include "support/NestedXml.h"
#include "support/TempDir.h"
#include "ui/KaMovement2.h"
#include "ui/KaMovement3.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using test::LogCapture;
using test::TempDir;

class KaXMLGUITest : public ::testing::Test {
protected:
    // French is chosen so the fallback test can see the language folder used before the English
    // one.
    void SetUp() override { KaCore::instance()->setLanguage("fr"); }
    // Restores English and frees what reloads and unloads handed to deferred deletion, so nothing
    // a test released outlives it.
    void TearDown() override
    {
        KaCore::instance()->setLanguage("en");
        deleteDeferredObjects();
    }

    // Maps a null lookup to the marker "<null>", so an absent key and a key whose value is empty
    // ("") stay distinct in the expectations.
    std::string text(const KaXMLGUI& gui, const char* key)
    {
        const KaString* found = gui.value(KaString(key));
        return found ? std::string(found->c_str()) : std::string("<null>");
    }

    TempDir dir;
};

// Element and attribute names are matched without case ("VALUE NAME" is read). A duplicated key
// keeps its first value ("quit" is "Quit", not "Second"). Keys inside a group get the group's name
// and a dot, and a nameless value in a group takes the group's name itself ("menu" is "bare"). A
// value with no value attribute reads as "". The "&amp;" entity is decoded.
TEST_F(KaXMLGUITest, TextTableFindsKeysWithPrefixesAndTheFirstOfTwins)
{
    std::string path = dir.write("Texts/en.xml",
                                 "<texts>\n"
                                 "  <value name=\"play\" value=\"Play &amp; win\"/>\n"
                                 "  <VALUE NAME=\"quit\" value=\"Quit\"/>\n"
                                 "  <value name=\"quit\" value=\"Second\"/>\n"
                                 "  <group name=\"menu\"><value name=\"title\" value=\"Menu\"/>"
                                 "<value value=\"bare\"/></group>\n"
                                 "  <value name=\"empty\"/>\n"
                                 "</texts>\n");
    KaXMLGUI gui;
    ASSERT_TRUE(gui.Load(KaPath(path.c_str())));
    EXPECT_TRUE(gui.isLoaded());
    struct Case {
        const char* key;
        const char* expected;
    };
    // Keys are looked up with their case ("Play" is not "play"), and a grouped value cannot be
    // reached without its prefix ("title").
    const Case cases[] = {
        {"play", "Play & win"}, {"quit", "Quit"},  {"menu.title", "Menu"}, {"menu", "bare"},
        {"empty", ""},          {"Play", "<null>"}, {"title", "<null>"},    {"missing", "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(gui, c.key), c.expected) << c.key;
    // hasGroup knows group names only; a value's full key is not a group.
    EXPECT_TRUE(gui.hasGroup(KaString("menu")));
    EXPECT_FALSE(gui.hasGroup(KaString("menu.title")));
}

// Texts/t.xml itself is never written, so each load falls back to a language subfolder next to it.
TEST_F(KaXMLGUITest, MissingFileFallsBackToTheLanguageThenEnglish)
{
    dir.write("Texts/fr/t.xml", "<t><value name=\"hello\" value=\"Bonjour\"/></t>");
    dir.write("Texts/en/t.xml", "<t><value name=\"hello\" value=\"Hello\"/><value name=\"only\" value=\"English\"/></t>");
    KaXMLGUI gui;
    ASSERT_TRUE(gui.Load(KaPath(dir.file("Texts/t.xml").c_str())));
    EXPECT_EQ(text(gui, "hello"), "Bonjour");
    // Only the chosen folder's file is read; keys from the English file are not merged in.
    EXPECT_EQ(text(gui, "only"), "<null>");
    EXPECT_EQ(std::string(gui.folder().c_str()), dir.file("Texts/fr/"));

    // No Texts/de folder exists, so the load falls back to English, and folder() reports the
    // English folder.
    KaCore::instance()->setLanguage("de");
    ASSERT_TRUE(gui.Load(KaPath(dir.file("Texts/t.xml").c_str())));
    EXPECT_EQ(text(gui, "hello"), "Hello");
    EXPECT_EQ(text(gui, "only"), "English");
    EXPECT_EQ(std::string(gui.folder().c_str()), dir.file("Texts/en/"));
}

TEST_F(KaXMLGUITest, FailedLoadsLogRowAndColumnAndLeaveNothingLoaded)
{
    std::string good = dir.write("good.xml", "<t><value name=\"a\" value=\"A\"/></t>");
    // The closing tag on the third line does not match its opening tag, so the parse fails there.
    std::string bad = dir.write("bad.xml", "<t>\n<value name=\"a\" value=\"A\"/>\n<value name=\"b\"></valux>\n</t>");
    std::string broken = dir.write("br.xml", "<t>\n  line<br>\n</t>\n");
    KaXMLGUI gui;
    ASSERT_TRUE(gui.Load(KaPath(good.c_str())));
    {
        LogCapture log;
        EXPECT_FALSE(gui.Load(KaPath(bad.c_str())));
        // The log line holds the file's path and the parser's error, followed by its row and
        // column.
        EXPECT_NE(log.text().find("[KaXMLGUI::Load] file :" + bad + " error : "), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(" ligne : 3 colonne : "), std::string::npos) << log.text();
    }
    // A failed load also drops what the earlier good load read.
    EXPECT_FALSE(gui.isLoaded());
    EXPECT_EQ(text(gui, "a"), "<null>");
    {
        LogCapture log;
        // The unclosed "br" element fails the parse too; only the path prefix of its log line is
        // checked.
        EXPECT_FALSE(gui.Load(KaPath(broken.c_str())));
        EXPECT_NE(log.text().find("[KaXMLGUI::Load] file :" + broken), std::string::npos) << log.text();
    }
    {
        LogCapture log;
        // With no file and no language copies, the log names the path in the "en" folder beside
        // it, with row and column 0.
        EXPECT_FALSE(gui.Load(KaPath(dir.file("none.xml").c_str())));
        EXPECT_NE(log.text().find("[KaXMLGUI::Load] file :" + dir.file("en/none.xml") + " error : "),
                  std::string::npos)
            << log.text();
        EXPECT_NE(log.text().find(" ligne : 0 colonne : 0\n"), std::string::npos) << log.text();
    }
    EXPECT_FALSE(gui.isLoaded());
}

// Groups nested as deep as the bound are read (the reader walks them by recursion, as the XML
// library parses them); one more is refused before either recurses, with the reader's line
// naming the file and where the element past the bound opens.
TEST_F(KaXMLGUITest, AFileNestedPastTheBoundIsRefusedAndOneAtTheBoundReads)
{
    const std::string value = "<value name=\"v\" value=\"deep\"/>";
    std::string deepKey;
    // The loop runs kGameXmlMaxDepth - 1 times, adding one "g." for each group on the path to the
    // deep value.
    for (unsigned i = 1; i < kGameXmlMaxDepth; ++i)
        deepKey += "g.";
    deepKey += "v";
    const std::string atBound = dir.write("bound.xml", test::nestedXml(kGameXmlMaxDepth - 1, "<group name=\"g\">", value));
    const std::string past = dir.write("past.xml", "<t>\n" + test::nestedXml(kGameXmlMaxDepth, "<group name=\"g\">", value));
    const std::string farPast = dir.write("far.xml", test::nestedXml(100000, "<group name=\"g\">", value));
    KaXMLGUI gui;
    {
        LogCapture log;
        ASSERT_TRUE(gui.Load(KaPath(atBound.c_str())));
        EXPECT_EQ(text(gui, deepKey.c_str()), "deep");
        // A load at the bound succeeds and logs nothing.
        EXPECT_EQ(log.text(), "");
    }
    struct Case {
        std::string path;
        int row;
        int column;
    };
    // The element past the bound: in past.xml, the 256th group on the second line (the "t"
    // element and 255 groups of 16 bytes are open before it); in far.xml, the 257th group.
    const Case cases[] = {{past, 2, 1 + 255 * 16}, {farPast, 1, 1 + 256 * 16}};
    for (const Case& c : cases) {
        LogCapture log;
        // Each refused file also unloads bound.xml's table, so the deep key is gone afterwards.
        EXPECT_FALSE(gui.Load(KaPath(c.path.c_str())));
        EXPECT_FALSE(gui.isLoaded());
        EXPECT_EQ(text(gui, deepKey.c_str()), "<null>");
        // The log must be this exact single line; the bound it quotes appears in the message as
        // 256.
        EXPECT_EQ(log.text(), "[KaXMLGUI::Load] file :" + c.path + " error : nested deeper than 256 elements ligne : " +
                                  std::to_string(c.row) + " colonne : " + std::to_string(c.column) + "\n");
    }
}

// Strings from an earlier load stay readable after a reload, until the deferred objects are
// deleted.
TEST_F(KaXMLGUITest, StringsOutliveAReloadUntilTheDeferredDeletion)
{
    std::string path = dir.write("t.xml", "<t><value name=\"k\" value=\"kept across reload\"/></t>");
    KaXMLGUI gui;
    ASSERT_TRUE(gui.Load(KaPath(path.c_str())));
    const KaString* held = gui.value(KaString("k"));
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(gui.Load(KaPath(path.c_str())));
    // After the reload, the old pointer still reads its text, because the old string is only
    // queued for deletion.
    EXPECT_STREQ(held->c_str(), "kept across reload");
    // The reload made a new string for the same key.
    EXPECT_NE(gui.value(KaString("k")), held);
    deleteDeferredObjects();
    EXPECT_EQ(text(gui, "k"), "kept across reload");
    // unload empties the table, so the key then reads as "<null>".
    gui.unload();
    EXPECT_FALSE(gui.isLoaded());
    EXPECT_EQ(text(gui, "k"), "<null>");
}

// Of these blocks, only the iPad one is skipped. A "TYPE" written in capitals still matches, and a
// platform with a missing or empty type is read as the default.
TEST_F(KaXMLGUITest, PlatformsOtherThanTheDefaultAreSkipped)
{
    std::string path = dir.write("p.xml",
                                 "<t><platform type=\"iPad\"><value name=\"pad\" value=\"1\"/></platform>"
                                 "<platform TYPE=\"iPhone\"><value name=\"phone\" value=\"1\"/></platform>"
                                 "<platform><value name=\"plain\" value=\"1\"/></platform>"
                                 "<platform type=\"\"><value name=\"blank\" value=\"1\"/></platform></t>");
    KaXMLGUI gui;
    ASSERT_TRUE(gui.Load(KaPath(path.c_str())));
    EXPECT_EQ(text(gui, "pad"), "<null>");
    EXPECT_EQ(text(gui, "phone"), "1");
    EXPECT_EQ(text(gui, "plain"), "1");
    EXPECT_EQ(text(gui, "blank"), "1");
}

TEST_F(KaXMLGUITest, MovementsAreReadWithTheirChannelsAndNames)
{
    std::string path = dir.write("m.xml",
                                 "<gui><group name=\"intro\">"
                                 "<movement2 name=\"slide\"><Duration>250</Duration>"
                                 "<PositionX><StartValue>10</StartValue><EndValue>0.5</EndValue></PositionX>"
                                 "</movement2>"
                                 "<Movement3 name=\"spin\"><Duration>400</Duration></Movement3>"
                                 "</group></gui>");
    KaXMLGUI gui;
    ASSERT_TRUE(gui.Load(KaPath(path.c_str())));
    // Movements are keyed like values, with the group's name as a prefix; Duration is read from a
    // child element.
    KaMovement2* slide = gui.movement2(KaString("intro.slide"));
    ASSERT_NE(slide, nullptr);
    EXPECT_DOUBLE_EQ(slide->duration(), 250.0);
    // lastKind gives the kind of the last object read, here the Movement3 that follows the
    // movement2.
    EXPECT_EQ(gui.lastKind(), KaXMLGUI::Kind::Movement3);
    KaMovement3* spin = gui.movement3(KaString("intro.spin"));
    ASSERT_NE(spin, nullptr);
    EXPECT_DOUBLE_EQ(spin->duration(), 400.0);
    EXPECT_EQ(gui.movement2(KaString("slide")), nullptr);

    // Loading the same file again still finds the movement under its full key.
    ASSERT_TRUE(gui.Load(KaPath(path.c_str())));
    EXPECT_NE(gui.movement2(KaString("intro.slide")), nullptr);
}

TEST_F(KaXMLGUITest, SoundsAreKeptUnderTheirNameEvenWhenTheirFileIsMissing)
{
    std::string path = dir.write("s.xml",
                                 "<gui><group name=\"menu\"><music NAME=\"theme\" FILE=\"sub\\\\nothing.ogg\" Repeat=\"0\"/>"
                                 "<music name=\"loop\" file=\"nothing.ogg\"/>"
                                 "<music name=\"worded\" file=\"nothing.ogg\" repeat=\"true\"/>"
                                 "<sfx name=\"click\" file=\"nothing.wav\"/></group></gui>");
    KaXMLGUI gui;
    LogCapture log;
    ASSERT_TRUE(gui.Load(KaPath(path.c_str())));
    KaMusic* theme = gui.music(KaString("menu.theme"));
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(theme->repeat());
    EXPECT_STREQ(theme->path().c_str(), "sub/nothing.ogg");
    // With no repeat attribute, music repeats.
    EXPECT_TRUE(gui.music(KaString("menu.loop"))->repeat()) << "repeats unless told otherwise";
    EXPECT_FALSE(gui.music(KaString("menu.worded"))->repeat()) << "flags are numbers: a word reads as 0";
    EXPECT_NE(gui.sfx(KaString("menu.click")), nullptr);
    EXPECT_EQ(gui.lastKind(), KaXMLGUI::Kind::SFX);
}

} // namespace
