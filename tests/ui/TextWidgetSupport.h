#pragma once

#include "support/Framebuffer.h"

#include <algorithm>
#include <climits>
#include <string>

namespace test {

// The texture font made from DejaVu Sans at 12 pixels.
inline std::string dejaVuTef()
{
    return std::string(KA_SOURCE_DIR) + "/tests/ui/fonts/DejaVuSans-12.tef";
}

// The rectangle (framebuffer pixels, (0, 0) bottom left, edges included) covering every
// pixel that `matches`, and how many pixels do.
struct InkBox {
    int left = INT_MAX;
    int bottom = INT_MAX;
    int right = INT_MIN;
    int top = INT_MIN;
    int count = 0;
};

template <class Match>
InkBox inkBox(const Framebuffer& pixels, Match matches)
{
    InkBox box;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (!matches(pixels.at(x, y)))
                continue;
            ++box.count;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y);
            box.top = std::max(box.top, y);
        }
    }
    return box;
}

inline bool reddish(const Rgba& p)
{
    return p.r > 100 && p.g < 60 && p.b < 60;
}

inline bool greenish(const Rgba& p)
{
    return p.g > 100 && p.r < 60 && p.b < 60;
}

} // namespace test
