/*
 * Builds GUIs of widgets from XML files and checks them in the offscreen main window. Tests cover
 * naming by ancestors, how a property element acts on the last object of the kind last read,
 * parenting to the GUI, drawn pixels, clicks, and what clear and unload release. Each test writes
 * a file next to two pictures, an 8 x 4 red one and a 4 x 4 green one, loads it with Load, and
 * looks widgets up by their dotted keys. Widgets released by clear, unload or a reload stop
 * drawing and taking input at once, but stay valid until deleteDeferredObjects runs. The click
 * fixture does the same through real mouse events.
 */
#include "script/KaXMLGUI.h"

#include "foundation/KaDeferredDeletion.h"
#include "media/KaImage.h"
#include "support/FakeClock.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/VideoFixtures.h"
#include "ui/KaButton.h"
#include "ui/KaAnimation.h"
#include "ui/KaCheckBox.h"
#include "ui/KaMovement2.h"
#include "ui/KaSoundPlayer.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"
#include "ui/KaSpriteButton2.h"
#include "ui/KaText2.h"
#include "ui/KaVideoPlayer.h"
#include "ui/TextWidgetSupport.h"
#include "ui/UiClickTest.h"
#include "ui/UiTestSupport.h"
#include "ui/UiWindowTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test::LogCapture;
using test::TempDir;

// A PNG of one colour.
// GUI files in a temporary folder, drawn in the offscreen main window.
class KaXMLGUIWidgetTest : public UiWindowTest {
protected:
    // The two pictures differ in size (8 x 4 against 4 x 4) and colour, so both a widget's size
    // and its pixels show which picture it took.
    void SetUp() override
    {
        UiWindowTest::SetUp();
        dir.write("gui/red.png", test::encodePlainPng(8, 4, 255, 0, 0));
        dir.write("gui/pics/green.png", test::encodePlainPng(4, 4, 0, 255, 0));
    }
    void TearDown() override
    {
        // The GUI releases its widgets and the deferred ones are freed before the base class tears
        // down the window they draw in.
        gui.unload();
        deleteDeferredObjects();
        UiWindowTest::TearDown();
    }

    // Writes the document as gui/name and loads it into gui.
    bool load(const char* name, const std::string& document)
    {
        // Writing into gui/ puts the file next to the pictures, so "./red.png" in a document
        // resolves to gui/red.png.
        return gui.Load(KaPath(dir.write(std::string("gui/") + name, document).c_str()));
    }
    KaSprite* sprite(const char* name) { return gui.sprite(KaString(name)); }
    KaButton* button(const char* name) { return gui.button(KaString(name)); }

    TempDir dir;
    KaXMLGUI gui;
};

