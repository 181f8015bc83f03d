#include "Painting.h"
#include "SampleData.h"
#include "Tones.h"

#include "support/SoundFixtures.h"
#include "support/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The pictures and sounds of the padlock, voice, chest, door and chapel puzzles. Their sprite
// sheets are one column of frames, frame 0 at the bottom of the picture (the voice's talking
// face, played reversed, has frame 0 at the top). Overlays are full-screen pictures, transparent
// but for their part, so that every frame lies where the puzzle's GUI file puts it.
namespace {

const float kPi = 3.14159265f;
const Rgb kBrass{200, 160, 70};
const Rgb kDarkBrass{110, 80, 30};
const Rgb kIron{70, 74, 80};
const Rgb kNight{20, 28, 44};
const Rgb kPale{235, 228, 200};
const Rgb kLit{250, 210, 80};

SamplePicture clearPicture(int width, int height)
{
    SamplePicture p(width, height, true);
    p.fill(0, 0, 0, 0);
    return p;
}

// The top row, in picture rows, of frame k of a sheet of count frames of height h.
int frameTop(int k, int count, int h, bool reversed = false)
{
    return (reversed ? k : count - 1 - k) * h;
}

// A seven-segment digit 0 to 9 in the box (x, y, w, h) of the picture (rows top first).
void digit(SamplePicture& p, int value, int x, int y, int w, int h, Rgb c)
{
    // Segments a (top), b, c (right), d (bottom), e, f (left), g (middle).
    static const char* const kSegments[] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg",
                                            "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    const int t = std::max(2, w / 6);
    const int mid = y + h / 2;
    for (const char* s = kSegments[value]; *s; ++s) {
        switch (*s) {
        case 'a': rect(p, x + t, y, x + w - t, y + t, c); break;
        case 'b': rect(p, x + w - t, y + t, x + w, mid, c); break;
        case 'c': rect(p, x + w - t, mid, x + w, y + h - t, c); break;
        case 'd': rect(p, x + t, y + h - t, x + w - t, y + h, c); break;
        case 'e': rect(p, x, mid, x + t, y + h - t, c); break;
        case 'f': rect(p, x, y + t, x + t, mid, c); break;
        case 'g': rect(p, x + t, mid - t / 2, x + w - t, mid + t - t / 2, c); break;
        }
    }
}

// A dark backdrop with a brass frame from (left, top) to (right, bottom), in picture rows. The
// frame's top lies below the band along the top where notices show (the top 32 rows,
// GUI/Common/NoticeStrip.lua), with a margin, so that a notice never hides its rim.
SamplePicture backdrop(Rgb top, Rgb bottom, int left = 60, int upper = 36, int right = 420, int lower = 290)
{
    SamplePicture p(480, 320, false);
    gradient(p, top, bottom);
    roundedRect(p, left, upper, right, lower, 16, kDarkBrass);
    roundedRect(p, left + 6, upper + 6, right - 6, lower - 6, 12, mix(top, bottom, 0.5f));
    return p;
}

// An arrow button of 40 x 40 pointing left (direction -1) or right (1).
SamplePicture arrowButton(int direction, bool down)
{
    SamplePicture p = clearPicture(40, 40);
    disc(p, 19.5f, 19.5f, 19.0f, kBrass);
    disc(p, 19.5f, 19.5f, 16.5f, down ? kDarkBrass : kIron, 240);
    const float tip = 20.0f + 10.0f * float(direction);
    const float back = 20.0f - 8.0f * float(direction);
    for (int y = 10; y < 30; ++y) {
        const float half = 10.0f - std::fabs(float(y) - 19.5f);
        const float from = back, to = back + (tip - back) * (half / 10.0f);
        line(p, from, float(y), to, float(y), 1.0f, kPale);
    }
    return p;
}

bool writePadlock(SampleOutput& output)
{
    bool ok = true;
    SamplePicture back = backdrop(Rgb{30, 36, 50}, Rgb{12, 14, 22});
    // The shackle and the body of the lock behind the wheels.
    for (int w = 0; w < 14; ++w) {
        for (int a = 0; a <= 180; a += 2) {
            const float r = 70.0f + float(w) * 0.5f;
            const float t = float(a) * kPi / 180.0f;
            back.set(int(240 + r * std::cos(t)), int(160 - r * std::sin(t)), 170, 170, 180);
        }
    }
    rect(back, 170, 150, 184, 170, Rgb{170, 170, 180});
    rect(back, 296, 150, 310, 170, Rgb{170, 170, 180});
    // The plate, the four wheels of the padlock's layout in its middle (x 145 to 335, rows 170 to
    // 230): as much plate shows left of them as right, and above them as below.
    roundedRect(back, 120, 150, 360, 250, 14, kBrass);
    roundedRect(back, 130, 158, 350, 242, 10, kDarkBrass);
    ok &= output.writePng("2D/puzzles/Cadenas/Background.png", back);

    for (int d = 0; d < 10; ++d) {
        SamplePicture wheel(40, 60, false);
        gradient(wheel, Rgb{120, 120, 126}, Rgb{60, 60, 66});
        rect(wheel, 3, 6, 37, 54, Rgb{235, 232, 220});
        digit(wheel, d, 11, 12, 18, 36, Rgb{30, 30, 30});
        ok &= output.writePng("2D/puzzles/Cadenas/Digit" + std::to_string(d) + ".png", wheel);
    }
    // The indicators: four lamps, the first k lit.
    for (int k = 0; k < 5; ++k) {
        SamplePicture lamps = clearPicture(100, 24);
        roundedRect(lamps, 0, 0, 100, 24, 8, kIron, 220);
        for (int i = 0; i < 4; ++i)
            disc(lamps, 14.5f + 24.0f * float(i), 11.5f, 8.0f, i < k ? kLit : Rgb{50, 40, 30});
        ok &= output.writePng("2D/puzzles/Cadenas/U" + std::to_string(k) + ".png", lamps);
    }
    return ok;
}

// The middles of the voice box's two controls, as wide apart from the middle of the screen;
// Texts/PuzzleVoix.xml lays their click areas over them.
const int kVoiceControls[2] = {125, 355};

bool writeVoice(SampleOutput& output)
{
    bool ok = true;
    // The frame holds the whole set: its top lies below the notices' band, as every puzzle's
    // does, its bottom a band above the screen's edge, and its right side well left of the close
    // cross in the bottom-right corner, which stands apart in the screen's margin.
    SamplePicture back = backdrop(Rgb{36, 30, 40}, Rgb{14, 12, 18}, 70, 36, 410, 310);
    // The two control slots and the speaking grille. Both dials read 1, 2, 3 from the top down,
    // a tick on the left of each setting and its number on the right; each setting's knob lies
    // wholly within the heights a click on the control chooses it by (93 to 159, 47 to 91 and
    // below 46 units).
    const int settingHeights[] = {134, 77, 31};
    for (int x : kVoiceControls) {
        roundedRect(back, x - 14, 320 - 163, x + 14, 320 - 22, 8, Rgb{10, 10, 12});
        for (int k = 0; k < 3; ++k) {
            const int y = settingHeights[k];
            rect(back, x - 30, 319 - y, x - 18, 321 - y, kBrass);
            digit(back, k + 1, x + 28, 310 - y, 12, 20, Rgb{236, 226, 196});
        }
    }
    // The grille's bars lie between the gauge above (from 140 units up) and the talk button
    // below (up to 71 units), a band clear of each.
    for (int r = 0; r < 5; ++r)
        rect(back, 200, 189 + 12 * r, 280, 193 + 12 * r, Rgb{90, 90, 96});
    ok &= output.writePng("2D/puzzles/Voix/Fondo.png", back);

    // The gauge: seven frames of 102 x 140, frame k filled k sixths.
    const int gaugeFrames = 7;
    SamplePicture gauge = clearPicture(102, 140 * gaugeFrames);
    for (int k = 0; k < gaugeFrames; ++k) {
        const int top = frameTop(k, gaugeFrames, 140);
        roundedRect(gauge, 0, top, 102, top + 140, 10, kBrass);
        rect(gauge, 8, top + 8, 94, top + 132, Rgb{16, 18, 24});
        const int fill = 124 * k / 6;
        rect(gauge, 8, top + 132 - fill, 94, top + 132, mix(Rgb{60, 180, 90}, Rgb{230, 80, 40}, float(k) / 6.0f));
    }
    ok &= output.writePng("2D/puzzles/Voix/Level.png", gauge);

    // The controls: three full-screen frames; frame 0 holds the knob high, 1 middle, 2 low.
    const int* const knobHeights = settingHeights;
    for (int side = 0; side < 2; ++side) {
        const int x = kVoiceControls[side];
        SamplePicture control = clearPicture(480, 320 * 3);
        for (int k = 0; k < 3; ++k) {
            const int row = frameTop(k, 3, 320) + 319 - knobHeights[k];
            roundedRect(control, x - 22, row - 10, x + 22, row + 10, 6, kBrass);
            rect(control, x - 16, row - 2, x + 16, row + 2, kDarkBrass);
        }
        ok &= output.writePng(side == 0 ? "2D/puzzles/Voix/Left.png" : "2D/puzzles/Voix/Right.png", control);
    }

    // The talking mouth: four frames of 42 x 43, frame 0 at the top, opening wider each frame.
    const int chatFrames = 4;
    SamplePicture chat = clearPicture(42, 43 * chatFrames);
    for (int k = 0; k < chatFrames; ++k) {
        const int top = frameTop(k, chatFrames, 43, true);
        disc(chat, 20.5f, float(top) + 21.0f, 20.0f, kBrass);
        disc(chat, 20.5f, float(top) + 21.0f, 17.0f, Rgb{60, 30, 30});
        rect(chat, 10, top + 19 - 2 * k, 31, top + 23 + 2 * k, Rgb{20, 8, 8});
    }
    ok &= output.writePng("2D/puzzles/Voix/Chat.png", chat);
    return ok;
}

bool writeChest(SampleOutput& output)
{
    bool ok = true;
    SamplePicture back = backdrop(Rgb{50, 34, 20}, Rgb{24, 14, 8});
    for (int y = 40; y < 280; y += 24)
        rect(back, 70, 319 - y, 410, 321 - y, Rgb{40, 26, 14});
    ok &= output.writePng("2D/puzzles/Cofre/Fondo.png", back);

    // The lock plate, open and closed, and its pin.
    SamplePicture plate = clearPicture(260, 110);
    roundedRect(plate, 0, 0, 260, 110, 12, kBrass);
    roundedRect(plate, 6, 6, 254, 104, 8, kDarkBrass);
    ok &= output.writePng("2D/puzzles/Cofre/Open.png", plate);
    rect(plate, 120, 20, 140, 90, kIron);
    ok &= output.writePng("2D/puzzles/Cofre/Close.png", plate);
    SamplePicture pin = clearPicture(28, 28);
    disc(pin, 13.5f, 13.5f, 13.0f, kIron);
    ok &= output.writePng("2D/puzzles/Cofre/Pin.png", pin);

    // The roller: twelve frames of 71 x 69, each a small clock face showing one hour, from 12
    // (the first frame, where the lock starts) through 1 to 11, so that its twelve positions
    // read as the round of a clock: the hour in the middle and, among the twelve marks round
    // the dial, the mark of that hour large and red.
    const int rollFrames = 12;
    const float kPi = 3.14159265f;
    const Rgb ink{40, 24, 10};
    SamplePicture roll(71, 69 * rollFrames, false);
    for (int k = 0; k < rollFrames; ++k) {
        const int top = frameTop(k, rollFrames, 69);
        const int hour = k == 0 ? 12 : k;
        gradient(roll, Rgb{150, 140, 120}, Rgb{70, 62, 50}, top, top + 69);
        rect(roll, 6, top + 8, 65, top + 61, Rgb{230, 222, 200});
        const float cx = 35.5f, cy = float(top) + 34.5f;
        ring(roll, cx, cy, 25.0f, 25.0f, 1.5f, Rgb{150, 130, 100});
        for (int mark = 0; mark < 12; ++mark) {
            const float angle = float(mark) * kPi / 6.0f;
            const bool here = mark == k;
            disc(roll, cx + 20.0f * std::sin(angle), cy - 20.0f * std::cos(angle), here ? 3.5f : 1.5f,
                 here ? Rgb{180, 40, 30} : Rgb{110, 90, 66});
        }
        if (hour < 10) {
            digit(roll, hour, 29, top + 22, 13, 25, ink);
        } else {
            digit(roll, hour / 10, 22, top + 22, 12, 25, ink);
            digit(roll, hour % 10, 37, top + 22, 12, 25, ink);
        }
    }
    ok &= output.writePng("2D/puzzles/Cofre/Roll.png", roll);
    return ok;
}

// One ring of the door: six full-screen frames, each with the ring between its inner and outer
// radius and its mark turned by a sixth of a turn per frame.
SamplePicture doorRing(const GateRing& ring)
{
    const float inner = ring.inner, outer = ring.outer;
    const int frames = 6;
    SamplePicture p = clearPicture(480, 320 * frames);
    for (int k = 0; k < frames; ++k) {
        const int top = frameTop(k, frames, 320);
        const float cx = 240.0f, cy = float(top) + 160.0f;
        for (int y = top; y < top + 320; ++y) {
            for (int x = 80; x < 400; ++x) {
                const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                const float r = std::sqrt(dx * dx + dy * dy);
                if (r >= inner && r <= outer)
                    p.set(x, y, ring.body.r, ring.body.g, ring.body.b);
            }
        }
        // The mark: a disc on the ring, at the top for frame 0, clockwise a sixth per frame.
        const float angle = float(k) * kPi / 3.0f;
        const float middle = (inner + outer) / 2.0f;
        disc(p, cx + middle * std::sin(angle), cy - middle * std::cos(angle), ring.markRadius(), ring.mark);
    }
    return p;
}

bool writeDoor(SampleOutput& output)
{
    bool ok = true;
    SamplePicture back(480, 320, false);
    gradient(back, Rgb{40, 44, 56}, Rgb{16, 18, 24});
    disc(back, 239.5f, 159.5f, kGateDoorRadius, Rgb{60, 56, 50});
    ok &= output.writePng("2D/puzzles/Puerta/Fondo.png", back);
    const char* const files[4] = {"Mars", "Moon", "Saturn", "Medallion"};
    for (int i = 0; i < 4; ++i)
        ok &= output.writePng(std::string("2D/puzzles/Puerta/") + files[i] + ".png", doorRing(kGateRings[i]));
    return ok;
}

bool writeChapel(SampleOutput& output)
{
    bool ok = true;
    SamplePicture back = backdrop(Rgb{44, 40, 60}, Rgb{16, 14, 24});
    // The column's shaft, standing within the frame from its top rim to its bottom one.
    rect(back, 200, 42, 280, 284, Rgb{60, 56, 70});
    ok &= output.writePng("2D/puzzles/Capilla/Fondo.png", back);

    // The columns: six full-screen frames each, a carved face of the column with k + 1 notches.
    const int frames = 6;
    for (int column = 0; column < 2; ++column) {
        SamplePicture p = clearPicture(480, 320 * frames);
        // The upper column stands around y 220, the lower around y 100 (logical, y up).
        const int centre = column == 0 ? 220 : 100;
        for (int k = 0; k < frames; ++k) {
            const int row = frameTop(k, frames, 320) + 319 - centre;
            roundedRect(p, 190, row - 50, 290, row + 50, 8, Rgb{180, 170, 150});
            for (int n = 0; n <= k; ++n)
                rect(p, 200 + 14 * n, row - 6, 208 + 14 * n, row + 6, Rgb{60, 40, 30});
        }
        ok &= output.writePng(column == 0 ? "2D/puzzles/Capilla/Up.png" : "2D/puzzles/Capilla/Down.png", p);
    }
    return ok;
}

} // namespace

