/*
 * Tests KaCheckBox by drawing it for real and reading window pixels back: each test loads
 * one-colour pictures as the looks, places the box, drives it with the UiClickTest helpers (press,
 * release, moveTo, click, frame) and checks which colour shows. Because every look has its own
 * colour, a single pixel tells which sprite is drawn. The changed handler records each state that
 * onChanged announces, so tests can tell a click that toggles from one that is cancelled or
 * swallowed. The last test feeds the same kind of pictures through PNG files and the XML reader.
 */
#include "ui/KaCheckBox.h"

#include "foundation/KaResourceManager.h"
#include "media/KaImage.h"
#include "support/ImageFiles.h"
#include "support/TempDir.h"
#include "ui/UiClickTest.h"

#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The looks, one plain colour each.
const test::Rgba kTicked{255, 0, 0, 255};
const test::Rgba kUnticked{0, 0, 255, 255};
const test::Rgba kDisabledTicked{128, 0, 0, 255};
const test::Rgba kDisabledUnticked{90, 90, 90, 255};
// What the tests read where no look covers the pixel, for example just left of the box or after it
// is hidden or deleted.
const test::Rgba kNothing{0, 0, 0, 255};

// Builds a named in-memory image of w x h pixels, all of colour c; the loop writes four bytes per
// pixel in r, g, b, a order, so the buffer made by create must hold four bytes a pixel.
KaIntrusivePtr<KaImage> plain(const std::string& name, int w, int h, test::Rgba c)
{
    KaIntrusivePtr<KaImage> image(new KaImage);
    image->setName(name.c_str());
    create(6, *image, w, h, KaIntrusivePtr<KaPalette>());
    for (int i = 0; i < w * h; ++i) {
        // The index is widened to size_t before multiplying by 4, so the byte offset is not
        // computed in int.
        unsigned char* p = image->data() + size_t(i) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    return image;
}

// A PNG file of w x h pixels of one colour.
std::string plainPng(int w, int h, test::Rgba c)
{
    return test::encodePlainPng(w, h, c.r, c.g, c.b, c.a);
}

// Check boxes drawn for real in the 64 x 48 window, one unit a pixel from the bottom-left
// corner, and clicked through the window's own mouse events.
class KaCheckBoxTest : public UiClickTest {
protected:
    // Four 16 x 12 pictures, named after the test so that no texture is shared with another.
    void loadLooks(KaCheckBox& box, int w = 16, int h = 12)
    {
        // The names depend only on the size, for example "ticked16x12", so two loads of different
        // sizes in one test never share a name.
        const std::string tag = std::to_string(w) + "x" + std::to_string(h);
        ticked = plain("ticked" + tag, w, h, kTicked);
        unticked = plain("unticked" + tag, w, h, kUnticked);
        disabledTicked = plain("disabledTicked" + tag, w, h, kDisabledTicked);
        disabledUnticked = plain("disabledUnticked" + tag, w, h, kDisabledUnticked);
        // The members keep a reference to each image for the fixture's lifetime, whatever the box
        // does with the raw pointers it is given.
        box.load(ticked.get(), unticked.get(), disabledTicked.get(), disabledUnticked.get());
    }

    // Records every state the box announces.
    bool changed(bool state)
    {
        states.push_back(state);
        return false;
    }
    void listen(KaCheckBox& box) { box.onChanged.add(this, &KaCheckBoxTest::changed); }

    std::vector<bool> states;
    KaIntrusivePtr<KaImage> ticked, unticked, disabledTicked, disabledUnticked;
};

} // namespace

