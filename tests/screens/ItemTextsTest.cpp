#include "screens/ItemTexts.h"

#include "support/LogCapture.h"
#include "support/NestedXml.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kWhole[] = "<Object id=\"oilcan\" name=\"Oil can\"/>\n<Document id=\"tide\" description=\"Tides\"/>\n";

// A texts file is read whole or not at all: a file cut off, nested past the bound or empty
// leaves every text empty (nothing read before the fault is kept), with the screen's line
// naming the file and saying what is wrong and where (row and column from 1).
TEST(ItemTexts, ReadsAWholeFileAndNothingOfOneItCannotRead)
{
    test::TempDir folder;
    struct Case {
        const char* what;
        std::string bytes;
        std::string error; // empty: the file reads
    };
    const Case cases[] = {
        {"whole", kWhole, ""},
        {"cut in a tag", std::string(kWhole) + "<Object id=\"rope\" na", "a tag is cut off ligne : 3 colonne : 21"},
        {"cut in a value", "<Object id=\"oilcan\" name=\"Oil", "a quoted value runs to the end of the file ligne : 1 colonne : 30"},
        {"an end tag of another element", std::string(kWhole) + "<Object id=\"x\">\r\n</Objet>",
         "an end tag does not close the open element \"Object\" ligne : 4 colonne : 1"},
        {"nested past the bound", kWhole + test::nestedXml(300, "<Object id=\"oilcan\">"),
         "nested deeper than 256 elements ligne : 3 colonne : " + std::to_string(1 + 256 * 20)},
        {"empty", "", "Error document empty ligne : 0 colonne : 0"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.write("Objects.xml", c.bytes);
        ItemTexts texts;
        test::LogCapture log;
        EXPECT_EQ(texts.Load({path.c_str()}), c.error.empty()) << c.what;
        EXPECT_EQ(log.text(), c.error.empty() ? std::string()
                                              : "[Inventory::Load] file :" + path + " error : " + c.error + "\n")
            << c.what;
        EXPECT_EQ(texts.isEmpty(), !c.error.empty()) << c.what;
        EXPECT_STREQ(texts.text(KaString("oilcan"), "name").c_str(), c.error.empty() ? "Oil can" : "") << c.what;
        EXPECT_STREQ(texts.text(KaString("tide"), "description", "Document").c_str(), c.error.empty() ? "Tides" : "")
            << c.what;
    }
}

} // namespace