TEST_F(KaXMLGUIWidgetTest, SpritesAreNamedByTheirAncestorsAndLoadPicturesBesideTheFile)
{
    // The hidden sprite's path uses backslashes and still loads the 4 x 4 picture. "VISIBLE" and
    // "SPRITE" are matched without case for sprites.
    ASSERT_TRUE(load("a.xml", "<gui><group name=\"menu\">"
                              "<sprite name=\"play\" file=\"./red.png\"/>"
                              "<SPRITE name=\"hidden\" file=\".\\pics\\green.png\" VISIBLE=\"0\"/>"
                              "<sprite name=\"shown\" file=\"./pics/green.png\" visible=\"1\"/>"
                              "<sprite file=\"./red.png\"/>"
                              "</group></gui>"));
    KaSprite* play = sprite("menu.play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->size(), KaVector3f32(8, 4, 0));
    EXPECT_TRUE(play->visible);
    // Sprites read from a file are parented to the GUI object itself, so moving the GUI moves
    // them.
    EXPECT_EQ(play->parent(), static_cast<KaI3DObject*>(&gui));
    ASSERT_NE(sprite("menu.hidden"), nullptr);
    EXPECT_EQ(sprite("menu.hidden")->size(), KaVector3f32(4, 4, 0));
    EXPECT_FALSE(sprite("menu.hidden")->visible);
    EXPECT_TRUE(sprite("menu.shown")->visible);
    EXPECT_NE(sprite("menu."), nullptr) << "a nameless child takes the parent's name and a dot";
    EXPECT_EQ(sprite("play"), nullptr);
    EXPECT_EQ(gui.lastKind(), KaXMLGUI::Kind::Sprite);
}

TEST_F(KaXMLGUIWidgetTest, PropertiesChangeTheLastObjectOfTheKindLastRead)
{
    // Property elements act on the last object read, whether they sit inside its element or after
    // it. Reading a music, or a picture that fails to load, changes which kind is last, so the
    // later position elements move no sprite or button.
    ASSERT_TRUE(load("p.xml", "<gui>"
                              "<sprite name=\"s\" file=\"./red.png\"><position x=\"0.5\" Y=\"2\" z=\"3\"/></sprite>"
                              "<size x=\"10\" y=\"20\"/>"
                              "<scale x=\"2\" y=\"3\"/>"
                              "<rotate value=\"30\"/>"
                              "<opacity VALUE=\"0.25\"/>"
                              "<sprite name=\"t\" file=\"./red.png\"><rotate angle=\"45\"/><opacity/></sprite>"
                              "<music name=\"m\" file=\"none.ogg\"/><position x=\"99\"/>"
                              "<button name=\"b\"><position x=\"4\" y=\"5\"/><size x=\"6\" y=\"7\" z=\"1\"/></button>"
                              "<img name=\"gone\" file=\"missing.png\"/><position x=\"77\"/>"
                              "</gui>"));
    KaSprite* s = sprite("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->position(), KaVector3f32(0.5f, 2, 3)) << "reals read in the C locale";
    EXPECT_EQ(s->size(), KaVector3f32(10, 20, 0));
    EXPECT_EQ(s->scale(), KaVector3f32(2, 3, 0)) << "a missing z is 0";
    EXPECT_FLOAT_EQ(s->rotation(), 30.0f);
    EXPECT_FLOAT_EQ(s->opacity(), 0.25f);

    KaSprite* t = sprite("t");
    ASSERT_NE(t, nullptr);
    // "rotate angle" is ignored, so the rotation stays 0.
    EXPECT_FLOAT_EQ(t->rotation(), 0.0f) << "the first attribute is not named value";
    EXPECT_FLOAT_EQ(t->opacity(), 0.0f) << "no attribute reads as 0";
    EXPECT_EQ(t->position(), KaVector3f32(0, 0, 0)) << "a position after a music moves nothing";

    KaButton* b = button("b");
    ASSERT_NE(b, nullptr);
    // The img with a missing file set the kind to none, so position x="77" left the button at (4,
    // 5).
    EXPECT_EQ(b->position(), KaVector3f32(4, 5, 0)) << "a failed picture sets the kind to none";
    // Unlike scale, a size element keeps a z that is written (here 1).
    EXPECT_EQ(b->size(), KaVector3f32(6, 7, 1));
    EXPECT_EQ(gui.image(KaString("gone")), nullptr);
    EXPECT_EQ(gui.lastKind(), KaXMLGUI::Kind::None);
}

TEST_F(KaXMLGUIWidgetTest, ButtonsTakeVisibleAsInputRegistrationAndEnableAsReacting)
{
    // visible decides whether a button takes input (isEnabled), and enable decides whether it
    // reacts (isActive, true when enable is absent). Both are matched without case.
    ASSERT_TRUE(load("b.xml", "<gui><group name=\"dlg\">"
                              "<button name=\"ok\" visible=\"1\"/>"
                              "<Button NAME=\"off\" VISIBLE=\"1\" Enable=\"0\"/>"
                              "<button name=\"ghost\" visible=\"0\" enable=\"1\"/>"
                              "</group></gui>"));
    struct Case {
        const char* name;
        bool enabled;
        bool active;
    };
    const Case cases[] = {{"dlg.ok", true, true}, {"dlg.off", true, false}, {"dlg.ghost", false, true}};
    for (const Case& c : cases) {
        KaButton* b = button(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(b->isActive(), c.active) << c.name;
        EXPECT_EQ(b->parent(), static_cast<KaI3DObject*>(&gui)) << c.name;
    }
    KaButton* ok = button("dlg.ok");
    // clear removes the buttons from the table, unregisters their input and unparents them. The
    // pointer stays valid because deletion is deferred until TearDown.
    gui.clear();
    EXPECT_EQ(button("dlg.ok"), nullptr);
    EXPECT_FALSE(ok->isEnabled()) << "a released button stops taking input before it is deleted";
    EXPECT_EQ(ok->parent(), nullptr);
}

TEST_F(KaXMLGUIWidgetTest, SpriteButtonsTakeTheirPicturesBesideTheFileAndTheirMargins)
{
    // The "go" element is traced through its picture and margins: its size is the up picture's 8 x
    // 4. Its button is placed at (10 + 2, 10 + 1) = (12, 11), and sized by the picture less twice
    // each margin, (8 - 4, 4 - 2) = (4, 2).
    ASSERT_TRUE(load("sb.xml", "<gui><group name=\"menu\">"
                               "<sprite_button name=\"go\" up_file=\"./red.png\" down_file=\"./pics/green.png\">"
                               "<position x=\"10\" y=\"10\"/><margin x=\"2\" y=\"1\"/></sprite_button>"
                               "<sprite_button name=\"shy\" up_file=\"./red.png\" visible=\"0\"/>"
                               "<sprite_button name=\"loud\" up_file=\"./red.png\" Visible=\"0\"/>"
                               "<Sprite_Button2 name=\"two\" up_file=\"./pics/green.png\">"
                               "<position x=\"40\" y=\"30\"/><rotate value=\"10\"/></Sprite_Button2>"
                               "<margin x=\"1\" y=\"1\"/>"
                               "</group></gui>"));
    KaSpriteButton* go = gui.spriteButton(KaString("menu.go"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->parent(), static_cast<KaI3DObject*>(&gui));
    EXPECT_EQ(go->size(), KaVector3f32(8, 4, 0));
    EXPECT_EQ(go->button.position(), KaVector3f32(12, 11, 0));
    EXPECT_EQ(go->button.size(), KaVector3f32(4, 2, 0));
    EXPECT_TRUE(go->button.isEnabled());

    struct Case {
        const char* name;
        bool shown;
    };
    // "loud" writes Visible with a capital, which is not matched, so it keeps the default and is
    // shown and enabled.
    const Case cases[] = {{"menu.shy", false}, {"menu.loud", true}};
    for (const Case& c : cases) {
        KaSpriteButton* b = gui.spriteButton(KaString(c.name));
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->upSprite.visible, c.shown) << c.name << ": \"visible\" is matched exactly";
        EXPECT_EQ(b->button.isEnabled(), c.shown) << c.name;
    }

    KaSpriteButton2* two = gui.spriteButton2(KaString("menu.two"));
    ASSERT_NE(two, nullptr);
    // A Sprite_Button2 is kept in its own table, apart from sprite buttons.
    EXPECT_EQ(gui.spriteButton(KaString("menu.two")), nullptr);
    EXPECT_FLOAT_EQ(two->rotation(), 10.0f);
    EXPECT_FLOAT_EQ(two->upSprite.rotation(), 10.0f);
    // The margin element after Sprite_Button2's closing tag still reaches it, because it is the
    // last object of that kind.
    EXPECT_FLOAT_EQ(two->leftMargin, 1.0f) << "a margin after its element still applies";

    frame();
    // Pixel (11, 11) lies inside go's 8 x 4 up picture at (10, 10), and pixel (41, 31) inside
    // two's green picture at (40, 30).
    EXPECT_EQ(pixel(11, 11), rgba(255, 0, 0));
    go->button.setPressed(true);
    frame();
    EXPECT_EQ(pixel(11, 11), rgba(0, 255, 0)) << "the down picture while pressed";
    EXPECT_EQ(pixel(41, 31), rgba(0, 255, 0));

    gui.clear();
    // clear stops the sprite button taking input at once and stops both buttons drawing.
    EXPECT_FALSE(go->button.isEnabled());
    frame();
    EXPECT_EQ(pixel(11, 11), rgba(0, 0, 0));
    EXPECT_EQ(pixel(41, 31), rgba(0, 0, 0));
}

TEST_F(KaXMLGUIWidgetTest, SoundPlayersStartStoppedWithTheirPlayButtonAtTheirPosition)
{
    const std::string red = dir.file("gui/red.png");
    const std::string green = dir.file("gui/pics/green.png");
    // The log is captured during this load, so what the load writes stays out of the test output.
    LogCapture missingSound;
    ASSERT_TRUE(load("sp.xml", "<gui><group name=\"hud\">"
                               "<kasoundplayer name=\"voice\" audio_file=\"snd\\\\line.ogg\" x=\"20\" y=\"10\">"
                               "<PlayButton up_file=\"" + red + "\"/><StopButton up_file=\"" + green + "\"/>"
                               "<position x=\"0\" y=\"0\"/></kasoundplayer>"
                               "</group></gui>"));
    KaSoundPlayer* voice = gui.soundPlayer(KaString("hud.voice"));
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->parent(), static_cast<KaI3DObject*>(&gui));
    EXPECT_STREQ(voice->music.path().c_str(), "snd/line.ogg");
    // A player's music does not repeat, unlike a music element without repeat.
    EXPECT_FALSE(voice->music.repeat());
    EXPECT_EQ(voice->position(), KaVector3f32(20, 10, 0)) << "position elements do not move players of sound";
    EXPECT_EQ(voice->playButton.position(), KaVector3f32(20, 10, 0));
    EXPECT_TRUE(voice->playButton.button.isEnabled());
    // The player starts stopped: only the play button takes input, and the stop button is disabled
    // and hidden.
    EXPECT_FALSE(voice->stopButton.button.isEnabled());
    EXPECT_FALSE(voice->stopButton.upSprite.visible);

    frame();
    EXPECT_EQ(pixel(21, 11), rgba(255, 0, 0)) << "only the play button shows";
    voice->play();
    frame();
    // Once playing, the stop button's green picture shows at the same place.
    EXPECT_EQ(pixel(21, 11), rgba(0, 255, 0));
}

TEST_F(KaXMLGUIWidgetTest, VideoPlayersShowTheirFirstFrameAndKeepTheirExitButtonBehind)
{
    dir.write("gui/movies/intro.ogv", test::encodeTheora(32, 16, 10, {test::kBlue, test::kWhite}));
    const std::string movie = dir.file("gui/movies/intro.ogv");
    // The movie's path is rewritten with a doubled backslash before its file name, to check that
    // such separators still find the file.
    const std::string written = movie.substr(0, movie.rfind('/')) + "\\\\intro.ogv";
    {
        LogCapture log;
        // A videoplayerbutton with no video player before it is reported by readVideoPlayerButton.
        // The load itself still succeeds.
        ASSERT_TRUE(load("early.xml", "<gui><videoplayerbutton file=\"" + dir.file("gui/red.png") + "\"/></gui>"));
        EXPECT_NE(log.text().find("[KaXMLGUI::readVideoPlayerButton]"), std::string::npos) << log.text();
    }
    // Name, VIDEO_FILE and the element name are matched without case.
    ASSERT_TRUE(load("v.xml", "<gui><group name=\"film\">"
                              "<KaVideoPlayer Name=\"intro\" VIDEO_FILE=\"" + written + "\" show_first_frame=\"0\">"
                              "<position x=\"4\" y=\"4\" z=\"5\"/><rotate value=\"30\"/></KaVideoPlayer>"
                              "<videoplayerbutton file=\"" + dir.file("gui/red.png") + "\" x=\"40\" y=\"30\" z=\"9\"/>"
                              "<size x=\"32\" y=\"8\"/>"
                              "</group></gui>"));
    KaVideoPlayer* intro = gui.videoPlayer(KaString("film.intro"));
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->parent(), static_cast<KaI3DObject*>(&gui));
    // The player's button takes the 32 x 16 size of the movie's frames.
    EXPECT_EQ(intro->button.size(), KaVector3f32(32, 16, 0));
    EXPECT_TRUE(intro->button.isEnabled());
    EXPECT_FLOAT_EQ(intro->rotation(), 0.0f) << "rotation does not apply to video players";
    // The size element after the exit button still applies to the player, so (32, 8) replaces the
    // frame's height.
    EXPECT_EQ(intro->size(), KaVector3f32(32, 8, 0)) << "the exit button leaves the kind as it was";

    // The exit button is stored under the player's key followed by ".exitButton".
    KaSpriteButton* exit = gui.spriteButton(KaString("film.intro.exitButton"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(intro->exitButton(), static_cast<KaI3DObject*>(exit));
    // Its z is 4, one less than the player's 5, not the 9 written. It has no parent, so it is not
    // moved with the GUI.
    EXPECT_EQ(exit->position(), KaVector3f32(40, 30, 4));
    EXPECT_EQ(exit->parent(), nullptr);

    frame();
    EXPECT_EQ(pixel(41, 31), rgba(255, 0, 0));

    gui.clear();
    frame();
    EXPECT_EQ(pixel(41, 31), rgba(0, 0, 0));
}

TEST_F(KaXMLGUIWidgetTest, CheckBoxesTakeTheirPicturesModeAndMargins)
{
    const std::string red = dir.file("gui/red.png");
    const std::string green = dir.file("gui/pics/green.png");
    // "sound" takes its pictures from absolute paths and its size from the 8 x 4 red one. Its
    // button is placed at (10 + 2, 20 + 1) = (12, 21) and sized (8 - 2 * 2, 4 - 2 * 1) = (4, 2).
    // The margin's z is not used.
    ASSERT_TRUE(load("c.xml", "<gui><group name=\"opts\">"
                              "<check_box name=\"sound\" active_file=\"" + red + "\" unactive_file=\"" + green +
                              "\" visible=\"1\" mode=\"radio\"><position x=\"10\" y=\"20\"/>"
                              "<margin x=\"2\" y=\"1\" z=\"9\"/></check_box>"
                              "<check_box NAME=\"other\" unactive_file=\"" + red + "\" visible=\"1\" mode=\"Radio\"/>"
                              "<opacity value=\"0.5\"/>"
                              "</group></gui>"));
    KaCheckBox* sound = gui.checkBox(KaString("opts.sound"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->mode, KaCheckBox::Radio);
    EXPECT_EQ(sound->parent(), static_cast<KaI3DObject*>(&gui));
    EXPECT_EQ(sound->size(), KaVector3f32(8, 4, 0));
    EXPECT_FLOAT_EQ(sound->leftMargin(), 2.0f);
    EXPECT_FLOAT_EQ(sound->topMargin(), 1.0f);
    EXPECT_EQ(sound->button.position(), KaVector3f32(12, 21, 0));
    EXPECT_EQ(sound->button.size(), KaVector3f32(4, 2, 0));

    // "other" writes NAME in capitals, which is not matched, so the box is keyed by its group's
    // name alone, "opts", with no dot.
    KaCheckBox* other = gui.checkBox(KaString("opts"));
    ASSERT_NE(other, nullptr) << "the name of a check box is matched exactly";
    // "Radio" with a capital is not matched, so the mode stays Normal.
    EXPECT_EQ(other->mode, KaCheckBox::Normal) << "modes are matched exactly";
    // The opacity after the element reaches the last check box read.
    EXPECT_FLOAT_EQ(other->opacity(), 0.5f);

    frame();
    // An unticked box shows its unactive_file (green here) and a ticked one its active_file (red).
    EXPECT_EQ(pixel(11, 21), rgba(0, 255, 0)) << "unticked look where the box is";
    sound->setTicked(true);
    frame();
    EXPECT_EQ(pixel(11, 21), rgba(255, 0, 0));

    gui.clear();
    // clear stops the box taking input at once and stops its drawing.
    EXPECT_FALSE(sound->button.isEnabled());
    frame();
    EXPECT_EQ(pixel(11, 21), rgba(0, 0, 0)) << "a released box shows nothing";
}

TEST_F(KaXMLGUIWidgetTest, TextsShowTheirMarkupInTheirRectAndFollowTheGUI)
{
    // The text's markup names its font and colour inside the text2 element; plainText keeps only
    // the characters.
    const std::string markup = "<m><font file='" + test::dejaVuTef() + "'/><color r='255'/>HH</m>";
    ASSERT_TRUE(load("t.xml", "<gui><group name=\"hud\">"
                              "<text2 name=\"title\">" + markup +
                              "<position x=\"4\" y=\"40\"/><rect x=\"60\" Y=\"40\"/></text2>"
                              "<opacity value=\"0.5\"/>"
                              "<text2 name=\"unsized\">" + markup + "<position x=\"4\" y=\"20\"/></text2>"
                              "<text2 name=\"hidden\" visible=\"0\">" + markup + "<rect x=\"60\" y=\"40\"/><position x=\"30\" y=\"20\"/></text2>"
                              "</group></gui>"));
    KaText2* title = gui.text2(KaString("hud.title"));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->plainText().c_str(), "HH");
    EXPECT_EQ(title->parent(), static_cast<KaI3DObject*>(&gui));
    // The opacity after "title" does not reach it, because texts ignore opacity.
    EXPECT_FLOAT_EQ(title->opacity(), 1.0f) << "opacity does not apply to texts";
    EXPECT_FALSE(gui.text2(KaString("hud.hidden"))->isVisible());

    frame();
    const test::InkBox drawn = test::inkBox(test::Framebuffer(), test::reddish);
    ASSERT_GT(drawn.count, 10);
    // The red ink must come only from "title", placed at (4, 40) with a rect; "unsized" has no
    // rect and "hidden" is not visible.
    EXPECT_GE(drawn.bottom, 25) << "neither the text without a rect nor the hidden one is drawn";
    EXPECT_LE(drawn.top, 40);
    EXPECT_GE(drawn.left, 4);

    // Moving the GUI moves its texts by the same amount, here 10 pixels.
    gui.setPosition(KaVector3f32(10, 0, 0));
    frame();
    EXPECT_EQ(test::inkBox(test::Framebuffer(), test::reddish).left, drawn.left + 10);

    gui.clear();
    EXPECT_FALSE(title->isVisible());
    frame();
    EXPECT_EQ(test::inkBox(test::Framebuffer(), test::reddish).count, 0);
}

TEST_F(KaXMLGUIWidgetTest, AMovementOfTheFilePlaysOnOneOfItsSpritesWithTheClock)
{
    // The fake clock drives the animation, so time advances only through advanceMilliseconds.
    test::FakeClock clock;
    ASSERT_TRUE(load("m.xml", "<gui><sprite name=\"r\" file=\"./red.png\"><position x=\"0\" y=\"8\"/></sprite>"
                              "<movement2 name=\"slide\"><Duration>1000</Duration>"
                              "<PositionX><StartValue>0</StartValue><EndValue>40</EndValue>"
                              "<Interpolation>0, 1</Interpolation></PositionX></movement2></gui>"));
    KaMovement2* slide = gui.movement2(KaString("slide"));
    ASSERT_NE(slide, nullptr);
    // The movement is played on one of the file's sprites; the first updateAll starts it at clock
    // time 0.
    slide->playOnTarget(sprite("r"));
    KaAnimation::updateAll();
    clock.advanceMilliseconds(500);
    KaAnimation::updateAll();
    // At 500 of 1000 ms, the x going from 0 to 40 should be near 20.
    const float halfway = sprite("r")->position().x;
    EXPECT_GT(halfway, 15.0f);
    EXPECT_LT(halfway, 25.0f);
    clock.advanceMilliseconds(600);
    KaAnimation::updateAll();
    KaAnimation::updateAll();
    // After 1100 ms the movement has passed its end and holds at 40.
    EXPECT_FLOAT_EQ(sprite("r")->position().x, 40.0f);
    frame();
    // The 8 x 4 sprite now covers x 40 to 47 at y 8 to 11, so (44, 10) is red and its old spot at
    // (2, 10) is empty.
    EXPECT_EQ(pixel(44, 10), rgba(255, 0, 0));
    EXPECT_EQ(pixel(2, 10), rgba(0, 0, 0));
}

TEST_F(KaXMLGUIWidgetTest, PicturesAreSharedWithTheResourceManager)
{
    const std::string red = dir.file("gui/red.png");
    // The nameless img is keyed by the group's name alone, "bg", with no dot. Loading the same
    // file twice gives the same shared image.
    ASSERT_TRUE(load("i.xml", "<gui><group name=\"bg\"><img file=\"" + red + "\"/>"
                              "<IMG Name=\"again\" FILE=\"" + red + "\"/></group></gui>"));
    KaIntrusivePtr<KaImage> whole = gui.image(KaString("bg"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->width(), 8);
    EXPECT_EQ(gui.image(KaString("bg.again")), whole);
    EXPECT_EQ(gui.lastKind(), KaXMLGUI::Kind::Image);
    gui.clear();
    // clear removes the GUI's entries, but the intrusive pointer held here keeps the picture
    // alive.
    EXPECT_EQ(gui.image(KaString("bg")), nullptr);
    EXPECT_EQ(whole->width(), 8) << "the caller's reference keeps the picture";
}

TEST_F(KaXMLGUIWidgetTest, SpritesAreDrawnWhereTheyAreAndFollowTheGUI)
{
    // The red sprite at (8, 8) covers x 8 to 15 and y 8 to 11. The green one at (40, 30) covers x
    // 40 to 43 and y 30 to 33.
    ASSERT_TRUE(load("d.xml", "<gui><sprite name=\"r\" file=\"./red.png\"><position x=\"8\" y=\"8\"/></sprite>"
                              "<sprite name=\"g\" file=\"./pics/green.png\"><position x=\"40\" y=\"30\" z=\"1\"/></sprite>"
                              "<sprite name=\"never\" file=\"./red.png\" visible=\"0\"><position x=\"0\" y=\"0\"/></sprite>"
                              "</gui>"));
    frame();
    EXPECT_EQ(pixel(10, 10), rgba(255, 0, 0));
    EXPECT_EQ(pixel(41, 31), rgba(0, 255, 0));
    EXPECT_EQ(pixel(1, 1), rgba(0, 0, 0));

    // A shift of 20 moves the red sprite to x 28 to 35, off (10, 10) and onto (30, 10).
    gui.setPosition(KaVector3f32(20, 0, 0));
    frame();
    EXPECT_EQ(pixel(10, 10), rgba(0, 0, 0));
    EXPECT_EQ(pixel(30, 10), rgba(255, 0, 0));

    gui.unload();
    frame();
    EXPECT_EQ(pixel(30, 10), rgba(0, 0, 0)) << "released sprites are hidden at once";
}

TEST_F(KaXMLGUIWidgetTest, AMalformedFileLogsAndLeavesAUsableGUI)
{
    const std::string good = "<gui><sprite name=\"r\" file=\"./red.png\"><position x=\"8\" y=\"8\"/></sprite></gui>";
    ASSERT_TRUE(load("good.xml", good));
    KaSprite* before = sprite("r");
    {
        LogCapture log;
        // The sprite element is never closed, so the parse fails.
        EXPECT_FALSE(load("bad.xml", "<gui>\n<sprite name=\"r\" file=\"./red.png\">\n</gui>\n"));
        EXPECT_NE(log.text().find("[KaXMLGUI::Load] file :"), std::string::npos) << log.text();
    }
    // The failed load drops the good file's sprite and hides it before it is deleted.
    EXPECT_EQ(sprite("r"), nullptr);
    EXPECT_FALSE(before->visible);
    frame();
    EXPECT_EQ(pixel(10, 10), rgba(0, 0, 0));

    // After two reloads, the first one's sprite is queued for deletion. Freeing it must leave the
    // newest sprite drawn and the GUI loaded.
    ASSERT_TRUE(load("good.xml", good));
    ASSERT_TRUE(load("good.xml", good));
    ASSERT_NE(sprite("r"), nullptr);
    deleteDeferredObjects();
    frame();
    EXPECT_EQ(pixel(10, 10), rgba(255, 0, 0));
    EXPECT_TRUE(gui.isLoaded());
}

} // namespace

namespace {

// GUI files whose widgets are clicked through the real window's mouse events.
class KaXMLGUIClickTest : public UiClickTest {
protected:
    void TearDown() override
    {
        // As in the widget fixture, the GUI releases its widgets and deferred objects are freed
        // before the base class tears down the window and its mouse events.
        gui.unload();
        deleteDeferredObjects();
        UiClickTest::TearDown();
    }

    TempDir dir;
    KaXMLGUI gui;
};

} // namespace

// A "scale" without z gives a z scale of 0; every clickable kind still takes clicks over the
// whole of its scaled picture and nowhere else.
TEST_F(KaXMLGUIClickTest, WidgetsScaledWithoutDepthAreClickedWhereTheirPictureIs)
{
    dir.write("gui/red.png", test::encodePlainPng(8, 4, 255, 0, 0));
    dir.write("gui/green.png", test::encodePlainPng(8, 4, 0, 255, 0));
    dir.write("gui/movie.ogv", test::encodeTheora(16, 16, 10, {test::kBlue, test::kWhite}));
    const std::string red = dir.file("gui/red.png");
    const std::string green = dir.file("gui/green.png");
    // 8 x 4 pictures at (10, 10) and (30, 10) doubled about their centres cover [6, 22) and
    // [26, 42) x [8, 16); the 16 x 16 movie at (4, 26) doubled from its corner [4, 36) x [26, 58).
    ASSERT_TRUE(gui.Load(KaPath(dir.write("gui/scaled.xml",
        "<gui>"
        "<check_box name=\"box\" active_file=\"" + green + "\" unactive_file=\"" + red + "\" visible=\"1\">"
        "<position x=\"10\" y=\"10\"/><scale x=\"2\" y=\"2\"/></check_box>"
        "<sprite_button name=\"go\" up_file=\"" + red + "\">"
        "<position x=\"30\" y=\"10\"/><scale x=\"2\" y=\"2\"/></sprite_button>"
        "<KaVideoPlayer name=\"film\" video_file=\"" + dir.file("gui/movie.ogv") + "\">"
        "<position x=\"4\" y=\"26\"/><scale x=\"2\" y=\"2\"/></KaVideoPlayer>"
        "</gui>").c_str())));
    KaCheckBox* box = gui.checkBox(KaString("box"));
    KaSpriteButton* go = gui.spriteButton(KaString("go"));
    KaVideoPlayer* film = gui.videoPlayer(KaString("film"));
    ASSERT_TRUE(box && go && film);
    // The scale element's missing z reads as 0.
    ASSERT_EQ(go->scale(), KaVector3f32(2, 2, 0));
    test::SignalCounter clicks(go->onClick());

    frame();
    EXPECT_EQ(pixel(20, 12), rgba(255, 0, 0)) << "the check box's picture is doubled";
    EXPECT_EQ(pixel(40, 12), rgba(255, 0, 0)) << "the sprite button's picture is doubled";
    // The movie's pixel is compared with a tolerance of 24, because decoded video is lossy.
    const test::Rgba movie = pixel(30, 40);
    EXPECT_TRUE(test::near(test::Rgb{movie.r, movie.g, movie.b}, test::kBlue, 24)) << "the movie's first frame is doubled";

    // Outside the scaled pictures: nothing.
    click(24, 12);
    click(44, 12);
    click(40, 30);
    EXPECT_FALSE(box->isTicked());
    EXPECT_EQ(clicks.count, 0);
    EXPECT_FALSE(film->video.isPlaying());

    // Inside the scaled pictures, outside the unscaled ones.
    click(20, 12);
    EXPECT_TRUE(box->isTicked());
    // The ticked box shows its green active_file.
    EXPECT_EQ(pixel(20, 12), rgba(0, 255, 0));
    click(40, 12);
    EXPECT_EQ(clicks.count, 1);
    click(30, 40);
    EXPECT_TRUE(film->video.isPlaying());
}
