/*
 * Decodes JPEGs with libjpeg from a KaStream by supplying its own source manager. LoadFromStream
 * points the static callbacks at the stream through Source's owner field. fillInputBuffer and
 * skipInputData feed the 32 KiB window, holdsBytes tells the decoder whether enough bytes remain,
 * and termSource rewinds the unread part. The decoder then hands the pixels and size to the
 * reader's fields.
 */
#include "media/KaJpeg.h"

#include "foundation/KaStream.h"
#include "media/KaJpegDecoder.h"

#include <jerror.h>

KaJpegImplementation::KaJpegImplementation()
    : KaPictureReader("[KaJpegImplementation::LoadFromFile] Le fichier : %s n'existe pas.\n"), m_stream(nullptr)
{
    KaJpegDecoder::setupSource(m_source.pub, fillInputBuffer, skipInputData, termSource);
    // The owner pointer lets the static libjpeg callbacks reach this object's stream and window.
    m_source.owner = this;
}

bool KaJpegImplementation::LoadFromStream(KaStream& stream)
{
    m_stream = &stream;
    KaJpegDecoder decoder;
    bool result = decoder.decode(m_source.pub, "KaJpegImplementation::LoadFromStream: wrong format", holdsBytes, m_target);
    // The stream pointer is held only for this decode.
    m_stream = nullptr;
    // The handover happens whether or not the decode succeeded.
    decoder.handOver(m_width, m_height, m_format, m_data);
    return result;
}

boolean KaJpegImplementation::fillInputBuffer(j_decompress_ptr info)
{
    Source* source = reinterpret_cast<Source*>(info->src);
    KaJpegImplementation* owner = source->owner;
    unsigned count = owner->m_stream->read(owner->m_window, sizeof owner->m_window);
    // An empty read is reported to libjpeg as an input error instead of inventing bytes.
    if (count == 0)
        ERREXIT(info, JERR_INPUT_EMPTY);
    source->pub.next_input_byte = owner->m_window;
    source->pub.bytes_in_buffer = count;
    return TRUE;
}

void KaJpegImplementation::skipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    size_t remaining = size_t(count);
    // Skips whole windows by refilling until the rest of the skip fits in the current window.
    while (remaining > source->bytes_in_buffer) {
        remaining -= source->bytes_in_buffer;
        fillInputBuffer(info);
    }
    source->next_input_byte += remaining;
    source->bytes_in_buffer -= remaining;
}

// Gives back the bytes read ahead, so the stream stands just after the JPEG.
void KaJpegImplementation::termSource(j_decompress_ptr info)
{
    Source* source = reinterpret_cast<Source*>(info->src);
    KaStream* stream = source->owner->m_stream;
    // The window may hold bytes past the JPEG, so the stream moves back by the count not yet
    // consumed.
    stream->seek(stream->tell() - unsigned(source->pub.bytes_in_buffer));
    source->pub.bytes_in_buffer = 0;
}

// Looks for the last byte wanted past the window in the stream, then puts the stream back.
bool KaJpegImplementation::holdsBytes(j_decompress_ptr info, size_t count)
{
    Source* source = reinterpret_cast<Source*>(info->src);
    if (count <= source->pub.bytes_in_buffer)
        return true;
    KaStream* stream = source->owner->m_stream;
    const unsigned position = stream->tell();
    const size_t beyond = count - source->pub.bytes_in_buffer;
    // Refuses requests whose end would overflow the unsigned stream position.
    if (beyond > size_t(~0u - position))
        return false;
    unsigned char last = 0;
    // Example: position 1000, 200 bytes buffered, count 500: beyond is 300, so the byte at 1299
    // must be readable.
    const bool holds = stream->seek(position + unsigned(beyond - 1)) && stream->read(&last, 1) == 1;
    stream->seek(position);
    return holds;
}
