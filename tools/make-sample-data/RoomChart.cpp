// The chart room: panelled walls hung with sea charts, a window with the lens on its sill over
// the sliding shelves of books, the column lock and the desk with its log book at the foot of
// the ladder up to the hatch into the observatory, the coat cupboard by the door back to the
// kitchen.
#include "Rooms.h"

#include <cmath>

namespace {

const Material kPanels{{196, 176, 136}, Pattern::Boards, 0.5f, {150, 130, 96}};
const Material kFloor{{100, 70, 50}, Pattern::Planks, 0.18f, {70, 48, 34}};
const Material kCeiling{{90, 80, 70}, Pattern::Stripes, 0.5f, {70, 62, 54}};
const Material kTrim{{92, 66, 46}};
const Material kDark{{26, 24, 34}};
const Material kKitchenDoor{{120, 90, 60}, Pattern::Boards, 0.2f, {80, 58, 40}};
const Material kLadder{{140, 100, 62}};
const Material kCupboard{{110, 80, 120}, Pattern::Boards, 0.3f, {80, 56, 90}};
const Material kSky{{80, 120, 170}};
const Material kCupboardCornice{{80, 56, 90}};

const float kFront = 3.5f;
const float kEye = 1.6f;
// The coat cupboard before the lower part of the kitchen door: its sides, top and front, all
// within the column of cells the wardrobe takes on the wall ahead.
const float kCupboardLeft = 0.92f, kCupboardRight = 1.48f, kCupboardTop = -0.1f, kCupboardFront = -3.1f;

// The ladder up to the hatch, before the wall ahead: from the outer edges of its rails, the floor
// to its top, and from its back to its front.
const float kLadderHalf = 0.6f, kLadderTop = 0.9f, kLadderBack = -kFront + 0.3f, kLadderFront = -kFront + 0.4f;

Place chartPlace(bool withCupboard)
{
    Place place;
    const float eye = kEye;
    roomShell(place, kFront, 3, eye, 2.0f, kPanels, kFloor, kCeiling);
    // The hatch's opening high on the wall ahead, and the ladder up to it.
    place.blocks.push_back(block(-1.0f, 0.75f, -kFront, 1.0f, 1.88f, -kFront + 0.05f, kTrim));
    place.blocks.push_back(block(-0.875f, 0.875f, -kFront, 0.875f, 1.75f, -kFront + 0.07f, kDark));
    for (float x : {-kLadderHalf + 0.05f, kLadderHalf - 0.05f})
        place.blocks.push_back(block(x - 0.05f, -eye, kLadderBack, x + 0.05f, kLadderTop, kLadderFront, kLadder));
    for (float y = -1.3f; y < kLadderTop; y += 0.35f)
        place.blocks.push_back(block(-kLadderHalf + 0.05f, y, kLadderBack + 0.02f, kLadderHalf - 0.05f, y + 0.05f,
                                     kLadderFront - 0.02f, kLadder));
    // The window over the shelves, and the door to the kitchen behind the coat cupboard.
    place.blocks.push_back(block(-1.85f, -0.1f, -kFront, -0.8f, 0.95f, -kFront + 0.05f, kTrim));
    place.blocks.push_back(block(-1.75f, 0.0f, -kFront, -0.9f, 0.875f, -kFront + 0.07f, kSky));
    place.blocks.push_back(block(-1.35f, 0.0f, -kFront, -1.3f, 0.875f, -kFront + 0.09f, kTrim));
    place.blocks.push_back(block(-1.9f, -0.08f, -kFront, -0.75f, 0.0f, -kFront + 0.25f, kTrim));
    door(place, false, kFront, 0.95f, 1.7f, -eye, 0.85f, kTrim, kKitchenDoor);
    if (withCupboard) {
        // The coat cupboard, whole: its body from the floor, its cornice and the seam between
        // its doors.
        place.blocks.push_back(block(kCupboardLeft, -eye, -kFront, kCupboardRight, kCupboardTop, kCupboardFront, kCupboard));
        place.blocks.push_back(block(kCupboardLeft - 0.03f, kCupboardTop, -kFront, kCupboardRight + 0.03f,
                                     kCupboardTop + 0.07f, kCupboardFront + 0.03f, kCupboardCornice));
        const float middle = 0.5f * (kCupboardLeft + kCupboardRight);
        place.blocks.push_back(block(middle - 0.018f, -eye, kCupboardFront, middle + 0.018f, kCupboardTop,
                                     kCupboardFront + 0.01f, Material{{46, 30, 54}}));
    }
    return place;
}

// Sea charts pinned on the walls: parchment with a coast, soundings and a compass rose.
void decorate(SamplePicture& p, int face)
{
    if (face != 2 && face != 4 && face != 5)
        return;
    Dice dice(uint32_t(41 + face));
    for (int k = 0; k < 2; ++k) {
        const int x0 = 70 + 200 * k, y0 = 120 + 20 * k;
        rect(p, x0, y0, x0 + 170, y0 + 120, Rgb{236, 222, 184});
        rect(p, x0 + 4, y0 + 4, x0 + 166, y0 + 116, Rgb{200, 220, 226});
        std::vector<float> coast = {float(x0 + 4), float(y0 + 116)};
        for (int i = 0; i <= 8; ++i) {
            coast.push_back(float(x0 + 4 + 20 * i));
            coast.push_back(float(y0 + 60 + dice.below(40)));
        }
        coast.push_back(float(x0 + 166));
        coast.push_back(float(y0 + 116));
        polygon(p, coast, Rgb{214, 196, 150});
        for (int i = 0; i < 10; ++i)
            disc(p, float(x0 + 14 + dice.below(140)), float(y0 + 12 + dice.below(40)), 1.5f, Rgb{60, 80, 120});
        line(p, float(x0 + 140), float(y0 + 14), float(x0 + 140), float(y0 + 44), 2, Rgb{150, 40, 40});
        line(p, float(x0 + 125), float(y0 + 29), float(x0 + 155), float(y0 + 29), 2, Rgb{60, 60, 70});
    }
}

// The sliding shelves: two rows of book backs in a low case.
void drawShelves(SamplePicture& p, const Box& b, int)
{
    rect(p, b.x0 + 3, b.y0 + 6, b.x1 - 3, b.y1, Rgb{110, 74, 48});
    Dice dice(5);
    for (int row = 0; row < 2; ++row) {
        const int base = b.y0 + 32 + 27 * row;
        for (int x = b.x0 + 7; x < b.x1 - 9;) {
            static const Rgb kBooks[] = {{150, 40, 40}, {40, 80, 130}, {60, 110, 60}, {190, 150, 70}, {90, 60, 110}};
            const int w = 4 + dice.below(4);
            rect(p, x, base - 20 + dice.below(5), x + w, base, kBooks[dice.below(5)]);
            x += w + 1;
        }
        rect(p, b.x0 + 3, base, b.x1 - 3, base + 4, Rgb{90, 60, 40});
    }
}

// The column lock: a short fluted column of two stone drums with carved rings (the two the
// lock's puzzle turns), their red marks apart, then turned into one line once the lock has let
// the hatch go.
void drawColumn(SamplePicture& p, const Box& b, int frame)
{
    const float cx = b.cx();
    const int drumHeight = 24;
    rect(p, int(cx - 18), b.y1 - 6, int(cx + 18), b.y1, Rgb{150, 146, 136});
    for (int drum = 0; drum < 2; ++drum) {
        const int y = b.y1 - 6 - drumHeight * (drum + 1);
        rect(p, int(cx - 13), y, int(cx + 13), y + drumHeight - 1, drum % 2 ? Rgb{196, 192, 180} : Rgb{210, 206, 196});
        for (int k = -8; k <= 8; k += 8)
            rect(p, int(cx) + k, y + 3, int(cx) + k + 2, y + drumHeight - 4, Rgb{150, 146, 136});
        disc(p, cx + (frame == 1 ? 0.0f : float(drum * 10 - 5)), float(y + drumHeight / 2), 2.5f, Rgb{170, 60, 50});
    }
    if (frame == 1)
        line(p, cx, float(b.y1 - 6 - 2 * drumHeight + drumHeight / 2), cx, float(b.y1 - 6 - drumHeight / 2), 1.5f,
             Rgb{170, 60, 50});
    rect(p, int(cx - 17), b.y0 + 4, int(cx + 17), b.y0 + 10, Rgb{170, 166, 156});
}

// The desk with the open log book, an inkwell and its quill.
void drawDesk(SamplePicture& p, const Box& b, int)
{
    rect(p, b.x0 + 4, b.y1 - 28, b.x1 - 4, b.y1 - 22, Rgb{150, 100, 60});
    rect(p, b.x0 + 7, b.y1 - 22, b.x0 + 12, b.y1, Rgb{120, 80, 48});
    rect(p, b.x1 - 12, b.y1 - 22, b.x1 - 7, b.y1, Rgb{120, 80, 48});
    rect(p, b.x1 - 26, b.y1 - 20, b.x1 - 12, b.y1 - 8, Rgb{130, 88, 54});
    trapezoid(p, b.y1 - 36, b.y1 - 28, float(b.x0 + 14), float(b.x0 + 44), float(b.x0 + 10), float(b.x0 + 48), Rgb{246, 240, 224});
    rect(p, b.x0 + 28, b.y1 - 36, b.x0 + 30, b.y1 - 28, Rgb{150, 40, 40});
    disc(p, float(b.x1 - 12), float(b.y1 - 33), 4, Rgb{30, 30, 50});
    line(p, float(b.x1 - 12), float(b.y1 - 34), float(b.x1 - 4), float(b.y1 - 50), 2, Rgb{240, 240, 240});
}

// The coat cupboard as the room shows it, cut from the wall ahead where it stands (the pixels
// the room with it and the room without it do not share), so that the wardrobe's picture is the
// whole cupboard and answers clicks all over it; its knobs either side of the seam between its
// doors, a metre above the floor.
void drawCupboard(SamplePicture& p, const Box& b, int)
{
    static const SamplePicture with = renderFace(chartPlace(true), 3, kPictureSize);
    static const SamplePicture without = renderFace(chartPlace(false), 3, kPictureSize);
    copyWhereDifferent(p, with, without, b);
    // The front's seam and middle on the wall ahead, as the cupboard's place projects them.
    const float half = 0.5f * float(kPictureSize);
    const float cx = half * (1.0f + 0.5f * (kCupboardLeft + kCupboardRight) / -kCupboardFront);
    const float cy = half * (1.0f - (1.0f - kEye) / -kCupboardFront);
    for (float side : {-1.0f, 1.0f}) {
        disc(p, cx + 6 * side, cy, 4, Rgb{120, 90, 40});
        disc(p, cx + 6 * side, cy, 3, Rgb{220, 190, 100});
    }
}

// The lens lying on the window sill.
void drawLens(SamplePicture& p, const Box& b, int)
{
    const float cx = b.cx() + 4, cy = float(b.y1) - 8;
    line(p, cx + 6, cy + 2, cx + 24, cy + 6, 4, Rgb{90, 60, 40});
    ring(p, cx - 4, cy - 2, 11, 6, 3, Rgb{200, 170, 80});
    disc(p, cx - 6, cy - 3, 3, Rgb{230, 246, 250});
}

// The hatch: shut, then its lid swinging up into the dark above.
void drawHatch(SamplePicture& p, const Box& b, int frame)
{
    const float open = float(frame) / 5.0f;
    const int x0 = b.x0 + 8, x1 = b.x1 - 8, y0 = b.y0 + 8;
    const int height = int(float(b.y1 - 8 - y0) * (1.0f - 0.88f * open));
    rect(p, x0, y0, x1, y0 + height, Rgb{120, 100, 70});
    for (int x = x0 + 14; x < x1; x += 14)
        rect(p, x, y0, x + 2, y0 + height, Rgb{90, 74, 52});
    if (frame == 0)
        ring(p, b.cx(), float(y0 + height - 12), 7, 7, 3, Rgb{70, 70, 76});
}

} // namespace

