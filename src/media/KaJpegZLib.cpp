/*
 * Reads a JPEG from a zlib container by inflating it whole into m_inflated and decoding it in
 * place from memory. The static source callbacks reach the reader through Source::owner and track
 * how much has been given to libjpeg with m_readPosition. LoadFromMemory points m_bytes at the
 * data, runs one KaJpegDecoder, clears the pointer and takes the decoder's results.
 */
#include "media/KaJpegZLib.h"

#include "foundation/KaStream.h"
#include "media/KaJpegDecoder.h"
#include "media/KaZlibContainer.h"

#include <jerror.h>

KaJpegZLibImplementation::KaJpegZLibImplementation()
    : KaPictureReader("[KaJpeg::LoadFromFile] Le fichier : %s n'existe pas.\n"), m_bytes(nullptr), m_byteCount(0),
      m_readPosition(0)
{
    // Set up once for every load; the owner back-pointer is how the static callbacks find this
    // reader's bytes.
    KaJpegDecoder::setupSource(m_source.pub, fillInputBuffer, skipInputData, termSource);
    m_source.owner = this;
}

bool KaJpegZLibImplementation::LoadFromStream(KaStream& stream)
{
    if (!readZlibContainer(stream, m_inflated, "KaJpeg::LoadFromStream")) {
        startLoad();
        return false;
    }
    const bool result = LoadFromMemory(m_inflated.data(), uint32_t(m_inflated.size()));
    // The inflated copy is no longer needed once decoded, so its memory is released rather than
    // kept between loads.
    m_inflated.clear();
    m_inflated.shrink_to_fit();
    return result;
}

bool KaJpegZLibImplementation::LoadFromMemory(const unsigned char* jpeg, uint32_t size)
{
    startLoad();
    m_bytes = jpeg;
    m_byteCount = size;
    m_readPosition = 0;
    KaJpegDecoder decoder;
    const bool result = decoder.decode(m_source.pub, "KaJpeg::LoadFromStream: wrong format", holdsBytes, m_target);
    // Cleared after the decode so that no pointer to the caller's bytes outlives the call.
    m_bytes = nullptr;
    m_byteCount = 0;
    m_readPosition = 0;
    // Called whatever the result: after a failure it gives null pixels and a zero size.
    decoder.handOver(m_width, m_height, m_format, m_data);
    return result;
}

// Hands libjpeg all the inflated bytes not yet given, in place: libjpeg-turbo decodes its
// entropy-coded data fastest when several kilobytes are available at once.
boolean KaJpegZLibImplementation::fillInputBuffer(j_decompress_ptr info)
{
    Source* source = reinterpret_cast<Source*>(info->src);
    KaJpegZLibImplementation* owner = source->owner;
    const uint32_t left = owner->m_byteCount - owner->m_readPosition;
    // Nothing left raises JERR_INPUT_EMPTY, which errorExit logs as data ending early.
    if (left == 0)
        ERREXIT(info, JERR_INPUT_EMPTY);
    source->pub.next_input_byte = owner->m_bytes + owner->m_readPosition;
    source->pub.bytes_in_buffer = left;
    // Everything has now been given, so the next call with the window drained finds nothing left.
    owner->m_readPosition = owner->m_byteCount;
    return TRUE;
}

void KaJpegZLibImplementation::skipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    Source* source = reinterpret_cast<Source*>(info->src);
    KaJpegZLibImplementation* owner = source->owner;
    size_t remaining = size_t(count);
    // A skip inside the window moves the window; a longer one empties it and advances the read
    // position, stopping at the end. For example, skipping 100 bytes with 40 in the window
    // advances the position by 60.
    if (remaining <= source->pub.bytes_in_buffer) {
        source->pub.next_input_byte += remaining;
        source->pub.bytes_in_buffer -= remaining;
        return;
    }
    remaining -= source->pub.bytes_in_buffer;
    source->pub.bytes_in_buffer = 0;
    uint32_t left = owner->m_byteCount - owner->m_readPosition;
    owner->m_readPosition += remaining < left ? uint32_t(remaining) : left;
}

void KaJpegZLibImplementation::termSource(j_decompress_ptr)
{
}

bool KaJpegZLibImplementation::holdsBytes(j_decompress_ptr info, size_t count)
{
    Source* source = reinterpret_cast<Source*>(info->src);
    const KaJpegZLibImplementation* owner = source->owner;
    // Counts the bytes still in the window plus those not yet given. With 10 in the window and 500
    // not given, a request for 510 holds and one for 511 does not.
    return count <= source->pub.bytes_in_buffer + (owner->m_byteCount - owner->m_readPosition);
}
