#include "FontFixtures.h"
#include "foundation/KaString.h"
#include "support/Framebuffer.h"
#include "support/GLWindow.h"
#include "support/LogCapture.h"
#include "ui/KaFont2.h"
#include "ui/KaTextBase.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using test::blockFont2;

template <class Block>
void setUp(Block& block, const char* text, int width, int alignment = KaTextBase::Left)
{
    block.setText(text);
    block.setFontAt(0, blockFont2());
    block.layoutWidth = width;
    block.alignment = alignment;
    block.rebuild = true;
}

// The x of the left edge of character i's quad.
float quadLeft(const KaTextBase& block, unsigned i)
{
    return block.mesh().positions()[3 * 4 * i];
}

TEST(KaTextBase, BreaksAParagraphAtSeveralWidths)
{
    // "aaa" is 21 wide, a space 3.
    struct Case {
        int width;
        int lineCount;
        int computedWidth;
        int height;
    };
    const Case cases[] = {
        {100, 0, 69, 10},
        {50, 1, 45, 20},
        {20, 2, 21, 30}, // every word overflows alone and stays whole
        {1, 3, 21, 30}, // the last word overflows too
    };
    for (const Case& c : cases) {
        for (bool downward : {false, true}) {
            KaTextBase up;
            KaTextBase2 down;
            KaTextBase& block = downward ? static_cast<KaTextBase&>(down) : up;
            setUp(block, "aaa aaa aaa", c.width);
            int width = 0;
            int height = 0;
            block.size(width, height);
            EXPECT_EQ(block.lineCount(), c.lineCount) << c.width;
            EXPECT_EQ(width, c.computedWidth) << c.width;
            EXPECT_EQ(height, c.height) << c.width << (downward ? " down" : " up");
        }
    }
}

TEST(KaTextBase, NeverBreaksAtTheSpaceBeforeAHighMarkOrInsideQuotationMarks)
{
    // "aaa" is 21 wide, a space 3: "aaa aaa" fits in 50, a mark after it does not. The line
    // breaks at the space before, and the first character of the second line starts at 0.
    struct Case {
        const char* text;
        unsigned secondLineStart;
    };
    const Case cases[] = {
        {"aaa aaa a", 8},        // a word alone goes to the next line
        {"aaa aaa !", 4},        {"aaa aaa ?", 4}, {"aaa aaa :", 4}, {"aaa aaa ;", 4},
        {"aaa aaa \xBB", 4},     // a closing guillemet stays with the word before
        {"aaa \xAB aaa", 4},     // an opening one with the word after
    };
    for (const Case& c : cases) {
        KaTextBase block;
        setUp(block, c.text, 50);
        int width = 0;
        int height = 0;
        block.size(width, height);
        EXPECT_EQ(block.lineCount(), 1) << c.text;
        EXPECT_FLOAT_EQ(quadLeft(block, c.secondLineStart), quadLeft(block, 0)) << c.text;
    }
}

