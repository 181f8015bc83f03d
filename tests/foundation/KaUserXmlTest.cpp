#include "foundation/KaUserXml.h"

#include "support/LogCapture.h"
#include "support/NestedXml.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <string>

namespace {

std::string repeated(const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// Elements nested depth deep, each opened by head (which starts "<a") and closed by "</a>".
std::string nested(int depth, const std::string& head = "<a>")
{
    return repeated(head, depth) + repeated("</a>", depth);
}

std::string printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}

enum Verdict { Read, Deep, Broken };

struct Case {
    const char* what;
    std::string text;
    Verdict verdict;
    const char* damage = ""; // for a broken text: what is wrong, and where
};

} // namespace

// Each text is checked against what the library itself makes of it (the texts are small enough
// for that): a text read is parsed exactly as the library parses it, and a text refused as too
// deep really is deeper than the bound, whatever markup hides its end tags from a plain count.
TEST(KaUserXml, ReadsWhatTheLibraryReadsAndRefusesWhatIsTooDeepOrCutOff)
{
    const int over = int(kUserXmlMaxDepth) + 8;
    const Case cases[] = {
        {"a save of the game's own shape",
         "<?xml version=\"1.0\" ?>\n<GameVersion major=\"1\" minor=\"0\" />\n<Inventory>\n    <Page>\n"
         "        <Slot>\n            <Object id=\"honey\" />\n        </Slot>\n    </Page>\n</Inventory>\n"
         "<String name=\"note\" value=\"a &lt;b&gt; &amp; &quot;c&quot; \xC3\xA9t\xC3\xA9\" />\n",
         Read},
        {"the bound itself", nested(int(kUserXmlMaxDepth)), Read},
        {"one past the bound", nested(int(kUserXmlMaxDepth) + 1), Deep},
        {"a hundred thousand deep", repeated("<a>", 100000), Deep},
        {"many siblings", "<r>" + repeated("<Object id='x'/>", 5000) + "</r>", Read},
        {"comments, CDATA, unknown nodes and unquoted values",
         "<!-- <a> --><r><![CDATA[ <a> ]]><!DOCTYPE x><?pi x?><b v=1 w = '2'/>text</r>", Read},
        {"line ends of another system", "<?xml version=\"1.0\"?>\r\n<r v=\"a\r\nb\rc\">\r\n</r>\r\n", Read},
        {"a byte-order mark", "\xEF\xBB\xBF<r/>", Read},
        // End tags a plain count of "</" would take, hidden where the library reads no markup.
        {"end tags in quoted values", nested(over, "<a v=\"</a></a>\">"), Deep},
        {"empty-tag ends in quoted values", nested(over, "<a v='/>'>"), Deep},
        {"end tags in comments", nested(over, "<a><!-- </a></a> -->"), Deep},
        {"end tags in CDATA", nested(over, "<a><![CDATA[</a></a>]]>"), Deep},
        {"end tags in a declaration's quoted version", nested(over, "<a><?xml version=\"></a></a>\"?>"), Deep},
        // Until a declaration says UTF-8, the library reads byte by byte, as it does after another
        // encoding is declared.
        {"bytes above 127 before any declaration", "<r v=\"\xF0\">\xE2</r>", Read},
        {"bytes above 127 in a declared Latin-1 text",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v='Entr\xE9'>\xE9t\xE9</r>", Read},
        {"a mark read as letters", "<r>\xEF\xBB\xBF</r>", Read},
        // The library reads past the text's end, or would read differently in another mode.
        {"a comment cut off", "<r><!-- never closed", Broken, "a comment is not closed (row 1, column 4)"},
        {"a CDATA section cut off", "<r><![CDATA[ never closed", Broken,
         "a CDATA section is not closed (row 1, column 4)"},
        {"a quoted value cut off", "<r v=\"never closed", Broken,
         "a quoted value runs to the end of the file (row 1, column 19)"},
        {"a character whose bytes swallow an end tag", "<?xml version=\"1.0\"?><r>\xE2</r>", Broken,
         "a text holds a character cut short (row 1, column 25)"},
        {"a character whose bytes swallow the closing quote", "\xEF\xBB\xBF<r v=\"\xF0\"/>", Broken,
         "a quoted value holds a character cut short (row 1, column 10)"},
        {"a character whose bytes run past the end", "<?xml version='1' encoding='utf-8'?><r>\xE2", Broken,
         "a text holds a character cut short (row 1, column 40)"},
        {"a mark another mode skips inside a tag", "<?xml version=\"1.0\"?>\n<r \xEF\xBB\xBF v='1'/>", Broken,
         "a byte-order mark stands inside the markup (row 2, column 4)"},
        {"an encoding written with entities", "<?xml version=\"1.0\" encoding=\"UTF&#45;8\"?><r>\xE2</r>", Broken,
         "an encoding is written with entities (row 1, column 41)"},
        {"an end tag that is not the open element's", "<a><b>\r\n</a></b>", Broken,
         "an end tag does not close the open element \"b\" (row 2, column 1)"},
        {"elements left open", "<a><b>", Broken, "the element \"b\" is left open (row 1, column 7)"},
        {"text outside the root", "<r/>\nstray", Broken, "text stands outside the elements (row 2, column 1)"},
        // The library's file reader ends the text at a null byte: what follows would be lost.
        {"a null byte between two elements", std::string("<r/>\r\n\0<s/>", 10), Broken,
         "a null byte stands in the text (row 2, column 1)"},
        {"a null byte at the end", std::string("<r/>\0", 5), Broken, "a null byte stands in the text (row 1, column 5)"},
        // Whole for the walk, refused by the library, which gives no place.
        {"empty", "", Broken, "Error document empty"},
    };
    test::TempDir folder;
    const std::string path = folder.path() + "/direct.xml";
    for (const Case& c : cases) {
        TiXmlDocument document;
        test::LogCapture log;
        const bool read = parseUserXml(c.text.data(), c.text.size(), "user.xml", document);
        EXPECT_EQ(read, c.verdict == Read) << c.what;
        if (c.verdict == Read) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
            TiXmlDocument direct;
            ASSERT_TRUE(direct.LoadFile(path.c_str())) << c.what;
            EXPECT_EQ(printed(document), printed(direct)) << c.what;
            EXPECT_EQ(log.text(), "") << c.what;
            continue;
        }
        EXPECT_EQ(document.FirstChild(), nullptr) << c.what << ": a refused text leaves an empty document";
        if (c.verdict == Deep) {
            EXPECT_EQ(log.text(), "[loadUserXml] \"user.xml\" is nested deeper than 32 elements; it is not read.\n")
                << c.what;
            if (c.text.size() < 10000) {
                TiXmlDocument direct;
                direct.Parse(c.text.c_str());
                EXPECT_GT(deepestElement(direct), kUserXmlMaxDepth) << c.what << ": the case is not deep";
            }
        } else {
            EXPECT_EQ(log.text(), std::string("[loadUserXml] \"user.xml\" is damaged: ") + c.damage + "; it is not read.\n")
                << c.what;
        }
    }
}

