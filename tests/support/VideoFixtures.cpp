/*
 * Builds Theora test movies of solid-colour frames and reads colours back from decoded pictures.
 * encodeTheora fills a TheoraMovie description and hands writeTheora a callback that, for each
 * frame index, turns that frame's colour into Y'CbCr and fills the luma and both chroma planes
 * with one constant byte each. pixelAt reads a pixel from a picture stored bottom row first, and
 * near compares two colours channel by channel and reports both in the gtest failure message.
 */
#include "support/VideoFixtures.h"

#include "media/KaImage.h"

#include <cstdlib>
#include <cstring>

namespace test {
namespace {

// Clamps to 0..255 before the cast so out-of-range values do not wrap, and adds 0.5 so the cast
// rounds to nearest: 234.6 gives 235, -3 gives 0, 300 gives 255.
uint8_t clampByte(double v)
{
    return static_cast<uint8_t>(v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v + 0.5));
}

} // namespace

std::string encodeTheora(int width, int height, int fps, const std::vector<Rgb>& frames, Chroma chroma)
{
    TheoraMovie movie;
    movie.width = width;
    movie.height = height;
    movie.fps = fps;
    movie.frameCount = static_cast<int>(frames.size());
    movie.chroma = chroma;
    movie.serial = 0x4b41;
    // writeTheora calls this once per frame index, and the index must stay below frames.size()
    // because it picks the colour straight out of frames.
    return writeTheora(movie, [&](int frame, TheoraPlanes& planes) {
        const Rgb& c = frames[static_cast<size_t>(frame)];
        // BT.601 studio range, the inverse of the decoder's conversion.
        const double y = 16.0 + (65.738 * c.r + 129.057 * c.g + 25.064 * c.b) / 256.0;
        // For kRed (220, 30, 30), y is 16 + 19086 / 256 ≈ 90.6 and u is 128 - 7209.6 / 256 ≈ 99.8,
        // stored as 91 and 100.
        const double u = 128.0 + (-37.945 * c.r - 74.494 * c.g + 112.439 * c.b) / 256.0;
        const double v = 128.0 + (112.439 * c.r - 94.154 * c.g - 18.285 * c.b) / 256.0;
        // The chroma planes take their size from chromaWidth and chromaHeight, which depend on the
        // chroma subsampling, while luma always covers the full width by height.
        const size_t chromaBytes = static_cast<size_t>(planes.chromaWidth) * planes.chromaHeight;
        std::memset(planes.luma, clampByte(y), static_cast<size_t>(planes.width) * planes.height);
        std::memset(planes.cb, clampByte(u), chromaBytes);
        std::memset(planes.cr, clampByte(v), chromaBytes);
    });
}

// Rows are stored bottom-up, so row y from the top is row height - 1 - y. The pixel size comes
// from the format (3 or 4 bytes), and only the first three bytes are read, so any alpha is
// ignored.
Rgb pixelAt(const KaImage& picture, int x, int y)
{
    const int bytes = static_cast<int>(picture.bitsPerPixel(picture.format()) / 8);
    const unsigned char* p = picture.data() + ((picture.height() - 1 - y) * picture.width() + x) * bytes;
    return Rgb{p[0], p[1], p[2]};
}

::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance)
{
    // The uint8_t channels are promoted to int before subtracting, so a negative difference stays
    // negative and std::abs works on it.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance
        && std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

} // namespace test
