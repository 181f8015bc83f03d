/*
 * Reads one Ogg Theora stream from a buffered file and turns its decoded frames into RGB or RGBA
 * pictures. open scans the beginning-of-stream pages for the first Theora stream, reads its three
 * headers and builds a decoder. stepTo then moves pages from the sync buffer into the stream state
 * and packets into the decoder, counting frames; it reads one block ahead when the last read still
 * gave bytes. convertInto fetches the decoder's newest frame, and convertPlanes writes it bottom
 * row first. The Ready flags record which libogg and libtheora structures were set up, so
 * releaseDecoding, run by close and by every open, frees just those.
 */
#include "media/KaTheoraStream.h"

#include "foundation/KaLog.h"
#include "media/KaImage.h"
#include "media/KaPixelRows.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {
// Bytes asked from the file on each refill of the Ogg sync buffer.
const unsigned kRefillBytes = 4096;
}

KaTheoraStream::KaTheoraStream()
{
    // Zeroed so that width, height and frameRate read 0 before any open: a zero fps denominator
    // makes frameRate return 0.
    std::memset(&m_sync, 0, sizeof m_sync);
    std::memset(&m_page, 0, sizeof m_page);
    std::memset(&m_stream, 0, sizeof m_stream);
    std::memset(&m_packet, 0, sizeof m_packet);
    std::memset(&m_info, 0, sizeof m_info);
    std::memset(&m_comment, 0, sizeof m_comment);
    // Table index k stands for the value k - 64: indices below 64 give 0, 64 to 319 give k - 64,
    // and 320 to 383 give 255.
    for (int k = 0; k < 384; ++k)
        m_clip[k] = static_cast<unsigned char>(k < 64 ? 0 : (k < 320 ? k - 64 : 255));
}

KaTheoraStream::~KaTheoraStream()
{
    close();
}

// Only structures whose Ready flag or pointer is set are cleared, so this is safe after a partial
// open or a second call.
void KaTheoraStream::releaseDecoding()
{
    if (m_streamReady)
        ogg_stream_clear(&m_stream);
    if (m_syncReady)
        ogg_sync_clear(&m_sync);
    if (m_infoReady) {
        th_info_clear(&m_info);
        th_comment_clear(&m_comment);
    }
    if (m_setup)
        th_setup_free(m_setup);
    if (m_decoder)
        th_decode_free(m_decoder);
    m_setup = nullptr;
    m_decoder = nullptr;
    m_streamReady = m_syncReady = m_infoReady = false;
    // Zeroed again so width, height and frameRate report 0 once the stream is closed.
    std::memset(&m_info, 0, sizeof m_info);
    m_framesDecoded = 0;
    m_bytesRead = 0;
}

void KaTheoraStream::close()
{
    releaseDecoding();
    m_input.Close();
}

bool KaTheoraStream::open(const KaString& path, const char* openPrefix, const char* headersPrefix)
{
    close();
    // The prefix pointers are kept, not copied, so that rewind can reuse them; they must stay
    // valid while this stream may be rewound.
    m_openPrefix = openPrefix;
    m_headersPrefix = headersPrefix;
    if (!m_input.Open_2(path, KaFile::ModeRead)) {
        logMessage("%s Le fichier %s ne peux etre ouvert.\n", openPrefix, logValue(path).c_str());
        return false;
    }
    m_path = path;
    ogg_sync_init(&m_sync);
    m_syncReady = true;
    if (!readHeaders(headersPrefix)) {
        logMessage("%s La lecture des headers du fichier %s a echoue.\n", openPrefix, logValue(path).c_str());
        // The sync state and any header state already set up are freed here through the Ready
        // flags.
        close();
        return false;
    }
    // Frames are converted with one colour sample for every 2 x 2 pixels.
    if (m_info.pixel_fmt != TH_PF_420) {
        const char* sampling =
            m_info.pixel_fmt == TH_PF_422 ? "4:2:2" : (m_info.pixel_fmt == TH_PF_444 ? "4:4:4" : "reserved");
        logMessage("%s %s: its chroma is %s; only 4:2:0 movies are played.\n",
                   openPrefix, logValue(path).c_str(), sampling);
        close();
        return false;
    }
    m_decoder = th_decode_alloc(&m_info, m_setup);
    if (!m_decoder) {
        logMessage("%s th_decode_alloc => Invalid parameters.\n", openPrefix);
        close();
        return false;
    }
    // The setup data is needed only to allocate the decoder; it is nulled so releaseDecoding does
    // not free it twice.
    th_setup_free(m_setup);
    m_setup = nullptr;
    m_framesDecoded = 0;
    m_bytesRead = 0;
    return true;
}

bool KaTheoraStream::rewind()
{
    // Copied so the argument is independent of m_path, which open assigns again.
    const KaString path = m_path;
    return open(path, m_openPrefix, m_headersPrefix);
}

