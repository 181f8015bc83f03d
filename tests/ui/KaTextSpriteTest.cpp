/*
 * Tests KaTextSprite by printing tag markup in the DejaVu bitmap font into the UiWindowTest
 * window, then measuring the ink in the framebuffer with inkBox. Each test sets the size, text and
 * position and then calls frame() before it reads pixels. textExtent() is used as the laid-out
 * height of the text, so it can be compared before and after wrapping. Colour index 3 is looked
 * for as reddish pixels and index 5 as greenish ones.
 */
#include "ui/KaTextSprite.h"

#include "TextWidgetSupport.h"
#include "ui/UiWindowTest.h"

#include <string>

namespace {

using KaTextSpriteTest = UiWindowTest;
using test::InkBox;
using test::inkBox;

// Tag markup in the DejaVu bitmap font and text colour `color`.
std::string tagText(int color, const char* text)
{
    // The font path is built from KA_SOURCE_DIR so the test finds the checked-in font wherever the
    // build runs.
    return "<t font=" + std::string(KA_SOURCE_DIR) + "/tests/ui/fonts/DejaVuSans-12.font color="
           + std::to_string(color) + ">" + text + "</t>";
}

bool anyInk(const test::Rgba& p)
{
    // A channel above 20 counts as ink, so any pixel that is not near black is counted, whatever
    // its colour.
    return p.r > 20 || p.g > 20 || p.b > 20;
}

TEST_F(KaTextSpriteTest, PrintsInsideItsMarginsAndShowsThePicture)
{
    KaTextSprite sprite;
    sprite.setSize(KaVector3f32(kWidth, kHeight, 0));
    sprite.setText(tagText(3, "HHH HHH HHH").c_str());
    sprite.setPosition(KaVector3f32(0, 0, 0));
    EXPECT_EQ(sprite.size(), KaVector3f32(kWidth, kHeight, 0));
    frame();
    const InkBox whole = inkBox(test::Framebuffer(), test::reddish);
    ASSERT_GT(whole.count, 30);
    EXPECT_LE(whole.left, 1);
    // The box's top is compared against kHeight, so top counts upward from the bottom row: the
    // text must start within five rows of the top edge.
    EXPECT_GE(whole.top, kHeight - 5);
    // The height of the unwrapped single line, kept so it can be compared after the margins force
    // a wrap.
    const float oneLine = sprite.textExtent().y;
    EXPECT_GT(oneLine, 0);

    // Margins of 10 leave 44 x 28 pixels, 10 from the left and from the top: the words wrap.
    sprite.leftMargin = sprite.rightMargin = sprite.bottomMargin = sprite.topMargin = 10;
    // The text is set again after the margins change, so the new layout uses the 44 x 28 area.
    sprite.setText(tagText(3, "HHH HHH HHH").c_str());
    frame();
    const InkBox inside = inkBox(test::Framebuffer(), test::reddish);
    EXPECT_GE(inside.left, 10);
    EXPECT_LE(inside.left, 11);
    EXPECT_LE(inside.right, kWidth - 11);
    EXPECT_LE(inside.top, kHeight - 11);
    EXPECT_GE(inside.top, kHeight - 15);
    EXPECT_GT(sprite.textExtent().y, oneLine);
    // Every inked pixel is reddish, so the margins left no other drawing behind.
    EXPECT_EQ(inkBox(test::Framebuffer(), anyInk).count, inside.count) << "nothing but the text";
}

TEST_F(KaTextSpriteTest, EachSpriteShowsItsOwnText)
{
    KaTextSprite left;
    KaTextSprite right;
    left.setSize(KaVector3f32(kWidth / 2, kHeight, 0));
    right.setSize(KaVector3f32(kWidth / 2, kHeight, 0));
    left.setText(tagText(3, "HH").c_str());
    right.setText(tagText(5, "HH").c_str());
    left.setPosition(KaVector3f32(0, 0, 0));
    right.setPosition(KaVector3f32(kWidth / 2, 0, 0));
    frame();
    const InkBox red = inkBox(test::Framebuffer(), test::reddish);
    const InkBox green = inkBox(test::Framebuffer(), test::greenish);
    ASSERT_GT(red.count, 10);
    // Both sprites print the same two letters, so their ink counts match.
    EXPECT_EQ(green.count, red.count);
    EXPECT_LT(red.right, kWidth / 2);
    EXPECT_GE(green.left, kWidth / 2);

    // A new text replaces the picture of that sprite only.
    left.setText(tagText(5, "HH").c_str());
    frame();
    EXPECT_EQ(inkBox(test::Framebuffer(), test::reddish).count, 0);
    // Only the left sprite changed: its red ink is gone, and its green now matches the right
    // sprite's, doubling the total.
    EXPECT_EQ(inkBox(test::Framebuffer(), test::greenish).count, 2 * green.count);
}

TEST_F(KaTextSpriteTest, UnsetPaletteEntriesAndBadMarkupDrawNothing)
{
    KaTextSprite sprite;
    sprite.setSize(KaVector3f32(kWidth, kHeight, 0));
    sprite.setPosition(KaVector3f32(0, 0, 0));
    struct Case {
        std::string markup;
        bool parses;
    };
    const Case cases[] = {
        {tagText(9, "HH"), true},       // entries past the seven set are transparent
        {"<t>never closed", false},     // does not parse: an empty picture
        {"", true},
    };
    for (const Case& c : cases) {
        sprite.setText(c.markup.c_str());
        frame();
        EXPECT_EQ(inkBox(test::Framebuffer(), anyInk).count, 0) << c.markup;
        // textExtent is positive only for markup that parses and is not empty, even though none of
        // the cases shows ink.
        EXPECT_EQ(sprite.textExtent().y > 0, c.parses && !c.markup.empty()) << c.markup;
    }
    // A sprite without size prints into an empty picture.
    KaTextSprite empty;
    empty.setText(tagText(3, "HH").c_str());
    empty.setPosition(KaVector3f32(0, 0, 0));
    frame();
    // Setting text does not give a sprite a size.
    EXPECT_EQ(empty.size(), KaVector3f32(0, 0, 0));
}

} // namespace
