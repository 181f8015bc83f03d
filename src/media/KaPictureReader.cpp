/*
 * Shares the load path of the read-only codecs: both load overloads call clear and then read from
 * a stream or a file, and a codec's LoadFromStream opens with startLoad and ends each failure with
 * forget, which leaves format 13, size 0 and no pixels.
 */
#include "media/KaPictureReader.h"

#include "media/KaPictureFile.h"

#include <cstdlib>

KaPictureReader::KaPictureReader(const char* missingFileLine)
    : m_width(0), m_height(0), m_data(nullptr), m_format(13), m_borderWidth(0), m_borderHeight(0),
      m_missingFileLine(missingFileLine)
{
}

bool KaPictureReader::load(KaStream& stream)
{
    clear();
    return LoadFromStream(stream);
}

bool KaPictureReader::load(const KaPath& path)
{
    clear();
    return LoadFromFile(path);
}

bool KaPictureReader::LoadFromFile(const KaPath& path)
{
    return loadPictureFile(*this, path, m_missingFileLine);
}

void KaPictureReader::startLoad()
{
    // Nulling m_data before forget turns its free into a no-op, so pixels from the previous load
    // are left to whoever holds them.
    m_data = nullptr;
    forget();
}

bool KaPictureReader::forget()
{
    std::free(m_data);
    m_data = nullptr;
    m_width = 0;
    m_height = 0;
    m_format = 13;
    m_borderWidth = 0;
    m_borderHeight = 0;
    m_palette = nullptr;
    return false;
}
