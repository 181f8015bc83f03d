#include "SampleData.h"

#include <cstdlib>

namespace {

// The arrow points straight up with its tip at (16, 3): the cursor layout's anchor (0.5, 0.1)
// puts that point on the pointer.
const int kSize = 32;
const int kTipX = 16;
const int kTipY = 3;
const int kHeadBottom = 17;
const int kShaftHalfWidth = 3;
const int kShaftBottom = 29;

bool insideArrow(int x, int y)
{
    if (y < kTipY || y > kShaftBottom)
        return false;
    if (y <= kHeadBottom)
        return std::abs(x - kTipX) * 2 <= (y - kTipY) * 3 / 2 + 1;
    return std::abs(x - kTipX) <= kShaftHalfWidth;
}

} // namespace

bool writeCursor(SampleOutput& output)
{
    SamplePicture arrow(kSize, kSize, true);
    arrow.fill(0, 0, 0, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!insideArrow(x, y))
                continue;
            // A dark outline keeps the white arrow visible on light pictures.
            const bool edge = !insideArrow(x - 1, y) || !insideArrow(x + 1, y) || !insideArrow(x, y - 1)
                              || !insideArrow(x, y + 1);
            if (edge)
                arrow.set(x, y, 20, 20, 30, 255);
            else
                arrow.set(x, y, 250, 246, 230, 255);
        }
    }
    return output.writePng("2D/arrow.png", arrow);
}
