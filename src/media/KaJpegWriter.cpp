/*
 * Encodes an RGB or grey picture as JPEG into a memory buffer with libjpeg, then writes that
 * buffer to the stream. writeJpeg checks the format, size and quality before any libjpeg call;
 * encode runs the libjpeg sequence under setjmp, so a libjpeg error returns false through
 * jpegFailed; writeJpeg frees the buffer in every case.
 */
#include "media/KaJpegWriter.h"

#include "foundation/KaLog.h"
#include "foundation/KaStream.h"
#include "media/KaImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// The jpeg_error_mgr comes first so that the error manager's pointer can be cast back to the whole
// struct in jpegFailed.
struct Failure
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}

// The libjpeg part, kept free of C++ objects because a libjpeg failure returns here through
// longjmp. Rows arrive bottom first and are handed to libjpeg top first. The caller frees
// *buffer, which libjpeg may have allocated even when the encode failed.
bool encode(const unsigned char* pixels, int width, int height, int components, int quality, bool progressive,
            unsigned char** buffer, unsigned long* size)
{
    // Zero-initialised, so jpeg_destroy_compress after an early failure finds empty fields.
    jpeg_compress_struct info{};
    Failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegFailed;
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and grows *buffer itself and reports the final length in *size.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE limits the quantisation tables to baseline-compatible values.
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = size_t(width) * size_t(components);
    while (info.next_scanline < info.image_height) {
        // Input rows are stored bottom first. With height 100, scanline 0 reads stored row 99.
        JSAMPROW row = const_cast<JSAMPROW>(pixels + size_t(height - 1 - int(info.next_scanline)) * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool writeJpeg(const KaImage& picture, KaStream& stream, int quality, bool progressive)
{
    // Format 5 has three components and format 12 has one; zero marks every other format as
    // refused.
    const int components = picture.format() == 5 ? 3 : picture.format() == 12 ? 1 : 0;
    if (components == 0 || !picture.data() || picture.width() <= 0 || picture.height() <= 0 ||
        quality < 1 || quality > 100) {
        logMessage("[writeJpeg] Only RGB and grey pictures are written as JPEG (format %d, %dx%d, quality %d).\n",
                   picture.format(), picture.width(), picture.height(), quality);
        return false;
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool written = encode(picture.data(), picture.width(), picture.height(), components, quality, progressive,
                          &buffer, &size);
    if (written)
        written = stream.write(buffer, unsigned(size)) == size;
    else
        logMessage("[writeJpeg] libjpeg refused the picture.\n");
    // Freed on both paths, since libjpeg may have allocated the buffer before failing.
    std::free(buffer);
    return written;
}
