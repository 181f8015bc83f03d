// The pictures and sounds of three puzzles: the liquids grid (its background with the six
// fixed cells, the three liquids), the planets balance (sky, beam, slots, masses,
// mass boxes, count digits, scroll bar, help marker, the masses' sounds) and the astral rings
// (sky, six rings, their help marks, the counter digits).
#include "Lettering.h"
#include "Painting.h"
#include "SampleData.h"
#include "Tones.h"

#include "support/WavFile.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const float kPi = 3.14159265f;

// ---- Liquids ---------------------------------------------------------------------------------

// The grid of the liquids puzzle: 7 x 7 cells of 30 units from (135, 55), y up on the screen.
const int kGridX = 135;
const int kGridY = 55;
const int kCell = 30;

const Rgb kRed{196, 44, 40};
const Rgb kGrey{128, 132, 140};
const Rgb kBlue{40, 92, 200};

// One cell of liquid: a rounded drop of the colour with a lighter gleam.
SamplePicture liquid(Rgb colour)
{
    SamplePicture p(kCell, kCell, false);
    p.fill(36, 30, 26);
    roundedRect(p, 2, 2, kCell - 2, kCell - 2, 6, colour);
    disc(p, 10, 10, 4, mix(colour, Rgb{255, 255, 255}, 0.5f));
    return p;
}

// The top-left pixel of a cell (row from the bottom) in a 480 x 320 picture drawn top row first.
void cellCorner(int row, int column, int& x, int& y)
{
    x = kGridX + column * kCell;
    y = 320 - (kGridY + (row + 1) * kCell);
}

SamplePicture liquidsBackground()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{58, 44, 34}, Rgb{26, 20, 16});
    // The tray and its empty cells.
    roundedRect(p, kGridX - 10, 320 - (kGridY + 7 * kCell) - 10, kGridX + 7 * kCell + 10, 320 - kGridY + 10, 10,
                Rgb{92, 70, 48});
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            int x, y;
            cellCorner(row, column, x, y);
            rect(p, x, y, x + kCell, y + kCell, Rgb{60, 48, 36});
            rect(p, x + 1, y + 1, x + kCell - 1, y + kCell - 1, Rgb{36, 30, 26});
        }
    }
    // The fixed cells: source and target of each liquid, the target marked with a ring.
    struct Fixed {
        int row, column;
        Rgb colour;
        bool target;
    };
    const Fixed fixed[] = {{3, 2, kRed, false},  {3, 6, kRed, true},  {3, 0, kGrey, false},
                           {3, 4, kGrey, true},  {0, 3, kBlue, false}, {6, 3, kBlue, true}};
    for (const Fixed& f : fixed) {
        int x, y;
        cellCorner(f.row, f.column, x, y);
        roundedRect(p, x + 2, y + 2, x + kCell - 2, y + kCell - 2, 6, f.colour);
        if (f.target)
            disc(p, float(x) + 15, float(y) + 15, 6, Rgb{240, 232, 210});
        disc(p, float(x) + 15, float(y) + 15, f.target ? 4 : 5, mix(f.colour, Rgb{255, 255, 255}, 0.35f));
    }
    return p;
}

// ---- Planets ---------------------------------------------------------------------------------

