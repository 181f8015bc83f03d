// What the rooms share: boxes, the shell of a room and its doors.
#include "Rooms.h"

#include <algorithm>
#include <cmath>

// Each axis is sorted, so the corners may come in either order: block(1, 0, 0, -1, 2, 3, m) spans
// x from -1 to 1.
Block block(float x0, float y0, float z0, float x1, float y1, float z1, const Material& material)
{
    return {std::min(x0, x1), std::min(y0, y1), std::min(z0, z1), std::max(x0, x1), std::max(y0, y1), std::max(z0, z1),
            material};
}

Box cellsBox(const std::vector<Cell>& cells)
{
    // The mins start at 1 << 20, beyond any pixel, and the maxes at -1. With no cells the box
    // stays inverted, with negative width and height.
    Box box{1 << 20, 1 << 20, -1, -1};
    for (const Cell& cell : cells) {
        box.x0 = std::min(box.x0, cell.x * kCellPixels);
        box.x1 = std::max(box.x1, (cell.x + 1) * kCellPixels);
        // Cells count y from the bottom and rows count from the top. With kGrid 8 and 64-pixel
        // cells, cell y = 0 covers rows 448 to 512.
        box.y0 = std::min(box.y0, (kGrid - 1 - cell.y) * kCellPixels);
        box.y1 = std::max(box.y1, (kGrid - cell.y) * kCellPixels);
    }
    return box;
}

void copyWhereDifferent(SamplePicture& picture, const SamplePicture& with, const SamplePicture& without, const Box& box)
{
    // Both `with` and `without` are indexed by `with`'s width and channels, with no bounds check,
    // so all three pictures must share its size and the box must lie inside them.
    const size_t channels = with.alpha ? 4 : 3;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const size_t at = (size_t(y) * size_t(with.width) + size_t(x)) * channels;
            // Alpha takes part in the comparison, but only RGB is copied; set then writes alpha
            // 255 into an RGBA target.
            if (!std::equal(&with.pixels[at], &with.pixels[at] + channels, &without.pixels[at]))
                picture.set(x, y, with.pixels[at], with.pixels[at + 1], with.pixels[at + 2]);
        }
    }
}
// Values 0 and 1 are expected in `drawn`. The value 2 marks undrawn pixels reached from the edge,
// so an input pixel already holding 2 would come out uncovered.
std::vector<uint8_t> coveredByPicture(std::vector<uint8_t> drawn, int size)
{
    // Marks the undrawn pixels reached from the edge (2), then covers all but those.
    std::vector<size_t> open;
    // A pixel is marked as it is pushed, so it enters the stack at most once. The fill is
    // 4-connected, so undrawn pixels linked to the edge only diagonally stay covered.
    auto reach = [&](int x, int y) {
        uint8_t& pixel = drawn[size_t(y) * size_t(size) + size_t(x)];
        if (pixel == 0) {
            pixel = 2;
            open.push_back(size_t(y) * size_t(size) + size_t(x));
        }
    };
    // Every pixel of the four borders seeds the fill. Corners are reached twice, but the zero
    // check skips the second visit.
    for (int i = 0; i < size; ++i) {
        reach(i, 0);
        reach(i, size - 1);
        reach(0, i);
        reach(size - 1, i);
    }
    while (!open.empty()) {
        const int x = int(open.back() % size_t(size)), y = int(open.back() / size_t(size));
        open.pop_back();
        if (x > 0)
            reach(x - 1, y);
        if (x + 1 < size)
            reach(x + 1, y);
        if (y > 0)
            reach(x, y - 1);
        if (y + 1 < size)
            reach(x, y + 1);
    }
    // Drawn and enclosed pixels become 1, the rest 0. For a 5 × 5 face with a ring drawn round its
    // centre, the centre is never reached, so it is covered too.
    for (uint8_t& pixel : drawn)
        pixel = pixel != 2;
    return drawn;
}

