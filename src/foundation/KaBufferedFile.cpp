#include "foundation/KaBufferedFile.h"

#include "foundation/KaLog.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace {

const size_t kHugePage = size_t(2) << 20;

// The memory for a file image. Large images ask for huge pages: touching a
// fresh 4 KiB page costs a fault, and a video file has thousands of them.
unsigned char* allocateImage(uint32_t size)
{
    if (size < kHugePage)
        return static_cast<unsigned char*>(std::malloc(size ? size : 1));
    const size_t rounded = (size_t(size) + kHugePage - 1) / kHugePage * kHugePage;
    void* image = std::aligned_alloc(kHugePage, rounded);
#ifdef MADV_HUGEPAGE
    if (image)
        madvise(image, rounded, MADV_HUGEPAGE);
#endif
    return static_cast<unsigned char*>(image);
}

} // namespace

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
        if (m_owner.sectorState(uint32_t(offset), index))
            m_owner.loadSector(index, false);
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

bool KaBufferedFile::sectorState(uint32_t position, unsigned& index) const
{
    const KaArray<Sector*>& sectors = m_sectors;
    index = position / m_sectorSize;
    return index < sectors.count() && sectors[index]->pending.load() != 0;
}

void KaBufferedFile::loadSector(unsigned index, bool intoSectorBuffer)
{
    KaMutexLocker lock(m_lock);
    loadSectorLocked(index, intoSectorBuffer);
}

void KaBufferedFile::loadSectorLocked(unsigned index, bool intoSectorBuffer)
{
    const KaArray<Sector*>& sectors = m_sectors;
    Sector& s = *sectors[index];
    if (!s.pending.load())
        return;
    unsigned char* target = intoSectorBuffer && m_sectorBuffer ? m_sectorBuffer : m_image + s.offset;
    unsigned got = 0;
    if (m_innerPosition == s.offset || m_inner.seek(s.offset))
        got = m_inner.read(target, s.length);
    m_innerPosition = got == s.length ? uint64_t(s.offset) + got : UINT64_MAX;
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
    m_image = allocateImage(size);
    m_sectorBuffer = new (std::nothrow) unsigned char[m_sectorSize];
    if (!m_image || !m_sectorBuffer) {
        logMessage("[KaBufferedFile::Open_2] Pas assez de memoire pour %s (%u octets).\n", path.c_str(), size);
        Close();
        return false;
    }
    m_fileSize = size;
    m_reader.fileSize = m_fileSize;
    m_reader.sectorSize = m_sectorSize;
    const unsigned count = unsigned((uint64_t(m_fileSize) + m_sectorSize - 1) / m_sectorSize);
    m_sectors.resize(count); // one allocation, not one per sector
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t offset = i * m_sectorSize;
        m_sectors[i] = new Sector{offset, std::min(m_sectorSize, m_fileSize - offset), {1}};
    }
    m_pendingCount = int(m_sectors.count());
    m_innerPosition = 0;
    m_reader.stopRequest = false;
    m_reader.start();
    return true;
}

void KaBufferedFile::Close()
{
    m_reader.stopRequest = true;
    m_reader.join();
    m_inner.Close();
    std::free(m_image);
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
        for (uint64_t position = m_position; position < end; position += m_sectorSize) {
            unsigned index;
            if (sectorState(uint32_t(position), index))
                loadSector(index, true);
            position = uint64_t(index) * m_sectorSize;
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
