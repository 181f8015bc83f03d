/*
 * Checks sprite buttons that stack an up, a down and a disabled picture, with a clickable area
 * inside margins and a text label on top. The pictures are flat-colour PNG files written to a
 * temporary folder. Each test reads the colour at one point of the window to tell which picture is
 * drawn, and presses, releases and clicks through the window's mouse events. KaSpriteButton passes
 * opacity on to its parts, while KaSpriteButton2 centres a text label vertically and keeps the
 * label's own opacity. Loading from XML takes the pictures relative to a folder.
 */
#include "ui/KaSpriteButton.h"
#include "ui/KaSpriteButton2.h"

#include "TextWidgetSupport.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/UiTestSupport.h"
#include "ui/UiClickTest.h"

#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

const test::Rgba kUp{255, 0, 0, 255};
const test::Rgba kDown{0, 0, 255, 255};
const test::Rgba kDisabled{90, 90, 90, 255};
const test::Rgba kNothing{0, 0, 0, 255};

// Sprite buttons drawn for real in the 64 x 48 window and pressed through the window's own
// mouse events. Pictures are PNG files of one colour each, named apart by size so that no
// texture is shared between pictures of different sizes.
class KaSpriteButtonTest : public UiClickTest {
protected:
    std::string png(const char* name, int w, int h, test::Rgba c)
    {
        std::vector<uint8_t> rows;
        // Each pixel is the same four RGBA bytes, so the picture is one flat colour.
        for (int i = 0; i < w * h; ++i)
            rows.insert(rows.end(), {c.r, c.g, c.b, c.a});
        // The size is part of the file name, so pictures of the same kind but different sizes
        // become different files.
        const std::string file = std::string(name) + std::to_string(w) + "x" + std::to_string(h) + ".png";
        return m_dir.write(file, test::encodePngRgba(w, h, rows));
    }
    std::string up(int w = 40, int h = 20) { return png("up", w, h, kUp); }
    std::string down(int w = 40, int h = 20) { return png("down", w, h, kDown); }
    std::string disabled(int w = 40, int h = 20) { return png("disabled", w, h, kDisabled); }

    test::TempDir m_dir;
};

// Every look of the sprite button at once: which picture is shown at (20, 15).
test::Rgba look()
{
    // (20, 15) lies inside a 40 x 20 button placed at (10, 10), so this single pixel shows the
    // picture on top.
    return test::Framebuffer(20, 15, 1, 1).at(0, 0);
}

TEST_F(KaSpriteButtonTest, PicturesSizeTheButtonInsideTheMargins)
{
    KaSpriteButton button;
    button.setMargins(4, 2);
    button.load(up().c_str(), down(30, 10).c_str(), disabled(20, 8).c_str());
    // The up picture, handled last, sets the size.
    EXPECT_EQ(button.button.size(), KaVector3f32(32, 16, 0));
    EXPECT_EQ(button.size(), KaVector3f32(40, 20, 0));
    EXPECT_EQ(button.label.size(), KaVector3f32(40, 20, 0));
    EXPECT_TRUE(button.button.isEnabled());
    button.setPosition(KaVector3f32(10, 10, 3));
    // The clickable button moves by the margins to (14, 12), and the label sits 0.0001 above the
    // pictures in z.
    EXPECT_EQ(button.button.position(), KaVector3f32(14, 12, 3));
    EXPECT_EQ(button.upSprite.position(), KaVector3f32(10, 10, 3));
    EXPECT_EQ(button.label.position(), KaVector3f32(10, 10, 3.0001f));

    // Without an up picture the down one sizes the button, which is not enabled again.
    button.setVisible(false);
    button.load("", down(30, 10).c_str(), "");
    // 30 x 10 less the margins gives 22 x 6.
    EXPECT_EQ(button.button.size(), KaVector3f32(22, 6, 0));
    EXPECT_EQ(button.size(), KaVector3f32(30, 10, 0));
    EXPECT_FALSE(button.button.isEnabled());

    // A missing picture keeps the size of the previous one.
    {
        test::LogCapture log;
        button.load((m_dir.path() + "/missing.png").c_str(), "", disabled(20, 8).c_str());
        EXPECT_NE(log.text().find("missing.png est introuvable"), std::string::npos) << log.text();
    }
    // The disabled picture's 20 x 8 less the margins gives 12 x 4.
    EXPECT_EQ(button.button.size(), KaVector3f32(12, 4, 0));

    // New margins place and size the button inside the widget again.
    button.setMargins(1, 1);
    // With margins 1 and 1, the 20 x 8 widget leaves 18 x 6, placed at (11, 11).
    EXPECT_EQ(button.button.size(), KaVector3f32(18, 6, 0));
    EXPECT_EQ(button.button.position(), KaVector3f32(11, 11, 3));

    // unload drops every size to zero and leaves the disabled sprite without a texture.
    button.unload();
    EXPECT_EQ(button.size(), KaVector3f32(0, 0, 0));
    EXPECT_EQ(button.button.size(), KaVector3f32(0, 0, 0));
    EXPECT_FALSE(button.disabledSprite.currentTexture());
}