// Both calls use the same face and size, so their points line up index by index.
std::vector<bool> wayShown(const Place& place, const Exit& exit, int size)
{
    Place way;
    way.blocks = exit.way;
    const std::vector<FacePoint> all = facePoints(place, exit.face, size);
    const std::vector<FacePoint> alone = facePoints(way, exit.face, size);
    std::vector<bool> shown(all.size(), false);
    for (size_t i = 0; i < all.size(); ++i)
        shown[i] = std::isfinite(alone[i].depth) && alone[i].depth <= all[i].depth + 1e-4f;
    return shown;
}

void walls(Place& place, float front, float half, float bottom, float top, const Material& material, bool ahead)
{
    const float t = 0.3f;
    // The side walls run from -front - t to half + t in z, so they close the corners with the
    // walls ahead and behind, which span only -half to half in x.
    place.blocks.push_back(block(-half - t, bottom, -front - t, -half, top, half + t, material));
    place.blocks.push_back(block(half, bottom, -front - t, half + t, top, half + t, material));
    // Without the wall ahead, the room stays open on that side.
    if (ahead)
        place.blocks.push_back(block(-half, bottom, -front - t, half, top, -front, material));
    place.blocks.push_back(block(-half, bottom, half, half, top, half + t, material));
}

void roomShell(Place& place, float front, float half, float eye, float above, const Material& wall,
               const Material& floor, const Material& ceiling)
{
    const float t = 0.3f;
    walls(place, front, half, -eye, above, wall, true);
    // The floor and the ceiling are 0.3 m slabs just outside -eye and above, spanning the walls'
    // outer footprint.
    place.blocks.push_back(block(-half - t, -eye - t, -front - t, half + t, -eye, half + t, floor));
    place.blocks.push_back(block(-half - t, above, -front - t, half + t, above + t, half + t, ceiling));
}

void door(Place& place, bool rightWall, float depth, float left, float right, float bottom, float top,
          const Material& trim, const Material& leaf)
{
    const float frame = 0.12f;
    // Boxes on the wall ahead, standing out towards the eye; on the right-hand wall x and z swap.
    auto add = [&](float a0, float y0, float a1, float y1, float out, const Material& m) {
        // On the right-hand wall `a` runs along z, and the box grows from x = depth towards the
        // eye. On the wall ahead it grows from z = -depth towards +z.
        if (rightWall)
            place.blocks.push_back(block(depth - out, y0, a0, depth, y1, a1, m));
        else
            place.blocks.push_back(block(a0, y0, -depth, a1, y1, -depth + out, m));
    };
    // The trim widens the opening by 0.12 at the sides and top but not at the bottom: left -0.5
    // and right 0.5 give trim from -0.62 to 0.62. The leaf stands out 0.1 against the trim's 0.06,
    // so the leaf shows in front.
    add(left - frame, bottom, right + frame, top + frame, 0.06f, trim);
    add(left, bottom, right, top, 0.1f, leaf);
}

// Ines the astronomer: auburn hair falling to her shoulders, rosy lips, a green blouse.
const Look kInesLook{Rgb{232, 196, 170}, Rgb{40, 110, 80}, Look::LongHair, Rgb{150, 70, 36}, Look::Shaven, Rgb{}, false,
                     Rgb{196, 64, 84}};
// Pim the ferryman: navy cap and jersey, a grey beard.
const Look kPimLook{Rgb{226, 186, 152}, Rgb{44, 62, 104}, Look::Cap, Rgb{30, 40, 70}, Look::Beard, Rgb{200, 200, 196}, false};
// Odo the cook: white jacket, apron and tall hat, a dark moustache.
const Look kOdoLook{Rgb{232, 180, 146}, Rgb{240, 238, 230}, Look::CooksHat, Rgb{250, 250, 246}, Look::Moustache,
                    Rgb{90, 60, 40}, true};

Rgb apronOf(const Look& look)
{
    return mix(look.clothes, Rgb{128, 128, 120}, 0.35f);
}

