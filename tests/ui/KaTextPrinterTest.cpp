#include "FontFixtures.h"
#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/KaTextPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using test::blankPicture;
using test::blockFont;
using test::inkCount;

// Prints in a folder holding the default font (glyphs 3 wide, space 2, 5 high, mask 1) and
// "Two.font" (the same shapes with mask value 2).
class KaTextPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.path());
        m_dir.write("Common/Fonts/Typo1.font", blockFont(5, 3, 2));
        m_dir.write("Two.font", blockFont(5, 3, 2, '\x02'));
    }
    void TearDown() override { std::filesystem::current_path(m_saved); }

    // Rows top first, '.' for 0 and the value's digit otherwise.
    static std::vector<std::string> rows(const KaImage& picture)
    {
        std::vector<std::string> out;
        for (int y = picture.height() - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < picture.width(); ++x) {
                const unsigned char value = picture.data()[y * picture.width() + x];
                row += value ? char('0' + value % 10) : '.';
            }
            out.push_back(row);
        }
        return out;
    }

    test::TempDir m_dir;
    std::filesystem::path m_saved;
};

TEST_F(KaTextPrinterTest, WordsHaveInkWhereTheirGlyphsAre)
{
    KaImage picture;
    blankPicture(picture, 16, 7);
    KaTextPage page;
    page.leftMargin = 1;
    page.topMargin = 1;
    page.layout(&picture, "ab <c color=3>c</c>");
    ASSERT_NE(page.tree, nullptr);
    page.print();
    const std::vector<std::string> expected = {
        "................",
        ".111.111..333...",
        ".111.111..333...",
        ".111.111..333...",
        ".111.111..333...",
        ".111.111..333...",
        "................",
    };
    EXPECT_EQ(rows(picture), expected);
}

TEST_F(KaTextPrinterTest, MaskValuesOffsetTheColour)
{
    KaImage picture;
    blankPicture(picture, 8, 5);
    KaTextPage page;
    page.layout(&picture, "<c color=3>a <f font=Two.font>b</f></c>");
    page.print();
    EXPECT_EQ(rows(picture)[0], "333..444");
}

TEST_F(KaTextPrinterTest, LinesBelowThePictureAreLeftOut)
{
    // Two paragraphs of two lines each in a picture with room for one line and a half.
    KaImage picture;
    blankPicture(picture, 8, 8);
    KaTextPage page;
    page.layout(&picture, "<p>ab ab</p><p>ab ab</p>");
    ASSERT_NE(page.tree, nullptr);
    ASSERT_EQ(page.tree->paragraphs.size(), 2u);
    page.print();
    EXPECT_EQ(inkCount(picture), 2 * 15) << "only the first line of the first paragraph";
    EXPECT_EQ(rows(picture)[7], "........");
    EXPECT_EQ(rows(picture)[2], "111.111.");
}

TEST_F(KaTextPrinterTest, JustifiedGapsAndOverflowingWords)
{
    // Three words in 25 + 1 pixels: d = 1, the first gap only gets the extra pixel.
    KaImage justified;
    blankPicture(justified, 26, 5);
    KaTextPage page;
    page.layout(&justified, "<t hAlign=justify>ab ab ab</t>");
    page.print();
    EXPECT_EQ(rows(justified)[0], "111.111...111.111..111.111");

    // A right-aligned word wider than the picture starts left of it and is clipped there.
    KaImage overflow;
    blankPicture(overflow, 6, 10);
    KaTextPage wide;
    wide.layout(&overflow, "<t hAlign=right>abc</t>");
    ASSERT_NE(wide.tree, nullptr);
    wide.print();
    ASSERT_EQ(wide.tree->paragraphs[0]->lines.size(), 2u) << "the word first closes the empty line";
    EXPECT_EQ(rows(overflow)[9], "11.111") << "x offset -5: columns left of 0 are dropped, not wrapped";
    EXPECT_EQ(inkCount(overflow), 5 * 5);
}

TEST_F(KaTextPrinterTest, LinksGetOneRecordPerLine)
{
    KaImage picture;
    blankPicture(picture, 20, 20);
    KaTextPage page;
    page.layout(&picture, "x <a href=next.html>ab ab ab</a> y");
    page.print();
    std::vector<KaTextLink> links;
    for (const KaTextLink& link : page.links)
        links.push_back(link);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_STREQ(links[0].target.c_str(), "next.html");
    // First line "x ab": the link runs from its first word to the space after its last.
    EXPECT_EQ(links[0].startX, 5);
    EXPECT_EQ(links[0].endX, 5 + 9);
    EXPECT_EQ(links[0].topY, 15);
    EXPECT_EQ(links[0].bottomY, 20);
    // Second line "ab ab" ("y" wraps to a third line).
    EXPECT_EQ(links[1].startX, 0);
    EXPECT_EQ(links[1].endX, 9 + 9);
    EXPECT_EQ(links[1].topY, 10);
    EXPECT_EQ(links[1].bottomY, 15);
}

TEST_F(KaTextPrinterTest, RealFontPrintsAccentedText)
{
    const std::string fonts = std::string(KA_SOURCE_DIR) + "/tests/ui/fonts/DejaVuSans-12.font";
    KaImage picture;
    blankPicture(picture, 80, 20);
    KaTextPage page;
    page.layout(&picture, KaString((std::string("<t font=") + fonts + ">\xC9t\xE9</t>").c_str()));
    ASSERT_NE(page.tree, nullptr);
    page.print();
    EXPECT_GT(inkCount(picture), 20);
}

TEST_F(KaTextPrinterTest, DebugPrinterLogsTheStructure)
{
    KaImage picture;
    blankPicture(picture, 40, 10);
    KaTextPage page;
    page.layout(&picture, "<c>x</c> <f font=Two.font><a href=h>y</a></f>");
    ASSERT_NE(page.tree, nullptr);
    test::LogCapture log;
    KaTextDebugPrinter printer;
    page.tree->accept(printer);
    EXPECT_EQ(log.text(), "Text\n* Paragraphe\n** Ligne\n*** Color\n*** Word : x\n*** Fin de Color\n"
                          "*** Font : Two.font\n*** Ref : h\n*** Word : y\n*** Fin de Ref\n*** Fin de Font\n"
                          "** Fin de Ligne\n* Fin de Paragraphe\nFin de Text\n");
}

} // namespace