// The sky behind the beams, twice the screen's height: the screen shows its middle half at first,
// and the bar at the left scrolls it up to the crescent moon over the constellation of the
// scales, its beam level with a like star in each pan, or down to the sea under the horizon,
// the moon's path on the water.
SamplePicture planetsBackground()
{
    const int kHorizon = 560;
    SamplePicture p(480, 640, false);
    gradient(p, Rgb{4, 6, 24}, Rgb{34, 28, 70}, 0, kHorizon);
    stars(p, 909, 280, kHorizon);
    // The moon, a crescent lit from the right.
    const Rgb moonLight{246, 238, 200};
    disc(p, 352, 64, 22, moonLight);
    disc(p, 342, 59, 20, Rgb{6, 8, 28});
    // The scales: a level beam of stars on its post, a pan hanging from each end, a bright star
    // of one size in each.
    const Rgb starLine{90, 100, 150};
    const Rgb starLight{236, 236, 255};
    const float postX = 170, beamY = 92, halfBeam = 90, panY = 148;
    line(p, postX, beamY, postX, beamY + 70, 1.5f, starLine);
    line(p, postX - halfBeam, beamY, postX + halfBeam, beamY, 1.5f, starLine);
    for (float side : {-1.0f, 1.0f}) {
        const float endX = postX + side * halfBeam;
        line(p, endX, beamY, endX - 16, panY, 1.0f, starLine);
        line(p, endX, beamY, endX + 16, panY, 1.0f, starLine);
        line(p, endX - 16, panY, endX + 16, panY, 1.0f, starLine);
        disc(p, endX, beamY, 2.5f, starLight);
        disc(p, endX - 16, panY, 2.0f, starLight);
        disc(p, endX + 16, panY, 2.0f, starLight);
        disc(p, endX, panY - 8, 5.0f, Rgb{255, 226, 150});
    }
    disc(p, postX, beamY, 3.0f, starLight);
    disc(p, postX, beamY + 70, 2.5f, starLight);
    // The sea under the horizon, a far headland on it, the moon's path on the water.
    gradient(p, Rgb{16, 20, 52}, Rgb{6, 8, 26}, kHorizon, 640);
    polygon(p, {0, float(kHorizon), 0, float(kHorizon - 14), 40, float(kHorizon - 22), 90, float(kHorizon - 12),
                130, float(kHorizon)}, Rgb{10, 10, 30});
    waves(p, kHorizon, 640, Rgb{50, 60, 110}, 311);
    for (int y = kHorizon + 3; y < 640; y += 5) {
        const int half = 6 + (y - kHorizon) / 4;
        rect(p, 352 - half + (y * 7) % 9, y, 352 + half - (y * 5) % 7, y + 2, Rgb{200, 196, 170});
    }
    // The right column behind the mass boxes, all the way down.
    rect(p, 380, 0, 480, 640, Rgb{20, 18, 44});
    rect(p, 380, 0, 382, 640, Rgb{90, 80, 140});
    return p;
}

// A beam of 240 x 40: a brass bar through the middle on its pivot.
SamplePicture beam()
{
    SamplePicture p(240, 40, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 4, 17, 236, 23, 3, Rgb{196, 160, 80});
    line(p, 6, 18, 234, 18, 1, Rgb{236, 210, 140});
    disc(p, 120, 20, 6, Rgb{140, 110, 60});
    disc(p, 120, 20, 3, Rgb{236, 210, 140});
    return p;
}

// The place for a mass: a faint ring.
SamplePicture slotRing()
{
    SamplePicture p(30, 30, true);
    p.fill(0, 0, 0, 0);
    disc(p, 15, 15, 14, Rgb{200, 190, 240}, 150);
    disc(p, 15, 15, 12, Rgb{0, 0, 0}, 0);
    return p;
}

// A planet: a banded disc, the size of the slot.
SamplePicture planet(Rgb body, Rgb band)
{
    SamplePicture p(30, 30, true);
    p.fill(0, 0, 0, 0);
    disc(p, 15, 15, 14, body);
    for (int y = 8; y < 23; y += 5)
        line(p, 3, float(y), 27, float(y) + 2, 1.5f, band);
    disc(p, 10, 10, 3, mix(body, Rgb{255, 255, 255}, 0.5f));
    return p;
}

SamplePicture masseBox(bool on)
{
    SamplePicture p(48, 44, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 0, 0, 48, 44, 8, on ? Rgb{250, 210, 90} : Rgb{90, 80, 140});
    roundedRect(p, 3, 3, 45, 41, 6, Rgb{24, 20, 50});
    return p;
}

// The help mark of a free slot, as large as the slot: a gold ring round its faint one, with
// four short ticks pointing in at it.
SamplePicture helpMark()
{
    SamplePicture p(30, 30, true);
    p.fill(0, 0, 0, 0);
    ring(p, 15, 15, 14.5f, 14.5f, 1.5f, Rgb{250, 210, 90});
    const Rgb gold{250, 210, 90};
    line(p, 15, 0, 15, 5, 2, gold);
    line(p, 15, 25, 15, 30, 2, gold);
    line(p, 0, 15, 5, 15, 2, gold);
    line(p, 25, 15, 30, 15, 2, gold);
    return p;
}

