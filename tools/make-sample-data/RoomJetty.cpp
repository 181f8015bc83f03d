// The jetty at dusk: the deck runs out to sea behind the visitor between its posts; ahead, the
// boathouse's red boards, its padlocked door, the coil of rope on its peg, the bell on its
// bracket and the pennant on its pole; the ferry leaves on the horizon behind. The panorama
// shows the door open on the boathouse's lamplit inside; the shut door is an object over it,
// cut from the same place rendered with the door shut, and the padlock's cell carries its own
// piece of the shut door, so that the two never overlap and both go when the padlock opens.
#include "Rooms.h"

#include <cmath>

namespace {

const Material kDeck{{126, 92, 58}, Pattern::Planks, 0.22f, {80, 58, 38}};
const Material kPost{{84, 60, 40}, Pattern::Boards, 0.12f, {60, 42, 28}};
const Material kFacade{{138, 64, 52}, Pattern::Boards, 0.24f, {88, 40, 32}};
const Material kRoof{{58, 52, 60}, Pattern::Stripes, 0.18f, {44, 40, 48}};
const Material kTrim{{226, 214, 186}};
const Material kLeaf{{96, 72, 52}, Pattern::Boards, 0.2f, {60, 44, 32}};
const Material kGlass{{44, 56, 88}};
const Material kIron{{62, 62, 70}};
const Material kCrate{{150, 116, 70}, Pattern::Planks, 0.15f, {96, 72, 44}};
const Material kInside{{62, 46, 34}, Pattern::Boards, 0.22f, {44, 32, 24}};
const Material kInsideFloor{{54, 40, 30}, Pattern::Planks, 0.2f, {38, 28, 20}};
const Material kLamp{{255, 214, 140}, Pattern::Plain, 0.2f, {0, 0, 0}, 1.05f};

const float kFront = 3.2f;  // the boathouse's boards, ahead
// The doorway in the boards: from the deck to its lintel, between its jambs.
const float kDoorHalf = 0.79f;
const float kDoorTop = 0.79f;
const float kDeckTop = -1.6f;
// The boards are a thin wall; the boathouse's inside lies behind them, back to kBack.
const float kWall = 0.15f;
const float kBack = 6.3f;

Place jettyPlace(bool doorShut)
{
    Place place;
    place.backdrop = Backdrop::Dusk;
    place.seaLevel = -3.0f;
    place.blocks.push_back(block(-2, -1.9f, -kFront, 2, -1.6f, 30, kDeck));
    for (float z = -1.5f; z < 29; z += 3.0f) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * 2.1f;
            place.blocks.push_back(block(x - 0.13f, -3.2f, z - 0.13f, x + 0.13f, -0.7f, z + 0.13f, kPost));
        }
    }
    // The boathouse: its boards round the doorway, the inside seen through it, its stepped
    // gable, two windows, the door's frame, the peg, the bell's bracket and the pennant's pole.
    const float wall = -kFront - kWall;
    place.blocks.push_back(block(-6, -3.2f, wall, -kDoorHalf, 2.2f, -kFront, kFacade));
    place.blocks.push_back(block(kDoorHalf, -3.2f, wall, 6, 2.2f, -kFront, kFacade));
    place.blocks.push_back(block(-kDoorHalf, kDoorTop, wall, kDoorHalf, 2.2f, -kFront, kFacade));
    place.blocks.push_back(block(-kDoorHalf, -3.2f, wall, kDoorHalf, kDeckTop, -kFront, kFacade));
    place.blocks.push_back(block(-6, -3.2f, -14, 6, 2.2f, -kBack, kFacade));
    place.blocks.push_back(block(-2.0f, kDeckTop - 0.3f, -kBack, 2.0f, kDeckTop, wall, kInsideFloor));
    place.blocks.push_back(block(-2.0f, 1.0f, -kBack, 2.0f, 1.2f, wall, kInside));
    place.blocks.push_back(block(-2.0f, kDeckTop, -kBack, 2.0f, 1.0f, -kBack + 0.1f, kInside));
    for (float x : {-2.2f, 2.0f})
        place.blocks.push_back(block(x, kDeckTop, -kBack, x + 0.2f, 1.0f, wall, kInside));
    place.blocks.push_back(block(-0.5f, 0.1f, -kBack + 0.1f, -0.2f, 0.4f, -kBack + 0.25f, kLamp));
    place.blocks.push_back(block(0.2f, kDeckTop, -kBack + 0.2f, 1.4f, -0.9f, -kBack + 1.6f, kCrate));
    place.blocks.push_back(block(-6.4f, 2.2f, -14, 6.4f, 2.6f, -kFront + 0.4f, kRoof));
    place.blocks.push_back(block(-4.5f, 2.6f, -14, 4.5f, 3.2f, -kFront + 0.3f, kRoof));
    place.blocks.push_back(block(-2.8f, 3.2f, -14, 2.8f, 3.8f, -kFront + 0.2f, kRoof));
    place.blocks.push_back(block(-1.2f, 3.8f, -14, 1.2f, 4.3f, -kFront + 0.1f, kRoof));
    for (float x : {-3.0f, 3.0f}) {
        place.blocks.push_back(block(x - 0.7f, -0.3f, -kFront, x + 0.7f, 0.9f, -kFront + 0.06f, kTrim));
        place.blocks.push_back(block(x - 0.6f, -0.2f, -kFront, x + 0.6f, 0.8f, -kFront + 0.08f, kGlass));
        place.blocks.push_back(block(x - 0.03f, -0.2f, -kFront, x + 0.03f, 0.8f, -kFront + 0.1f, kTrim));
    }
    const float frame = 0.13f;
    for (float side : {-1.0f, 1.0f})
        place.blocks.push_back(block(side * kDoorHalf, kDeckTop, -kFront, side * (kDoorHalf + frame), kDoorTop + frame,
                                     -kFront + 0.06f, kTrim));
    place.blocks.push_back(block(-kDoorHalf, kDoorTop, -kFront, kDoorHalf, kDoorTop + frame, -kFront + 0.06f, kTrim));
    if (doorShut) {
        // Flush with the frame, so that the shut door covers the doorway's cells and no more.
        place.blocks.push_back(block(-kDoorHalf, kDeckTop, -kFront, kDoorHalf, kDoorTop, -kFront + 0.03f, kLeaf));
        place.blocks.push_back(block(-0.02f, kDeckTop, -kFront, 0.02f, kDoorTop, -kFront + 0.04f, Material{{40, 30, 24}}));
        for (float y : {-1.2f, 0.4f})
            place.blocks.push_back(block(-0.74f, y, -kFront, 0.74f, y + 0.12f, -kFront + 0.05f, Material{{70, 52, 38}}));
    } else {
        // Swung in against the inside of the right-hand jamb.
        place.blocks.push_back(block(kDoorHalf - 0.08f, kDeckTop, wall - 1.55f, kDoorHalf, kDoorTop, wall, kLeaf));
    }
    place.blocks.push_back(block(-1.24f, -0.12f, -kFront, -1.14f, -0.04f, -kFront + 0.25f, kPost));
    place.blocks.push_back(block(1.05f, 0.8f, -kFront, 1.13f, 0.86f, -kFront + 0.4f, kIron));
    place.blocks.push_back(block(-1.56f, 0.4f, -kFront, -1.50f, 2.6f, -kFront + 0.2f, kIron));
    // Crates by the door.
    place.blocks.push_back(block(-1.9f, -1.6f, -2.7f, -1.2f, -1.0f, -2.1f, kCrate));
    place.blocks.push_back(block(1.3f, -1.6f, -1.6f, 1.9f, -1.1f, -1.0f, kCrate));
    return place;
}

