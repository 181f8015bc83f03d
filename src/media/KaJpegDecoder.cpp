/*
 * Decodes one JPEG through libjpeg, with every libjpeg failure routed back into decode by longjmp.
 * decode installs the error, message and progress hooks and arms setjmp. It then reads the header
 * and checks the size, the bytes left and the target before reading rows bottom first, either into
 * a new malloc'ed buffer or, through prepareTarget and readIntoTarget, into an RGBA picture.
 * errorExit, emitMessage and checkScans log one line and call stop; the jump lands in decode,
 * where fail destroys the decompressor and drops the pixels. setupSource prepares the caller's
 * source manager beforehand, and handOver passes the results out afterwards.
 */
#include "media/KaJpegDecoder.h"

#include "foundation/KaLog.h"
#include "media/KaIImageCodec.h"
#include "media/KaImage.h"
#include "media/KaPixelRows.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <jerror.h>

namespace {

// Work memory libjpeg may take for one picture beyond the picture itself (progressive files
// keep every coefficient of the picture); past it the decode fails instead of swapping.
const long kMaxJpegWorkMemory = 512L * 1024L * 1024L;

// The most pixels one byte of a JPEG stream may stand for. Huffman coding spends at least one
// bit on every 8 x 8 block, so a real picture never comes near it; a declared size beyond it
// is a header that the rest of the stream does not back.
const uint64_t kMaxPixelsPerStreamByte = 1024;

// Scans a progressive picture may have; encoders write about ten.
const int kMaxJpegScans = 100;

// Marker code libjpeg leaves in unread_marker once the entropy-coded data has run into the
// end-of-image marker; emitMessage compares against it.
const int kEndOfImageMarker = 0xD9;

// Shared by errorExit (fill found nothing left) and emitMessage (data hit the end marker), so both
// ways of running short log the same line.
const char* const kDataEndsLine = "[KaJpegDecoder::decode] The JPEG data ends before its picture does.\n";

} // namespace

// Starts with no pixels and the same format value fail leaves. The libjpeg structs are zeroed so
// that no hook or pointer holds garbage before decode fills them.
KaJpegDecoder::KaJpegDecoder() : width(0), height(0), format(13), data(nullptr), m_alphaRow(nullptr)
{
    std::memset(&m_info, 0, sizeof m_info);
    std::memset(&m_error, 0, sizeof m_error);
    std::memset(&m_progress, 0, sizeof m_progress);
}

