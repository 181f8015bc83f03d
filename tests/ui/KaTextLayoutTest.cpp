#include "ui/KaTextLayout.h"

#include "TextWidgetSupport.h"
#include "ui/UiWindowTest.h"

#include <string>

namespace {

using KaTextLayoutTest = UiWindowTest;
using test::InkBox;
using test::inkBox;

std::string fontText(const char* text)
{
    return "<font file='" + test::dejaVuTef() + "'/>" + text;
}

// The height of the text laid out in a pixel layout of that width.
int textHeight(const char* text, float width)
{
    KaTextLayout layout;
    layout.setSize(KaVector3f32(width, 1, 0));
    layout.setText(fontText(text).c_str());
    return int(layout.ySize());
}

TEST_F(KaTextLayoutTest, APixelLayoutTakesTheHeightOfItsText)
{
    KaTextLayout layout;
    layout.setSize(KaVector3f32(60, 1, 0));
    layout.setText(fontText("H").c_str());
    const float one = layout.ySize();
    ASSERT_GT(one, 1);
    EXPECT_FLOAT_EQ(layout.xSize(), 60);
    EXPECT_EQ(layout.userSize().y, one);

    layout.setText(fontText("H<br/>H<br/>H").c_str());
    const float three = layout.ySize();
    EXPECT_GT(three, 2 * one);

    // Wrapping: a long text is taller in a narrow layout and shrinks back when widened.
    layout.setText(fontText("HHH HHH HHH HHH").c_str());
    const float narrow = layout.ySize();
    EXPECT_GT(narrow, one);
    layout.setSize(KaVector3f32(400, layout.userSize().y, 0));
    EXPECT_EQ(layout.ySize(), one);

    // The interline, written directly or through the setter, is laid out at the next update.
    layout.setText(fontText("H<br/>H").c_str());
    const float two = layout.ySize();
    layout.setInterline(4);
    layout.setSize(KaVector3f32(401, layout.userSize().y, 0));
    const float spaced = layout.ySize();
    EXPECT_GT(spaced, two);

    // Without text, or without a font, the text keeps its last size.
    layout.setText("");
    EXPECT_STREQ(layout.textBlock().text().c_str(), "");
    EXPECT_EQ(layout.ySize(), spaced);
    layout.setText("Hello");
    EXPECT_STREQ(layout.textBlock().text().c_str(), "");
    EXPECT_EQ(layout.ySize(), spaced);
}

TEST_F(KaTextLayoutTest, APercentLayoutTakesItsTextHeightAsAFractionOfItsParent)
{
    KaLayout parent;
    parent.setSize(KaVector3f32(100, 200, 0));
    KaTextLayout layout;
    layout.setSizeType(KaLayout::Percent);
    layout.setSize(KaVector3f32(0.6f, 0.5f, 0));

    // Without a parent nothing is computed, and a forced break before a glyph wider than the
    // one-pixel layout still ends.
    layout.setText(fontText("a<br/>W").c_str());
    EXPECT_EQ(layout.userSize().y, 0.5f);

    parent.addChild(&layout);
    layout.setText(fontText("H<br/>H").c_str());
    const int expected = textHeight("H<br/>H", 60);
    EXPECT_FLOAT_EQ(layout.xSize(), 60);
    EXPECT_FLOAT_EQ(layout.ySize(), float(expected));
    EXPECT_FLOAT_EQ(layout.userSize().y, expected / 200.0f);
    parent.removeChild(&layout);
}

TEST_F(KaTextLayoutTest, DrawsFromItsTopLeftCornerInItsWorldColour)
{
    KaLayout parent;
    parent.setSizeType(KaLayout::Percent);
    parent.setSize(KaVector3f32(1, 1, 0));
    KaTextLayout layout;
    layout.setSize(KaVector3f32(40, 1, 0));
    layout.setText(fontText("HH").c_str());
    parent.addChild(&layout);
    window()->addChild(&parent);

    // White runs take the layout's colour.
    layout.setColor(KaColor(255, 0, 0, 255));
    frame();
    const InkBox red = inkBox(test::Framebuffer(), test::reddish);
    ASSERT_GT(red.count, 20);
    const int h = int(layout.ySize());
    // The layout is centred in the window; y grows downward on screen, upward in the pixels.
    EXPECT_GE(red.left, kWidth / 2 - 20);
    EXPECT_LE(red.left, kWidth / 2 - 18);
    EXPECT_LE(red.top, kHeight / 2 + h / 2);
    EXPECT_GE(red.bottom, kHeight / 2 - h / 2 - 1);

    // A parent's colour reaches the text.
    layout.setColor(KaColor(255, 255, 255, 255));
    parent.setColor(KaColor(0, 255, 0, 255));
    frame();
    const InkBox green = inkBox(test::Framebuffer(), test::greenish);
    EXPECT_EQ(green.count, red.count);
    EXPECT_EQ(inkBox(test::Framebuffer(), test::reddish).count, 0);

    parent.removeChild(&layout);
    frame();
    EXPECT_EQ(inkBox(test::Framebuffer(), test::greenish).count, 0);
    window()->removeChild(&parent);
}

} // namespace
