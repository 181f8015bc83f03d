#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A plain colour of one fixture frame.
struct Rgb {
    uint8_t r, g, b;
};

// An Ogg Theora file (as bytes) made with libtheoraenc: one frame per colour,
// each frame filled with its colour, at fps frames per second. Width and height
// must be multiples of 16; high quality keeps plain colours within a few steps.
std::string encodeTheora(int width, int height, int fps, const std::vector<Rgb>& frames);

} // namespace test
