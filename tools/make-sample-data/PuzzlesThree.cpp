#include "Painting.h"
#include "SampleData.h"

#include <cmath>
#include <string>

// The pictures of the dice, pentagram and library puzzles: their backgrounds, the six die
// faces, the five wedges of the pentagram and its turn button, the three kinds of library
// pieces with their arrows, and the chart the solved library uncovers.
namespace {

const float kPi = 3.14159265f;
const Rgb kWhite{255, 255, 255};
const Rgb kInk{40, 30, 24};
const Rgb kGold{214, 180, 96};
const Rgb kWood{120, 76, 40};
const Rgb kDarkWood{70, 42, 22};

SamplePicture clearPicture(int width, int height)
{
    SamplePicture p(width, height, true);
    p.fill(0, 0, 0, 0);
    return p;
}

// A green baize table under a lamp: lighter in the middle.
SamplePicture diceBackground()
{
    SamplePicture p(480, 320, false);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const float dx = (float(x) - 240.0f) / 240.0f;
            const float dy = (float(y) - 160.0f) / 160.0f;
            const float light = 1.0f - 0.5f * std::sqrt(dx * dx + dy * dy);
            p.set(x, y, uint8_t(20 * light), uint8_t(40 + 70 * light), uint8_t(30 + 30 * light));
        }
    }
    // The frame of the sum above the dice, below the notice strip and its free border.
    roundedRect(p, 186, 36, 294, 120, 8, kGold);
    roundedRect(p, 190, 40, 290, 116, 6, Rgb{16, 30, 22});
    return p;
}

// A die face of 64 x 64 with its pips.
SamplePicture dieFace(int value)
{
    SamplePicture p = clearPicture(64, 64);
    roundedRect(p, 1, 1, 63, 63, 10, Rgb{180, 170, 150});
    roundedRect(p, 3, 3, 61, 61, 9, Rgb{250, 246, 236});
    const float lo = 17.0f;
    const float mid = 31.5f;
    const float hi = 46.0f;
    auto pip = [&](float x, float y) { disc(p, x, y, 5.5f, kInk); };
    if (value % 2 == 1)
        pip(mid, mid);
    if (value >= 2) {
        pip(lo, hi);
        pip(hi, lo);
    }
    if (value >= 4) {
        pip(lo, lo);
        pip(hi, hi);
    }
    if (value == 6) {
        pip(lo, mid);
        pip(hi, mid);
    }
    return p;
}

// The figure's radius, and the outer radius of wedge i's coloured rim: each wedge reaches
// further than the ones drawn above it (the higher numbers), so that a wedge turned under
// others still shows its rim.
const float kStarRadius = 80.0f;
float wedgeRadius(int i)
{
    return kStarRadius + 4.0f + 6.0f * float(4 - i);
}

// The colours of the five wedges: red, yellow, green, blue, purple, wedge 0 (at the top when
// placed) first and on clockwise.
const Rgb kWedgeColours[5] = {{170, 60, 50}, {200, 150, 50}, {70, 130, 80}, {60, 100, 170}, {130, 80, 150}};

// A stone floor under a lamp, darker towards its edges, so that where a notice comes over its top
// it shows only a dim floor; a chalk circle in the middle, where the five wedges lie; beyond the
// circle, a coloured stone marks the place of each wedge, in the wedge's colour.
SamplePicture pentagramBackground()
{
    SamplePicture p(480, 320, false);
    Dice dice(71);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const int slab = ((x / 60) + (y / 40)) % 2 == 0 ? 8 : 0;
            const int grain = dice.below(10);
            const float dx = (float(x) - 240.0f) / 240.0f;
            const float dy = (float(y) - 160.0f) / 160.0f;
            const float light = 1.0f - 0.25f * std::sqrt(dx * dx + dy * dy);
            p.set(x, y, uint8_t(float(70 + slab + grain) * light), uint8_t(float(66 + slab + grain) * light),
                  uint8_t(float(74 + slab + grain) * light));
        }
    }
    disc(p, 240.0f, 160.0f, wedgeRadius(0) + 5.0f, Rgb{200, 196, 186});
    disc(p, 240.0f, 160.0f, wedgeRadius(0) + 2.0f, Rgb{40, 36, 48});
    // The stones lie close round the circle, so that the top one ends below the notice strip and
    // its free border.
    const float markRadius = wedgeRadius(0) + 9.0f;
    for (int i = 0; i < 5; ++i) {
        const float angle = 72.0f * float(i) * kPi / 180.0f;
        const float x = 240.0f + markRadius * std::sin(angle), y = 160.0f - markRadius * std::cos(angle);
        disc(p, x, y, 6.5f, Rgb{200, 196, 186});
        disc(p, x, y, 4.5f, kWedgeColours[i]);
    }
    return p;
}

