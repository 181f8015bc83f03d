// The menus' files: splash screens, the main menu and its question box, the board transition,
// the options menu, the credits and the how-to pages, with the menu musics and sounds. Labels
// are not drawn here: the GUI files write them with the game's fonts. The how-to screen shows
// pictures only, so its pages carry their words, one picture per language.
#include "Lettering.h"
#include "Painting.h"
#include "SampleData.h"
#include "Tones.h"

#include "support/SoundFixtures.h"
#include "support/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

SamplePicture splashStudio()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{6, 10, 32}, Rgb{24, 44, 86}, 0, 220);
    gradient(p, Rgb{12, 26, 52}, Rgb{4, 10, 24}, 220, 320);
    stars(p, 7, 140, 200);
    disc(p, 380, 70, 26, Rgb{236, 236, 214});
    disc(p, 390, 64, 24, Rgb{24, 40, 80});
    waves(p, 220, 320, Rgb{40, 70, 110}, 3);
    trapezoid(p, 196, 224, 200, 280, 150, 330, Rgb{16, 20, 30});
    lighthouse(p, 240, 200, 120, Rgb{226, 226, 220}, Rgb{170, 40, 40});
    beam(p, 250, 92, 1, 220);
    beam(p, 230, 92, -1, 220);
    return p;
}

SamplePicture splashTitle()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{250, 170, 90}, Rgb{120, 170, 190}, 0, 180);
    gradient(p, Rgb{60, 110, 140}, Rgb{20, 50, 80}, 180, 320);
    disc(p, 240, 180, 46, Rgb{255, 214, 130});
    rect(p, 0, 180, 480, 320, Rgb{50, 100, 132});
    gradient(p, Rgb{58, 110, 142}, Rgb{18, 46, 74}, 180, 320);
    waves(p, 180, 320, Rgb{230, 190, 140}, 11);
    trapezoid(p, 150, 184, 100, 170, 40, 260, Rgb{34, 40, 46});
    lighthouse(p, 138, 156, 60, Rgb{200, 196, 186}, Rgb{120, 40, 40});
    return p;
}

// A gull seen from below, its wings at the given lift (pixels).
SamplePicture gull(int lift)
{
    SamplePicture p(48, 32, true);
    p.fill(0, 0, 0, 0);
    const Rgb white{240, 240, 236};
    line(p, 24, 18, 8, 18 - lift, 3, white);
    line(p, 24, 18, 40, 18 - lift, 3, white);
    line(p, 8, 18 - lift, 2, 20 - lift, 2, white);
    line(p, 40, 18 - lift, 46, 20 - lift, 2, white);
    disc(p, 24, 19, 3, white);
    return p;
}

SamplePicture mainBackground()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{38, 34, 80}, Rgb{220, 120, 90}, 0, 200);
    gradient(p, Rgb{70, 70, 110}, Rgb{14, 24, 50}, 200, 320);
    stars(p, 21, 60, 90);
    waves(p, 200, 320, Rgb{150, 110, 120}, 5);
    trapezoid(p, 170, 204, 360, 450, 320, 480, Rgb{24, 22, 34});
    lighthouse(p, 412, 176, 110, Rgb{214, 210, 200}, Rgb{150, 40, 40});
    beam(p, 405, 74, -1, 300);
    return p;
}

// The darker plate the main menu's buttons lie on, 180 x 192, drawn over the background at x 150
// to 330, y 84 to 276 of it.
SamplePicture mainPanel()
{
    SamplePicture p(180, 192, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 0, 0, 180, 192, 14, Rgb{20, 24, 44});
    return p;
}

// A menu button, 144 x 29: a rounded plate with a lighter rim.
SamplePicture button(Rgb rim, Rgb face, uint8_t alpha)
{
    SamplePicture p(144, 29, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 0, 0, 144, 29, 9, rim, alpha);
    roundedRect(p, 2, 2, 142, 27, 7, face, alpha);
    roundedRect(p, 4, 3, 140, 12, 5, mix(face, Rgb{255, 255, 255}, 0.15f), alpha);
    return p;
}

