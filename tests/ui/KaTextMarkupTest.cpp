#include "ui/KaTextMarkup.h"

#include "FontFixtures.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaUserXml.h"
#include "support/LogCapture.h"
#include "support/NestedXml.h"
#include "ui/KaTextBase.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace {

// The synthetic texture font (lines 10 high) registered as "block.tef" while it lives.
class KaTextMarkupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_font = test::blockFont2();
        m_font->setName("block.tef");
        KaResourceManager::instance()->add(m_font.get());
    }

    KaIntrusivePtr<KaFont2> m_font;
};

// The colour of character i's first vertex.
KaColor quadColor(const KaTextBase& block, unsigned i)
{
    const uint8_t* c = block.mesh().colors() + 16 * i;
    return KaColor(c[0], c[1], c[2], c[3]);
}

TEST_F(KaTextMarkupTest, ReadsRunsBreaksAndSections)
{
    struct Case {
        const char* markup;
        const char* text;
        int alignment;
        int height; // -1: no font, not measured
    };
    const Case cases[] = {
        {"Hello", "", KaTextBase::Left, -1},                                    // no element: no text
        {"<font file='block.tef'/>Hello<br/>world", "Helloworld", KaTextBase::Left, 20},
        {"Hi <br/>there", "there", KaTextBase::Left, -1},                       // text before the first element
        {"<font file='block.tef'/>Hello <color r='9'/>world", "Helloworld", KaTextBase::Left, 10},
        {"<font file='block.tef'/>a<b>inside</b>b", "ab", KaTextBase::Left, 10}, // element contents skipped
        {"<br/>  a \n\t b  &amp; c ", "a b & c", KaTextBase::Left, -1},          // condensed white space, entities
        {"<section style='CENTER'/>a", "a", KaTextBase::Center, -1},
        {"<section style='justify'/><section style='middle'/>a", "a", KaTextBase::Justify, -1},
        {"<section style='right'/><section/>a", "a", KaTextBase::Right, -1},
        {"<Br/>a<BR/>b", "ab", KaTextBase::Left, -1},                            // names are case-sensitive
    };
    for (const Case& c : cases) {
        KaTextBase block;
        int alignment = KaTextBase::Left;
        TiXmlDocument document;
        const TiXmlElement* root = parseTextMarkup(c.markup, document);
        ASSERT_NE(root, nullptr) << c.markup;
        readTextMarkup(*root, block, alignment, nullptr);
        EXPECT_STREQ(block.text().c_str(), c.text) << c.markup;
        EXPECT_EQ(alignment, c.alignment) << c.markup;
        if (c.height >= 0) {
            block.layoutWidth = 1000;
            int width = 0;
            int height = 0;
            block.size(width, height);
            EXPECT_EQ(height, c.height) << c.markup;
        }
    }
}

TEST_F(KaTextMarkupTest, ColoursTakeTheLowByteAndDefaultToOpaque)
{
    KaTextBase block;
    int alignment = KaTextBase::Left;
    KaString plain;
    TiXmlDocument document;
    const TiXmlElement* root = parseTextMarkup(
        "<font file='block.tef'/>a<color r='300' g='1' b='2'/>b<color r='0' g='0' b='255' a='128'/>c", document);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(readTextMarkup(*root, block, alignment, &plain));
    EXPECT_STREQ(plain.c_str(), "abc");
    block.layoutWidth = 100;
    int width = 0;
    int height = 0;
    block.size(width, height);
    EXPECT_EQ(width, 21);
    EXPECT_EQ(quadColor(block, 0), KaColor(0, 0, 0, 255));
    EXPECT_EQ(quadColor(block, 1), KaColor(44, 1, 2, 255));
    EXPECT_EQ(quadColor(block, 2), KaColor(0, 0, 255, 128));
}

TEST_F(KaTextMarkupTest, BrokenMarkupKeepsWhatWasReadBeforeTheError)
{
    struct Case {
        const char* markup;
        const char* text;
    };
    const Case cases[] = {
        {"<br/>Hello<b>world", "Hello"},         // unclosed element
        {"<br/>one</i>two", "one"},             // stray end tag
        {"<br/>a<font file='x", "a"},           // cut inside a tag
        {"<<<>>>", ""},                         // no element at all
        {"</document><br/>x", ""},              // ends the wrapper early
        {"<font/>a", "a"},                      // font without file: no font, text kept
    };
    for (const Case& c : cases) {
        KaTextBase block;
        int alignment = KaTextBase::Left;
        TiXmlDocument document;
        if (const TiXmlElement* root = parseTextMarkup(c.markup, document))
            readTextMarkup(*root, block, alignment, nullptr);
        EXPECT_STREQ(block.text().c_str(), c.text) << c.markup;
    }
}

// The markup is read inside one wrapping element, so that markup nested one less than the game's
// bound is the deepest read. Deeper markup is not read at all (the XML library would recurse
// once per level, past the stack for the deepest), with one line for it.
TEST_F(KaTextMarkupTest, MarkupNestedPastTheBoundIsRefusedWithOneLine)
{
    const std::string refused =
        "[parseTextMarkup] A text's markup is nested deeper than " + std::to_string(kGameXmlMaxDepth) +
        " elements; it is not read.\n";
    struct Case {
        const char* what;
        std::string markup;
        bool read;
    };
    const Case cases[] = {
        {"at the bound", test::nestedXml(kGameXmlMaxDepth - 1, "<section style='right'>", "inner") + "outer", true},
        {"one past the bound", test::nestedXml(kGameXmlMaxDepth, "<section style='right'>", "inner") + "outer", false},
        {"a hundred thousand deep", test::nestedXml(100000, "<color r='1'>", "inner"), false},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        TiXmlDocument document;
        const TiXmlElement* root = parseTextMarkup(KaString(c.markup.c_str()), document);
        EXPECT_EQ(log.text(), c.read ? std::string() : refused) << c.what;
        if (!c.read) {
            EXPECT_EQ(root, nullptr) << c.what;
            EXPECT_EQ(document.FirstChild(), nullptr) << c.what;
            continue;
        }
        ASSERT_NE(root, nullptr) << c.what;
        KaTextBase block;
        int alignment = KaTextBase::Left;
        readTextMarkup(*root, block, alignment, nullptr);
        EXPECT_STREQ(block.text().c_str(), "outer") << c.what << ": text inside child elements is skipped";
        EXPECT_EQ(alignment, KaTextBase::Right) << c.what;
    }
}

// A font found nowhere leaves its texts blank: the log names it, once for the run however many
// texts ask for it, and a font that is there says nothing.
TEST_F(KaTextMarkupTest, AFontFoundNowhereIsLoggedOncePerFont)
{
    auto line = [](const char* font) {
        return std::string("[KaFont2] The font \"") + font + "\" cannot be read: the texts set in it are not shown.\n";
    };
    test::LogCapture log;
    for (const char* markup : {"<font file='gone/first.tef'/>a", "<font file='block.tef'/>b<font file='gone/second.tef'/>c",
                               "<font file='gone/first.tef'/>d", "<font file='gone/second.tef'/>e"}) {
        TiXmlDocument document;
        const TiXmlElement* root = parseTextMarkup(KaString(markup), document);
        ASSERT_NE(root, nullptr) << markup;
        KaTextBase block;
        int alignment = KaTextBase::Left;
        readTextMarkup(*root, block, alignment, nullptr);
    }
    EXPECT_EQ(log.text(), line("gone/first.tef") + line("gone/second.tef"));
}

} // namespace
