/*
 * Encodes a synthetic Theora movie into Ogg pages held in memory. writeTheora sets up the encoder
 * from TheoraMovie and writes the header packets. For each frame it then calls fill to draw into
 * three reused plane buffers, hands the planes to the encoder and moves the resulting packets onto
 * pages. The last frame is flagged as the end of input, and a final flush writes any partial page.
 * When the encoder cannot be created the result is empty.
 */
#include "support/TheoraWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <vector>

namespace test {
namespace {

void appendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

} // namespace

std::string writeTheora(const TheoraMovie& movie, const std::function<void(int, TheoraPlanes&)>& fill)
{
    const int width = movie.width;
    const int height = movie.height;
    // Example: a 64x32 movie has 32x16 colour planes at 4:2:0, 32x32 at 4:2:2 and 64x32 at 4:4:4.
    const int chromaWidth = movie.chroma == Chroma::Yuv444 ? width : width / 2;
    const int chromaHeight = movie.chroma == Chroma::Yuv420 ? height / 2 : height;
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<uint32_t>(width);
    info.frame_height = static_cast<uint32_t>(height);
    info.pic_width = static_cast<uint32_t>(width);
    info.pic_height = static_cast<uint32_t>(height);
    info.fps_numerator = static_cast<uint32_t>(movie.fps);
    info.fps_denominator = 1;
    info.pixel_fmt = movie.chroma == Chroma::Yuv444 ? TH_PF_444
                                                    : (movie.chroma == Chroma::Yuv422 ? TH_PF_422 : TH_PF_420);
    info.colorspace = TH_CS_UNSPECIFIED;
    info.quality = movie.quality;
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!encoder)
        return std::string();

    ogg_stream_state stream;
    ogg_stream_init(&stream, movie.serial);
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
    // The remaining header packets are flushed onto their own pages here, so the first video
    // packet starts on a new page.
    while (ogg_stream_flush(&stream, &page) > 0)
        appendPage(out, page);
    th_comment_clear(&comment);

    // The planes are allocated once, zero-filled, and reused for every frame, so a fill that draws
    // only part of a frame leaves the rest as the previous frame had it.
    std::vector<uint8_t> luma(static_cast<size_t>(width) * height);
    std::vector<uint8_t> cb(static_cast<size_t>(chromaWidth) * chromaHeight);
    std::vector<uint8_t> cr(cb.size());
    TheoraPlanes target{width, height, chromaWidth, chromaHeight, luma.data(), cb.data(), cr.data()};
    for (int frame = 0; frame < movie.frameCount; ++frame) {
        fill(frame, target);
        th_ycbcr_buffer planes;
        planes[0] = {width, height, width, luma.data()};
        planes[1] = {chromaWidth, chromaHeight, chromaWidth, cb.data()};
        planes[2] = {chromaWidth, chromaHeight, chromaWidth, cr.data()};
        th_encode_ycbcr_in(encoder, planes);
        // The flag is 1 only for the final frame, telling the encoder that no more frames follow
        // so it can finish the stream.
        const int last = frame + 1 == movie.frameCount ? 1 : 0;
        while (th_encode_packetout(encoder, last, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        // pageout returns only full pages; a partly filled page waits for a later frame or for the
        // flush after the loop.
        while (ogg_stream_pageout(&stream, &page) > 0)
            appendPage(out, page);
    }
    while (ogg_stream_flush(&stream, &page) > 0)
        appendPage(out, page);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    return out;
}

} // namespace test
