#include "media/KaImage.h"
#include "media/KaPixelRows.h"
#include "media/KaTheoraStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Every (Y, U, V) at once: chroma sample c of row pair (v, q) is (U = c, V = v), and its four
// luma bytes are 4q to 4q + 3, so 256 x 64 row pairs of 512 pixels meet every triple once.
TEST(KaYuvConversion, EveryTripleGivesTheBytesOfTheClipTableFormula)
{
    KaTheoraStream reference;
    const size_t width = 512;
    std::vector<uint8_t> cb(width / 2), cr(width / 2), luma0(width), luma1(width);
    for (size_t c = 0; c < width / 2; ++c)
        cb[c] = uint8_t(c);
    const int alphaBelow = 100;
    for (int pixelBytes : {3, 4}) {
        std::vector<uint8_t> out0(width * pixelBytes), out1(width * pixelBytes);
        for (int v = 0; v < 256; ++v) {
            std::fill(cr.begin(), cr.end(), uint8_t(v));
            for (int q = 0; q < 64; ++q) {
                for (size_t c = 0; c < width / 2; ++c) {
                    luma0[2 * c] = uint8_t(4 * q);
                    luma0[2 * c + 1] = uint8_t(4 * q + 1);
                    luma1[2 * c] = uint8_t(4 * q + 2);
                    luma1[2 * c + 1] = uint8_t(4 * q + 3);
                }
                yuvToRgbRowPair(luma0.data(), luma1.data(), cb.data(), cr.data(), width, out0.data(), out1.data(),
                                pixelBytes, alphaBelow);
                for (size_t j = 0; j < width; ++j) {
                    for (int row = 0; row < 2; ++row) {
                        const uint8_t y = (row ? luma1 : luma0)[j];
                        const uint8_t* got = (row ? out1 : out0).data() + j * pixelBytes;
                        unsigned char want[3];
                        reference.toRgb(y, cb[j / 2], v, want);
                        ASSERT_TRUE(got[0] == want[0] && got[1] == want[1] && got[2] == want[2])
                            << "Y " << int(y) << " U " << int(cb[j / 2]) << " V " << v << " in " << pixelBytes;
                        if (pixelBytes == 4) {
                            const bool dark = want[0] < alphaBelow && want[1] < alphaBelow && want[2] < alphaBelow;
                            ASSERT_EQ(got[3], dark ? 0 : 255) << "Y " << int(y) << " U " << int(cb[j / 2]) << " V " << v;
                        }
                    }
                }
            }
        }
    }
}

// Three planes of 4:2:0 bytes that differ everywhere; `bottomUp` stores the rows last first
// with a negative stride, as the decoder hands them out.
struct Planes {
    Planes(int width, int height, bool bottomUp)
    {
        uint32_t state = 12345;
        const int sizes[3][2] = {{width, height}, {width / 2, height / 2}, {width / 2, height / 2}};
        for (int p = 0; p < 3; ++p) {
            const int w = sizes[p][0] + 3; // rows wider than the plane, as strides are
            const int h = sizes[p][1];
            bytes[p].resize(size_t(w) * h);
            for (uint8_t& b : bytes[p]) {
                state = state * 1664525u + 1013904223u;
                b = uint8_t(state >> 24);
            }
            planes[p].width = sizes[p][0];
            planes[p].height = h;
            planes[p].stride = bottomUp ? -w : w;
            planes[p].data = bytes[p].data() + (bottomUp ? size_t(w) * (h - 1) : 0);
        }
    }
    std::vector<uint8_t> bytes[3];
    th_img_plane planes[3];
};

// The conversion as one line per pixel, as it reads: the reference for the row-pair code.
void straightforward(const th_img_plane planes[3], uint32_t px, uint32_t py, uint32_t w, uint32_t h,
                     KaImage& picture, float alphaThreshold)
{
    KaTheoraStream stream;
    const unsigned pixelBytes = picture.format() == 6 ? 4 : 3;
    const size_t rowBytes = size_t(picture.width()) * pixelBytes;
    const float alphaLimit = alphaThreshold * 255.0f;
    for (uint32_t i = 0; i < h; ++i) {
        const uint8_t* luma = planes[0].data + ptrdiff_t((py & ~1u) + i) * planes[0].stride + (px & ~1u);
        const uint8_t* cb = planes[1].data + ptrdiff_t(py / 2 + i / 2) * planes[1].stride + px / 2;
        const uint8_t* cr = planes[2].data + ptrdiff_t(py / 2 + i / 2) * planes[2].stride + px / 2;
        uint8_t* out = picture.data() + (h - 1 - i) * rowBytes;
        for (uint32_t j = 0; j < w; ++j) {
            stream.toRgb(luma[j], cb[j / 2], cr[j / 2], out);
            if (pixelBytes == 4)
                out[3] = (out[0] < alphaLimit && out[1] < alphaLimit && out[2] < alphaLimit) ? 0 : 255;
            out += pixelBytes;
        }
    }
}

// Frames convert byte for byte as the straightforward loop does: odd and even offsets and
// sizes, widths with and without a partial block, pictures wider than the frame, planes
// stored either way up, and every kind of alpha threshold; bytes outside the frame stay.
TEST(KaYuvConversion, FramesMatchTheStraightforwardLoopByteForByte)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        uint32_t px, py, w, h;
        int format, pictureWidth;
        float threshold;
        bool bottomUp;
    };
    const Case cases[] = {
        {0, 0, 64, 48, 5, 64, 0.0f, false},         // whole blocks, even rows
        {0, 0, 64, 48, 5, 64, 0.0f, true},          // rows stored last first
        {3, 5, 37, 21, 5, 40, 0.0f, true},          // odd offsets, a partial block, an odd last row
        {2, 1, 33, 30, 6, 33, 0.5f, false},         // RGBA, threshold between two bytes
        {1, 2, 48, 17, 6, 50, 100.0f / 255, true},  // RGBA, threshold on a byte
        {0, 0, 16, 3, 6, 16, 1.0f, false},          // everything but white is transparent
        {0, 0, 31, 2, 6, 31, 2.0f, false},          // nothing is opaque
        {4, 4, 20, 9, 6, 20, -1.0f, false},         // everything is opaque
        {0, 0, 18, 4, 6, 18, nan, true},            // no comparison holds: opaque
        {5, 3, 1, 1, 5, 1, 0.0f, false},            // one pixel
    };
    for (const Case& c : cases) {
        Planes planes(64, 64, c.bottomUp);
        const int height = int(c.h) + 2;
        KaImage want;
        KaImage got;
        create(c.format, want, c.pictureWidth, height, KaIntrusivePtr<KaPalette>());
        create(c.format, got, c.pictureWidth, height, KaIntrusivePtr<KaPalette>());
        std::memset(want.data(), 0xAB, want.dataSize());
        std::memset(got.data(), 0xAB, got.dataSize());
        straightforward(planes.planes, c.px, c.py, c.w, c.h, want, c.threshold);
        KaTheoraStream::convertPlanes(planes.planes, c.px, c.py, c.w, c.h, got, c.threshold);
        EXPECT_TRUE(got.modified());
        ASSERT_EQ(std::memcmp(got.data(), want.data(), want.dataSize()), 0)
            << c.px << "," << c.py << " " << c.w << "x" << c.h << " format " << c.format << " threshold "
            << c.threshold;
    }
}

} // namespace
