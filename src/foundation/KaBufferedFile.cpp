#include "foundation/KaBufferedFile.h"

#include "foundation/KaLog.h"

#include <algorithm>
#include <cstring>
#include <new>

KaBufferedFileReader::~KaBufferedFileReader()
{
    stopRequest = true;
    join();
}

void KaBufferedFileReader::run()
{
    uint64_t offset = 0;
    for (;;) {
        if (stopRequest.load())
            return;
        if (m_owner.pendingCount() == 0)
            return;
        unsigned index;
        if (offset >= fileSize)
            return;
        if (m_owner.sectorState(uint32_t(offset), index)) {
            KaMutexLocker lock(m_owner.m_lock);
            m_owner.loadSectorLocked(index, false);
        }
        offset += sectorSize;
    }
}

KaBufferedFile::KaBufferedFile() : m_reader(*this)
{
}

KaBufferedFile::~KaBufferedFile()
{
    KaBufferedFile::Close();
}

int KaBufferedFile::pendingCount()
{
    KaMutexLocker lock(m_lock);
    return m_pendingCount;
}

bool KaBufferedFile::sectorState(uint32_t position, unsigned& index) const
{
    const KaArray<Sector*>& sectors = m_sectors;
    index = position / m_sectorSize;
    return index < sectors.count() && sectors[index]->pending.load() != 0;
}

void KaBufferedFile::loadSectorLocked(unsigned index, bool intoSectorBuffer)
{
    const KaArray<Sector*>& sectors = m_sectors;
    Sector& s = *sectors[index];
    if (!s.pending.load())
        return;
    unsigned char* target = intoSectorBuffer && m_sectorBuffer ? m_sectorBuffer : m_image + s.offset;
    unsigned got = 0;
    if (m_inner.seek(s.offset))
        got = m_inner.read(target, s.length);
    // A short read (the file shrank meanwhile) leaves zeros, never old memory.
    std::memset(target + got, 0, s.length - got);
    if (target != m_image + s.offset)
        std::memcpy(m_image + s.offset, target, s.length);
    s.pending.store(0);
    --m_pendingCount;
}

bool KaBufferedFile::Open_2(const KaString& path, int mode)
{
    Close();
    if (!m_inner.Open_2(path, mode))
        return false;
    uint32_t size = 0;
    if (!m_inner.fileSize(size)) {
        logMessage("[KaBufferedFile::Open_2] Impossible de lire la taille de %s.\n", path.c_str());
        m_inner.Close();
        return false;
    }
    m_image = new (std::nothrow) unsigned char[size ? size : 1];
    m_sectorBuffer = new (std::nothrow) unsigned char[m_sectorSize];
    if (!m_image || !m_sectorBuffer) {
        logMessage("[KaBufferedFile::Open_2] Pas assez de memoire pour %s (%u octets).\n", path.c_str(), size);
        Close();
        return false;
    }
    m_fileSize = size;
    m_reader.fileSize = m_fileSize;
    m_reader.sectorSize = m_sectorSize;
    for (uint32_t offset = 0; offset < m_fileSize; offset += m_sectorSize) {
        Sector* s = new Sector{offset, std::min(m_sectorSize, m_fileSize - offset), {1}};
        m_sectors.append(s);
        if (m_fileSize - offset <= m_sectorSize)
            break;
    }
    m_pendingCount = int(m_sectors.count());
    m_reader.stopRequest = false;
    m_reader.start();
    return true;
}

void KaBufferedFile::Close()
{
    m_reader.stopRequest = true;
    m_reader.join();
    m_inner.Close();
    delete[] m_image;
    delete[] m_sectorBuffer;
    m_image = nullptr;
    m_sectorBuffer = nullptr;
    m_position = 0;
    for (Sector* s : m_sectors)
        delete s;
    m_sectors.clear();
    m_pendingCount = 0;
    m_fileSize = 0;
}

unsigned KaBufferedFile::read(void* destination, unsigned size)
{
    if (m_position >= m_fileSize || size == 0)
        return 0;
    const uint32_t length = std::min<uint32_t>(size, m_fileSize - m_position);
    const uint32_t end = m_position + length;
    if (pendingCount() != 0) {
        uint64_t position = m_position;
        while (position < end) {
            KaMutexLocker lock(m_lock);
            unsigned index;
            if (sectorState(uint32_t(position), index)) {
                loadSectorLocked(index, true);
                const Sector& loaded = sector(index);
                position = uint64_t(loaded.offset) + loaded.length;
            } else {
                position = (uint64_t(index) + 1) * m_sectorSize;
            }
        }
    }
    m_position = end;
    std::memcpy(destination, m_image + end - length, length);
    if (m_sectorBuffer && pendingCount() == 0) {
        delete[] m_sectorBuffer;
        m_sectorBuffer = nullptr;
    }
    return length;
}

bool KaBufferedFile::seek(unsigned position)
{
    if (position >= m_fileSize)
        return false;
    m_position = position;
    return true;
}