TEST(KaTextBase, PlacesLinesByAlignment)
{
    struct Case {
        int alignment;
        float firstX;    // left of "a" on the first line "aaa aaa"
        float lastLineX; // left of the last line's "aa"
    };
    // Width 50: lines "aaa aaa" (45 wide) and "aa a" (24 wide).
    const Case cases[] = {
        {KaTextBase::Left, 0.0f, 0.0f},
        {KaTextBase::Right, 5.0f, 26.0f},
        {KaTextBase::Center, 3.0f, 13.0f}, // floor(2.5 + 0.5), floor(13 + 0.5)
        {KaTextBase::Justify, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        KaTextBase block;
        setUp(block, "aaa aaa aa a", 50, c.alignment);
        int width, height;
        block.size(width, height);
        EXPECT_FLOAT_EQ(quadLeft(block, 0), c.firstX) << c.alignment;
        EXPECT_FLOAT_EQ(quadLeft(block, 8), c.lastLineX) << c.alignment;
        if (c.alignment == KaTextBase::Justify) {
            // One gap takes the whole slack: the second word ends at the layout width.
            EXPECT_FLOAT_EQ(quadLeft(block, 4), 24.0f + 5.0f);
            EXPECT_EQ(width, 50);
            // The paragraph's last line keeps its natural gap.
            EXPECT_FLOAT_EQ(quadLeft(block, 11), 14.0f + 3.0f);
        }
    }
}

TEST(KaTextBase, ForcedBreaksAndRuns)
{
    // Two breaks at one position: one advance of two line heights, line count 2.
    KaTextBase2 down;
    setUp(down, "ab", 100);
    down.addForcedBreak(1);
    down.addForcedBreak(1);
    int width, height;
    down.size(width, height);
    EXPECT_EQ(down.lineCount(), 2);
    EXPECT_EQ(height, 30);
    const float* positions = down.mesh().positions();
    EXPECT_FLOAT_EQ(positions[3 * 4 * 1 + 1] - positions[1], 20.0f) << "y of b's quad below a's";

    // Colours at 0 (red) and 2 (blue), base colour halving alpha.
    KaTextBase2 runs;
    setUp(runs, "abcd", 100);
    runs.setColorAt(0, KaColor(255, 0, 0, 255));
    runs.setColorAt(2, KaColor(0, 0, 255, 255));
    runs.setBaseColor(KaColor(255, 255, 255, 128));
    runs.size(width, height);
    const uint8_t* colors = runs.mesh().colors();
    EXPECT_EQ(colors[4 * 4 * 1 + 0], 255);
    EXPECT_EQ(colors[4 * 4 * 2 + 2], 255);
    EXPECT_EQ(colors[4 * 4 * 2 + 0], 0);
    EXPECT_EQ(colors[4 * 4 * 3 + 3], 128);

    // Without a colour a KaTextBase draws black; a font stored at 5 only draws nothing.
    KaTextBase plain;
    setUp(plain, "abcdefg", 100);
    plain.size(width, height);
    EXPECT_EQ(plain.mesh().colors()[4 * 4 * 2 + 0], 0);
    EXPECT_EQ(plain.mesh().colors()[4 * 4 * 2 + 3], 255);
    KaTextBase late;
    late.setText("abcdefg");
    late.setFontAt(5, blockFont2());
    late.layoutWidth = 100;
    late.size(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST(KaTextBase, KerningIsGatedInTheLayoutVariant)
{
    KaTextBase2 block;
    block.setText("AV");
    block.setFontAt(0, blockFont2(-2.0f));
    block.setLayoutSize(100, 0);
    int width, height;
    block.size(width, height);
    EXPECT_FLOAT_EQ(quadLeft(block, 1), 5.0f);
    block.setKerning(false);
    block.size(width, height);
    EXPECT_FLOAT_EQ(quadLeft(block, 1), 7.0f);
}

TEST(KaTextBase, AlwaysMakesProgressAndStaysFinite)
{
    // A forced break followed by a glyph wider than the layout, at width 1.
    KaTextBase2 narrow;
    setUp(narrow, "ab", 1);
    narrow.addForcedBreak(1);
    int width, height;
    narrow.size(width, height);
    EXPECT_EQ(height, 20);

    // A wrapped one-word line ending in white space has no gap to justify.
    KaTextBase justified;
    setUp(justified, "aaaa aaaa", 30, KaTextBase::Justify);
    justified.size(width, height);
    const KaMesh& mesh = justified.mesh();
    for (uint32_t i = 0; i < 3 * mesh.vertexCount(); ++i)
        ASSERT_TRUE(std::isfinite(mesh.positions()[i])) << i;

    // Text beyond what 16-bit indices address is cut, never wraps the indices.
    KaTextBase longText;
    setUp(longText, std::string(20000, 'a').c_str(), 1 << 30);
    longText.size(width, height);
    ASSERT_EQ(longText.mesh().vertexCount(), 4u * KaTextBase::kMaxCharacters);
    for (uint32_t i = 0; i < longText.mesh().indexCount(); ++i)
        ASSERT_LT(longText.mesh().indices()[i], longText.mesh().vertexCount()) << i;
}

TEST(KaTextBase, GlyphsDrawInTheTextColour)
{
    test::GLWindow gl(64, 32);
    ASSERT_TRUE(gl.ready()) << gl.why();
    gl.pixelProjection();
    KaIntrusivePtr<KaFont2> font(new KaFont2);
    ASSERT_TRUE(font->load((std::string(KA_SOURCE_DIR) + "/tests/ui/fonts/DejaVuSans-12.tef").c_str()));
    KaTextBase block;
    block.setText("HHHH");
    block.setFontAt(0, font);
    block.setColorAt(0, KaColor(255, 0, 0, 255));
    block.layoutWidth = 64;
    EXPECT_EQ(block.mesh().textureEnvMode(), unsigned(GL_MODULATE));

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(2.0f, 30.0f, 0.0f); // the block hangs below its origin
    block.draw();
    glFinish();

    const test::Framebuffer pixels(0, 0, 64, 32);
    int red = 0;
    int other = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const test::Rgba p = pixels.at(x, y);
            if (p.r > 200 && p.g < 40 && p.b < 40)
                ++red;
            else if (p.g > 40 || p.b > 40)
                ++other;
        }
    }
    EXPECT_GT(red, 40) << "the stems of four H in red";
    EXPECT_EQ(other, 0) << "nothing but red ink on black";
}

} // namespace
