// The boathouse: board walls under the beams, the rowing boat on its trestles along the left
// wall, a round window on the sea behind, the workbench where Pim the ferryman waits with the
// radio and the sea chest, the door to the walled garden ahead and back to the jetty on the right.
#include "Rooms.h"

#include <cmath>

namespace {

const Material kWalls{{128, 94, 64}, Pattern::Boards, 0.24f, {86, 62, 42}};
const Material kFloor{{98, 74, 52}, Pattern::Planks, 0.2f, {62, 46, 32}};
const Material kCeiling{{74, 54, 42}, Pattern::Stripes, 0.35f, {52, 38, 30}};
const Material kTrim{{200, 180, 140}};
const Material kGardenDoor{{86, 112, 80}, Pattern::Boards, 0.2f, {56, 76, 52}};
const Material kJettyDoor{{96, 72, 52}, Pattern::Boards, 0.2f, {62, 46, 34}};
const Material kBench{{140, 104, 68}, Pattern::Planks, 0.18f, {96, 70, 46}};
const Material kLamp{{255, 214, 140}, Pattern::Plain, 0.2f, {0, 0, 0}, 1.05f};

Place boathousePlace()
{
    Place place;
    roomShell(place, 3, 3, 1.6f, 1.9f, kWalls, kFloor, kCeiling);
    door(place, false, 3, -0.75f, 0.75f, -1.6f, 0.78f, kTrim, kGardenDoor);
    door(place, true, 3, -0.75f, 0.75f, -1.6f, 0.6f, kTrim, kJettyDoor);
    // Pim's bench on the left, the table of the radio and the chest on the right.
    for (float left : {-1.9f, 0.0f}) {
        const float right = left < 0 ? -0.45f : 2.0f;
        place.blocks.push_back(block(left, -0.56f, -2.25f, right, -0.5f, -1.7f, kBench));
        for (float x : {left + 0.1f, right - 0.1f})
            place.blocks.push_back(block(x - 0.07f, -1.6f, -1.85f, x + 0.07f, -0.56f, -1.75f, kBench));
    }
    place.blocks.push_back(block(-0.2f, 1.2f, -0.2f, 0.2f, 1.5f, 0.2f, kLamp));
    place.blocks.push_back(block(-0.02f, 1.5f, -0.02f, 0.02f, 1.9f, 0.02f, Material{{40, 36, 34}}));
    return place;
}

// The boat along the left wall, oars and a lifebuoy above it; the round window and a net behind.
void decorate(SamplePicture& p, int face)
{
    if (face == 5) {
        rect(p, 130, 350, 146, 392, Rgb{80, 58, 40});
        rect(p, 360, 350, 376, 392, Rgb{80, 58, 40});
        polygon(p, {60, 300, 450, 300, 430, 330, 390, 356, 120, 356, 80, 330}, Rgb{56, 92, 124});
        polygon(p, {64, 306, 446, 306, 440, 318, 70, 318}, Rgb{236, 232, 220});
        rect(p, 60, 294, 450, 302, Rgb{120, 84, 52});
        line(p, 90, 140, 420, 230, 7, Rgb{170, 130, 80});
        line(p, 90, 230, 420, 140, 7, Rgb{170, 130, 80});
        for (int k = 0; k < 8; ++k) {
            const Rgb colour = k % 2 ? Rgb{236, 232, 220} : Rgb{200, 50, 44};
            const float a0 = 0.785f * float(k);
            for (float a = a0; a < a0 + 0.785f; a += 0.05f)
                disc(p, 256 + 34 * std::cos(a), 110 + 34 * std::sin(a), 8, colour);
        }
    } else if (face == 2) {
        disc(p, 256, 190, 74, Rgb{200, 180, 140});
        disc(p, 256, 190, 64, Rgb{110, 150, 190});
        for (int y = 190; y < 254; ++y)
            for (int x = 192; x < 320; ++x)
                if ((x - 256) * (x - 256) + (y - 190) * (y - 190) < 64 * 64)
                    p.set(x, y, 40, 80, 120);
        rect(p, 252, 126, 260, 254, Rgb{200, 180, 140});
        rect(p, 192, 186, 320, 194, Rgb{200, 180, 140});
        for (int k = 0; k < 9; ++k) {
            line(p, 60 + 14 * float(k), 300, 100 + 14 * float(k), 440, 2, Rgb{70, 60, 50});
            line(p, 180 - 14 * float(k), 300, 140 - 14 * float(k), 440, 2, Rgb{70, 60, 50});
        }
    }
}

// Pim the ferryman behind the bench, in his cap and jersey; in the second frame he lifts a
// hand to his cap.
void drawPim(SamplePicture& p, const Box& b, int frame)
{
    const float cx = b.cx();
    const float bottom = float(b.y1) - 4;
    person(p, cx, bottom, kPimLook, frame == 1);
}

// The radio on the bench, in front of the door to the garden; once tuned to the astronomer, its
// tuning window glows. It fills the width of its cell and the three lower quarters of its
// height, its aerial folded along its top, so that the door round it (where a click goes
// through the doorway) is nowhere within a pick cell of the radio's.
void drawRadio(SamplePicture& p, const Box& b, int frame)
{
    const int x0 = b.x0 + 2, x1 = b.x1 - 2, y1 = b.y1 - 2;
    roundedRect(p, x0, y1 - 42, x1, y1, 5, Rgb{120, 78, 48});
    line(p, float(x0 + 12), float(y1 - 43), float(x1 - 6), float(y1 - 43), 2, Rgb{60, 60, 66});
    disc(p, float(x1 - 6), float(y1 - 43), 2.0f, Rgb{60, 60, 66});
    rect(p, x0 + 4, y1 - 36, x1 - 4, y1 - 4, Rgb{96, 62, 40});
    disc(p, float(x0 + 17), float(y1 - 20), 11, Rgb{60, 44, 32});
    for (int k = -8; k <= 8; k += 4)
        rect(p, x0 + 9, y1 - 20 + k, x0 + 26, y1 - 19 + k, Rgb{150, 120, 80});
    disc(p, float(x1 - 14), float(y1 - 27), 5, Rgb{236, 226, 196});
    disc(p, float(x1 - 14), float(y1 - 12), 5, Rgb{236, 226, 196});
    rect(p, x1 - 15, y1 - 33, x1 - 13, y1 - 27, Rgb{60, 44, 32});
    // The tuning window over the speaker, its needle on the channel.
    rect(p, x0 + 5, y1 - 38, x0 + 30, y1 - 32, frame == 1 ? Rgb{255, 206, 90} : Rgb{60, 44, 32});
    rect(p, x0 + 20, y1 - 38, x0 + 22, y1 - 32, Rgb{150, 40, 30});
}

// The sea chest: shut with its brass lock, then open, its lid thrown back and nothing inside.
void drawChest(SamplePicture& p, const Box& b, int frame)
{
    const int x0 = b.x0 + 5, x1 = b.x1 - 5, y1 = b.y1 - 3;
    const int mid = (x0 + x1) / 2;
    if (frame == 1) {
        // The lid stands up behind the chest, its inside showing.
        roundedRect(p, x0 - 1, y1 - 52, x1 + 1, y1 - 24, 6, Rgb{112, 70, 32});
        rect(p, x0 + 3, y1 - 48, x1 - 3, y1 - 26, Rgb{150, 104, 56});
        rect(p, x0, y1 - 26, x1, y1, Rgb{140, 90, 40});
        rect(p, x0 + 3, y1 - 26, x1 - 3, y1 - 18, Rgb{40, 26, 16});
        for (int x : {x0 + 8, x1 - 12})
            rect(p, x, y1 - 18, x + 4, y1, Rgb{70, 66, 70});
        rect(p, mid - 5, y1 - 16, mid + 5, y1 - 8, Rgb{206, 170, 70});
        return;
    }
    rect(p, x0, y1 - 26, x1, y1, Rgb{140, 90, 40});
    roundedRect(p, x0 - 1, y1 - 40, x1 + 1, y1 - 22, 8, Rgb{112, 70, 32});
    for (int x : {x0 + 8, x1 - 12})
        rect(p, x, y1 - 40, x + 4, y1, Rgb{70, 66, 70});
    rect(p, mid - 5, y1 - 28, mid + 5, y1 - 16, Rgb{206, 170, 70});
    rect(p, mid - 1, y1 - 24, mid + 1, y1 - 19, Rgb{40, 30, 20});
}

} // namespace

Room boathouseRoom()
{
    Room room;
    room.path = "3D/isle/Warp_0101";
    room.place = boathousePlace();
    room.things = {{"pim", 2, {{2, 3}, {2, 4}}, true, drawPim},
                   {"radi", 2, {{4, 3}}, true, drawRadio},
                   {"ches", 2, {{5, 3}}, true, drawChest}};
    room.exits = {{"cs/Warp_0058.wp", 4, 3.0f, {{3, 3}, {4, 3}}, {{3, 4}, {4, 4}, {3, 2}, {4, 2}}}, {"isle/Warp_0102.wp", 3, 3.0f, {{3, 4}, {4, 4}}, {{3, 3}, {4, 3}, {3, 2}, {4, 2}}}};
    room.decorate = decorate;
    return room;
}