// The scroll bar's track; its handle is a picture of its own, moved along it as the sky scrolls.
SamplePicture scrollBar()
{
    SamplePicture p(24, 200, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 6, 0, 18, 200, 6, Rgb{90, 80, 140}, 200);
    return p;
}

SamplePicture scrollHandle()
{
    SamplePicture p(24, 40, true);
    p.fill(0, 0, 0, 0);
    roundedRect(p, 2, 0, 22, 40, 6, Rgb{200, 190, 240});
    return p;
}

// ---- Digits, shared by the planets' counts and the astral counter ----------------------------

// A seven-segment digit drawn in the picture's box with the given stroke.
void digit(SamplePicture& p, int value, Rgb colour, int stroke)
{
    // Segments a to g: top, top right, bottom right, bottom, bottom left, top left, middle.
    static const char* const kSegments[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg",
                                               "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    const int w = p.width;
    const int h = p.height;
    const int m = stroke;
    const int mid = h / 2;
    for (const char* s = kSegments[value]; *s; ++s) {
        switch (*s) {
        case 'a': rect(p, m, m, w - m, 2 * m, colour); break;
        case 'b': rect(p, w - 2 * m, m, w - m, mid, colour); break;
        case 'c': rect(p, w - 2 * m, mid, w - m, h - m, colour); break;
        case 'd': rect(p, m, h - 2 * m, w - m, h - m, colour); break;
        case 'e': rect(p, m, mid, 2 * m, h - m, colour); break;
        case 'f': rect(p, m, m, 2 * m, mid, colour); break;
        case 'g': rect(p, m, mid - m / 2, w - m, mid + (m + 1) / 2, colour); break;
        }
    }
}

SamplePicture digitPicture(int value, int width, int height, Rgb colour, int stroke)
{
    SamplePicture p(width, height, true);
    p.fill(0, 0, 0, 0);
    digit(p, value, colour, stroke);
    return p;
}

// ---- Astral rings ------------------------------------------------------------------------------

// The diameters of the six rings, outermost first; each ring is 20 units wide.
const int kRingSizes[6] = {280, 236, 192, 148, 104, 60};
const int kSolutions[6] = {90, 45, 270, 180, 315, 135};
const Rgb kRingColours[6] = {{70, 90, 160}, {110, 70, 150}, {60, 130, 130}, {150, 110, 60}, {140, 60, 80}, {90, 140, 70}};

float middleRadius(int i)
{
    return float(kRingSizes[i]) / 2.0f - 10.0f;
}

// Ring i: a band with thin rims, its mark (a bright notch) pointing right at angle 0.
SamplePicture ring(int i)
{
    const int size = kRingSizes[i];
    const float c = float(size) / 2.0f;
    SamplePicture p(size, size, true);
    p.fill(0, 0, 0, 0);
    const Rgb colour = kRingColours[i];
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
            if (d > c - 0.5f || d < c - 20.0f)
                continue;
            const bool rim = d > c - 2.0f || d < c - 18.0f;
            const Rgb shade = rim ? mix(colour, Rgb{255, 255, 255}, 0.4f) : colour;
            p.set(x, y, shade.r, shade.g, shade.b);
        }
    }
    disc(p, c + middleRadius(i), c, 6, Rgb{250, 236, 170});
    return p;
}

// The help mark of ring i: a gold circle where its notch stands at the solution. Layout
// rotations turn clockwise on the screen, as the picture's rows run down.
SamplePicture ringMark(int i)
{
    const int size = kRingSizes[i];
    const float c = float(size) / 2.0f;
    SamplePicture p(size, size, true);
    p.fill(0, 0, 0, 0);
    const float a = float(kSolutions[i]) * kPi / 180.0f;
    const float x = c + middleRadius(i) * std::cos(a);
    const float y = c + middleRadius(i) * std::sin(a);
    disc(p, x, y, 9, Rgb{250, 210, 90});
    disc(p, x, y, 7, Rgb{0, 0, 0}, 0);
    return p;
}