// A framed sheet, 288 x 128: a rounded frame around a rounded face.
SamplePicture framedSheet(Rgb frame, Rgb face)
{
    SamplePicture p(288, 128, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 0, 0, 288, 128, 16, frame);
    roundedRect(p, 4, 4, 284, 124, 13, face);
    return p;
}

// A board of planks, 480 x 160; its seam side (the side that meets the other board) is
// bottom for the upper board and top for the lower one.
SamplePicture board(bool upper, uint32_t seed)
{
    SamplePicture p(480, 160, false);
    Dice dice(seed);
    const int plank = 32;
    for (int row = 0; row < 160 / plank; ++row) {
        const Rgb wood = mix(Rgb{112, 70, 38}, Rgb{150, 100, 56}, dice.unit());
        rect(p, 0, row * plank, 480, (row + 1) * plank, wood);
        for (int grain = 0; grain < 14; ++grain) {
            const int y = row * plank + 3 + dice.below(plank - 6);
            const int x = dice.below(480);
            rect(p, x, y, std::min(480, x + 40 + dice.below(120)), y + 1, mix(wood, Rgb{60, 36, 20}, 0.35f));
        }
        rect(p, 0, row * plank, 480, row * plank + 2, Rgb{60, 36, 20});
        const int joint = 60 + dice.below(360);
        rect(p, joint, row * plank, joint + 2, (row + 1) * plank, Rgb{60, 36, 20});
        for (int nail : {joint - 8, joint + 10})
            disc(p, float(nail), float(row * plank + plank / 2), 2.2f, Rgb{190, 190, 200});
    }
    const int bandY = upper ? 160 - 10 : 0;
    rect(p, 0, bandY, 480, bandY + 10, Rgb{96, 98, 106});
    rect(p, 0, upper ? bandY : bandY + 8, 480, upper ? bandY + 2 : bandY + 10, Rgb{150, 152, 160});
    return p;
}

// The brass emblem over the closed boards: a disc with a compass star.
SamplePicture emblem()
{
    SamplePicture p(64, 64, true);
    p.fill(0, 0, 0, 0);
    disc(p, 32, 32, 31, Rgb{120, 90, 30});
    disc(p, 32, 32, 28, Rgb{212, 170, 70});
    disc(p, 32, 32, 22, Rgb{40, 50, 80});
    const Rgb point{236, 210, 120};
    for (int i = 0; i < 4; ++i) {
        const float a = 3.1415927f / 2 * float(i);
        line(p, 32, 32, 32 + 20 * std::cos(a), 32 + 20 * std::sin(a), 4, point);
        line(p, 32, 32, 32 + 11 * std::cos(a + 0.785f), 32 + 11 * std::sin(a + 0.785f), 2, point);
    }
    disc(p, 32, 32, 4, Rgb{120, 90, 30});
    return p;
}

SamplePicture optionsBackground()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{16, 54, 66}, Rgb{8, 22, 34});
    roundedRect(p, 96, 60, 384, 250, 16, Rgb{12, 34, 46});
    waves(p, 270, 320, Rgb{30, 80, 96}, 17);
    return p;
}

// A check box, 32 x 32: a frame, ticked when on; greyed when disabled.
SamplePicture checkBox(bool on, bool enabled)
{
    SamplePicture p(32, 32, true);
    p.fill(0, 0, 0, 0);
    const Rgb frame = enabled ? Rgb{220, 200, 150} : Rgb{120, 120, 120};
    roundedRect(p, 2, 2, 30, 30, 5, frame);
    roundedRect(p, 5, 5, 27, 27, 3, Rgb{20, 30, 44});
    if (on) {
        const Rgb tick = enabled ? Rgb{120, 230, 140} : Rgb{150, 150, 150};
        line(p, 9, 16, 14, 22, 4, tick);
        line(p, 14, 22, 24, 9, 4, tick);
    }
    return p;
}