Room chartRoom()
{
    Room room;
    room.path = "3D/isle/Warp_0104";
    room.place = chartPlace(true);
    room.things = {{"shlf", 1, {{2, 3}}, true, drawShelves}, {"colm", 2, {{3, 3}}, true, drawColumn},
                   {"desk", 1, {{4, 3}}, true, drawDesk},    {"ward", 1, {{5, 3}, {5, 2}, {5, 1}}, true, drawCupboard},
                   {"lens", 1, {{2, 4}}, true, drawLens, true},    {"hatc", 6, {{3, 5}, {4, 5}}, false, drawHatch}};
    // The ladder leads up through the hatch: a click anywhere on it, rails, rungs or between
    // them, goes that way. Its marker stands on the ladder's top, below the notices that the
    // room's finds put up along the top of the screen, where the hatch itself lies.
    const Block ladder = block(-kLadderHalf, -kEye, kLadderBack, kLadderHalf, kLadderTop, kLadderFront, kLadder);
    room.exits = {{"isle/Warp_0105.wp", 3, kFront, {{3, 5}, {4, 5}}, {}, {ladder}, {{3, 4}, {4, 4}}},
                  {"isle/Warp_0103.wp", 3, kFront, {{5, 4}}, {{5, 3}, {5, 2}}}};
    room.decorate = decorate;
    return room;
}