TEST(KaUserXml, ReadsAFileUpToTheSizeBoundAndRefusesALargerOne)
{
    test::TempDir folder;
    const std::string element = "<r/>";
    struct SizeCase {
        size_t size;
        bool read;
    };
    const SizeCase sizes[] = {{kUserXmlMaxBytes, true}, {kUserXmlMaxBytes + 1, false}};
    for (const SizeCase& c : sizes) {
        const std::string path = folder.path() + "/padded.xml";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << element << std::string(c.size - element.size(), ' ');
        }
        TiXmlDocument document;
        test::LogCapture log;
        EXPECT_EQ(loadUserXml(KaString(path.c_str()), document), c.read) << c.size;
        EXPECT_EQ(document.FirstChildElement("r") != nullptr, c.read) << c.size;
        EXPECT_EQ(log.text(), c.read ? std::string()
                                     : "[loadUserXml] \"" + path + "\" is larger than 1048576 bytes; it is not read.\n")
            << c.size;
    }
}

// The game's own files are held to the game bounds, and the reader logs nothing itself: the
// caller gets what is wrong and where, and an empty document.
TEST(KaUserXml, GameFilesAreHeldToTheGameBoundsAndTellTheCallerWhatIsWrongWhere)
{
    test::TempDir folder;
    struct GameCase {
        const char* what;
        std::string text;
        KaXmlProblem::Kind kind;
        const char* problem;
        int row;
        int column;
    };
    const GameCase cases[] = {
        {"at the bound", test::nestedXml(kGameXmlMaxDepth, "<a>"), KaXmlProblem::None, "", 0, 0},
        {"one past the bound", "<r/>\n" + test::nestedXml(kGameXmlMaxDepth + 1, "<a>"), KaXmlProblem::TooDeep,
         "nested deeper than 256 elements", 2, 1 + 256 * 3},
        {"cut in a tag", "<a>\n  <b", KaXmlProblem::Broken, "a tag is cut off", 2, 5},
    };
    for (const GameCase& c : cases) {
        const std::string path = folder.write("game.xml", c.text);
        TiXmlDocument document;
        KaXmlProblem problem;
        test::LogCapture log;
        EXPECT_EQ(loadGameXml(KaString(path.c_str()), document, problem), c.kind == KaXmlProblem::None) << c.what;
        EXPECT_EQ(problem.kind, c.kind) << c.what;
        EXPECT_EQ(problem.what, c.problem) << c.what;
        EXPECT_EQ(problem.row, c.row) << c.what;
        EXPECT_EQ(problem.column, c.column) << c.what;
        EXPECT_EQ(deepestElement(document), c.kind == KaXmlProblem::None ? kGameXmlMaxDepth : 0u) << c.what;
        EXPECT_EQ(log.text(), "") << c.what;
    }
    TiXmlDocument document;
    KaXmlProblem problem;
    EXPECT_FALSE(loadGameXml(KaString(folder.file("absent.xml").c_str()), document, problem));
    EXPECT_EQ(problem.kind, KaXmlProblem::Unreadable);
}