void head(SamplePicture& p, float cx, float cy, float scale, const Look& look)
{
    // Offsets from the face's centre at the rooms' size, scaled.
    auto x = [&](float dx) { return cx + scale * dx; };
    auto y = [&](float dy) { return cy + scale * dy; };
    auto box = [&](float dx0, float dy0, float dx1, float dy1, float radius, Rgb c) {
        if (radius > 0)
            roundedRect(p, int(x(dx0)), int(y(dy0)), int(x(dx1)), int(y(dy1)), int(scale * radius), c);
        else
            rect(p, int(x(dx0)), int(y(dy0)), int(x(dx1)), int(y(dy1)), c);
    };
    // The long hair is drawn before the face disc, so the face covers its middle; the locks at
    // |dx| 11 to 22 run down past the face's radius of 16.
    if (look.headwear == Look::LongHair) {
        // Behind the head, and two locks falling beside the face onto the shoulders: none of it
        // under the chin, where hair would read as a beard.
        box(-20, -20, 20, 4, 13, look.headwearColour);
        box(-22, -6, -11, 27, 6, look.headwearColour);
        box(11, -6, 22, 27, 6, look.headwearColour);
    }
    disc(p, cx, cy, 16 * scale, look.skin);
    // max keeps the eyes visible when scaled down: at scale 0.5, 2 × 0.5 = 1 becomes 1.5.
    disc(p, x(-6), y(-4), std::max(1.5f, 2 * scale), Rgb{30, 30, 40});
    disc(p, x(6), y(-4), std::max(1.5f, 2 * scale), Rgb{30, 30, 40});
    line(p, x(-4), y(9), x(4), y(9), std::max(1.5f, 2 * scale), look.lips);
    if (look.whiskers == Look::Beard) {
        // The beard spans dy 4 to 16 across the mouth at dy 9 and is drawn after it, so it lies
        // over the lips.
        trapezoid(p, int(y(4)), int(y(16)), x(-14), x(14), x(-9), x(9), look.whiskersColour);
    } else if (look.whiskers == Look::Moustache) {
        line(p, x(-9), y(8), x(-2), y(5), 3 * scale, look.whiskersColour);
        line(p, x(9), y(8), x(2), y(5), 3 * scale, look.whiskersColour);
    }
    // Drawn last, so the fringe, cap or hat lies over the top of the face. The four Headwear
    // values are each handled.
    switch (look.headwear) {
    case Look::Hair:
    case Look::LongHair:
        box(-16, -19, 16, -8, 8, look.headwearColour);
        break;
    case Look::Cap:
        // The crown, then the darker peak reaching forward over the right eye.
        box(-18, -22, 18, -10, 5, look.headwearColour);
        box(-20, -12, 24, -8, 0, mix(look.headwearColour, Rgb{0, 0, 0}, 0.35f));
        break;
    case Look::CooksHat:
        box(-14, -44, 14, -12, 10, look.headwearColour);
        box(-16, -18, 16, -10, 0, mix(look.headwearColour, Rgb{128, 128, 120}, 0.1f));
        break;
    }
}

// The body is 76 px tall. The neck spans bottom - 80 to bottom - 74, and the head, centred at
// bottom - 96 with radius 16, reaches down to bottom - 80, meeting the neck.
void person(SamplePicture& p, float cx, float bottom, const Look& look, bool armRaised)
{
    trapezoid(p, int(bottom - 76), int(bottom), cx - 20, cx + 20, cx - 28, cx + 28, look.clothes);
    if (look.apron)
        rect(p, int(cx - 10), int(bottom - 60), int(cx + 10), int(bottom), apronOf(look));
    rect(p, int(cx - 8), int(bottom - 80), int(cx + 8), int(bottom - 74), look.skin);
    line(p, cx - 22, bottom - 70, cx - 26, bottom - 20, 9, look.clothes);
    if (armRaised) {
        // The raised hand's disc at cx + 28, radius 5, stays clear of the head, which spans cx ±
        // 16.
        line(p, cx + 22, bottom - 70, cx + 30, bottom - 98, 9, look.clothes);
        disc(p, cx + 28, bottom - 104, 5, look.skin);
    } else {
        line(p, cx + 22, bottom - 70, cx + 26, bottom - 20, 9, look.clothes);
    }
    head(p, cx, bottom - 96, 1.0f, look);
}
