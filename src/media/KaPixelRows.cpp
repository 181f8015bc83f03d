#include "media/KaPixelRows.h"

#include <algorithm>
#include <cstring>

namespace {

// Pixels per block: whole vectors of bytes, of 16-bit and of 32-bit lanes.
const size_t kBlock = 16;
// Pixels whose chroma is spread out at a time (a multiple of kBlock).
const size_t kChunk = 256;

int16_t clampByte(int value)
{
    return int16_t(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// One pixel packed as the bytes R, G, B and, for RGBA, alpha in memory order (alpha 255 unless
// all three are below alphaBelow). Every sum is kept in 16 bits, so that a vector holds eight
// of them: R's and G's fit as they stand (-14240 to 30640, -10963 to 27542); B's sum reaches
// 34069, so it is halved first: ((74 Y + 129 U) / 2 - 8848) >> 5 equals
// (74 Y + 129 U - 17696) >> 6, the quotient being rounded down either way.
template <int kBytes>
uint32_t packedPixel(int y, int u, int v, int alphaBelow)
{
    const int16_t luma = int16_t(74 * y);
    const int16_t red = clampByte(int16_t(luma + int16_t(102 * v - 14240)) >> 6);
    const int16_t green = clampByte(int16_t(luma - int16_t(25 * u + 52 * v - 8672)) >> 6);
    const uint16_t blueSum = uint16_t(uint16_t(luma) + uint16_t(129 * u));
    const int16_t blue = clampByte(int16_t(int16_t(blueSum >> 1) - 8848) >> 5);
    uint32_t pixel = uint32_t(uint8_t(red)) | uint32_t(uint8_t(green)) << 8 | uint32_t(uint8_t(blue)) << 16;
    if (kBytes == 4) {
        const int16_t brightest = std::max(red, std::max(green, blue));
        pixel |= (brightest < alphaBelow ? 0u : 255u) << 24;
    }
    return pixel;
}

// kBlock pixels of one row from their luma and their chroma spread one sample per pixel:
// 3 bytes each (RGB) or 4 (RGBA).
template <int kBytes>
void convertBlock(const uint8_t* luma, const uint8_t* u, const uint8_t* v, int alphaBelow, uint8_t* out)
{
    uint32_t pixels[kBlock];
    for (size_t k = 0; k < kBlock; ++k)
        pixels[k] = packedPixel<kBytes>(luma[k], u[k], v[k], alphaBelow);
    if (kBytes == 4) {
        std::memcpy(out, pixels, sizeof pixels);
        return;
    }
    // Four pixels of three bytes make three words.
    for (size_t q = 0; q < kBlock / 4; ++q) {
        const uint32_t* p = pixels + 4 * q;
        const uint32_t w0 = p[0] | p[1] << 24;
        const uint32_t w1 = p[1] >> 8 | p[2] << 16;
        const uint32_t w2 = p[2] >> 16 | p[3] << 8;
        std::memcpy(out + 12 * q, &w0, 4);
        std::memcpy(out + 12 * q + 4, &w1, 4);
        std::memcpy(out + 12 * q + 8, &w2, 4);
    }
}

// One pixel, byte by byte, for the pixels after the last whole block.
template <int kBytes>
void convertPixel(int y, int u, int v, int alphaBelow, uint8_t* out)
{
    const uint32_t p = packedPixel<kBytes>(y, u, v, alphaBelow);
    for (int c = 0; c < kBytes; ++c)
        out[c] = uint8_t(p >> (8 * c));
}

template <int kBytes>
void convertRowPair(const uint8_t* luma0, const uint8_t* luma1, const uint8_t* cb, const uint8_t* cr, size_t width,
                    uint8_t* out0, uint8_t* out1, int alphaBelow)
{
    size_t x = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Whole blocks, a chunk at a time: each chroma sample is first spread over the two pixels
    // it serves, so that every block reads luma and chroma alike, one byte per pixel.
    const uint8_t* const luma[2] = {luma0, luma1};
    uint8_t* const out[2] = {out0, out1};
    uint8_t u[kChunk];
    uint8_t v[kChunk];
    while (width - x >= kBlock) {
        const size_t pixels = std::min(kChunk, width - x) / kBlock * kBlock;
        for (size_t k = 0; k < pixels / 2; ++k) {
            u[2 * k] = u[2 * k + 1] = cb[x / 2 + k];
            v[2 * k] = v[2 * k + 1] = cr[x / 2 + k];
        }
        for (size_t b = 0; b < pixels; b += kBlock) {
            for (int row = 0; row < 2; ++row)
                convertBlock<kBytes>(luma[row] + x + b, u + b, v + b, alphaBelow, out[row] + kBytes * (x + b));
        }
        x += pixels;
    }
#endif
    for (; x < width; ++x) {
        convertPixel<kBytes>(luma0[x], cb[x / 2], cr[x / 2], alphaBelow, out0 + kBytes * x);
        convertPixel<kBytes>(luma1[x], cb[x / 2], cr[x / 2], alphaBelow, out1 + kBytes * x);
    }
}

} // namespace

void insertAlphaRow(const uint8_t* alpha, uint8_t* rgba, size_t count)
{
    size_t x = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (; x + kBlock <= count; x += kBlock) {
        uint32_t pixels[kBlock];
        std::memcpy(pixels, rgba + 4 * x, sizeof pixels);
        for (size_t k = 0; k < kBlock; ++k)
            pixels[k] = (pixels[k] & 0x00FFFFFFu) | (uint32_t(alpha[x + k]) << 24);
        std::memcpy(rgba + 4 * x, pixels, sizeof pixels);
    }
#endif
    for (; x < count; ++x)
        rgba[4 * x + 3] = alpha[x];
}

void yuvToRgbRowPair(const uint8_t* luma0, const uint8_t* luma1, const uint8_t* cb, const uint8_t* cr, size_t width,
                     uint8_t* out0, uint8_t* out1, int pixelBytes, int alphaBelow)
{
    if (pixelBytes == 4)
        convertRowPair<4>(luma0, luma1, cb, cr, width, out0, out1, alphaBelow);
    else
        convertRowPair<3>(luma0, luma1, cb, cr, width, out0, out1, alphaBelow);
}