// The night sky the credits rise over: stars and the moon at the sides only, clear of the
// column (x 0.22 to 0.78 of the screen) where the lines pass.
SamplePicture creditsBackground()
{
    SamplePicture p(480, 320, false);
    const Rgb top{4, 6, 20};
    const Rgb bottom{20, 30, 60};
    gradient(p, top, bottom);
    stars(p, 33, 260, 320);
    disc(p, 56, 60, 18, Rgb{230, 230, 210});
    for (int y = 0; y < 320; ++y)
        rect(p, 100, y, 380, y + 1, mix(top, bottom, float(y) / 319.0f));
    return p;
}

SamplePicture howToBackground()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{70, 56, 40}, Rgb{40, 30, 22});
    roundedRect(p, 10, 10, 470, 310, 20, Rgb{86, 70, 50});
    return p;
}

SamplePicture quitButton(bool over)
{
    SamplePicture p(40, 40, true);
    p.fill(0, 0, 0, 0);
    disc(p, 20, 20, 19, over ? Rgb{240, 210, 120} : Rgb{200, 170, 110});
    disc(p, 20, 20, 16, over ? Rgb{120, 40, 40} : Rgb{80, 30, 30});
    line(p, 13, 13, 27, 27, 4, Rgb{250, 240, 220});
    line(p, 27, 13, 13, 27, 4, Rgb{250, 240, 220});
    return p;
}

// A how-to page: a framed view of a scene with what the page explains drawn over it.
SamplePicture howToPage(int index)
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{214, 200, 170}, Rgb{190, 172, 140});
    rect(p, 40, 30, 440, 250, Rgb{60, 50, 40});
    gradient(p, Rgb{90, 130, 170}, Rgb{200, 190, 150}, 34, 150);
    gradient(p, Rgb{70, 110, 90}, Rgb{40, 70, 60}, 150, 246);
    const Rgb ink{250, 236, 120};
    const Rgb dark{40, 30, 20};
    // The mouse, drawn at the bottom of the page.
    auto mouse = [&](float x, float y) {
        roundedRect(p, int(x - 16), int(y - 24), int(x + 16), int(y + 24), 14, Rgb{230, 230, 226});
        line(p, x, y - 22, x, y - 6, 2, dark);
        rect(p, int(x - 14), int(y - 6), int(x + 14), int(y - 4), dark);
    };
    // An object: a small brass key.
    auto key = [&](float x, float y) {
        disc(p, x, y, 10, Rgb{214, 170, 60});
        disc(p, x, y, 4, Rgb{90, 120, 110});
        line(p, x + 8, y, x + 36, y, 5, Rgb{214, 170, 60});
        line(p, x + 30, y, x + 30, y + 8, 4, Rgb{214, 170, 60});
    };
    // The bag of the inventory with six slots.
    auto bag = [&](int highlighted) {
        roundedRect(p, 130, 60, 350, 220, 12, Rgb{70, 50, 34});
        for (int s = 0; s < 6; ++s) {
            const int x = 150 + (s % 3) * 66;
            const int y = 78 + (s / 3) * 68;
            rect(p, x, y, x + 54, y + 56, s == highlighted ? Rgb{220, 190, 90} : Rgb{110, 84, 60});
            rect(p, x + 3, y + 3, x + 51, y + 53, Rgb{50, 36, 26});
        }
    };
    switch (index) {
    case 0: // look around: drag left and right
        arrow(p, 240, 140, 120, 140, ink);
        arrow(p, 240, 140, 360, 140, ink);
        mouse(240, 285);
        arrow(p, 200, 285, 150, 285, dark);
        arrow(p, 280, 285, 330, 285, dark);
        break;
    case 1: // look around: drag up and down
        arrow(p, 240, 140, 240, 60, ink);
        arrow(p, 240, 140, 240, 220, ink);
        mouse(240, 285);
        break;
    case 2: // the help button, as the game shows it: a question mark on a round button
    case 3:
        disc(p, 400, 70, 24, index == 2 ? Rgb{214, 190, 130} : ink);
        disc(p, 400, 70, 21, index == 2 ? Rgb{28, 52, 64} : Rgb{60, 100, 120});
        questionMark(p, 400, 70, 1.3f, Rgb{250, 250, 250});
        // The marks the game then shows on the things to click: pale blue dots with a dark rim.
        if (index == 3)
            for (int m = 0; m < 3; ++m) {
                disc(p, 120.0f + 110 * m, 180, 10, Rgb{40, 30, 20});
                disc(p, 120.0f + 110 * m, 180, 8, Rgb{120, 230, 250});
            }
        mouse(240, 285);
        break;
    case 4: // picking an object up: click it
    case 5:
    case 6:
        // Taken, it shines: a glow behind it.
        if (index == 5)
            disc(p, 212, 170, 30, mix(ink, Rgb{255, 255, 255}, 0.4f));
        key(index == 6 ? 380 : 200, index == 6 ? 60 : 170);
        if (index == 6)
            arrow(p, 240, 170, 360, 80, ink);
        mouse(240, 285);
        break;
    case 7: // equipping an item from the bag
        bag(1);
        key(224, 110);
        break;
    default: // using an item on the scene
        if (index == 8)
            bag(0);
        key(index == 8 ? 164 : 200 + 40 * (index - 9), index == 8 ? 110 : 170);
        if (index >= 9)
            arrow(p, 150, 210, 200 + 40 * (index - 9), 185, ink);
        if (index == 10)
            disc(p, 320, 140, 26, Rgb{250, 250, 220}, 120);
        break;
    }
    // The page number, as dots in the corner.
    for (int i = 0; i <= index; ++i)
        disc(p, 52.0f + 10 * i, 300, 3, dark);
    return p;
}

