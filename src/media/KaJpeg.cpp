#include "media/KaJpeg.h"

#include "media/KaPictureFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaStream.h"
#include "media/KaJpegDecoder.h"

#include <jerror.h>

KaJpegImplementation::KaJpegImplementation()
    : m_stream(nullptr), m_width(0), m_height(0), m_data(nullptr), m_format(13)
{
    KaJpegDecoder::setupSource(m_source.pub, fillInputBuffer, skipInputData, termSource);
    m_source.owner = this;
}

bool KaJpegImplementation::load(KaStream& stream)
{
    clear();
    return LoadFromStream(stream);
}

bool KaJpegImplementation::load(const KaPath& path)
{
    clear();
    return LoadFromFile(path);
}

bool KaJpegImplementation::LoadFromFile(const KaPath& path)
{
    return loadPictureFile(*this, path, "[KaJpegImplementation::LoadFromFile] Le fichier : %s n'existe pas.\n");
}

bool KaJpegImplementation::LoadFromStream(KaStream& stream)
{
    m_stream = &stream;
    KaJpegDecoder decoder;
    bool result = decoder.decode(m_source.pub, "KaJpegImplementation::LoadFromStream: wrong format");
    m_stream = nullptr;
    m_width = decoder.width;
    m_height = decoder.height;
    m_format = decoder.format;
    m_data = decoder.data;
    return result;
}

boolean KaJpegImplementation::fillInputBuffer(j_decompress_ptr info)
{
    Source* source = reinterpret_cast<Source*>(info->src);
    KaJpegImplementation* owner = source->owner;
    unsigned count = owner->m_stream->read(owner->m_window, sizeof owner->m_window);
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
    while (remaining > source->bytes_in_buffer) {
        remaining -= source->bytes_in_buffer;
        fillInputBuffer(info);
    }
    source->next_input_byte += remaining;
    source->bytes_in_buffer -= remaining;
}

void KaJpegImplementation::termSource(j_decompress_ptr info)
{
    Source* source = reinterpret_cast<Source*>(info->src);
    KaStream* stream = source->owner->m_stream;
    stream->seek(stream->tell() - unsigned(source->pub.bytes_in_buffer));
    source->pub.bytes_in_buffer = 0;
}