// A text read up to its break keeps the whole parts before the broken one, as the library reads
// them, and never hands the library the broken part; a text too deep keeps nothing.
TEST(KaUserXml, ATextReadUpToItsBreakKeepsTheWholePartsBeforeIt)
{
    struct PrefixCase {
        const char* text;
        const char* kept; // the whole parts before the break
    };
    const PrefixCase cases[] = {
        {"<r>a<b/>c<!-- cut", "<r>a<b/>c"},
        {"<r>a<b v='x", "<r>a"},
        {"<r><b>t</c>", "<r><b>t"},
        {"<r>x\xE2", "<r>"},
        {"<r/>stray", "<r/>"},
    };
    for (const PrefixCase& c : cases) {
        TiXmlDocument document;
        KaXmlProblem problem;
        EXPECT_FALSE(parseGameXmlUpToBreak(c.text, document, problem)) << c.text;
        EXPECT_EQ(problem.kind, KaXmlProblem::Broken) << c.text;
        TiXmlDocument kept;
        kept.Parse(c.kept);
        EXPECT_EQ(printed(document), printed(kept)) << c.text;
    }
    TiXmlDocument document;
    KaXmlProblem problem;
    const std::string deep = "<r>a</r>" + test::nestedXml(100000, "<a>");
    EXPECT_FALSE(parseGameXmlUpToBreak(deep.c_str(), document, problem));
    EXPECT_EQ(problem.kind, KaXmlProblem::TooDeep);
    EXPECT_EQ(document.FirstChild(), nullptr);
}

TEST(KaUserXml, DeepestElementCountsElementsOnly)
{
    struct DepthCase {
        const char* text;
        unsigned depth;
    };
    const DepthCase cases[] = {
        {"<!-- no element -->", 0},
        {"<a>text<!-- c --></a><b/>", 1},
        {"<a><b><c/></b><d/></a><e><f/></e>", 3},
        {"<a><b/><c><d><e/></d></c></a>", 4},
    };
    for (const DepthCase& c : cases) {
        TiXmlDocument document;
        document.Parse(c.text);
        EXPECT_EQ(deepestElement(document), c.depth) << c.text;
    }
}