// The ferry, small on the horizon behind the visitor.
void decorate(SamplePicture& picture, int face)
{
    if (face != 2)
        return;
    const float x = 330, y = 256;
    trapezoid(picture, int(y - 5), int(y), x - 16, x + 18, x - 13, x + 13, Rgb{60, 30, 40});
    rect(picture, int(x - 9), int(y - 10), int(x + 6), int(y - 5), Rgb{180, 150, 150});
    rect(picture, int(x - 1), int(y - 15), int(x + 2), int(y - 10), Rgb{40, 36, 44});
    for (int w = 0; w < 3; ++w)
        rect(picture, int(x - 7 + 4 * w), int(y - 9), int(x - 5 + 4 * w), int(y - 7), Rgb{250, 214, 120});
}

// A coil of rope hanging from the peg by a loop of its own that runs down through the coil and
// binds it at the bottom.
void drawRope(SamplePicture& p, const Box& b, int)
{
    const float cx = b.cx() - 2, top = float(b.y0) + 8;
    for (int turn = 0; turn < 4; ++turn) {
        const Rgb colour = turn % 2 ? Rgb{150, 112, 62} : Rgb{196, 158, 98};
        ring(p, cx + 1.5f * float(turn) - 2, top + 32 + float(turn), 17, 19, 5, colour);
    }
    line(p, cx, top, cx, top + 52, 6, Rgb{170, 132, 76});
    line(p, cx + 2, top, cx + 2, top + 52, 2, Rgb{206, 170, 110});
    line(p, cx + 10, top + 46, cx + 14, top + 56, 5, Rgb{176, 138, 82});
}

// The wall ahead with the boathouse's door shut.
const SamplePicture& shutDoorFace()
{
    static const SamplePicture face = renderFace(jettyPlace(true), 3, kPictureSize);
    return face;
}

// The shut door's pixels within the box.
void copyShutDoor(SamplePicture& p, const Box& b)
{
    const SamplePicture& face = shutDoorFace();
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            const uint8_t* pixel = &face.pixels[(size_t(y) * size_t(face.width) + size_t(x)) * 3];
            p.set(x, y, pixel[0], pixel[1], pixel[2]);
        }
    }
}

// The shut door over the doorway, but for the padlock's cell.
void drawDoor(SamplePicture& p, const Box& b, int)
{
    copyShutDoor(p, b);
}

