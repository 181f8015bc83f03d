#include "foundation/KaString.h"
#include "FontFixtures.h"
#include "support/TempDir.h"
#include "ui/KaTextParser.h"
#include "ui/KaTextTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::appendUnsigned;
using test::blockFont;

// Runs every test in a folder holding the default font (glyphs 3 wide, space 2, 5 high) and
// a taller one, "Big.font" (glyphs 4 wide, space 3, 9 high).
class KaTextParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.path());
        m_dir.write("Common/Fonts/Typo1.font", blockFont(5, 3, 2));
        m_dir.write("Big.font", blockFont(9, 4, 3));
    }
    void TearDown() override { std::filesystem::current_path(m_saved); }

    std::unique_ptr<KaTextNode> parse(const char* markup, int width = 100, int height = 100)
    {
        KaTextParseContext context;
        context.availableWidth = width;
        context.availableHeight = height;
        KaString stream(markup);
        return std::unique_ptr<KaTextNode>(parseTextTree(context, stream));
    }

    // The words of each line, "|" between lines; tags as <c>, </c>, <f:path>, <a:href>.
    static std::string lines(const KaParagraphNode& paragraph)
    {
        std::string out;
        for (const auto& line : paragraph.lines) {
            if (&line != &paragraph.lines.front())
                out += "|";
            std::string words;
            for (const auto& word : line->words) {
                if (!words.empty())
                    words += " ";
                switch (word->type()) {
                case KaWordNode::StringType: words += static_cast<KaStringNode&>(*word).text.c_str(); break;
                case KaWordNode::ColorType: words += "<c>"; break;
                case KaWordNode::EndColorType: words += "</c>"; break;
                case KaWordNode::FontType: words += std::string("<f:") + static_cast<KaFontNode&>(*word).text.c_str() + ">"; break;
                case KaWordNode::EndFontType: words += "</f>"; break;
                case KaWordNode::RefType: words += std::string("<a:") + static_cast<KaRefNode&>(*word).text.c_str() + ">"; break;
                case KaWordNode::EndRefType: words += "</a>"; break;
                }
            }
            out += words;
        }
        return out;
    }

    test::TempDir m_dir;
    std::filesystem::path m_saved;
};

TEST_F(KaTextParserTest, TokenizerSplitsWordsAndKnownTags)
{
    struct Case {
        const char* markup;
        const char* tokens; // kind:text, space separated
    };
    const Case cases[] = {
        {"Hello  world\r\nnext", "0:Hello 0:world 0:next"},
        {"tab\tstays", "0:tab\tstays"},
        {"<b>x</b>", "0:<b> 0:x 0:</b>"},
        {"a<br>b", "0:a 1:br 3: 0:b"},
        {"<br/>", "0:<br/>"},
        {"<c color=3 bColor=\"4\">x</c >", "1:c 4:color=3 4:bColor=\"4\" 3: 0:x 2:c 3:"},
        {"<T>x", "0:<T> 0:x"},
        {"x <f font=a", "0:x 0:<f 0:font=a"},
        {"a<p<t>", "0:a 0:<p 1:t 3:"},
        {"", ""},
        // French marks set apart by a space stay with their word; a tag between parts them.
        {"Fin : merci !", "0:Fin : 0:merci !"},
        {"vous \xAB ab \xBB ; x", "0:vous 0:\xAB ab \xBB ; 0:x"},
        {"! a", "0:! 0:a"},
        {"a<br>!", "0:a 1:br 3: 0:!"},
    };
    for (const Case& c : cases) {
        KaTextParseContext context;
        KaString stream(c.markup);
        tokenizeMarkup(context, stream);
        std::string tokens;
        for (const KaTextToken& token : context.tokens) {
            if (!tokens.empty())
                tokens += " ";
            tokens += std::to_string(int(token.kind)) + ":" + token.text.c_str();
        }
        EXPECT_EQ(tokens, c.tokens) << c.markup;
    }
}

