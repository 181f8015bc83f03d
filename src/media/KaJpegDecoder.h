#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

class KaImage;

// One JPEG decode with libjpeg from a source manager the caller provides. Colour pictures come
// out as RGB (format 5), greyscale ones as 8-bit grey (format 12), rows bottom first in a new
// malloc'ed buffer. Any libjpeg error is printed by libjpeg's own message routine and ends the
// decode with false; any other component count logs `wrongFormatLine` and fails. A hostile
// stream fails with one log line before it costs much time or memory: a picture larger than
// the readers accept, more pixels than the bytes left in the stream can describe, more
// working memory than a bound, too many progressive scans, or data that ends before the
// picture does (the source's fill raises JERR_INPUT_EMPTY when it has nothing left). After a
// failure the decoder holds no pixels.
class KaJpegDecoder
{
public:
    // True when the source can still give at least count bytes, those already in its window
    // included.
    using HoldsBytes = bool (*)(j_decompress_ptr info, size_t count);

    // Where a decode writes: a new buffer of the picture's own format; the same for a grey
    // picture only (GreyBuffer); a colour picture straight into `picture` made RGBA (format 6),
    // each row taking its alpha from `alpha` as soon as it is decoded, or opaque alpha without
    // one; or a grey picture of the RGBA `picture`'s size into the fourth byte of each of its
    // pixels. `alpha` is a plane of alphaWidth x alphaHeight bytes, rows bottom first, whose size
    // the colour picture must have. A picture that does not suit the target fails the decode
    // without a log line (the caller says what it expected); the decoder then hands over no
    // pixels.
    struct Target
    {
        enum Kind { NewBuffer, GreyBuffer, ColourIntoRgba, AlphaIntoRgba };
        Kind kind = NewBuffer;
        KaImage* picture = nullptr;
        const unsigned char* alpha = nullptr;
        int alphaWidth = 0;
        int alphaHeight = 0;
    };

    KaJpegDecoder();

    bool decode(jpeg_source_mgr& source, const char* wrongFormatLine, HoldsBytes holdsBytes,
                const Target& target);
    // Gives the decoded size, format and pixels (null after a failure) to a reader.
    void handOver(int& width, int& height, int& format, unsigned char*& data) const;

    // Fills a source manager with an empty window and the reader's refill, skip and end routines.
    static void setupSource(jpeg_source_mgr& source, boolean (*fill)(j_decompress_ptr),
                            void (*skip)(j_decompress_ptr, long), void (*term)(j_decompress_ptr));

    int width;
    int height;
    int format;
    unsigned char* data;

private:
    struct ErrorManager
    {
        jpeg_error_mgr pub;
        jmp_buf jump;
        void (*standardMessage)(j_common_ptr info, int level);
    };

    static void errorExit(j_common_ptr info);
    static void emitMessage(j_common_ptr info, int level);
    static void checkScans(j_common_ptr info);
    [[noreturn]] static void stop(j_common_ptr info);
    static void emptyWindow(j_decompress_ptr info);
    void fail();
    // Chooses the output colour space for the target; false when the picture does not suit it.
    bool prepareTarget(const Target& target);
    // Reads every row into the target RGBA picture, rows bottom first.
    bool readIntoTarget(const Target& target);

    jpeg_decompress_struct m_info;
    ErrorManager m_error;
    jpeg_progress_mgr m_progress;
    // One grey row on its way into the alpha bytes; freed by libjpeg with the decompressor.
    JSAMPARRAY m_alphaRow;
};
