#include "ui/KaText2.h"

#include "TextWidgetSupport.h"
#include "ui/UiWindowTest.h"

#include <tinyxml.h>

#include <string>

namespace {

using KaText2Test = UiWindowTest;
using test::InkBox;
using test::inkBox;

std::string redText(const char* text)
{
    return "<font file='" + test::dejaVuTef() + "'/><color r='255'/>" + text;
}

InkBox redInk()
{
    return inkBox(test::Framebuffer(), test::reddish);
}

TEST_F(KaText2Test, DrawsBelowItsPositionAndFollowsMovesAndItsParent)
{
    KaText2 text;
    text.setTextSize(kWidth, kHeight);
    text.setText(redText("HH").c_str());
    text.setPosition(KaVector3f32(4, 40, 0));
    frame();
    const InkBox first = redInk();
    ASSERT_GT(first.count, 20);
    EXPECT_GE(first.left, 4);
    EXPECT_LE(first.left, 6);
    EXPECT_LE(first.top, 40) << "the text hangs below its position";
    EXPECT_GE(first.top, 30);

    // A move after the first draw moves the text.
    text.setPosition(KaVector3f32(20, 20, 0));
    frame();
    const InkBox moved = redInk();
    EXPECT_EQ(moved.left, first.left + 16);
    EXPECT_EQ(moved.top, first.top - 20);
    EXPECT_EQ(moved.count, first.count);

    // The parent's transform applies.
    Ka3DObject parent;
    parent.setPosition(KaVector3f32(10, 5, 0));
    text.setParent(&parent);
    frame();
    const InkBox carried = redInk();
    EXPECT_EQ(carried.left, moved.left + 10);
    EXPECT_EQ(carried.top, moved.top + 5);
    text.setParent(nullptr);

    text.setVisible(false);
    EXPECT_FALSE(text.isVisible());
    frame();
    EXPECT_EQ(redInk().count, 0);
    text.setVisible(true);
    frame();
    EXPECT_EQ(redInk().count, moved.count);
}

TEST_F(KaText2Test, MarkupWithoutElementsShowsNothing)
{
    KaText2 text;
    text.setTextSize(kWidth, kHeight);
    text.setPosition(KaVector3f32(4, 40, 0));
    text.setText(redText("HH").c_str());
    text.setText("Hello");
    EXPECT_EQ(text.textSize(), KaVector3f32(0, 0, 0));
    EXPECT_STREQ(text.plainText().c_str(), "");
    frame();
    EXPECT_EQ(redInk().count, 0);
    text.setText("");
    frame();
    EXPECT_EQ(redInk().count, 0);
}

TEST_F(KaText2Test, TextSizeFollowsLinesWrappingAndInterline)
{
    KaText2 text;
    text.setTextSize(kWidth, kHeight);
    text.setText(redText("H").c_str());
    const KaVector3f32 one = text.textSize();
    ASSERT_GT(one.y, 0);
    text.setText(redText("H<br/>H").c_str());
    const KaVector3f32 two = text.textSize();
    EXPECT_GT(two.y, one.y);
    EXPECT_EQ(two.x, one.x);
    EXPECT_STREQ(text.plainText().c_str(), "HH");

    // The interline set before a text applies to it too.
    text.setInterline(5);
    EXPECT_EQ(text.textSize().y, two.y + 5);
    text.setText(redText("H<br/>H").c_str());
    EXPECT_EQ(text.textSize().y, two.y + 5);

    // A narrower text size wraps the words.
    text.setInterline(0);
    text.setText(redText("HH HH HH").c_str());
    const KaVector3f32 wide = text.textSize();
    text.setTextSize(20, kHeight);
    EXPECT_LT(text.textSize().x, wide.x);
    EXPECT_GT(text.textSize().y, wide.y);
}

TEST_F(KaText2Test, LoadXMLReadsTheMarkupOfItsFirstChildAndItsAttributes)
{
    const std::string xml = "<text2 visible='0' interline='3'><markup>" + redText("H") + "</markup></text2>";
    TiXmlDocument document;
    document.Parse(xml.c_str());
    ASSERT_NE(document.RootElement(), nullptr);
    KaText2 text;
    text.setTextSize(kWidth, kHeight);
    text.loadXML(*document.RootElement());
    EXPECT_FALSE(text.isVisible());
    EXPECT_STREQ(text.plainText().c_str(), "H");
    KaText2 plain;
    plain.setTextSize(kWidth, kHeight);
    plain.setText(redText("H").c_str());
    EXPECT_EQ(text.textSize(), plain.textSize()) << "one line: the interline adds nothing";
}

} // namespace
