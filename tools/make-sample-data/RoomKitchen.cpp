// The kitchen: whitewashed walls over blue and white tiles, a terracotta floor, shelves of jars
// and a window on the garden; Odo the cook behind the long table with the iron stove and its
// kettle, the teapot and the hand pump over its basin; the door to the chart room beyond the
// table and the way back to the garden on its right.
#include "Rooms.h"

#include <cmath>

// Above the stove's cells, which begin at row 256.
const Disc kKitchenStarPlate{254, 242, 11};

namespace {

const Material kPlaster{{228, 212, 176}};
const Material kTiles{{232, 236, 240}, Pattern::Tiles, 0.15f, {90, 120, 170}};
const Material kFloor{{164, 84, 58}, Pattern::Tiles, 0.45f, {146, 72, 50}};
const Material kBeams{{112, 82, 58}, Pattern::Stripes, 0.4f, {88, 62, 44}};
const Material kTable{{150, 110, 70}, Pattern::Planks, 0.16f, {104, 76, 48}};
const Material kTrim{{92, 66, 46}};
const Material kChartDoor{{120, 90, 60}, Pattern::Boards, 0.2f, {80, 58, 40}};
const Material kGardenDoor{{86, 112, 80}, Pattern::Boards, 0.2f, {56, 76, 52}};

const float kFront = 5.0f;

Place kitchenPlace()
{
    Place place;
    const float eye = 1.6f;
    roomShell(place, kFront, 3.5f, eye, 1.9f, kPlaster, kFloor, kBeams);
    // The tiles on the lower walls.
    place.blocks.push_back(block(-3.5f, -eye, -kFront, -3.45f, -0.5f, 3.5f, kTiles));
    place.blocks.push_back(block(3.45f, -eye, -kFront, 3.5f, -0.5f, 3.5f, kTiles));
    place.blocks.push_back(block(-3.5f, -eye, -kFront, 3.5f, -0.5f, -kFront + 0.05f, kTiles));
    place.blocks.push_back(block(-3.5f, -eye, 3.45f, 3.5f, -0.5f, 3.5f, kTiles));
    door(place, false, kFront, -1.25f, 1.2f, -eye, 1.25f, kTrim, kChartDoor);
    door(place, false, kFront, 1.5f, 2.45f, -eye, 1.2f, kTrim, kGardenDoor);
    // The long table and its legs.
    place.blocks.push_back(block(-1.3f, -0.66f, -2.4f, 2.1f, -0.6f, -1.9f, kTable));
    for (float x : {-1.2f, 2.0f})
        place.blocks.push_back(block(x - 0.06f, -eye, -2.3f, x + 0.06f, -0.66f, -2.0f, kTable));
    place.blocks.push_back(block(-1.25f, -0.6f, -2.4f, 2.05f, -0.58f, -1.95f, Material{{230, 226, 214}}));
    return place;
}

// Shelves of jars on the side walls, the window on the garden behind; ahead, the two doors told
// apart without words: the chart room's door bears a brass plate with a star, the garden's door
// a little window onto green leaves and a flower.
void decorate(SamplePicture& p, int face)
{
    if (face == 3) {
        // The plate sits below the door's exit marker, which lies on the door's upper middle.
        const Disc& plate = kKitchenStarPlate;
        disc(p, plate.cx, plate.cy, plate.radius, Rgb{200, 160, 80});
        disc(p, plate.cx, plate.cy, plate.radius - 2, Rgb{34, 44, 86});
        star(p, plate.cx, plate.cy, plate.radius - 3.5f, 3.1f, 1.0f, Rgb{244, 214, 120});
        rect(p, 342, 204, 372, 240, Rgb{70, 52, 36});
        rect(p, 345, 207, 369, 237, Rgb{170, 214, 236});
        for (int i = 0; i < 4; ++i)
            disc(p, 349.0f + 6.0f * float(i), 232.0f - 5.0f * float(i % 2), 6, Rgb{70, 140, 60});
        disc(p, 362, 220, 4, Rgb{220, 70, 80});
        disc(p, 362, 220, 1.5f, Rgb{250, 220, 90});
        rect(p, 356, 207, 358, 237, Rgb{70, 52, 36});
    } else if (face == 4 || face == 5) {
        Dice dice(uint32_t(31 + face));
        for (int shelf = 0; shelf < 2; ++shelf) {
            const int y = 170 + 70 * shelf;
            rect(p, 80, y, 432, y + 8, Rgb{112, 82, 58});
            for (int x = 90; x < 420; x += 34 + dice.below(10)) {
                static const Rgb kJars[] = {{190, 90, 60}, {90, 130, 90}, {220, 200, 140}, {110, 120, 170}};
                const Rgb jar = kJars[dice.below(4)];
                const int h = 26 + dice.below(18);
                roundedRect(p, x, y - h, x + 24, y, 5, jar);
                rect(p, x + 4, y - h - 4, x + 20, y - h + 2, Rgb{120, 90, 60});
            }
        }
    } else if (face == 2) {
        rect(p, 176, 120, 336, 270, Rgb{112, 82, 58});
        rect(p, 184, 128, 328, 262, Rgb{160, 206, 236});
        rect(p, 184, 230, 328, 262, Rgb{96, 150, 70});
        rect(p, 252, 128, 260, 262, Rgb{112, 82, 58});
        rect(p, 184, 192, 328, 198, Rgb{112, 82, 58});
        rect(p, 160, 112, 196, 280, Rgb{200, 80, 70});
        rect(p, 316, 112, 352, 280, Rgb{200, 80, 70});
    }
}

// Odo the cook in his white jacket and tall hat; in the second frame he lifts his ladle.
void drawOdo(SamplePicture& p, const Box& b, int frame)
{
    const float cx = b.cx(), bottom = float(b.y1) - 3;
    person(p, cx, bottom, kOdoLook, frame == 1);
    if (frame == 1) {
        line(p, cx + 28, bottom - 104, cx + 28, bottom - 126, 3, Rgb{150, 150, 156});
        disc(p, cx + 28, bottom - 128, 6, Rgb{150, 150, 156});
    }
}

// The iron stove with its kettle: cold, the fire lit, then the kettle steaming.
void drawStove(SamplePicture& p, const Box& b, int frame)
{
    const int x0 = b.x0 + 6, x1 = b.x1 - 6, y1 = b.y1 - 2;
    rect(p, x0, y1 - 26, x1, y1, Rgb{50, 50, 58});
    rect(p, x0 - 2, y1 - 29, x1 + 2, y1 - 25, Rgb{70, 70, 80});
    rect(p, x0 + 8, y1 - 20, x0 + 26, y1 - 6, frame == 0 ? Rgb{30, 30, 36} : Rgb{250, 150, 50});
    rect(p, x0 + 8, y1 - 14, x0 + 26, y1 - 12, Rgb{50, 50, 58});
    const float kx = float(x1) - 16, ky = float(y1) - 38;
    disc(p, kx, ky, 11, Rgb{196, 110, 60});
    rect(p, int(kx - 12), int(ky), int(kx + 12), int(ky + 9), Rgb{196, 110, 60});
    line(p, kx + 9, ky, kx + 18, ky - 8, 3, Rgb{176, 96, 52});
    ring(p, kx, ky - 10, 7, 5, 2, Rgb{60, 60, 66});
    if (frame == 2) {
        for (int puff = 0; puff < 3; ++puff)
            disc(p, kx + 20 + 3 * float(puff), ky - 14 - 9 * float(puff), 4 + float(puff), Rgb{240, 240, 244});
    }
}

void drawTeapot(SamplePicture& p, const Box& b, int)
{
    teapot(p, b.cx(), float(b.y1) - 4, 0.9f, kChina, kChinaGlaze);
}

// The hand pump over its stone basin.
void drawPump(SamplePicture& p, const Box& b, int)
{
    const float cx = b.cx(), base = float(b.y1) - 2;
    rect(p, int(cx - 22), int(base - 10), int(cx + 22), int(base), Rgb{170, 166, 156});
    rect(p, int(cx - 18), int(base - 10), int(cx + 18), int(base - 7), Rgb{90, 120, 150});
    rect(p, int(cx + 2), int(base - 48), int(cx + 12), int(base - 10), Rgb{56, 70, 96});
    line(p, cx + 2, base - 40, cx - 10, base - 30, 5, Rgb{56, 70, 96});
    line(p, cx + 10, base - 46, cx + 26, base - 60, 3, Rgb{40, 40, 46});
    disc(p, cx + 7, base - 50, 6, Rgb{56, 70, 96});
}

} // namespace

Room kitchenRoom()
{
    Room room;
    room.path = "3D/isle/Warp_0103";
    room.place = kitchenPlace();
    room.things = {{"odo", 2, {{2, 3}, {2, 4}}, true, drawOdo},
                   {"stov", 3, {{3, 3}}, true, drawStove},
                   {"pot", 1, {{4, 3}}, true, drawTeapot},
                   {"pump", 1, {{5, 3}}, true, drawPump}};
    room.exits = {{"isle/Warp_0104.wp", 3, kFront, {{3, 4}, {4, 4}}, {{3, 3}, {4, 3}}}, {"isle/Warp_0102.wp", 3, kFront, {{5, 4}}, {{5, 3}}}};
    room.decorate = decorate;
    return room;
}