TEST_F(KaCheckBoxTest, ClicksToggleANormalBoxAndHoldingPreviewsTheClick)
{
    KaCheckBox box;
    listen(box);
    loadLooks(box);
    box.setPosition(KaVector3f32(10, 10, 0));
    EXPECT_EQ(box.size(), KaVector3f32(16, 12, 0));
    // Pictures are 16 x 12 at (10, 10), so the box covers x 10..25 and y 10..21; (12, 12) is
    // inside and (9, 12) is one pixel to its left.
    EXPECT_EQ(states, std::vector<bool>{false}) << "loading announces the state";
    frame();
    EXPECT_EQ(pixel(12, 12), kUnticked);
    EXPECT_EQ(pixel(9, 12), kNothing);

    // While the button is held the box already shows the opposite of its state; nothing is
    // announced until the release.
    press(15, 15);
    EXPECT_EQ(pixel(12, 12), kTicked) << "held: the state a click would give";
    release(15, 15);
    EXPECT_EQ(pixel(12, 12), kTicked);
    click(20, 20);
    EXPECT_EQ(pixel(12, 12), kUnticked);
    // The first false comes from loading, then one value per completed click.
    EXPECT_EQ(states, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(box.isTicked());

    // Setting the state announces it even when it does not change.
    box.setTicked(true);
    box.setTicked(true);
    EXPECT_EQ(states, (std::vector<bool>{false, true, false, true, true}));
    frame();
    EXPECT_EQ(pixel(12, 12), kTicked);
}

TEST_F(KaCheckBoxTest, ARadioBoxIsOnlyTickedByClicks)
{
    KaCheckBox box;
    box.mode = KaCheckBox::Radio;
    listen(box);
    loadLooks(box);
    box.setPosition(KaVector3f32(10, 10, 0));
    // Drops the announcement made by loading, so only click-driven changes are counted.
    states.clear();

    press(15, 15);
    EXPECT_EQ(pixel(12, 12), kTicked);
    release(15, 15);
    EXPECT_EQ(states, std::vector<bool>{true});

    // A ticked radio box neither previews nor changes nor announces anything.
    press(15, 15);
    // The held preview is still ticked because the box does not turn to unticked.
    EXPECT_EQ(pixel(12, 12), kTicked);
    release(15, 15);
    EXPECT_EQ(states, std::vector<bool>{true});
    EXPECT_TRUE(box.isTicked());

    // Its owner unticks it.
    box.setTicked(false);
    frame();
    EXPECT_EQ(pixel(12, 12), kUnticked);
}

TEST_F(KaCheckBoxTest, LettingGoOutsideTheBoxGoesBackWithoutAChange)
{
    KaCheckBox box;
    listen(box);
    loadLooks(box);
    box.setPosition(KaVector3f32(10, 10, 0));
    states.clear();

    press(15, 15);
    EXPECT_EQ(pixel(12, 12), kTicked);
    // (50, 40) lies outside the box, so the preview is withdrawn while the button stays held.
    moveTo(50, 40);
    EXPECT_EQ(pixel(12, 12), kUnticked) << "the pointer left: nothing would change";
    moveTo(15, 15);
    EXPECT_EQ(pixel(12, 12), kTicked) << "back in: the preview again";
    // The release is outside the box, so no click follows: the state stays false and nothing is
    // announced.
    release(50, 40);
    EXPECT_EQ(pixel(12, 12), kUnticked);
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(box.isTicked());
}

TEST_F(KaCheckBoxTest, TheLookFollowsTheButtonsActiveFlagAndAHiddenBoxShowsNothing)
{
    KaCheckBox box;
    listen(box);
    loadLooks(box);
    box.setPosition(KaVector3f32(10, 10, 0));
    box.setTicked(true);
    // The active flag is set on the inner button directly, and updateSprites is then called so the
    // look is picked from that flag.
    box.button.setActive(false);
    box.updateSprites();
    frame();
    EXPECT_EQ(pixel(12, 12), kDisabledTicked);
    // Only the disabled ticked look may be visible; the check covers three of the other looks.
    EXPECT_FALSE(box.activeSprite.visible || box.unactiveSprite.visible || box.disabledUnactiveSprite.visible);
    // A state change alone now moves to the disabled unticked look without another updateSprites
    // call.
    box.setTicked(false);
    frame();
    EXPECT_EQ(pixel(12, 12), kDisabledUnticked);

    // An inactive box swallows clicks without reacting.
    states.clear();
    click(15, 15);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(pixel(12, 12), kDisabledUnticked);

    box.button.setActive(true);
    // Hiding the box also stops its button from answering, as the click below shows.
    box.setVisible(false);
    frame();
    EXPECT_EQ(pixel(12, 12), kNothing);
    click(15, 15);
    EXPECT_TRUE(states.empty()) << "a hidden box takes no input";
    box.setVisible(true);
    frame();
    EXPECT_EQ(pixel(12, 12), kUnticked);
}

TEST_F(KaCheckBoxTest, MarginsShrinkTheClickableAreaInsideThePictures)
{
    KaCheckBox box;
    listen(box);
    box.setMargins(2, 3);
    loadLooks(box, 20, 16);
    box.setPosition(KaVector3f32(10, 10, 0));
    EXPECT_EQ(box.size(), KaVector3f32(20, 16, 0));
    // Left and right margins of 2 and top and bottom margins of 3 give 20 - 2 - 2 = 16 and 16 - 3
    // - 3 = 10, and the button starts at (10 + 2, 10 + 3).
    EXPECT_EQ(box.button.size(), KaVector3f32(16, 10, 0));
    EXPECT_EQ(box.button.position(), KaVector3f32(12, 13, 0));
    EXPECT_EQ(box.activeSprite.position(), KaVector3f32(10, 10, 0));
    states.clear();

    // On the picture but within a margin: nothing; just inside the margins: a click.
    click(11, 11);
    // (11, 11) and (29, 25) are on the picture, which spans 10..29 x 10..25, but within the
    // margins.
    click(10 + 19, 10 + 15);
    EXPECT_TRUE(states.empty());
    // (12, 13) is the button's bottom-left corner and (27, 22) = (12 + 16 - 1, 13 + 10 - 1) its
    // last point inside, so both clicks count.
    click(12, 13);
    click(27, 22);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // Margins set afterwards place and size the button within the box again.
    box.setMargins(4, 1);
    // With margins of 4 and 1: 20 - 8 = 12 wide, 16 - 2 = 14 high, placed at (10 + 4, 10 + 1).
    EXPECT_EQ(box.button.position(), KaVector3f32(14, 11, 0));
    EXPECT_EQ(box.button.size(), KaVector3f32(12, 14, 0));
}

TEST_F(KaCheckBoxTest, MissingPicturesUnloadTheirLooksButTheTickedOneStays)
{
    KaCheckBox box;
    loadLooks(box);
    box.setMargins(1, 1);
    const KaIntrusivePtr<KaImage> wide = plain("wideUnticked", 30, 10, kUnticked);
    // A null for the ticked picture keeps that look; a null for either disabled picture leaves it
    // without a texture.
    box.load(nullptr, wide.get(), nullptr, nullptr);
    EXPECT_TRUE(box.activeSprite.currentTexture()) << "the ticked look keeps what it had";
    EXPECT_FALSE(box.disabledActiveSprite.currentTexture());
    EXPECT_FALSE(box.disabledUnactiveSprite.currentTexture());
    // The 30 x 10 unticked picture sets the box size, and margins of 1 on each side leave 28 x 8
    // for the button.
    EXPECT_EQ(box.button.size(), KaVector3f32(28, 8, 0)) << "sized by the last picture given";
    EXPECT_EQ(box.size(), KaVector3f32(30, 10, 0));
}

TEST_F(KaCheckBoxTest, ScaleRotationAndOpacityReachTheButtonAndEveryLook)
{
    KaCheckBox box;
    listen(box);
    loadLooks(box);
    box.setPosition(KaVector3f32(10, 10, 0));
    box.setScaleCenter(KaVector3f32(0, 0, 0));
    box.setScale(KaVector3f32(2, 2, 1));
    frame();
    // (40, 32) lies outside the unscaled box, so both the drawing and the hit test must use the
    // scale.
    EXPECT_EQ(pixel(40, 32), kUnticked) << "drawn twice as large";
    states.clear();
    click(40, 32);
    EXPECT_EQ(states, std::vector<bool>{true}) << "and clicked twice as large";
    EXPECT_EQ(pixel(40, 32), kTicked);

    box.setRotation(30);
    box.setOpacity(0.5f);
    // Every one of the four looks must carry the box's rotation and opacity, not just the one
    // drawn.
    for (KaSprite* look : {&box.activeSprite, &box.unactiveSprite, &box.disabledActiveSprite,
                           &box.disabledUnactiveSprite}) {
        EXPECT_EQ(look->rotation(), 30.0f);
        EXPECT_EQ(look->opacity(), 0.5f);
    }
    EXPECT_EQ(box.button.rotation(), 30.0f);
}

TEST_F(KaCheckBoxTest, ABoxDeletedWhileHeldLeavesNothingBehind)
{
    auto box = std::make_unique<KaCheckBox>();
    listen(*box);
    loadLooks(*box);
    box->setPosition(KaVector3f32(10, 10, 0));
    press(15, 15);
    // The box is destroyed while its button is held; the release that follows must reach no
    // handler of it.
    box.reset();
    release(15, 15);
    frame();
    EXPECT_EQ(pixel(12, 12), kNothing);
    // Only the value announced by loading: the release after deletion produced no change.
    EXPECT_EQ(states, std::vector<bool>{false});
}

TEST_F(KaCheckBoxTest, TheXmlReaderTakesMarginsPicturesVisibilityAndMode)
{
    test::TempDir dir;
    const std::string on = dir.write("on.png", plainPng(20, 16, kTicked));
    const std::string off = dir.write("off.png", plainPng(20, 16, kUnticked));
    const std::string grey = dir.write("grey.png", plainPng(20, 16, kDisabledUnticked));

    struct Case {
        const char* mode;
        int32_t expected;
    };
    // Mode names match exactly; any other value keeps the mode the box had.
    const Case cases[] = {{"radio", KaCheckBox::Radio}, {"normal", KaCheckBox::Normal}, {"Radio", KaCheckBox::Normal}};
    for (const Case& c : cases) {
        const std::string xml = "<check_box active_file='" + on + "' unactive_file='" + off +
                                "' disable_unactive_file='" + grey + "' mode='" + c.mode +
                                "'><leftMargin value='3'/><topMargin value='2'/></check_box>";
        TiXmlDocument document;
        document.Parse(xml.c_str());
        ASSERT_FALSE(document.Error()) << xml;
        KaCheckBox box;
        listen(box);
        box.loadXML(*document.RootElement());
        EXPECT_EQ(box.mode, c.expected) << c.mode;
        EXPECT_EQ(box.leftMargin(), 3.0f);
        EXPECT_EQ(box.rightMargin(), 0.0f);
        EXPECT_EQ(box.topMargin(), 2.0f);
        EXPECT_EQ(box.button.size(), KaVector3f32(17, 14, 0));
        EXPECT_EQ(box.size(), KaVector3f32(20, 16, 0));
        EXPECT_TRUE(box.disabledUnactiveSprite.currentTexture());
        // The XML names no disabled ticked picture, so that look has no texture while the three
        // named ones do.
        EXPECT_FALSE(box.disabledActiveSprite.currentTexture());
        EXPECT_TRUE(box.unactiveSprite.visible);
        // Loading through XML announces the state once, as loading pictures directly does.
        EXPECT_EQ(states, std::vector<bool>{false});
        states.clear();
    }

    TiXmlDocument hidden;
    hidden.Parse(("<check_box unactive_file='" + off + "' visible='0'/>").c_str());
    KaCheckBox box;
    box.loadXML(*hidden.RootElement());
    // With visible='0' the button is left disabled and the unticked look hidden, yet the size is
    // still taken from the picture.
    EXPECT_FALSE(box.button.isEnabled());
    EXPECT_FALSE(box.unactiveSprite.visible);
    EXPECT_EQ(box.size(), KaVector3f32(20, 16, 0));
}