// The angle of a pixel around the centre of a wedge picture, in degrees from the top and
// growing clockwise, in [0, 360).
float angleFromTop(float x, float y, float c)
{
    float degrees = std::atan2(x - c, c - y) * 180.0f / kPi;
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees;
}

// Wedge i of the pentagram (256 x 256, the figure's centre in the middle): the sector of 72
// degrees around the point i of the star, the star's strokes through it. The whole piece is of
// its one colour, a little lighter towards its arc, and edged in dark along its arc and its two
// sides: wedges piled on one place show as pieces of decreasing size lying on one another (wedge
// 0 the largest), each of one colour, never as one wedge with a rim of another colour.
SamplePicture pentagramWedge(int i)
{
    const int size = 256;
    const float c = 127.5f;
    const float radius = kStarRadius;
    const float outer = wedgeRadius(i);
    SamplePicture star = clearPicture(size, size);
    // The star: each point k joined to the points k + 2, on a circle.
    for (int k = 0; k < 5; ++k) {
        const float a0 = (72.0f * float(k)) * kPi / 180.0f;
        const float a1 = (72.0f * float(k + 2)) * kPi / 180.0f;
        line(star, c + radius * std::sin(a0), c - radius * std::cos(a0), c + radius * std::sin(a1),
             c - radius * std::cos(a1), 5.0f, Rgb{245, 240, 220});
    }
    SamplePicture p = clearPicture(size, size);
    const float middle = 72.0f * float(i);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) - c;
            const float dy = float(y) - c;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance > outer)
                continue;
            float off = angleFromTop(float(x), float(y), c) - middle;
            while (off > 180.0f)
                off -= 360.0f;
            while (off < -180.0f)
                off += 360.0f;
            if (off < -36.0f || off >= 36.0f)
                continue;
            const size_t at = (size_t(y) * size_t(size) + size_t(x)) * 4;
            // The distance to the nearer side, along the arc at this radius.
            const float toSide = (36.0f - std::fabs(off)) * kPi / 180.0f * distance;
            if (outer - distance < 2.5f || (toSide < 2.0f && distance > 6.0f)) {
                p.set(x, y, 24, 20, 30);
            } else if (star.pixels[at + 3] != 0) {
                p.set(x, y, star.pixels[at], star.pixels[at + 1], star.pixels[at + 2]);
            } else {
                const Rgb shade = mix(kWedgeColours[i], Rgb{255, 255, 255}, 0.2f * distance / outer);
                p.set(x, y, shade.r, shade.g, shade.b);
            }
        }
    }
    return p;
}

// The turn button of wedge i: a round face in the wedge's colour with a clockwise arrow.
SamplePicture turnButton(int i, bool down)
{
    SamplePicture p = clearPicture(48, 48);
    disc(p, 23.5f, 23.5f, 23.0f, kGold);
    disc(p, 23.5f, 23.5f, 20.0f, mix(kWedgeColours[i], Rgb{0, 0, 0}, down ? 0.1f : 0.35f));
    for (int a = -150; a < 120; a += 10) {
        const float from = float(a) * kPi / 180.0f;
        const float to = float(a + 10) * kPi / 180.0f;
        line(p, 23.5f + 11.0f * std::sin(from), 23.5f - 11.0f * std::cos(from), 23.5f + 11.0f * std::sin(to),
             23.5f - 11.0f * std::cos(to), 3.0f, kWhite);
    }
    const float end = 120.0f * kPi / 180.0f;
    const float ex = 23.5f + 11.0f * std::sin(end);
    const float ey = 23.5f - 11.0f * std::cos(end);
    line(p, ex, ey, ex + 6.0f, ey - 3.0f, 3.0f, kWhite);
    line(p, ex, ey, ex - 1.0f, ey - 7.0f, 3.0f, kWhite);
    return p;
}

