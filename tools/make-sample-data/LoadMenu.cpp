// The load menu's pictures: its background and the three looks of a save-slot card. The slot
// numbers and titles are written by the GUI file with the game's fonts.
#include "SampleData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const int kCardWidth = 128;
const int kCardHeight = 84;

struct Look {
    const char* file;
    uint8_t paper[3];
    uint8_t frame[3];
};

// A card: a rounded paper rectangle with a frame and a faint horizon line of a sea chart.
SamplePicture card(const Look& look)
{
    SamplePicture picture(kCardWidth, kCardHeight, true);
    picture.fill(0, 0, 0, 0);
    const int radius = 10;
    for (int y = 0; y < kCardHeight; ++y) {
        for (int x = 0; x < kCardWidth; ++x) {
            const int cx = x < radius ? radius - x : (x >= kCardWidth - radius ? x - (kCardWidth - radius - 1) : 0);
            const int cy = y < radius ? radius - y : (y >= kCardHeight - radius ? y - (kCardHeight - radius - 1) : 0);
            const int distance = int(std::sqrt(float(cx * cx + cy * cy)));
            if (distance > radius)
                continue;
            const bool frame = distance >= radius - 3 || x < 3 || y < 3 || x >= kCardWidth - 3 || y >= kCardHeight - 3;
            if (frame) {
                picture.set(x, y, look.frame[0], look.frame[1], look.frame[2]);
                continue;
            }
            // The chart's waves: a gentle darker line every 16 rows.
            const bool wave = (y + int(3.0f * std::sin(float(x) / 9.0f))) % 16 == 0;
            const int shade = wave ? 28 : 0;
            picture.set(x, y, uint8_t(std::max(0, look.paper[0] - shade)), uint8_t(std::max(0, look.paper[1] - shade)),
                        uint8_t(std::max(0, look.paper[2] - shade)));
        }
    }
    return picture;
}

// The background: a night sea under a lighter sky, with the shore's dark line.
SamplePicture background()
{
    SamplePicture picture(480, 320, false);
    for (int y = 0; y < picture.height; ++y) {
        const float t = float(y) / float(picture.height - 1);
        for (int x = 0; x < picture.width; ++x) {
            const float ripple = 0.5f + 0.5f * std::sin(float(x) / 23.0f + float(y) / 7.0f);
            if (y < 130) {
                picture.set(x, y, uint8_t(30 + 40 * t), uint8_t(44 + 60 * t), uint8_t(80 + 70 * t));
            } else if (y < 136 - int(4.0f * std::sin(float(x) / 40.0f))) {
                picture.set(x, y, 22, 26, 30);
            } else {
                const int shade = int(10.0f * ripple);
                picture.set(x, y, uint8_t(12 + shade), uint8_t(38 + shade + int(20 * (1 - t))), uint8_t(62 + shade + int(30 * (1 - t))));
            }
        }
    }
    return picture;
}

} // namespace

bool writeLoadMenu(SampleOutput& output)
{
    const Look looks[] = {
        {"2D/Menus/Load/Slot.png", {238, 226, 196}, {120, 84, 44}},
        {"2D/Menus/Load/Slot_down.png", {214, 196, 150}, {70, 46, 20}},
        {"2D/Menus/Load/Slot_disabled.png", {150, 150, 150}, {90, 90, 90}},
    };
    bool ok = output.writePng("2D/Menus/Load/Background.png", background());
    for (const Look& look : looks)
        ok = output.writePng(look.file, card(look)) && ok;
    return ok;
}
