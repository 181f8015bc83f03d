#include "support/VideoFixtures.h"

#include "media/KaImage.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cstdlib>
#include <cstring>

namespace test {
namespace {

void appendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

uint8_t clampByte(double v)
{
    return static_cast<uint8_t>(v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v + 0.5));
}

} // namespace

std::string encodeTheora(int width, int height, int fps, const std::vector<Rgb>& frames, Chroma chroma)
{
    const int chromaWidth = chroma == Chroma::Yuv444 ? width : width / 2;
    const int chromaHeight = chroma == Chroma::Yuv420 ? height / 2 : height;
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<uint32_t>(width);
    info.frame_height = static_cast<uint32_t>(height);
    info.pic_width = static_cast<uint32_t>(width);
    info.pic_height = static_cast<uint32_t>(height);
    info.fps_numerator = static_cast<uint32_t>(fps);
    info.fps_denominator = 1;
    info.pixel_fmt = chroma == Chroma::Yuv444 ? TH_PF_444 : (chroma == Chroma::Yuv422 ? TH_PF_422 : TH_PF_420);
    info.colorspace = TH_CS_UNSPECIFIED;
    info.quality = 63;
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!encoder)
        return std::string();

    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4b41);
    std::string out;
    ogg_page page;
    ogg_packet packet;
    th_comment comment;
    th_comment_init(&comment);
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        // The identification header sits alone on the first page.
        if (first) {
            while (ogg_stream_flush(&stream, &page) > 0)
                appendPage(out, page);
            first = false;
        }
    }
    while (ogg_stream_flush(&stream, &page) > 0)
        appendPage(out, page);
    th_comment_clear(&comment);

    std::vector<uint8_t> luma(static_cast<size_t>(width) * height);
    std::vector<uint8_t> cb(static_cast<size_t>(chromaWidth) * chromaHeight);
    std::vector<uint8_t> cr(cb.size());
    for (size_t k = 0; k < frames.size(); ++k) {
        const Rgb& c = frames[k];
        // BT.601 studio range, the inverse of the decoder's conversion.
        const double y = 16.0 + (65.738 * c.r + 129.057 * c.g + 25.064 * c.b) / 256.0;
        const double u = 128.0 + (-37.945 * c.r - 74.494 * c.g + 112.439 * c.b) / 256.0;
        const double v = 128.0 + (112.439 * c.r - 94.154 * c.g - 18.285 * c.b) / 256.0;
        std::memset(luma.data(), clampByte(y), luma.size());
        std::memset(cb.data(), clampByte(u), cb.size());
        std::memset(cr.data(), clampByte(v), cr.size());
        th_ycbcr_buffer planes;
        planes[0] = {width, height, width, luma.data()};
        planes[1] = {chromaWidth, chromaHeight, chromaWidth, cb.data()};
        planes[2] = {chromaWidth, chromaHeight, chromaWidth, cr.data()};
        th_encode_ycbcr_in(encoder, planes);
        const int last = k + 1 == frames.size() ? 1 : 0;
        while (th_encode_packetout(encoder, last, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) > 0)
            appendPage(out, page);
    }
    while (ogg_stream_flush(&stream, &page) > 0)
        appendPage(out, page);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    return out;
}

Rgb pixelAt(const KaImage& picture, int x, int y)
{
    const int bytes = static_cast<int>(picture.bitsPerPixel(picture.format()) / 8);
    const unsigned char* p = picture.data() + ((picture.height() - 1 - y) * picture.width() + x) * bytes;
    return Rgb{p[0], p[1], p[2]};
}

::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance
        && std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

} // namespace test