SamplePicture astralBackground()
{
    SamplePicture p(480, 320, false);
    gradient(p, Rgb{6, 8, 26}, Rgb{20, 16, 44});
    stars(p, 1010, 180, 320);
    // The dial's centre lies low enough that its outer ring begins below the notice strip and
    // its free border (y down: 174 is the dial's logical height of 146).
    disc(p, 230, 174, 144, Rgb{14, 14, 36});
    disc(p, 230, 174, 4, Rgb{250, 236, 170});
    // The ring buttons' column, left of the strip.
    rect(p, 0, 0, 60, 320, Rgb{18, 16, 40});
    rect(p, 370, 0, 480, 320, Rgb{18, 16, 40});
    return p;
}

// A short knock of a mass set down: lower for heavier masses.
std::vector<int16_t> thud(double frequency)
{
    std::vector<float> samples(size_t(kRate * 0.25), 0.0f);
    note(samples, 0.0, 0.2, frequency, 0.8);
    return toPcm16(samples, 24000.0f);
}

} // namespace

bool writePuzzlesTwo(SampleOutput& output)
{
    bool ok = true;
    auto png = [&](const std::string& path, const SamplePicture& picture) { ok = output.writePng(path, picture) && ok; };
    auto file = [&](const std::string& path, const std::string& bytes) { ok = output.writeFile(path, bytes) && ok; };

    png("2D/puzzles/Liquids/Background.png", liquidsBackground());
    png("2D/puzzles/Liquids/Rouge.png", liquid(kRed));
    png("2D/puzzles/Liquids/Gris.png", liquid(kGrey));
    png("2D/puzzles/Liquids/Bleu.png", liquid(kBlue));

    png("2D/puzzles/Planets/Background.png", planetsBackground());
    png("2D/puzzles/Planets/Beam.png", beam());
    png("2D/puzzles/Planets/Slot.png", slotRing());
    png("2D/puzzles/Planets/SmallMasse.png", planet(Rgb{120, 160, 220}, Rgb{80, 110, 180}));
    png("2D/puzzles/Planets/MediumMasse.png", planet(Rgb{210, 150, 90}, Rgb{170, 100, 60}));
    png("2D/puzzles/Planets/BigMasse.png", planet(Rgb{200, 90, 70}, Rgb{150, 60, 50}));
    png("2D/puzzles/Planets/Box_on.png", masseBox(true));
    png("2D/puzzles/Planets/Box_off.png", masseBox(false));
    png("2D/puzzles/Planets/Marker.png", helpMark());
    png("2D/puzzles/Planets/Scroll.png", scrollBar());
    png("2D/puzzles/Planets/ScrollHandle.png", scrollHandle());
    for (int n = 0; n <= 9; ++n)
        png("2D/puzzles/Planets/compeur" + std::to_string(n) + ".png", digitPicture(n, 16, 24, Rgb{250, 210, 90}, 2));
    file("Sounds/SFX/Masse_small.wav", test::encodeWav(1, kRate, 16, thud(440)));
    file("Sounds/SFX/Masse_medium.wav", test::encodeWav(1, kRate, 16, thud(330)));
    file("Sounds/SFX/Masse_big.wav", test::encodeWav(1, kRate, 16, thud(220)));

    png("2D/puzzles/AstralTheme/Background.png", astralBackground());
    for (int i = 0; i < 6; ++i) {
        png("2D/puzzles/AstralTheme/Ring" + std::to_string(i) + ".png", ring(i));
        png("2D/puzzles/AstralTheme/Marker" + std::to_string(i) + ".png", ringMark(i));
    }
    // The year counter's digits in the sample's bold letters, so that they read as numbers.
    Lettering bold("DejaVuSans-Bold.ttf");
    ok = bold.ok() && ok;
    for (int n = 0; n <= 9 && bold.ok(); ++n) {
        SamplePicture p(64, 96, true);
        p.fill(0, 0, 0, 0);
        bold.draw(p, std::to_string(n), 32, 82, 88, Rgb{240, 232, 210}, Lettering::Align::Centre);
        png("2D/puzzles/AstralTheme/" + std::to_string(n) + ".png", p);
    }
    return ok;
}
