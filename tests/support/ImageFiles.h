#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A picture to be written as PNG. pixels holds the rows top first, packed as
// PNG stores them for the colour type and bit depth (16-bit samples big-endian,
// samples under 8 bits packed from the high bit).
struct PngImage {
    enum Color { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };
    int width = 0;
    int height = 0;
    Color color = Rgba;
    int bitDepth = 8;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> palette;       // RGB triples, for Palette
    std::vector<std::uint8_t> transparency;  // tRNS alpha per palette entry, for Palette
    bool interlaced = false;
    std::vector<std::pair<std::string, std::string>> texts;  // tEXt chunks (key, text)
};

// The bytes of a PNG file; throws std::runtime_error when libpng refuses the picture.
std::string encodePng(const PngImage& image);

// A PNG file of 8-bit RGBA rows, top row first.
std::string encodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba);

// A PNG file of width x height pixels all of one colour.
std::string encodePlainPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                           std::uint8_t a = 255);

// The bytes of a baseline (or progressive) JPEG file of 8-bit rows, top row
// first, with 1 (grey) or 3 (RGB) components a pixel. Lossy: compare decoded
// pixels with a tolerance.
std::string encodeJpeg(int width, int height, int components, const std::vector<std::uint8_t>& pixels,
                       int quality = 95, bool progressive = false);

} // namespace test
