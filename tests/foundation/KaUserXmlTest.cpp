#include "foundation/KaUserXml.h"

#include "support/LogCapture.h"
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
        // The library reads past the text's end, or would read differently in another mode.
        {"a comment cut off", "<r><!-- never closed", Broken},
        {"a CDATA section cut off", "<r><![CDATA[ never closed", Broken},
        {"a quoted value cut off", "<r v=\"never closed", Broken},
        {"a character whose bytes swallow an end tag", "<r>\xE2</r>", Broken},
        {"a character whose bytes swallow the closing quote", "<r v=\"\xF0\"/>", Broken},
        {"a character whose bytes run past the end", "<r>\xE2", Broken},
        {"a mark another mode skips inside a tag", "<r \xEF\xBB\xBF v='1'/>", Broken},
        {"an end tag that is not the open element's", "<a><b></a></b>", Broken},
        {"elements left open", "<a><b>", Broken},
        {"text outside the root", "<r/>stray", Broken},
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
            EXPECT_EQ(log.text(), "") << c.what << ": the caller reports a damaged file";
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