// The how-to pages in the order shown, each with what it says in English and in French (UTF-8),
// written along its top.
const struct {
    const char* name;
    const char* english;
    const char* french;
} kHowToPages[] = {
    {"lookAround_0", "Hold the mouse button and drag left or right to look around.",
     "Maintenez le bouton et glissez à gauche ou à droite pour regarder autour de vous."},
    {"lookAround_1", "Drag up or down to look up or down.", "Glissez vers le haut ou le bas pour lever ou baisser les yeux."},
    {"iButton_0", "The round help button in a corner shows what you can click.",
     "Le bouton rond d'aide, dans un coin, montre où l'on peut cliquer."},
    {"iButton_1", "A marker then shows on everything that answers a click.",
     "Un marqueur s'affiche alors sur tout ce qui répond à un clic."},
    {"pickedUpObject_0", "Click an object to pick it up.", "Cliquez sur un objet pour le ramasser."},
    {"pickedUpObject_1", "It lights up as you take it...", "Il s'éclaire quand vous le prenez..."},
    {"pickedUpObject_2", "...and goes into your bag.", "... et rejoint votre sac."},
    {"equipItem_0", "In the bag, click an object to take it in hand.",
     "Dans le sac, cliquez sur un objet pour le prendre en main."},
    {"pickedUpObject2_0", "A double click on it takes you straight back to the scene.",
     "Un double clic dessus vous ramène aussitôt au décor."},
    {"pickedUpObject2_1", "Then click where you want to use it.", "Cliquez ensuite là où vous voulez vous en servir."},
    {"pickedUpObject2_2", "When it is the right place, the scene answers.", "Au bon endroit, le décor réagit."},
};

// The boards meeting: a low knock with a little rattle.
std::vector<int16_t> knock()
{
    std::vector<int16_t> out(size_t(kRate * 0.3));
    Dice dice(5);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double thump = std::exp(-t * 18) * std::sin(2 * M_PI * (90 - 40 * t) * t);
        const double rattle = std::exp(-t * 40) * (dice.unit() - 0.5) * 0.6;
        out[i] = int16_t(std::lround(22000 * (thump + rattle)));
    }
    return out;
}

} // namespace