TEST_F(KaTextParserTest, ParsesNestingFontsColoursAndBreaks)
{
    struct Case {
        const char* markup;
        const char* lines;
    };
    const Case cases[] = {
        {"Hello  world", "Hello world"},
        {"<br>a", "|a"},
        {"a<br><br>b", "a||b"},
        {"<c color=3>red</c> <a href=x.html>link</a>", "<c> red </c> <a:x.html> link </a>"},
        {"<f font=Big.font> <f> x </f> y", "<f:Big.font> <f:Common/Fonts/Typo1.font> x </f> y"},
        {"x </c> y", "x </c> y"},
        {"x <c> y", "x <c> y"},
        {"<p>one</p><p hAlign=right>two</p>", "one"},
        {"<b>x</b>", "<b> x </b>"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<KaTextNode> text = parse(c.markup);
        ASSERT_TRUE(text) << c.markup;
        ASSERT_FALSE(text->paragraphs.empty()) << c.markup;
        EXPECT_EQ(lines(*text->paragraphs[0]), c.lines) << c.markup;
    }
}

TEST_F(KaTextParserTest, GrammarFailuresGiveNoTree)
{
    EXPECT_FALSE(parse("")) << "no token";
    EXPECT_FALSE(parse("<t>hello")) << "explicit text without its end tag";
    EXPECT_FALSE(parse("<t>hello</t> more")) << "nothing may follow the text";
    EXPECT_FALSE(parse("</p> x")) << "a text cannot start with an end tag";
    EXPECT_FALSE(parse("x </p>")) << "tokens left after an implicit text";
    std::unique_ptr<KaTextNode> dropped = parse("<p>hello");
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->paragraphs.empty()) << "a paragraph without its end tag is dropped";
    std::unique_ptr<KaTextNode> explicitText = parse("<t color=7 hAlign=center vAlign=center>hi</t>", 100, 25);
    ASSERT_TRUE(explicitText);
    EXPECT_EQ(explicitText->color, 7);
    EXPECT_EQ(explicitText->hAlign, int(KaTextNode::Center));
    EXPECT_EQ(explicitText->paragraphs[0]->hAlign, int(KaTextNode::Center));
    EXPECT_EQ(explicitText->textHeight, 5);
    EXPECT_EQ(explicitText->yOffset, 10);
}

TEST_F(KaTextParserTest, MeasuresAndBreaksLines)
{
    // Words: "ab" 3+1+3 = 7 pixels, space 2.
    struct Case {
        const char* markup;
        int width;
        const char* lines;
        std::vector<int> widths;
        std::vector<int> offsets;
    };
    const Case cases[] = {
        {"Hello  world", 100, "Hello world", {19 + 2 + 19}, {0}},
        {"ab ab ab", 16, "ab ab|ab", {16, 7}, {0, 0}},
        {"ab ab ab", 15, "ab|ab|ab", {7, 7, 7}, {0, 0, 0}},
        {"ab ab ab", 100, "ab ab ab", {25}, {0}},
        // A lone "!" never starts a line: it goes down with its word.
        {"ab ab !", 16, "ab|ab !", {7, 14}, {0, 0}},
        {"<t hAlign=right>ab ab</t>", 20, "ab ab", {16}, {4}},
        {"<t hAlign=center>ab ab</t>", 21, "ab ab", {16}, {2}},
        {"<t hAlign=right>abcdefghij</t>", 20, "|abcdefghij", {0, 39}, {20, -19}},
        {"<t hAlign=center>abcdefghij</t>", 20, "|abcdefghij", {0, 39}, {10, -9}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<KaTextNode> text = parse(c.markup, c.width);
        ASSERT_TRUE(text) << c.markup;
        const KaParagraphNode& paragraph = *text->paragraphs[0];
        EXPECT_EQ(lines(paragraph), c.lines) << c.markup << " at " << c.width;
        ASSERT_EQ(paragraph.lines.size(), c.widths.size()) << c.markup;
        for (size_t i = 0; i < c.widths.size(); ++i) {
            EXPECT_EQ(paragraph.lines[i]->width, c.widths[i]) << c.markup << " line " << i;
            EXPECT_EQ(paragraph.lines[i]->xOffset, c.offsets[i]) << c.markup << " line " << i;
            EXPECT_EQ(paragraph.lines[i]->height, 5);
        }
        EXPECT_EQ(text->textHeight, 5 * int(c.widths.size()));
    }
}

TEST_F(KaTextParserTest, JustifiesWithGapsAndRemainder)
{
    // Three words of 7 pixels in 30: line width 25, d = 5, two gaps.
    std::unique_ptr<KaTextNode> text = parse("<t hAlign=justify>ab ab ab ab</t>", 30);
    ASSERT_TRUE(text);
    const KaLineNode& first = *text->paragraphs[0]->lines[0];
    EXPECT_EQ(first.words.size(), 3u);
    EXPECT_EQ(first.gapExtra, 2);
    EXPECT_EQ(first.gapRemainder, 1);
    const KaLineNode& last = *text->paragraphs[0]->lines[1];
    EXPECT_EQ(last.gapExtra, 0) << "one word";
    EXPECT_EQ(last.gapRemainder, 0);
}

TEST_F(KaTextParserTest, AttributesAndFonts)
{
    struct Case {
        const char* markup;
        int color;
        int background;
    };
    const Case cases[] = {
        {"<t color=abc>x</t>", 1, 0},
        {"<t color=259>x</t>", 3, 0},
        {"<t color=-1 bColor=12>x</t>", 255, 12},
        {"<t color=5x>x</t>", 1, 0},
        {"<t colour=5 bColor=>x</t>", 1, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<KaTextNode> text = parse(c.markup);
        ASSERT_TRUE(text) << c.markup;
        EXPECT_EQ(text->color, c.color) << c.markup;
        EXPECT_EQ(text->backgroundColor, c.background) << c.markup;
    }
    // The tall font raises the line to its height; after an end tag f words measure with the
    // innermost font still open ("y" with the tall font), then with the paragraph's ("z").
    std::unique_ptr<KaTextNode> nested = parse("<f font=Big.font> <f font=Common/Fonts/Typo1.font> x </f> y </f> z");
    ASSERT_TRUE(nested);
    const KaLineNode& line = *nested->paragraphs[0]->lines[0];
    EXPECT_EQ(line.height, 9);
    EXPECT_EQ(line.width, (3 + 2) + (4 + 3) + 3);
    // A font that cannot be had measures as an empty font.
    std::unique_ptr<KaTextNode> missing = parse("<t font=None.font>abc def</t>");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->paragraphs[0]->lines[0]->width, 0);
    EXPECT_EQ(missing->textHeight, 0);
    // vAlign down with a text taller than the room.
    std::unique_ptr<KaTextNode> down = parse("<t vAlign=down>a<br>b<br>c</t>", 100, 12);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->textHeight, 15);
    EXPECT_EQ(down->yOffset, 0);
}

