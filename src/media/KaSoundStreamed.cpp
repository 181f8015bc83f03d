/*
 * Opens and reads a music piece by piece through the decoder the holder picks; a missing file is
 * logged here, unlike in KaSound::open.
 */
#include "media/KaSoundStreamed.h"

bool KaSoundStreamed::open(const KaString& path)
{
    m_decoder.reset();
    return openDecoder(path, "KaSoundStreamed::open(const KaString& filename)");
}

bool KaSoundStreamed::readBuffer(unsigned char*& data, uint32_t& count)
{
    data = nullptr;
    count = 0;
    return m_decoder ? m_decoder->readBuffer(data, count) : false;
}