bool writeMenus(SampleOutput& output)
{
    bool ok = true;
    auto png = [&](const std::string& path, const SamplePicture& picture) { ok = output.writePng(path, picture) && ok; };
    auto file = [&](const std::string& path, const std::string& bytes) { ok = output.writeFile(path, bytes) && ok; };

    png("2D/Splash/Splash0.png", splashStudio());
    png("2D/Splash/Splash1.png", splashTitle());
    png("2D/Splash/Gull.anim/0-8.png", gull(6));
    png("2D/Splash/Gull.anim/1.png", gull(0));
    png("2D/Splash/Gull.anim/2.png", gull(-5));

    png("2D/Menus/Main/Background.png", mainBackground());
    png("2D/Menus/Main/Panel.png", mainPanel());
    png("2D/Menus/Common/Button_up.png", button(Rgb{200, 170, 110}, Rgb{26, 70, 92}, 255));
    png("2D/Menus/Common/Button_down.png", button(Rgb{250, 220, 140}, Rgb{40, 110, 140}, 255));
    png("2D/Menus/Common/Button_disabled.png", button(Rgb{110, 110, 110}, Rgb{50, 54, 60}, 200));
    SamplePicture dim(8, 8, true);
    dim.fill(0, 0, 0, 160);
    png("2D/Menus/Common/Dim.png", dim);
    // The window's black, for the bands around a screen's picture that must hide what moves there.
    SamplePicture band(8, 8, false);
    band.fill(0, 0, 0, 255);
    png("2D/Menus/Common/Band.png", band);
    png("2D/Menus/Common/Panel.png", framedSheet(Rgb{200, 170, 110}, Rgb{30, 40, 66}));
    // Parchment for the boxes written in dark ink.
    png("2D/Menus/Common/Paper.png", framedSheet(Rgb{130, 95, 50}, Rgb{240, 230, 204}));

    png("2D/Menus/Boards/Top.png", board(true, 41));
    png("2D/Menus/Boards/Bottom.png", board(false, 43));
    png("2D/Menus/Boards/Emblem.png", emblem());

    png("2D/Menus/Options/Background.png", optionsBackground());
    png("2D/Menus/Options/Check_on.png", checkBox(true, true));
    png("2D/Menus/Options/Check_off.png", checkBox(false, true));
    png("2D/Menus/Options/Check_on_disabled.png", checkBox(true, false));
    png("2D/Menus/Options/Check_off_disabled.png", checkBox(false, false));
    png("2D/Menus/Credits/Background.png", creditsBackground());

    png("2D/bd/Colored/Bg.png", howToBackground());
    png("2D/Menus/Options/Quit.png", quitButton(false));
    png("2D/Menus/Options/Quit_over.png", quitButton(true));
    Lettering lettering("DejaVuSans.ttf");
    if (!lettering.ok())
        return false;
    int index = 0;
    for (const auto& page : kHowToPages) {
        for (const auto& words : {std::make_pair("en", page.english), std::make_pair("fr", page.french)}) {
            SamplePicture picture = howToPage(index);
            lettering.drawFitted(picture, checkedWords(words.second, words.first), 240, 21, 15, 448, Rgb{40, 30, 20});
            png(std::string("2D/bd/Colored/") + words.first + "/" + page.name + ".png", picture);
        }
        ++index;
    }

    // A calm theme in A minor and a brighter one in C major for the credits.
    file("Sounds/Musiques/M_Theme_bc.ogg",
         test::encodeVorbis(tune({0, 3, 7, 12, 10, 7, 5, 3, 0, 3, 5, 7, 3, 2, 0, -99}, {0, -4, -7, -5}, 0.5), 1,
                            kRate));
    file("Sounds/Musiques/M_Credits.ogg",
         test::encodeVorbis(tune({3, 7, 10, 15, 14, 10, 7, 10, 12, 10, 7, 5, 3, 5, 7, 3, 10, 8, 7, 5, 3, -99, 3, -99},
                                 {3, 8, 10, 3, -2, 3},
                                 0.5),
                            1, kRate));
    file("Sounds/SFX/ChoixMenu.wav", test::encodeWav(1, kRate, 16, click()));
    file("Sounds/SFX/Boards.wav", test::encodeWav(1, kRate, 16, knock()));
    return ok;
}