// The hasp across the door's seam and the padlock hanging from it in the middle of the cell.
void drawPadlock(SamplePicture& p, const Box& b, int)
{
    const float cx = b.cx(), cy = b.cy() - 22;
    roundedRect(p, b.x0 - 2, int(cy - 5), int(cx + 8), int(cy + 5), 2, Rgb{62, 62, 70});
    disc(p, cx, cy, 3, Rgb{40, 40, 46});
    ring(p, cx, cy + 6, 7, 8, 4, Rgb{170, 170, 180});
    roundedRect(p, int(cx - 13), int(cy + 10), int(cx + 13), int(cy + 34), 4, Rgb{206, 168, 64});
    rect(p, int(cx - 13), int(cy + 10), int(cx + 13), int(cy + 13), Rgb{236, 206, 116});
    disc(p, cx, cy + 20, 3, Rgb{40, 30, 20});
    rect(p, int(cx - 1), int(cy + 20), int(cx + 2), int(cy + 28), Rgb{40, 30, 20});
}

// The padlock's cell of the shut door: its piece of the door, and the hasp and padlock on it.
void drawLock(SamplePicture& p, const Box& b, int frame)
{
    copyShutDoor(p, b);
    drawPadlock(p, b, frame);
}

// A point (x, y) turned by angle about (px, py), appended to a polygon.
void turned(std::vector<float>& points, float px, float py, float x, float y, float angle)
{
    points.push_back(px + x * std::cos(angle) - y * std::sin(angle));
    points.push_back(py + x * std::sin(angle) + y * std::cos(angle));
}

// The bell on its bracket: at rest, then swung one way and the other, less each time, and back
// at rest on its last frame, where a ring leaves it.
void drawBell(SamplePicture& p, const Box& b, int frame)
{
    static const float kSwing[] = {0.0f, -0.38f, 0.38f, -0.22f, 0.22f, 0.0f};
    const float angle = kSwing[frame];
    const float px = b.cx() - 2, py = float(b.y0) + 6;
    rect(p, int(px - 2), b.y0, int(px + 2), int(py + 2), Rgb{62, 62, 70});
    std::vector<float> bell;
    const float shape[][2] = {{-5, 4}, {5, 4}, {12, 14}, {15, 36}, {22, 46}, {-22, 46}, {-15, 36}, {-12, 14}};
    for (const auto& point : shape)
        turned(bell, px, py, point[0], point[1], angle);
    std::vector<float> clapper;
    turned(clapper, px, py, 0, 50, angle * 1.6f);
    polygon(p, bell, Rgb{206, 164, 62});
    std::vector<float> shine;
    for (const auto& point : {std::pair<float, float>{-9, 14}, {-5, 14}, {-8, 40}, {-13, 40}})
        turned(shine, px, py, point.first, point.second, angle);
    polygon(p, shine, Rgb{240, 214, 130});
    disc(p, clapper[0], clapper[1], 5, Rgb{110, 84, 30});
}

// The pennant on its pole, its wave moving along it frame by frame.
void drawFlag(SamplePicture& p, const Box& b, int frame)
{
    const float x0 = float(b.x0) + 7, top = float(b.y0) + 8, length = 50;
    std::vector<float> upper, lower;
    for (int i = 0; i <= 10; ++i) {
        const float x = x0 + length * float(i) / 10;
        const float wave = 4.0f * std::sin(float(i) * 0.7f - float(frame) * 1.5708f) * float(i) / 10;
        const float half = 14.0f * (1.0f - 0.75f * float(i) / 10);
        upper.push_back(x);
        upper.push_back(top + 14 - half + wave);
        lower.push_back(x);
        lower.push_back(top + 14 + half + wave);
    }
    std::vector<float> shape = upper;
    for (int i = 10; i >= 0; --i) {
        shape.push_back(lower[size_t(2 * i)]);
        shape.push_back(lower[size_t(2 * i + 1)]);
    }
    polygon(p, shape, Rgb{196, 48, 46});
    for (int i = 0; i < 10; ++i)
        line(p, upper[size_t(2 * i)], (upper[size_t(2 * i + 1)] + lower[size_t(2 * i + 1)]) / 2, upper[size_t(2 * i + 2)],
             (upper[size_t(2 * i + 3)] + lower[size_t(2 * i + 3)]) / 2, 4, Rgb{240, 230, 210});
}

} // namespace

Room jettyRoom()
{
    Room room;
    room.path = "3D/cs/Warp_0058";
    room.place = jettyPlace(false);
    room.things = {{"rope", 1, {{2, 3}}, true, drawRope, true},
                   {"door", 1, {{3, 2}, {4, 2}, {3, 3}, {3, 4}, {4, 4}}, false, drawDoor, true},
                   {"lock", 1, {{4, 3}}, true, drawLock, true, drawPadlock},
                   {"bell", 6, {{5, 4}}, true, drawBell},
                   {"flag", 4, {{2, 5}}, false, drawFlag}};
    room.exits = {{"isle/Warp_0101.wp", 3, kFront, {{3, 4}, {4, 4}}, {{3, 3}, {4, 3}, {3, 2}, {4, 2}}}};
    room.decorate = decorate;
    return room;
}
