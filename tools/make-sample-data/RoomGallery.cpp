// The lantern gallery at the top of the islet at night: an iron floor, a white parapet and
// the glazing's mullions round the great lamp, the sea dark far below; the bench, and the
// door of the stair back down to the observatory. Lit, the lamp's glass glows and its beam
// turns.
#include "Rooms.h"

#include <cmath>

namespace {

const Material kGrating{{70, 72, 78}, Pattern::Tiles, 0.25f, {58, 60, 66}};
const Material kParapet{{214, 210, 200}, Pattern::Stone, 0.3f, {170, 166, 156}};
const Material kMullion{{40, 44, 50}};
const Material kRoof{{120, 60, 46}, Pattern::Stripes, 0.3f, {96, 46, 36}};
const Material kTrim{{200, 180, 110}};
const Material kDoor{{96, 72, 52}, Pattern::Boards, 0.2f, {62, 46, 34}};

const float kHalf = 3.5f;

Place galleryPlace()
{
    Place place;
    place.backdrop = Backdrop::Night;
    place.seaLevel = -30.0f;
    const float eye = 1.6f, parapet = -0.6f, roof = 1.9f;
    place.blocks.push_back(block(-kHalf - 0.3f, -eye - 0.3f, -kHalf - 0.3f, kHalf + 0.3f, -eye, kHalf + 0.3f, kGrating));
    place.blocks.push_back(block(-kHalf - 0.6f, roof, -kHalf - 0.6f, kHalf + 0.6f, roof + 0.3f, kHalf + 0.6f, kRoof));
    // The parapet all round, and the glazing's mullions above it.
    walls(place, kHalf, kHalf, -eye, parapet, kParapet, true);
    for (float t = -kHalf; t <= kHalf + 0.01f; t += kHalf / 2) {
        for (float side : {-1.0f, 1.0f}) {
            place.blocks.push_back(block(t - 0.05f, parapet, side * kHalf - 0.05f, t + 0.05f, roof, side * kHalf + 0.05f, kMullion));
            place.blocks.push_back(block(side * kHalf - 0.05f, parapet, t - 0.05f, side * kHalf + 0.05f, roof, t + 0.05f, kMullion));
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        place.blocks.push_back(block(-kHalf, 0.9f, side * kHalf - 0.04f, kHalf, 0.96f, side * kHalf + 0.04f, kMullion));
        place.blocks.push_back(block(side * kHalf - 0.04f, 0.9f, -kHalf, side * kHalf + 0.04f, 0.96f, kHalf, kMullion));
    }
    // The stair's housing ahead on the right, with its door.
    place.blocks.push_back(block(0.7f, -eye, -kHalf, 2.0f, roof, -kHalf + 0.25f, kParapet));
    door(place, false, kHalf - 0.25f, 0.83f, 1.62f, -eye, 0.78f, kTrim, kDoor);
    return place;
}

void drawBench(SamplePicture& p, const Box& b, int)
{
    rect(p, b.x0 + 4, b.y1 - 26, b.x1 - 4, b.y1 - 21, Rgb{140, 100, 70});
    rect(p, b.x0 + 4, b.y1 - 46, b.x1 - 4, b.y1 - 41, Rgb{140, 100, 70});
    rect(p, b.x0 + 4, b.y1 - 38, b.x1 - 4, b.y1 - 34, Rgb{140, 100, 70});
    for (int x : {b.x0 + 6, b.x1 - 10}) {
        rect(p, x, b.y1 - 46, x + 4, b.y1, Rgb{110, 76, 50});
    }
    roundedRect(p, b.x0 + 14, b.y1 - 34, b.x0 + 34, b.y1 - 24, 3, Rgb{170, 60, 60});
}

// The whole lamp, on the wall ahead, so that a click anywhere on it reaches it: the pedestal and
// its foot, the brass housing with its great lens, and above it the dark glass with its bars
// (where the beam turns once it is lit) under the roof.
void drawLamp(SamplePicture& p, const Box& b, int)
{
    const float cx = b.cx();
    rect(p, int(cx - 30), 320, int(cx + 30), 430, Rgb{150, 120, 60});
    rect(p, int(cx - 42), 420, int(cx + 42), 436, Rgb{120, 96, 50});
    trapezoid(p, 196, 256, cx - 46, cx + 46, cx - 50, cx + 50, Rgb{60, 70, 86});
    for (int x = int(cx) - 34; x < int(cx) + 44; x += 16)
        rect(p, x, 196, x + 2, 256, Rgb{140, 110, 60});
    trapezoid(p, 172, 198, cx, cx, cx - 56, cx + 56, Rgb{120, 60, 46});
    trapezoid(p, 256, 312, cx - 50, cx + 50, cx - 40, cx + 40, Rgb{190, 150, 70});
    rect(p, int(cx - 42), 312, int(cx + 42), 320, Rgb{150, 120, 60});
    disc(p, cx, 276, 22, Rgb{120, 140, 150});
    for (int r = 18; r > 4; r -= 5)
        ring(p, cx, 276, float(r), float(r), 1.5f, Rgb{170, 190, 196});
}

// The lit lamp: its glass aglow and the beam turning, one quarter a frame.
void drawBeam(SamplePicture& p, const Box& b, int frame)
{
    const float cx = b.cx(), cy = float(b.y1) - 30;
    trapezoid(p, b.y0 + 4, b.y1, cx - 44, cx + 44, cx - 46, cx + 46, Rgb{255, 230, 130});
    const float swing[4] = {-1.0f, -0.2f, 1.0f, 0.2f};
    const float reach = 60.0f;
    const float dx = swing[frame] * reach;
    polygon(p, {cx, cy - 6, cx + dx, float(b.y0) + 2, cx + dx + 20 * (frame % 2 ? 1.0f : swing[frame]), float(b.y0) + 18, cx, cy + 6},
            Rgb{255, 248, 200}, 170);
    disc(p, cx, cy, frame % 2 ? 18.0f : 12.0f, Rgb{255, 250, 220});
    for (int x = int(cx) - 34; x < int(cx) + 40; x += 16)
        rect(p, x, b.y0 + 4, x + 2, b.y1, Rgb{140, 110, 60});
}

} // namespace

Room galleryRoom()
{
    Room room;
    room.path = "3D/isle/Warp_0106";
    room.place = galleryPlace();
    room.things = {{"bnch", 1, {{2, 3}}, true, drawBench},
                   {"lamp", 1, {{3, 1}, {4, 1}, {3, 2}, {4, 2}, {3, 3}, {4, 3}, {3, 4}, {4, 4}, {3, 5}, {4, 5}}, true, drawLamp},
                   {"beam", 4, {{3, 4}, {4, 4}}, false, drawBeam}};
    room.exits = {{"isle/Warp_0105.wp", 3, kHalf - 0.25f, {{5, 4}}, {{5, 3}, {5, 2}}}};
    return room;
}