// The library wall: shelves of book backs under the bookcase's top board, around the dark board
// of 240 x 240 at (120, 40).
SamplePicture libraryBackground()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{60, 40, 28}, Rgb{34, 22, 16});
    Dice dice(83);
    for (int shelf = 0; shelf < 5; ++shelf) {
        const int bottom = 60 + shelf * 64;
        rect(p, 0, bottom, 480, bottom + 6, kDarkWood);
        for (int x = 4; x < 476;) {
            const int width = 8 + dice.below(10);
            const int height = 34 + dice.below(18);
            const Rgb book{uint8_t(80 + dice.below(120)), uint8_t(40 + dice.below(80)), uint8_t(30 + dice.below(60))};
            rect(p, x, bottom - height, x + width - 1, bottom, book);
            x += width;
        }
    }
    // The bookcase's top board, in shadow, over the tops of the highest books: it fills the band
    // a notice comes over, and the books begin below it and the notice's free border.
    rect(p, 0, 0, 480, 36, Rgb{52, 32, 18});
    // The board and its grid lines, one cell every 40 pixels; its frame begins below the notice
    // strip and its free border.
    rect(p, 116, 36, 364, 284, kGold);
    rect(p, 120, 40, 360, 280, Rgb{30, 24, 20});
    for (int k = 1; k < 6; ++k) {
        rect(p, 120 + 40 * k, 40, 121 + 40 * k, 280, Rgb{56, 46, 38});
        rect(p, 120, 40 + 40 * k, 360, 41 + 40 * k, Rgb{56, 46, 38});
    }
    // The middle square to be cleared.
    rect(p, 200, 120, 280, 122, Rgb{150, 110, 60});
    rect(p, 200, 198, 280, 200, Rgb{150, 110, 60});
    rect(p, 200, 120, 202, 200, Rgb{150, 110, 60});
    rect(p, 278, 120, 280, 200, Rgb{150, 110, 60});
    return p;
}

// A piece of cells columns x rows, 40 pixels a cell: a wooden block with an arrow in each half
// pointing the way that half's button moves it.
SamplePicture libraryPiece(int columns, int rows, Rgb wood)
{
    const int width = 40 * columns;
    const int height = 40 * rows;
    SamplePicture p = clearPicture(width, height);
    roundedRect(p, 1, 1, width - 1, height - 1, 6, kDarkWood);
    roundedRect(p, 3, 3, width - 3, height - 3, 5, wood);
    const Rgb ink{245, 225, 180};
    if (rows == 1) {
        const float y = float(height) / 2.0f;
        arrow(p, float(width) * 0.3f, y, float(width) * 0.1f, y, ink);
        arrow(p, float(width) * 0.7f, y, float(width) * 0.9f, y, ink);
    } else {
        const float x = float(width) / 2.0f;
        arrow(p, x, float(height) * 0.3f, x, float(height) * 0.1f, ink);
        arrow(p, x, float(height) * 0.7f, x, float(height) * 0.9f, ink);
    }
    return p;
}

// What the cleared middle square shows: a rolled star chart tied with a ribbon.
SamplePicture libraryChart()
{
    SamplePicture p = clearPicture(80, 80);
    roundedRect(p, 8, 24, 72, 56, 12, Rgb{230, 214, 170});
    disc(p, 12.0f, 40.0f, 14.0f, Rgb{210, 190, 140});
    disc(p, 68.0f, 40.0f, 14.0f, Rgb{210, 190, 140});
    rect(p, 36, 22, 44, 58, Rgb{170, 40, 40});
    stars(p, 5, 6, 30);
    return p;
}

} // namespace

bool writePuzzlesThree(SampleOutput& output)
{
    bool ok = output.writePng("2D/puzzles/Dice/Background.png", diceBackground());
    for (int value = 1; value <= 6; ++value)
        ok = output.writePng("2D/puzzles/Dice/Face" + std::to_string(value) + ".png", dieFace(value)) && ok;

    ok = output.writePng("2D/puzzles/Pentagram/Background.png", pentagramBackground()) && ok;
    for (int i = 0; i < 5; ++i)
        ok = output.writePng("2D/puzzles/Pentagram/Quadrant" + std::to_string(i) + ".png", pentagramWedge(i)) && ok;
    for (int i = 0; i < 5; ++i) {
        const std::string turn = "2D/puzzles/Pentagram/Turn" + std::to_string(i);
        ok = output.writePng(turn + ".png", turnButton(i, false)) && ok;
        ok = output.writePng(turn + "_down.png", turnButton(i, true)) && ok;
    }

    ok = output.writePng("2D/puzzles/Library/Background.png", libraryBackground()) && ok;
    ok = output.writePng("2D/puzzles/Library/SmallHorizontal.png", libraryPiece(2, 1, kWood)) && ok;
    ok = output.writePng("2D/puzzles/Library/LongHorizontal.png", libraryPiece(3, 1, Rgb{150, 96, 50})) && ok;
    ok = output.writePng("2D/puzzles/Library/SmallVertical.png", libraryPiece(1, 2, Rgb{104, 64, 36})) && ok;
    ok = output.writePng("2D/puzzles/Library/Chart.png", libraryChart()) && ok;
    return ok;
}
