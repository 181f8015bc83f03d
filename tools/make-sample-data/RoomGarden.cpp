// The walled garden at dusk: stone walls round a lawn with herb beds, steps up to the iron ring
// gate with the kitchen's cottage beyond it, the wicket back to the boathouse on the right;
// the well, the beehive, two shells on the steps and a spool of copper wire on a nail.
#include "Rooms.h"

#include <cmath>

namespace {

const Material kWall{{176, 164, 142}, Pattern::Stone, 0.3f, {124, 114, 98}};
// The ground takes the dusk's light as the hillside beyond the gate does: a dim, cool green.
const Material kLawn{{66, 96, 58}, Pattern::Stripes, 0.8f, {60, 88, 54}};
const Material kHerbBed{{56, 84, 46}, Pattern::Tiles, 0.5f, {76, 58, 46}};
const Material kStep{{160, 150, 132}, Pattern::Stone, 0.32f, {120, 112, 98}};
const Material kCottage{{222, 210, 188}, Pattern::Plain};
const Material kRoof{{150, 70, 52}, Pattern::Stripes, 0.2f, {120, 56, 42}};
const Material kTrim{{110, 100, 86}};
const Material kWicket{{96, 72, 52}, Pattern::Boards, 0.18f, {62, 46, 34}};
const Material kWindow{{255, 212, 130}, Pattern::Plain, 0.2f, {0, 0, 0}, 1.0f};

const float kHalf = 6.0f;
// The hillside beyond the gate: terraces from the threshold (at the eye's height) up to the crest.
const int kTerraces = 14;
const float kTerraceDepth = 1.0f;
const float kTerraceRise = 0.12f;
const Material kBank{{74, 104, 60}, Pattern::Stripes, 0.5f, {68, 96, 56}};
const Material kBankDark{{64, 92, 52}, Pattern::Stripes, 0.5f, {58, 86, 48}};
const Material kStair{{170, 158, 136}, Pattern::Stone, 0.12f, {110, 100, 86}};
const Material kHedge{{40, 60, 40}, Pattern::Boards, 0.7f, {32, 50, 34}};
const Material kTrunk{{70, 52, 38}};

Place gardenPlace()
{
    Place place;
    place.backdrop = Backdrop::Dusk;
    place.seaLevel = -8.0f;
    const float eye = 1.6f, top = 1.6f;
    place.blocks.push_back(block(-kHalf, -eye - 0.3f, -kHalf, kHalf, -eye, kHalf, kLawn));
    place.blocks.push_back(block(-kHalf - 0.4f, -eye, -kHalf, -kHalf, top, kHalf, kWall));
    place.blocks.push_back(block(kHalf, -eye, -kHalf, kHalf + 0.4f, top, kHalf, kWall));
    place.blocks.push_back(block(-kHalf, -eye, kHalf, kHalf, top, kHalf + 0.4f, kWall));
    // The front wall with the gateway at the top of the steps.
    place.blocks.push_back(block(-kHalf, -eye, -kHalf - 0.4f, -1.5f, top, -kHalf, kWall));
    place.blocks.push_back(block(1.5f, -eye, -kHalf - 0.4f, kHalf, top, -kHalf, kWall));
    place.blocks.push_back(block(-1.5f, 1.5f, -kHalf - 0.4f, 1.5f, 2.2f, -kHalf, kWall));
    // The gateway's pillars, standing out of the wall further than the wicket's frame beside them.
    for (float x : {-1.7f, 1.7f})
        place.blocks.push_back(block(x - 0.25f, -eye, -kHalf - 0.5f, x + 0.25f, 2.5f, -kHalf + 0.2f, kStep));
    for (int i = 0; i < 5; ++i) {
        const float stepTop = -eye + 0.32f * float(i + 1);
        place.blocks.push_back(block(-1.4f, -eye, -kHalf, 1.4f, stepTop, -kHalf + 0.5f * float(5 - i), kStep));
    }
    // Beyond the gate, where only what stands above the threshold shows through the gateway:
    // the hillside climbs in grassy terraces, a stone stair up its middle to the kitchen's
    // cottage on the crest, its door and windows lit, a dark hedge along the crest behind.
    const float threshold = -kHalf - 0.4f;
    for (int k = 0; k < kTerraces; ++k) {
        const float front = threshold - kTerraceDepth * float(k);
        const float rise = kTerraceRise * float(k + 1);
        place.blocks.push_back(block(-14, -eye, front, 14, rise, -40, k % 2 ? kBank : kBankDark));
        place.blocks.push_back(block(-0.6f, -eye, front + 0.03f, 0.6f, rise + 0.01f, front - kTerraceDepth, kStair));
    }
    const float crest = kTerraceRise * float(kTerraces);
    const float back = threshold - kTerraceDepth * float(kTerraces) - 2.0f;
    place.blocks.push_back(block(-14, crest, -36, 14, crest + 1.4f, -35, kHedge));
    // Two trees on the crest, either side of the cottage.
    for (float x : {-4.8f, 4.6f}) {
        place.blocks.push_back(block(x - 0.15f, crest, back - 3.2f, x + 0.15f, crest + 1.2f, back - 2.9f, kTrunk));
        place.blocks.push_back(block(x - 0.9f, crest + 1.0f, back - 3.6f, x + 0.9f, crest + 2.2f, back - 2.6f, kHedge));
        place.blocks.push_back(block(x - 0.6f, crest + 2.2f, back - 3.4f, x + 0.6f, crest + 2.8f, back - 2.8f, kHedge));
    }
    place.blocks.push_back(block(-2.6f, crest, back - 4, 2.6f, crest + 1.8f, back, kCottage));
    place.blocks.push_back(block(-2.9f, crest + 1.8f, back - 4.2f, 2.9f, crest + 2.3f, back + 0.3f, kRoof));
    place.blocks.push_back(block(-2.2f, crest + 2.3f, back - 4.2f, 2.2f, crest + 2.7f, back + 0.2f, kRoof));
    place.blocks.push_back(block(1.2f, crest + 2.3f, back - 2.2f, 1.7f, crest + 3.1f, back - 1.7f, kWall));
    place.blocks.push_back(block(-0.4f, crest, back, 0.4f, crest + 1.4f, back + 0.05f, kWindow));
    for (float x : {-1.6f, 1.6f})
        place.blocks.push_back(block(x - 0.35f, crest + 0.6f, back, x + 0.35f, crest + 1.3f, back + 0.05f, kWindow));
    // The wicket back to the boathouse, right of the gate.
    door(place, false, kHalf, 1.95f, 2.9f, -eye, 1.45f, kTrim, kWicket);
    // Herb beds along the side walls.
    for (float side : {-1.0f, 1.0f})
        place.blocks.push_back(block(side * (kHalf - 1.0f), -eye, -4.5f, side * kHalf, -1.35f, 4.5f,
                                     kHerbBed));
    return place;
}

// Flowers in the beds along the side walls and the back wall.
void decorate(SamplePicture& p, int face)
{
    if (face != 2 && face != 4 && face != 5)
        return;
    Dice dice(uint32_t(17 + face));
    for (int k = 0; k < 60; ++k) {
        const float x = float(dice.below(512));
        const float y = 318 + float(dice.below(26));
        static const Rgb kFlowers[] = {{230, 90, 110}, {250, 220, 90}, {170, 120, 220}, {250, 250, 240}};
        line(p, x, y, x, y + 10, 2, Rgb{60, 110, 40});
        disc(p, x, y, 3, kFlowers[dice.below(4)]);
    }
}

// The well: a round stone kerb, two posts and a little roof, the bucket on its rope; dry, then
// once its channels are mended brimming, the bucket drawn up full and spilling.
void drawWell(SamplePicture& p, const Box& b, int frame)
{
    const float cx = b.cx();
    const int bottom = b.y1 - 2;
    rect(p, int(cx - 24), bottom - 22, int(cx + 24), bottom, Rgb{150, 146, 140});
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 4; ++k)
            rect(p, int(cx - 24) + 12 * k + (row % 2) * 6, bottom - 22 + 7 * row, int(cx - 24) + 12 * k + (row % 2) * 6 + 1,
                 bottom - 15 + 7 * row, Rgb{110, 106, 100});
    rect(p, int(cx - 24), bottom - 25, int(cx + 24), bottom - 21, Rgb{120, 116, 110});
    for (float x : {cx - 20, cx + 17})
        rect(p, int(x), b.y0 + 12, int(x) + 4, bottom - 22, Rgb{100, 72, 48});
    trapezoid(p, b.y0 + 2, b.y0 + 14, cx, cx, cx - 30, cx + 30, Rgb{140, 64, 48});
    const Rgb water{70, 140, 210};
    if (frame == 1) {
        rect(p, int(cx - 22), bottom - 25, int(cx + 22), bottom - 21, water);
        line(p, cx, float(b.y0 + 16), cx, float(bottom - 50), 1.5f, Rgb{170, 150, 110});
        trapezoid(p, bottom - 50, bottom - 40, cx - 6, cx + 6, cx - 5, cx + 5, Rgb{120, 100, 80});
        rect(p, int(cx - 5), bottom - 50, int(cx + 6), bottom - 47, water);
        for (int drop = 0; drop < 3; ++drop)
            disc(p, cx + 7 + 2 * float(drop), float(bottom - 44 + 6 * drop), 1.5f, water);
        return;
    }
    line(p, cx, float(b.y0 + 16), cx, float(bottom - 40), 1.5f, Rgb{170, 150, 110});
    trapezoid(p, bottom - 40, bottom - 30, cx - 6, cx + 6, cx - 5, cx + 5, Rgb{120, 100, 80});
}

