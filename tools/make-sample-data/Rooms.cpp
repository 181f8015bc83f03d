// What the rooms share: boxes, the shell of a room and its doors.
#include "Rooms.h"

#include <algorithm>

Block block(float x0, float y0, float z0, float x1, float y1, float z1, const Material& material)
{
    return {std::min(x0, x1), std::min(y0, y1), std::min(z0, z1), std::max(x0, x1), std::max(y0, y1), std::max(z0, z1),
            material};
}

void walls(Place& place, float front, float half, float bottom, float top, const Material& material, bool ahead)
{
    const float t = 0.3f;
    place.blocks.push_back(block(-half - t, bottom, -front - t, -half, top, half + t, material));
    place.blocks.push_back(block(half, bottom, -front - t, half + t, top, half + t, material));
    if (ahead)
        place.blocks.push_back(block(-half, bottom, -front - t, half, top, -front, material));
    place.blocks.push_back(block(-half, bottom, half, half, top, half + t, material));
}

void roomShell(Place& place, float front, float half, float eye, float above, const Material& wall,
               const Material& floor, const Material& ceiling)
{
    const float t = 0.3f;
    walls(place, front, half, -eye, above, wall, true);
    place.blocks.push_back(block(-half - t, -eye - t, -front - t, half + t, -eye, half + t, floor));
    place.blocks.push_back(block(-half - t, above, -front - t, half + t, above + t, half + t, ceiling));
}

void door(Place& place, bool rightWall, float depth, float left, float right, float bottom, float top,
          const Material& trim, const Material& leaf)
{
    const float frame = 0.12f;
    // Boxes on the wall ahead, standing out towards the eye; on the right-hand wall x and z swap.
    auto add = [&](float a0, float y0, float a1, float y1, float out, const Material& m) {
        if (rightWall)
            place.blocks.push_back(block(depth - out, y0, a0, depth, y1, a1, m));
        else
            place.blocks.push_back(block(a0, y0, -depth, a1, y1, -depth + out, m));
    };
    add(left - frame, bottom, right + frame, top + frame, 0.06f, trim);
    add(left, bottom, right, top, 0.1f, leaf);
}

void person(SamplePicture& p, float cx, float bottom, Rgb clothes, Rgb skin, bool armRaised)
{
    trapezoid(p, int(bottom - 76), int(bottom), cx - 20, cx + 20, cx - 28, cx + 28, clothes);
    rect(p, int(cx - 8), int(bottom - 80), int(cx + 8), int(bottom - 74), skin);
    disc(p, cx, bottom - 96, 16, skin);
    disc(p, cx - 6, bottom - 100, 2, Rgb{30, 30, 40});
    disc(p, cx + 6, bottom - 100, 2, Rgb{30, 30, 40});
    line(p, cx - 22, bottom - 70, cx - 26, bottom - 20, 9, clothes);
    if (armRaised) {
        line(p, cx + 22, bottom - 70, cx + 30, bottom - 98, 9, clothes);
        disc(p, cx + 28, bottom - 104, 5, skin);
    } else {
        line(p, cx + 22, bottom - 70, cx + 26, bottom - 20, 9, clothes);
    }
}