const GateRing kGateRings[4] = {{116, 124, {160, 70, 50}, kLit, 4},
                                {84, 112, {150, 160, 175}, kPale, 2},
                                {48, 78, {170, 150, 110}, kLit, 3},
                                {0, 45, kBrass, kPale, 0}};

bool writePuzzles(SampleOutput& output)
{
    bool ok = writePadlock(output) && writeVoice(output) && writeChest(output) && writeDoor(output) &&
              writeChapel(output);
    ok &= output.writePng("2D/puzzles/ArrowLeft.png", arrowButton(-1, false));
    ok &= output.writePng("2D/puzzles/ArrowLeft_down.png", arrowButton(-1, true));
    ok &= output.writePng("2D/puzzles/ArrowRight.png", arrowButton(1, false));
    ok &= output.writePng("2D/puzzles/ArrowRight_down.png", arrowButton(1, true));

    // The chest's rollers: a bright double tick when right, a dull knock when wrong; the door's
    // rings turn with a key's grinding click.
    std::vector<float> good(size_t(kRate * 0.3), 0.0f);
    note(good, 0.0, 0.15, pitch(12), 0.4);
    note(good, 0.08, 0.2, pitch(19), 0.4);
    ok &= output.writeFile("Sounds/SFX/Roller_good.wav", test::encodeWav(1, kRate, 16, toPcm16(good, 26000.0f)));
    std::vector<float> wrong(size_t(kRate * 0.15), 0.0f);
    note(wrong, 0.0, 0.12, pitch(-17), 0.6);
    ok &= output.writeFile("Sounds/SFX/Roller_wrong.wav", test::encodeWav(1, kRate, 16, toPcm16(wrong, 26000.0f)));
    std::vector<float> key(size_t(kRate * 0.3), 0.0f);
    Dice dice(77);
    for (size_t i = 0; i < key.size(); ++i) {
        const double t = double(i) / kRate;
        const float grit = (dice.unit() * 2.0f - 1.0f) * float(std::exp(-t * 18.0));
        key[i] = 0.5f * grit;
    }
    note(key, 0.12, 0.15, pitch(-5), 0.5);
    ok &= output.writeFile("Sounds/SFX/N_ClefTiroir.ogg", test::encodeVorbis(toPcm16(key, 26000.0f), 1, kRate));
    return ok;
}