// A scallop shell lying on a step.
void drawShell(SamplePicture& p, const Box& b, int)
{
    const float cx = b.cx(), base = float(b.y1) - 6;
    std::vector<float> fan = {cx, base};
    for (int k = 0; k <= 10; ++k) {
        const float a = 3.14159f * (1.0f + float(k) / 10.0f);
        fan.push_back(cx + 15 * std::cos(a));
        fan.push_back(base - 4 + 13 * std::sin(a));
    }
    polygon(p, fan, Rgb{244, 214, 200});
    for (int k = 1; k < 6; ++k) {
        const float a = 3.14159f * (1.0f + float(k) / 6.0f);
        line(p, cx, base, cx + 13 * std::cos(a), base - 4 + 11 * std::sin(a), 1.5f, Rgb{210, 160, 150});
    }
    rect(p, int(cx - 4), int(base - 1), int(cx + 4), int(base + 3), Rgb{230, 190, 176});
}

// A straw hive on its stand, two bees about it.
void drawHive(SamplePicture& p, const Box& b, int)
{
    const float cx = b.cx();
    const int bottom = b.y1 - 2;
    rect(p, int(cx - 20), bottom - 12, int(cx - 16), bottom, Rgb{100, 72, 48});
    rect(p, int(cx + 16), bottom - 12, int(cx + 20), bottom, Rgb{100, 72, 48});
    rect(p, int(cx - 24), bottom - 16, int(cx + 24), bottom - 11, Rgb{120, 88, 58});
    for (int band = 0; band < 5; ++band) {
        const float half = 22.0f - 3.0f * float(band) - (band == 4 ? 6.0f : 0.0f);
        const int y = bottom - 16 - 8 * (band + 1);
        roundedRect(p, int(cx - half), y, int(cx + half), y + 9, 4, band % 2 ? Rgb{214, 170, 80} : Rgb{232, 192, 100});
    }
    disc(p, cx, float(bottom - 22), 4, Rgb{60, 40, 24});
    for (float x : {cx - 26, cx + 24}) {
        disc(p, x, float(b.y0 + 14), 2.5f, Rgb{240, 200, 40});
        rect(p, int(x) - 1, b.y0 + 13, int(x) + 1, b.y0 + 16, Rgb{30, 30, 30});
    }
}

