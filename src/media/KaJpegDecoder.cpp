#include "media/KaJpegDecoder.h"

#include "foundation/KaLog.h"
#include "media/KaIImageCodec.h"
#include "media/KaImage.h"
#include "media/KaPixelRows.h"

#include <cstdlib>
#include <cstring>

// Work memory libjpeg may take for one picture beyond the picture itself (progressive files
// keep every coefficient of the picture); past it the decode fails instead of swapping.
static const long kMaxJpegWorkMemory = 512L * 1024L * 1024L;

KaJpegDecoder::KaJpegDecoder() : width(0), height(0), format(13), data(nullptr), m_alphaRow(nullptr)
{
    std::memset(&m_info, 0, sizeof m_info);
    std::memset(&m_error, 0, sizeof m_error);
}

void KaJpegDecoder::setupSource(jpeg_source_mgr& source, boolean (*fill)(j_decompress_ptr),
                                void (*skip)(j_decompress_ptr, long), void (*term)(j_decompress_ptr))
{
    source.init_source = emptyWindow;
    source.fill_input_buffer = fill;
    source.skip_input_data = skip;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = term;
    source.next_input_byte = nullptr;
    source.bytes_in_buffer = 0;
}

void KaJpegDecoder::emptyWindow(j_decompress_ptr info)
{
    info->src->bytes_in_buffer = 0;
}

void KaJpegDecoder::handOver(int& width, int& height, int& format, unsigned char*& data) const
{
    width = this->width;
    height = this->height;
    format = this->format;
    data = this->data;
}

void KaJpegDecoder::errorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    ErrorManager* error = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(error->jump, 1);
}

void KaJpegDecoder::fail()
{
    jpeg_destroy_decompress(&m_info);
    std::free(data);
    data = nullptr;
    width = 0;
    height = 0;
    format = 13;
}

// Everything that may be live when libjpeg jumps back here is a member, never a local.
bool KaJpegDecoder::decode(jpeg_source_mgr& source, const char* wrongFormatLine, const Target& target)
{
    m_info.err = jpeg_std_error(&m_error.pub);
    m_error.pub.error_exit = errorExit;
    if (setjmp(m_error.jump)) {
        fail();
        return false;
    }
    jpeg_create_decompress(&m_info);
    m_info.mem->max_memory_to_use = kMaxJpegWorkMemory;
    m_info.src = &source;
    jpeg_read_header(&m_info, TRUE);
    if (!isPictureSizeAllowed(m_info.image_width, m_info.image_height)) {
        logMessage("[KaJpegDecoder::decode] Picture too large: %u x %u.\n", unsigned(m_info.image_width),
                   unsigned(m_info.image_height));
        fail();
        return false;
    }
    if (target.kind != Target::NewBuffer) {
        if (!prepareTarget(target)) {
            fail();
            return false;
        }
        jpeg_start_decompress(&m_info);
        if (!readIntoTarget(target)) {
            fail();
            return false;
        }
        jpeg_finish_decompress(&m_info);
        jpeg_destroy_decompress(&m_info);
        return true;
    }
    jpeg_start_decompress(&m_info);
    if (m_info.output_components == 1) {
        format = 12;
    } else if (m_info.output_components == 3) {
        format = 5;
    } else {
        logMessage("%s", wrongFormatLine);
        fail();
        return false;
    }
    width = int(m_info.output_width);
    height = int(m_info.output_height);
    const size_t rowSize = size_t(m_info.output_components) * m_info.output_width;
    data = static_cast<unsigned char*>(std::malloc(rowSize * m_info.output_height));
    if (!data) {
        logMessage("[KaJpegDecoder::decode] Out of memory for %d x %d pixels.\n", width, height);
        fail();
        return false;
    }
    while (m_info.output_scanline < m_info.output_height) {
        JSAMPROW row = data + size_t(m_info.output_height - 1 - m_info.output_scanline) * rowSize;
        if (jpeg_read_scanlines(&m_info, &row, 1) != 1) {
            fail();
            return false;
        }
    }
    jpeg_finish_decompress(&m_info);
    jpeg_destroy_decompress(&m_info);
    return true;
}

bool KaJpegDecoder::prepareTarget(const Target& target)
{
    KaImage* picture = target.picture;
    if (!picture)
        return false;
    if (target.kind == Target::ColourIntoRgba) {
        if (m_info.out_color_space != JCS_RGB)
            return false;
        // libjpeg-turbo writes R, G, B and an opaque fourth byte.
        m_info.out_color_space = JCS_EXT_RGBX;
        return true;
    }
    return m_info.out_color_space == JCS_GRAYSCALE && picture->format() == 6 && picture->data() &&
        picture->width() == int(m_info.image_width) && picture->height() == int(m_info.image_height);
}

bool KaJpegDecoder::readIntoTarget(const Target& target)
{
    KaImage& picture = *target.picture;
    const JDIMENSION rows = m_info.output_height;
    const JDIMENSION columns = m_info.output_width;
    const size_t rowBytes = size_t(columns) * 4;
    if (target.kind == Target::ColourIntoRgba) {
        create(6, picture, int(columns), int(rows), KaIntrusivePtr<KaPalette>());
        if (!picture.data()) {
            logMessage("[KaJpegDecoder::decode] Out of memory for %u x %u pixels.\n", unsigned(columns), unsigned(rows));
            return false;
        }
    }
    unsigned char* pixels = picture.data();
    if (target.kind == Target::AlphaIntoRgba)
        m_alphaRow = (*m_info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&m_info), JPOOL_IMAGE, columns, 1);
    while (m_info.output_scanline < rows) {
        unsigned char* out = pixels + size_t(rows - 1 - m_info.output_scanline) * rowBytes;
        JSAMPROW row = target.kind == Target::ColourIntoRgba ? out : m_alphaRow[0];
        if (jpeg_read_scanlines(&m_info, &row, 1) != 1)
            return false;
        if (target.kind == Target::AlphaIntoRgba)
            insertAlphaRow(row, out, columns);
    }
    return true;
}