TEST_F(KaTextParserTest, TreeSurvivesSerialisation)
{
    std::unique_ptr<KaTextNode> text =
        parse("<t color=4 vAlign=down>ab <c color=9 bColor=2>cd</c> <f font=Big.font>ef</f><br><a href=x>gh</a></t>", 40, 30);
    ASSERT_TRUE(text);
    {
        const bool textMode = false;
        KaString stream;
        stream.setTextMode(textMode);
        const unsigned written = text->serialize(stream);
        EXPECT_GT(written, 0u);
        stream.seek(0);
        KaTextNode copy;
        ASSERT_NE(copy.deserialize(stream), 0u);
        KaString again;
        again.setTextMode(textMode);
        copy.serialize(again);
        EXPECT_EQ(std::string(again.c_str(), again.size()), std::string(stream.c_str(), stream.size()));
        EXPECT_EQ(copy.color, 4);
        EXPECT_EQ(copy.yOffset, text->yOffset);
        EXPECT_EQ(lines(*copy.paragraphs[0]), lines(*text->paragraphs[0]));
    }
}

TEST_F(KaTextParserTest, DamagedSerialisedTreesAreRefused)
{
    std::unique_ptr<KaTextNode> text = parse("ab <c>cd</c>");
    ASSERT_TRUE(text);
    KaString stream;
    stream.setTextMode(false);
    text->serialize(stream);
    const std::string whole(stream.c_str(), stream.size());
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        KaString part(whole.data(), unsigned(cut));
        part.setTextMode(false);
        KaTextNode copy;
        EXPECT_EQ(copy.deserialize(part), 0u) << "cut at " << cut;
    }
    // An unknown word type code fails the read.
    KaLineNode line;
    std::string bytes;
    for (uint32_t value : {0u, 0u, 0u, 0u, 0u, 1u, 7u})
        appendUnsigned(bytes, value);
    KaString damaged(bytes.data(), unsigned(bytes.size()));
    damaged.setTextMode(false);
    EXPECT_EQ(line.deserialize(damaged), 0u);
    EXPECT_TRUE(line.words.empty());
    // A string length far beyond the data allocates only what is there.
    std::string huge;
    appendUnsigned(huge, 6);
    appendUnsigned(huge, 0xFFFFFFF0u);
    huge += "abc";
    KaString hugeStream(huge.data(), unsigned(huge.size()));
    hugeStream.setTextMode(false);
    KaStringNode word;
    uint32_t type = 0;
    hugeStream >> type;
    EXPECT_EQ(word.deserialize(hugeStream), 0u);
}

} // namespace
