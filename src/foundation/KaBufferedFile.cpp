#include "foundation/KaBufferedFile.h"

#include "foundation/KaLog.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace {

const size_t kHugePage = size_t(2) << 20;

// Most memory a closed file's image may keep for the next file.
const size_t kMaxSpareImage = size_t(256) << 20;

size_t imageCapacity(uint32_t size)
{
    if (size < kHugePage)
        return size ? size : 1;
    return (size_t(size) + kHugePage - 1) / kHugePage * kHugePage;
}

// The image memory of the last large file closed, kept for the next file it
// can hold: fresh memory costs the kernel a fault and a zeroing per page, which
// is more than reading the file into it.
struct SpareImage {
    std::mutex lock;
    unsigned char* memory = nullptr;
    size_t capacity = 0;

    ~SpareImage() { std::free(memory); }
};

SpareImage& spareImage()
{
    static SpareImage spare;
    return spare;
}

// The memory for a file image, with its capacity. Large images ask for huge
// pages: touching a fresh 4 KiB page costs a fault, and a video file has
// thousands of them.
unsigned char* allocateImage(uint32_t size, size_t& capacity)
{
    capacity = imageCapacity(size);
    if (size < kHugePage)
        return static_cast<unsigned char*>(std::malloc(capacity));
    {
        SpareImage& spare = spareImage();
        std::lock_guard<std::mutex> hold(spare.lock);
        if (spare.memory && spare.capacity >= capacity) {
            unsigned char* memory = spare.memory;
            capacity = spare.capacity;
            spare.memory = nullptr;
            spare.capacity = 0;
            return memory;
        }
    }
    void* image = std::aligned_alloc(kHugePage, capacity);
#ifdef MADV_HUGEPAGE
    if (image)
        madvise(image, capacity, MADV_HUGEPAGE);
#endif
    return static_cast<unsigned char*>(image);
}

// Gives an image back: a large one becomes the spare unless the spare is larger.
void releaseImage(unsigned char* image, size_t capacity)
{
    if (image && capacity >= kHugePage && capacity <= kMaxSpareImage) {
        SpareImage& spare = spareImage();
        std::lock_guard<std::mutex> hold(spare.lock);
        if (capacity > spare.capacity) {
            std::swap(image, spare.memory);
            spare.capacity = capacity;
        }
    }
    std::free(image);
}

} // namespace

KaBufferedFileReader::~KaBufferedFileReader()
{
    stopRequest = true;
    join();
}

void KaBufferedFileReader::run()
{
    const unsigned count = m_owner.sectorCount();
    unsigned index = 0;
    while (index < count) {
        if (stopRequest.load() || m_owner.pendingCount() == 0)
            return;
        if (m_owner.sector(index).pending.load())
            index = m_owner.loadRun(index, count, KaBufferedFile::kReaderRunBytes);
        else
            ++index;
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
    index = position / m_sectorSize;
    return index < m_sectorCount && m_sectors[index].pending.load() != 0;
}

unsigned KaBufferedFile::loadRun(unsigned first, unsigned limit, uint64_t maxBytes)
{
    KaMutexLocker lock(m_lock);
    unsigned end = first;
    uint32_t bytes = 0;
    while (end < limit && m_sectors[end].pending.load() &&
           (end == first || uint64_t(bytes) + m_sectors[end].length <= maxBytes)) {
        bytes += m_sectors[end].length;
        ++end;
    }
    if (end == first)
        return first + 1;
    const uint32_t offset = m_sectors[first].offset;
    unsigned char* target = m_image + offset;
    unsigned got = 0;
    if (m_innerPosition == offset || m_inner.seek(offset))
        got = m_inner.read(target, bytes);
    m_innerPosition = got == bytes ? uint64_t(offset) + got : UINT64_MAX;
    // A short read (the file shrank meanwhile) leaves zeros, never old memory.
    std::memset(target + got, 0, bytes - got);
    for (unsigned i = first; i < end; ++i)
        m_sectors[i].pending.store(0);
    m_pendingCount -= int(end - first);
    return end;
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
    const unsigned count = unsigned((uint64_t(size) + m_sectorSize - 1) / m_sectorSize);
    m_image = allocateImage(size, m_imageCapacity);
    m_sectors = new (std::nothrow) Sector[count ? count : 1];
    if (!m_image || !m_sectors) {
        logMessage("[KaBufferedFile::Open_2] Pas assez de memoire pour %s (%u octets).\n", path.c_str(), size);
        Close();
        return false;
    }
    m_fileSize = size;
    m_reader.fileSize = m_fileSize;
    m_reader.sectorSize = m_sectorSize;
    for (unsigned i = 0; i < count; ++i) {
        Sector& sector = m_sectors[i];
        sector.offset = i * m_sectorSize;
        sector.length = std::min(m_sectorSize, m_fileSize - sector.offset);
        sector.pending.store(1);
    }
    m_sectorCount = count;
    m_pendingCount = int(count);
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
    releaseImage(m_image, m_imageCapacity);
    m_imageCapacity = 0;
    m_image = nullptr;
    m_position = 0;
    delete[] m_sectors;
    m_sectors = nullptr;
    m_sectorCount = 0;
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
        const unsigned last = (end - 1) / m_sectorSize;
        for (unsigned index = m_position / m_sectorSize; index <= last;) {
            if (m_sectors[index].pending.load())
                index = loadRun(index, last + 1, UINT64_MAX);
            else
                ++index;
        }
    }
    m_position = end;
    std::memcpy(destination, m_image + end - length, length);
    return length;
}

bool KaBufferedFile::seek(unsigned position)
{
    if (position >= m_fileSize)
        return false;
    m_position = position;
    return true;
}
