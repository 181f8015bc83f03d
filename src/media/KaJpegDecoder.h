#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// One JPEG decode with libjpeg from a source manager the caller provides. Colour pictures come
// out as RGB (format 5), greyscale ones as 8-bit grey (format 12), rows bottom first in a new
// malloc'ed buffer. Any libjpeg error is printed by libjpeg's own message routine and ends the
// decode with false, as does a picture larger than the readers accept; any other component
// count logs `wrongFormatLine` and fails. After a failure the decoder holds no pixels.
class KaJpegDecoder
{
public:
    KaJpegDecoder();

    bool decode(jpeg_source_mgr& source, const char* wrongFormatLine);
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
    };

    static void errorExit(j_common_ptr info);
    static void emptyWindow(j_decompress_ptr info);
    void fail();

    jpeg_decompress_struct m_info;
    ErrorManager m_error;
};
