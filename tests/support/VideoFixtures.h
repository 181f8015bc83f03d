#pragma once
#include "support/TheoraWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class KaImage;

namespace test {

// A plain colour of one fixture frame.
struct Rgb {
    uint8_t r, g, b;
};

// An Ogg Theora file (as bytes) made with libtheoraenc: one frame per colour,
// each frame filled with its colour, at fps frames per second. Width and height
// must be multiples of 16; high quality keeps plain colours within a few steps.
std::string encodeTheora(int width, int height, int fps, const std::vector<Rgb>& frames,
                         Chroma chroma = Chroma::Yuv420);

// Frame colours that stay apart after encoding.
constexpr Rgb kRed{220, 30, 30};
constexpr Rgb kGreen{30, 200, 40};
constexpr Rgb kBlue{20, 40, 210};
constexpr Rgb kWhite{235, 235, 235};
constexpr Rgb kGrey{100, 100, 100};

// The pixel at (x, y) of an RGB or RGBA picture, y counted from the top of the frame.
Rgb pixelAt(const KaImage& picture, int x, int y);

// Whether every channel differs by at most tolerance (lossy video keeps plain colours close).
::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 10);

} // namespace test