TEST_F(KaSpriteButtonTest, LooksFollowPressesAndTheEnableState)
{
    KaSpriteButton button;
    test::SignalCounter clicks(button.onClick());
    button.load(up().c_str(), down().c_str(), disabled().c_str());
    button.setPosition(KaVector3f32(10, 10, 0));
    frame();
    EXPECT_EQ(look(), kUp);
    // At x 8, left of the button, nothing is drawn.
    EXPECT_EQ(pixel(8, 15), kNothing);

    // The down picture shows only while the press lasts; the release over the button counts one
    // click.
    press(20, 15);
    EXPECT_EQ(look(), kDown);
    release(20, 15);
    EXPECT_EQ(look(), kUp);
    EXPECT_EQ(clicks.count, 1);

    button.setEnable(false);
    frame();
    EXPECT_EQ(look(), kDisabled);
    press(20, 15);
    release(20, 15);
    EXPECT_EQ(look(), kDisabled);
    EXPECT_EQ(clicks.count, 1) << "a disabled button does not react";

    // Showing always shows the up picture; enabling again hides the disabled one.
    button.setVisible(false);
    frame();
    EXPECT_EQ(look(), kNothing);
    button.setVisible(true);
    button.setEnable(true);
    frame();
    EXPECT_EQ(look(), kUp);
    press(20, 15);
    release(20, 15);
    EXPECT_EQ(clicks.count, 2);
}