void KaJpegDecoder::setupSource(jpeg_source_mgr& source, boolean (*fill)(j_decompress_ptr),
                                void (*skip)(j_decompress_ptr, long), void (*term)(j_decompress_ptr))
{
    // With an empty window, libjpeg's first request for bytes goes straight to the reader's fill
    // routine.
    source.init_source = emptyWindow;
    source.fill_input_buffer = fill;
    source.skip_input_data = skip;
    // libjpeg's own resynchronisation after a damaged restart marker.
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

void KaJpegDecoder::stop(j_common_ptr info)
{
    // Lands in decode's setjmp with a nonzero value. The cast holds because ErrorManager begins
    // with the jpeg_error_mgr that info->err points to.
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void KaJpegDecoder::errorExit(j_common_ptr info)
{
    // An empty source and exhausted work memory get a line of their own. Every other error is
    // printed by libjpeg's routine. With the 512 MB bound, the second line reads "more than 512
    // MB".
    if (info->err->msg_code == JERR_INPUT_EMPTY)
        logMessage("%s", kDataEndsLine);
    else if (info->err->msg_code == JERR_NO_BACKING_STORE)
        logMessage("[KaJpegDecoder::decode] The picture needs more than %ld MB of working memory.\n",
                   kMaxJpegWorkMemory / (1024L * 1024L));
    else
        (*info->err->output_message)(info);
    // error_exit must not return to libjpeg, so every path ends in the jump.
    stop(info);
}

// Entropy-coded data that runs into the end-of-image marker has run out: libjpeg would go on
// with zeros for the rest of the picture, which is refused. Every other message keeps
// libjpeg's own handling.
void KaJpegDecoder::emitMessage(j_common_ptr info, int level)
{
    // A negative level is a warning. Only the warning raised when data hits the end-of-image
    // marker is refused; stop never returns, so the saved libjpeg routine is not reached for it.
    if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER && info->is_decompressor
        && reinterpret_cast<j_decompress_ptr>(info)->unread_marker == kEndOfImageMarker) {
        logMessage("%s", kDataEndsLine);
        stop(info);
    }
    reinterpret_cast<ErrorManager*>(info->err)->standardMessage(info, level);
}

void KaJpegDecoder::checkScans(j_common_ptr info)
{
    // libjpeg calls the progress monitor while it reads input, so a stream with too many scans is
    // stopped as soon as the count passes the bound rather than after reading them all.
    const int scans = reinterpret_cast<j_decompress_ptr>(info)->input_scan_number;
    if (scans > kMaxJpegScans) {
        logMessage("[KaJpegDecoder::decode] The JPEG has more than %d scans.\n", kMaxJpegScans);
        stop(info);
    }
}

void KaJpegDecoder::fail()
{
    // Destroying frees libjpeg's pools, including the alpha row. Freeing the buffer and resetting
    // the fields leaves handOver giving null pixels and no size.
    jpeg_destroy_decompress(&m_info);
    std::free(data);
    data = nullptr;
    width = 0;
    height = 0;
    format = 13;
}

// Everything that may be live when libjpeg jumps back here is a member, never a local.
bool KaJpegDecoder::decode(jpeg_source_mgr& source, const char* wrongFormatLine, HoldsBytes holdsBytes,
                           const Target& target)
{
    // The hooks are installed and the jump armed before jpeg_create_decompress, so that any
    // libjpeg error from then on returns here. The standard emit_message is saved before it is
    // replaced, because emitMessage forwards every message it does not refuse.
    m_info.err = jpeg_std_error(&m_error.pub);
    m_error.pub.error_exit = errorExit;
    m_error.standardMessage = m_error.pub.emit_message;
    m_error.pub.emit_message = emitMessage;
    m_progress.progress_monitor = checkScans;
    // setjmp returns nonzero only when stop jumps back; all state needed to clean up is in
    // members.
    if (setjmp(m_error.jump)) {
        fail();
        return false;
    }
    jpeg_create_decompress(&m_info);
    // The memory manager exists only after jpeg_create_decompress. Past this bound libjpeg raises
    // JERR_NO_BACKING_STORE instead of using temporary files.
    m_info.mem->max_memory_to_use = kMaxJpegWorkMemory;
    m_info.progress = &m_progress;
    m_info.src = &source;
    // TRUE makes a stream without a picture an error, which goes through errorExit.
    jpeg_read_header(&m_info, TRUE);
    if (!isPictureSizeAllowed(m_info.image_width, m_info.image_height)) {
        logMessage("[KaJpegDecoder::decode] Picture too large: %u x %u.\n", unsigned(m_info.image_width),
                   unsigned(m_info.image_height));
        fail();
        return false;
    }
    // The product is taken in 64 bits. For example, 20000 x 20000 is 400,000,000 pixels, which
    // needs at least 390,625 bytes still in the stream.
    const uint64_t pixels = uint64_t(m_info.image_width) * m_info.image_height;
    if (!holdsBytes(&m_info, size_t(pixels / kMaxPixelsPerStreamByte))) {
        logMessage("[KaJpegDecoder::decode] A picture of %u x %u pixels cannot come from the few bytes left in "
                   "the stream.\n",
                   unsigned(m_info.image_width), unsigned(m_info.image_height));
        fail();
        return false;
    }
    // Runs before jpeg_start_decompress because the output colour space can only be changed before
    // it.
    if (!prepareTarget(target)) {
        fail();
        return false;
    }
    jpeg_start_decompress(&m_info);
    // These targets write into the caller's picture, so data stays null and handOver gives no
    // pixels.
    if (target.kind == Target::ColourIntoRgba || target.kind == Target::AlphaIntoRgba) {
        if (!readIntoTarget(target)) {
            fail();
            return false;
        }
        jpeg_finish_decompress(&m_info);
        jpeg_destroy_decompress(&m_info);
        return true;
    }
    // One output component gives grey (format 12) and three give RGB (format 5). Any other count,
    // such as four for CMYK, fails with the caller's line.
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
    // Computed in size_t so that the buffer size does not overflow int; a 640-wide RGB row is 1920
    // bytes.
    const size_t rowSize = size_t(m_info.output_components) * m_info.output_width;
    data = static_cast<unsigned char*>(std::malloc(rowSize * m_info.output_height));
    if (!data) {
        logMessage("[KaJpegDecoder::decode] Out of memory for %d x %d pixels.\n", width, height);
        fail();
        return false;
    }
    while (m_info.output_scanline < m_info.output_height) {
        // Scanline 0 is the top row and goes to the last buffer row. With a height of 480, it
        // lands at offset 479 * rowSize.
        JSAMPROW row = data + size_t(m_info.output_height - 1 - m_info.output_scanline) * rowSize;
        // Any count other than one row is treated as a failed decode.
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
    switch (target.kind) {
    case Target::NewBuffer:
        return true;
    case Target::GreyBuffer:
        // A colour JPEG asked for as grey fails here without a log line.
        return m_info.out_color_space == JCS_GRAYSCALE;
    case Target::ColourIntoRgba:
        if (!target.picture || m_info.out_color_space != JCS_RGB)
            return false;
        // The alpha plane is indexed with the picture's own row and column counts, so its size
        // must match exactly.
        if (target.alpha
            && (target.alphaWidth != int(m_info.image_width) || target.alphaHeight != int(m_info.image_height)))
            return false;
        // libjpeg-turbo writes R, G, B and an opaque fourth byte.
        m_info.out_color_space = JCS_EXT_RGBX;
        return true;
    case Target::AlphaIntoRgba:
        break;
    }
    // AlphaIntoRgba requires a grey JPEG and an existing RGBA picture (format 6) with pixels and
    // exactly the JPEG's size.
    const KaImage* picture = target.picture;
    return picture && m_info.out_color_space == JCS_GRAYSCALE && picture->format() == 6 && picture->data()
        && picture->width() == int(m_info.image_width) && picture->height() == int(m_info.image_height);
}

bool KaJpegDecoder::readIntoTarget(const Target& target)
{
    KaImage& picture = *target.picture;
    const JDIMENSION rows = m_info.output_height;
    const JDIMENSION columns = m_info.output_width;
    // Four bytes per pixel, which matches both the RGBX output and the RGBA picture.
    const size_t rowBytes = size_t(columns) * 4;
    if (target.kind == Target::ColourIntoRgba) {
        // The colour picture is created at the output size, and each decoded RGBX row is written
        // straight into it.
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
        // Rows are stored bottom first, both in the picture and in the alpha plane, so the same
        // index selects the matching alpha row.
        const size_t index = rows - 1 - m_info.output_scanline;
        unsigned char* out = pixels + index * rowBytes;
        JSAMPROW row = target.kind == Target::ColourIntoRgba ? out : m_alphaRow[0];
        if (jpeg_read_scanlines(&m_info, &row, 1) != 1)
            return false;
        const unsigned char* alpha = nullptr;
        if (target.kind == Target::AlphaIntoRgba)
            alpha = row;
        else if (target.alpha)
            alpha = target.alpha + index * columns;
        // Without an alpha plane, a colour row keeps the opaque fourth byte libjpeg wrote.
        if (alpha)
            insertAlphaRow(alpha, out, columns);
    }
    return true;
}