// A spool of copper wire hanging on a nail.
void drawWire(SamplePicture& p, const Box& b, int)
{
    const float cx = b.cx(), cy = b.cy() + 4;
    rect(p, int(cx - 2), b.y0 + 10, int(cx + 2), b.y0 + 14, Rgb{60, 60, 66});
    for (int k = 0; k < 5; ++k)
        ring(p, cx + float(k % 2), cy + float(k) * 0.6f, 16 - float(k), 16 - float(k), 3, k % 2 ? Rgb{200, 110, 56} : Rgb{226, 140, 76});
    line(p, cx + 14, cy + 8, cx + 20, cy + 22, 2, Rgb{210, 120, 60});
}

// The ring gate in its gateway: shut, then its two leaves swinging back to their posts.
void drawGate(SamplePicture& p, const Box& b, int frame)
{
    const float open = float(frame) / 3.0f;
    const float half = b.width() / 2 - 2;
    const Rgb iron{46, 52, 50};
    for (int side : {-1, 1}) {
        const float hinge = b.cx() + float(side) * half;
        const float width = half * (1.0f - 0.85f * open);
        const float inner = hinge - float(side) * width;
        const float y0 = float(b.y0) + 2, y1 = float(b.y1);
        line(p, hinge, y0, hinge, y1, 4, iron);
        line(p, inner, y0, inner, y1, 4, iron);
        line(p, hinge, y0 + 2, inner, y0 + 2, 4, iron);
        line(p, hinge, y1 - 6, inner, y1 - 6, 4, iron);
        for (int bar = 1; bar < 6; ++bar) {
            const float x = hinge + (inner - hinge) * float(bar) / 6.0f;
            line(p, x, y0, x, y1, 2.5f, iron);
        }
        if (frame == 0)
            ring(p, inner - float(side) * 0.5f, b.cy() + 6, 9, 9, 3, Rgb{190, 160, 70});
    }
}

} // namespace

Room gardenRoom()
{
    Room room;
    room.path = "3D/isle/Warp_0102";
    room.place = gardenPlace();
    room.things = {{"well", 2, {{2, 3}}, true, drawWell},   {"she1", 1, {{3, 3}}, true, drawShell, true},
                   {"hive", 1, {{4, 3}}, true, drawHive},   {"she2", 1, {{5, 3}}, true, drawShell, true},
                   {"wire", 1, {{2, 4}}, true, drawWire, true},   {"gate", 4, {{3, 4}, {4, 4}}, true, drawGate}};
    // The way through the gate marks the left leaf, so that its ring stands clear of the gate's
    // own marker on the right leaf's ring.
    room.exits = {{"isle/Warp_0103.wp", 3, kHalf, {{3, 4}, {4, 4}}, {}, {}, {{3, 4}}}, {"isle/Warp_0101.wp", 3, kHalf, {{5, 4}}, {{5, 3}}}};
    room.decorate = decorate;
    return room;
}