TEST_F(KaSpriteButtonTest, AButtonHiddenWhileHeldShowsNothingAndIsNotClicked)
{
    KaSpriteButton button;
    test::SignalCounter clicks(button.onClick());
    button.load(up().c_str(), down().c_str(), disabled().c_str());
    button.setPosition(KaVector3f32(10, 10, 0));
    // Hiding while held releases the button without showing a picture or counting a click, and the
    // later real release does nothing either.
    press(20, 15);
    EXPECT_EQ(look(), kDown);
    button.setVisible(false);
    frame();
    EXPECT_EQ(look(), kNothing) << "the release that hiding causes shows no picture";
    EXPECT_FALSE(button.upSprite.visible);
    release(20, 15);
    EXPECT_EQ(look(), kNothing);
    EXPECT_EQ(clicks.count, 0);

    button.setVisible(true);
    frame();
    EXPECT_EQ(look(), kUp);
    click(20, 15);
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(KaSpriteButtonTest, WithoutDownOrDisabledPicturesTheLookStays)
{
    KaSpriteButton button;
    test::SignalCounter clicks(button.onClick());
    button.load(up().c_str(), "", "");
    button.setPosition(KaVector3f32(10, 10, 0));
    press(20, 15);
    // With no down picture, the up one stays on top while pressed; with no disabled picture, it
    // also stays after setEnable(false).
    EXPECT_EQ(look(), kUp);
    release(20, 15);
    EXPECT_EQ(clicks.count, 1);

    button.setEnable(false);
    frame();
    EXPECT_EQ(look(), kUp);
    press(20, 15);
    release(20, 15);
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(KaSpriteButtonTest, ThePrintedLabelLiesOnThePictures)
{
    KaSpriteButton button;
    button.load(up().c_str(), "", "");
    button.setPosition(KaVector3f32(10, 10, 0));
    button.setText(("<t font=" + std::string(KA_SOURCE_DIR) + "/tests/ui/fonts/DejaVuSans-12.font color=5>HH</t>")
                       .c_str());
    frame();
    // The label's ink lies inside the button area, from x 10 and up to y 29, and the up picture
    // still shows at (20, 15) between the glyphs.
    const test::InkBox label = test::inkBox(test::Framebuffer(), test::greenish);
    EXPECT_GT(label.count, 10);
    EXPECT_GE(label.left, 10);
    EXPECT_LE(label.top, 29);
    EXPECT_EQ(look(), kUp) << "the label is transparent between the glyphs";

    // Looks pass on to the label too.
    button.setOpacity(0.5f);
    // setOpacity reaches both the label and the clickable button.
    EXPECT_EQ(button.label.opacity(), 0.5f);
    EXPECT_EQ(button.button.opacity(), 0.5f);
    button.setVisible(false);
    frame();
    EXPECT_EQ(test::inkBox(test::Framebuffer(), test::greenish).count, 0);
}

TEST_F(KaSpriteButtonTest, TheTextLabelIsCentredVerticallyAndFollowsTheSize)
{
    KaSpriteButton2 button;
    button.setMargins(4, 2);
    button.load(png("blue", 40, 30, kDown).c_str(), "", "");
    button.setPosition(KaVector3f32(10, 10, 0));
    button.setText(("<font file='" + test::dejaVuTef() + "'/><color r='255'/>HH").c_str());
    const float h = button.label.textSize().y;
    ASSERT_GT(h, 0);
    // With text height h, the label sits at the widget's top edge 10 + 30 less half the spare
    // height 30 - h; for h = 14 that is 40 - 8 = 32.
    EXPECT_EQ(button.label.position(), KaVector3f32(10, 10 + 30 - (30 - h) * 0.5f, 0.0001f));
    frame();
    const test::InkBox label = test::inkBox(test::Framebuffer(), test::reddish);
    EXPECT_GT(label.count, 10);
    EXPECT_LE(label.top, int(10 + 30 - (30 - h) * 0.5f));
    EXPECT_GE(label.bottom, int(10 + (30 - h) * 0.5f) - 1);

    // A new size resizes the button inside the margins and centres the label again.
    button.setSize(KaVector3f32(50, 40, 0));
    // 50 x 40 less the margins on both sides gives 42 x 36 at (14, 12), and the label is centred
    // again in the new height 40.
    EXPECT_EQ(button.button.size(), KaVector3f32(42, 36, 0));
    EXPECT_EQ(button.button.position(), KaVector3f32(14, 12, 0));
    EXPECT_EQ(button.label.position(), KaVector3f32(10, 10 + 40 - (40 - h) * 0.5f, 0.0001f));

    // The label keeps its own opacity; hiding hides it.
    button.setOpacity(0.5f);
    // Unlike KaSpriteButton, the label keeps opacity 1 here, while hiding still reaches it.
    EXPECT_EQ(button.label.opacity(), 1.0f);
    button.setVisible(false);
    EXPECT_FALSE(button.label.isVisible());
}

TEST_F(KaSpriteButtonTest, LoadXMLReadsMarginsPicturesTextAndVisibility)
{
    const std::string folder = m_dir.path() + "/";
    // The pictures must exist in the folder before the XML names them relative to it.
    up();
    down();
    const std::string xml = "<sprite_button up_file='./up40x20.png' down_file='./down40x20.png' text='&lt;t&gt;x&lt;/t&gt;'"
                            " visible='0'><leftMargin value='3'/><topMargin value='5'/>"
                            "<scaleCenter x='0.5'/></sprite_button>";
    TiXmlDocument document;
    document.Parse(xml.c_str());
    ASSERT_NE(document.RootElement(), nullptr);
    KaSpriteButton button;
    button.loadXML(*document.RootElement(), folder.c_str());
    // Margins 3 and 5 leave 37 x 15 of the 40 x 20 up picture; visible='0' hides the sprites and
    // the label and disables the button.
    EXPECT_EQ(button.button.size(), KaVector3f32(37, 15, 0));
    EXPECT_EQ(button.size(), KaVector3f32(40, 20, 0));
    EXPECT_TRUE(button.downSprite.currentTexture());
    EXPECT_EQ(button.upSprite.scaleCenter().x, 0.5f);
    EXPECT_FALSE(button.upSprite.visible);
    EXPECT_FALSE(button.label.visible);
    EXPECT_FALSE(button.button.isEnabled());

    // "visible" is asked for exactly.
    const char* other = "<sprite_button Visible='0'/>";
    TiXmlDocument second;
    second.Parse(other);
    KaSpriteButton2 shown;
    shown.loadXML(*second.RootElement(), folder.c_str());
    // The attribute spelled Visible with a capital is not read, so the button stays shown.
    EXPECT_TRUE(shown.label.isVisible());
    EXPECT_TRUE(shown.upSprite.visible);
}

} // namespace