// Hands libogg room for kRefillBytes and records how many were actually read; 0 means the file
// gave nothing more, or the sync buffer could not be had.
int KaTheoraStream::refill()
{
    char* buffer = ogg_sync_buffer(&m_sync, kRefillBytes);
    if (!buffer)
        return 0;
    const unsigned count = m_input.read(buffer, kRefillBytes);
    ogg_sync_wrote(&m_sync, static_cast<long>(count));
    return static_cast<int>(count);
}

bool KaTheoraStream::readHeaders(const char* headersPrefix)
{
    th_info_init(&m_info);
    th_comment_init(&m_comment);
    // Set before any header is read so that a failure below still has the info and comment cleared
    // by releaseDecoding.
    m_infoReady = true;
    int headers = 0;

    // Beginning-of-stream pages: find the Theora stream among them.
    bool beginning = true;
    while (beginning) {
        if (refill() == 0)
            return false;
        while (ogg_sync_pageout(&m_sync, &m_page) > 0) {
            if (!ogg_page_bos(&m_page)) {
                if (m_streamReady)
                    ogg_stream_pagein(&m_stream, &m_page);
                beginning = false;
                break;
            }
            // Each stream that begins here gets a trial state; only the first whose first packet
            // is a Theora header is kept, and all the others are cleared at once.
            ogg_stream_state candidate;
            ogg_stream_init(&candidate, ogg_page_serialno(&m_page));
            ogg_stream_pagein(&candidate, &m_page);
            ogg_packet packet;
            if (!m_streamReady && ogg_stream_packetout(&candidate, &packet) == 1
                && th_decode_headerin(&m_info, &m_comment, &m_setup, &packet) >= 0) {
                ++headers;
                // The kept state's buffers move into m_stream by the copy, so candidate is not
                // cleared on this path.
                std::memcpy(&m_stream, &candidate, sizeof candidate);
                m_streamReady = true;
            } else {
                ogg_stream_clear(&candidate);
            }
        }
    }
    if (!m_streamReady)
        return false;

    // Theora has three header packets; the first was taken above. Packets come from pages already
    // in the stream, then from pages in the sync buffer, then from new bytes.
    while (headers < 3) {
        const int result = ogg_stream_packetout(&m_stream, &m_packet);
        if (result < 0) {
            logMessage("%s File corrupted.\n", headersPrefix);
            return false;
        }
        if (result > 0) {
            if (th_decode_headerin(&m_info, &m_comment, &m_setup, &m_packet) < 0) {
                logMessage("%s File corrupted.\n", headersPrefix);
                return false;
            }
            ++headers;
            continue;
        }
        if (ogg_sync_pageout(&m_sync, &m_page) > 0)
            ogg_stream_pagein(&m_stream, &m_page);
        else if (refill() == 0)
            return false;
    }
    return true;
}

void KaTheoraStream::feedPendingPages()
{
    while (ogg_sync_pageout(&m_sync, &m_page) > 0)
        ogg_stream_pagein(&m_stream, &m_page);
}

KaTheoraStream::Step KaTheoraStream::stepTo(uint32_t target, bool inclusive)
{
    Step step;
    if (!m_decoder) {
        step.ended = true;
        return step;
    }
    // Example: with 3 frames decoded and target 3, a non-inclusive step is ahead and decodes
    // nothing, while an inclusive step decodes one more frame, frame 3.
    step.ahead = inclusive ? m_framesDecoded > target : m_framesDecoded >= target;
    while (inclusive ? m_framesDecoded <= target : m_framesDecoded < target) {
        const int result = ogg_stream_packetout(&m_stream, &m_packet);
        if (result > 0) {
            const int decoded = th_decode_packetin(m_decoder, &m_packet, nullptr);
            if (decoded == 0) {
                // Duplicate frames count too, so m_framesDecoded follows the movie's frame numbers
                // and not just the distinct pictures.
                ++m_framesDecoded;
                step.gotFrame = true;
            } else if (decoded == TH_DUPFRAME) {
                ++m_framesDecoded;
                step.duplicate = true;
            }
            continue;
        }
        // A negative result marks a gap in the packet sequence; the loop simply asks for the next
        // packet.
        if (result < 0)
            continue;
        // Pages already in the sync buffer (the read-ahead) come before new bytes.
        if (ogg_sync_pageout(&m_sync, &m_page) > 0) {
            ogg_stream_pagein(&m_stream, &m_page);
            continue;
        }
        m_bytesRead = refill();
        if (m_bytesRead == 0)
            break;
        feedPendingPages();
    }
    // Ended only when the last read gave no bytes and the step neither produced a frame or
    // duplicate nor was already past the target.
    step.ended = !step.gotFrame && m_bytesRead == 0 && !step.ahead && !step.duplicate;
    // Reads one block ahead while the file still gives data and moves one page into the stream, so
    // the next step can often start without waiting on the file.
    if (m_bytesRead > 0)
        m_bytesRead = refill();
    if (ogg_sync_pageout(&m_sync, &m_page) > 0)
        ogg_stream_pagein(&m_stream, &m_page);
    return step;
}

