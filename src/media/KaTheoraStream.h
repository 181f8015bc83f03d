#pragma once
#include "foundation/KaBufferedFile.h"
#include "foundation/KaString.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdint>

class KaImage;

// One Ogg Theora stream read from a buffered file: header reading, frame
// stepping and the conversion of decoded frames to RGB or RGBA pictures. The
// Theora codec, the video player and the video layout all decode through it.
// Every open or rewind starts from a fresh decoder, so the first frame always
// comes back after a rewind and no stale frame follows it.
class KaTheoraStream {
public:
    // What one step toward a frame number did.
    struct Step {
        bool gotFrame = false;
        bool duplicate = false;
        // The frame asked was already passed: nothing was decoded.
        bool ahead = false;
        // The input ran out during the step and no frame came from it.
        bool ended = false;
    };

    KaTheoraStream();
    ~KaTheoraStream();
    KaTheoraStream(const KaTheoraStream&) = delete;
    KaTheoraStream& operator=(const KaTheoraStream&) = delete;

    // Opens the file and reads the three Theora headers. The messages start
    // with the prefixes given ("[KaTheora::open]", "[KaTheora::ReadHeaders]").
    // Any earlier stream is released first.
    bool open(const KaString& path, const char* openPrefix, const char* headersPrefix);
    // Releases the decoder, the Ogg state and the input (its reader is joined).
    void close();
    bool isOpen() const { return m_decoder != nullptr; }
    // Starts over from the first frame: re-opens the same file with a fresh
    // decoder. False (and closed) when the file no longer reads.
    bool rewind();

    // Decodes packets until more than `target` frames were produced when
    // inclusive is set (frame `target` is then the newest), or `target` frames
    // otherwise. A target already reached decodes nothing.
    Step stepTo(uint32_t target, bool inclusive);

    // Writes the decoder's newest frame into the picture, which must be RGB
    // (format 5) or RGBA (format 6) and at least width x height; rows go
    // bottom first. For RGBA, alpha is 0 where R, G and B are all below
    // alphaThreshold x 255, else 255. A picture of another format or too small
    // is left alone and false returned.
    bool convertInto(KaImage& picture, float alphaThreshold = 0.0f);
    // The conversion itself: writes the region of w x h pixels at (px, py) of decoded 4:2:0
    // planes into a picture of format 5 or 6 at least w x h, by the rule of toRgb, rows bottom
    // first. Luma is read from (px, py) with both rounded down to even, chroma from
    // (px / 2, py / 2); two rows share each chroma row.
    static void convertPlanes(const th_img_plane planes[3], uint32_t px, uint32_t py, uint32_t w, uint32_t h,
                              KaImage& picture, float alphaThreshold);
    // The byte limit of an alpha threshold: a byte is below alphaThreshold x 255 exactly when it
    // is below the result (0 to 256).
    static int alphaBelowFor(float alphaThreshold);

    uint32_t width() const { return m_info.pic_width; }
    uint32_t height() const { return m_info.pic_height; }
    // Frames per second; 0 when the stream states no rate.
    double frameRate() const;
    uint32_t framesDecoded() const { return m_framesDecoded; }
    int lastRefillBytes() const { return m_bytesRead; }

    // The clamp of a colour sum to 0..255 through the 384-entry table whose
    // 64-entry margins absorb the usual overshoot.
    unsigned char clip(int value) const;
    // BT.601 studio-range YCbCr to RGB, integer arithmetic.
    void toRgb(int y, int u, int v, unsigned char rgb[3]) const;

private:
    int refill();
    bool readHeaders(const char* headersPrefix);
    void feedPendingPages();
    void releaseDecoding();

    KaBufferedFile m_input;
    KaString m_path;
    const char* m_openPrefix = "";
    const char* m_headersPrefix = "";
    ogg_sync_state m_sync;
    ogg_page m_page;
    ogg_stream_state m_stream;
    ogg_packet m_packet;
    th_info m_info;
    th_comment m_comment;
    th_setup_info* m_setup = nullptr;
    th_dec_ctx* m_decoder = nullptr;
    bool m_syncReady = false;
    bool m_streamReady = false;
    bool m_infoReady = false;
    uint32_t m_framesDecoded = 0;
    int m_bytesRead = 0;
    unsigned char m_clip[384];
};