double KaTheoraStream::frameRate() const
{
    if (m_info.fps_denominator == 0)
        return 0.0;
    return static_cast<double>(m_info.fps_numerator) / static_cast<double>(m_info.fps_denominator);
}

unsigned char KaTheoraStream::clip(int value) const
{
    // Values outside the table's range -64..319 are clamped directly. Example: clip(100) reads
    // m_clip[164], which holds 100; clip(-10) reads m_clip[54], which holds 0.
    if (value < -64)
        return 0;
    if (value > 319)
        return 255;
    return m_clip[value + 64];
}

void KaTheoraStream::toRgb(int y, int u, int v, unsigned char rgb[3]) const
{
    rgb[0] = clip((74 * y + 102 * v - 14240) >> 6);
    rgb[1] = clip((74 * y - 25 * u - 52 * v + 8672) >> 6);
    rgb[2] = clip((74 * y + 129 * u - 17696) >> 6);
}

bool KaTheoraStream::convertInto(KaImage& picture, float alphaThreshold)
{
    if (!m_decoder)
        return false;
    const int format = picture.format();
    // Only format 5 (3 bytes per pixel) and format 6 (4 bytes per pixel) are written.
    if (format != 5 && format != 6)
        return false;
    if (picture.width() < static_cast<int>(m_info.pic_width) || picture.height() < static_cast<int>(m_info.pic_height) ||
        !picture.data())
        return false;
    th_ycbcr_buffer planes;
    // A nonzero result means the decoder has no frame to give, and the picture stays as it was.
    if (th_decode_ycbcr_out(m_decoder, planes) != 0)
        return false;
    convertPlanes(planes, m_info.pic_x, m_info.pic_y, m_info.pic_width, m_info.pic_height, picture, alphaThreshold);
    return true;
}

void KaTheoraStream::convertPlanes(const th_img_plane planes[3], uint32_t px, uint32_t py, uint32_t w, uint32_t h,
                                   KaImage& picture, float alphaThreshold)
{
    picture.setModified(true);
    const int pixelBytes = picture.format() == 6 ? 4 : 3;
    // Rows step by the picture's width, not w, so a wider picture keeps its extra columns
    // untouched.
    const size_t rowBytes = static_cast<size_t>(picture.width()) * pixelBytes;
    const ptrdiff_t lumaStride = planes[0].stride;
    const ptrdiff_t cbStride = planes[1].stride;
    const ptrdiff_t crStride = planes[2].stride;
    const unsigned char* lumaBase = planes[0].data + static_cast<ptrdiff_t>(py & ~1u) * lumaStride + (px & ~1u);
    const int alphaBelow = pixelBytes == 4 ? alphaBelowFor(alphaThreshold) : 0;
    unsigned char* pixels = picture.data();
    // Rows i and i + 1 (i even) share chroma row py / 2 + i / 2; a lone last row is both.
    for (uint32_t i = 0; i < h; i += 2) {
        const bool pair = i + 1 < h;
        const unsigned char* luma0 = lumaBase + static_cast<ptrdiff_t>(i) * lumaStride;
        const unsigned char* luma1 = pair ? luma0 + lumaStride : luma0;
        const ptrdiff_t chromaRow = static_cast<ptrdiff_t>(py / 2 + i / 2);
        const unsigned char* cb = planes[1].data + chromaRow * cbStride + px / 2;
        const unsigned char* cr = planes[2].data + chromaRow * crStride + px / 2;
        // Frame row i lands on picture row h - 1 - i. Example: h = 5 writes rows 0 and 1 to
        // picture rows 4 and 3, rows 2 and 3 to 2 and 1, and the lone row 4 to row 0.
        unsigned char* out0 = pixels + (h - 1 - i) * rowBytes;
        unsigned char* out1 = pair ? out0 - rowBytes : out0;
        yuvToRgbRowPair(luma0, luma1, cb, cr, w, out0, out1, pixelBytes, alphaBelow);
    }
}

int KaTheoraStream::alphaBelowFor(float alphaThreshold)
{
    // Example: a threshold of 0.5 gives 127.5, rounded up to 128, and a byte is below 127.5
    // exactly when it is below 128. NaN and values at or below 0 give 0, so no byte counts as
    // below; above 1 gives 256, so every byte does.
    const float limit = alphaThreshold * 255.0f;
    if (!(limit > 0.0f))
        return 0;
    if (limit > 255.0f)
        return 256;
    return static_cast<int>(std::ceil(limit));
}
