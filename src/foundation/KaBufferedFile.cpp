#include "foundation/KaBufferedFile.h"

#include "foundation/KaLog.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <thread>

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
    const unsigned runSectors = std::max(1u, KaBufferedFile::kReaderRunBytes / m_owner.sectorSize());
    unsigned index = 0;
    while (index < count) {
        if (stopRequest.load() || m_owner.pendingCount() == 0)
            return;
        const unsigned end = m_owner.claimRun(index, std::min(count, index + runSectors));
        if (end == index) {
            ++index;
            continue;
        }
        m_owner.loadRun(index, end);
        index = end;
        // Lets a thread waiting for this core go first: the owning thread then loads the
        // sectors it reads next itself and copies them while they are still in the cache.
        std::this_thread::yield();
    }
}

KaBufferedFile::KaBufferedFile() : m_reader(*this)
{
}

KaBufferedFile::~KaBufferedFile()
{
    KaBufferedFile::Close();
}

unsigned KaBufferedFile::claimRun(unsigned first, unsigned limit)
{
    unsigned end = first;
    while (end < limit) {
        std::atomic<uint64_t>& word = m_claims[end / 64];
        const unsigned bit = end % 64;
        const unsigned wanted = std::min(limit - end, 64 - bit);
        uint64_t seen = word.load(std::memory_order_relaxed);
        uint64_t span;
        do {
            // The unclaimed bits from bit on, up to the first claimed one, at most wanted.
            const uint64_t taken = seen >> bit;
            const unsigned count = std::min(wanted, taken ? unsigned(__builtin_ctzll(taken)) : 64 - bit);
            if (count == 0)
                return end;
            span = (count == 64 ? ~uint64_t(0) : ((uint64_t(1) << count) - 1)) << bit;
        } while (!word.compare_exchange_weak(seen, seen | span, std::memory_order_acquire,
                                             std::memory_order_relaxed));
        const unsigned claimed = unsigned(__builtin_popcountll(span));
        end += claimed;
        if (claimed < wanted)
            break;
    }
    return end;
}

void KaBufferedFile::loadRun(unsigned first, unsigned end)
{
    const uint32_t offset = m_sectors[first].offset;
    const uint32_t bytes = m_sectors[end - 1].offset + m_sectors[end - 1].length - offset;
    unsigned char* target = m_image + offset;
    const unsigned got = m_inner.readAt(offset, target, bytes);
    // A short read (the file shrank meanwhile) leaves zeros, never old memory.
    std::memset(target + got, 0, bytes - got);
    for (unsigned i = first; i < end; ++i)
        m_sectors[i].pending.store(0, std::memory_order_release);
    m_pendingCount.fetch_sub(int(end - first));
}

void KaBufferedFile::copyOut(unsigned char* destination, uint32_t position, uint32_t end)
{
    // Every sector of the range is loaded, or claimed by the other thread and still loading:
    // the first are copied from the image, the others read from the file, each kind in runs.
    while (position < end) {
        const unsigned index = position / m_sectorSize;
        const bool loading = m_sectors[index].pending.load(std::memory_order_acquire) != 0;
        unsigned next = index + 1;
        while (uint64_t(next) * m_sectorSize < end
               && (m_sectors[next].pending.load(std::memory_order_acquire) != 0) == loading)
            ++next;
        const uint32_t stop = uint32_t(std::min<uint64_t>(end, uint64_t(next) * m_sectorSize));
        const uint32_t length = stop - position;
        if (loading) {
            const unsigned got = m_inner.readAt(position, destination, length);
            std::memset(destination + got, 0, length - got);
        } else {
            std::memcpy(destination, m_image + position, length);
        }
        destination += length;
        position = stop;
    }
}

bool KaBufferedFile::Open_2(const KaString& path, int mode)
{
    Close();
    if (!m_inner.Open_2(path, mode))
        return false;
    uint32_t size = 0;
    if (!m_inner.fileSize(size)) {
        logMessage("[KaBufferedFile::Open_2] Impossible de lire la taille de %s.\n", logValue(path).c_str());
        m_inner.Close();
        return false;
    }
    const unsigned count = unsigned((uint64_t(size) + m_sectorSize - 1) / m_sectorSize);
    m_image = allocateImage(size, m_imageCapacity);
    m_sectors = new (std::nothrow) Sector[count ? count : 1];
    const unsigned words = (count + 63) / 64;
    m_claims = new (std::nothrow) std::atomic<uint64_t>[words ? words : 1];
    if (!m_image || !m_sectors || !m_claims) {
        logMessage("[KaBufferedFile::Open_2] Pas assez de memoire pour %s (%u octets).\n",
                   logValue(path).c_str(), size);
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
        sector.pending.store(1, std::memory_order_relaxed);
    }
    for (unsigned i = 0; i < words; ++i)
        m_claims[i].store(0, std::memory_order_relaxed);
    m_sectorCount = count;
    m_pendingCount = int(count);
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
    delete[] m_claims;
    m_claims = nullptr;
    m_sectorCount = 0;
    m_pendingCount = 0;
    m_fileSize = 0;
}


unsigned KaBufferedFile::read(void* destination, unsigned size)
{
    if (m_position >= m_fileSize || size == 0)
        return 0;
    const uint32_t length = std::min<uint32_t>(size, m_fileSize - m_position);
    const uint32_t start = m_position;
    const uint32_t end = start + length;
    m_position = end;
    unsigned char* target = static_cast<unsigned char*>(destination);
    if (pendingCount() == 0) {
        std::memcpy(target, m_image + start, length);
        return length;
    }
    const unsigned last = (end - 1) / m_sectorSize;
    const uint64_t aheadEnd = std::min<uint64_t>(m_fileSize, uint64_t(end) + kReadAheadBytes);
    const unsigned limit = unsigned((aheadEnd + m_sectorSize - 1) / m_sectorSize);
    for (unsigned index = start / m_sectorSize; index <= last;) {
        const unsigned runEnd = claimRun(index, limit);
        if (runEnd == index) {
            ++index;
            continue;
        }
        loadRun(index, runEnd);
        index = runEnd;
    }
    copyOut(target, start, end);
    return length;
}

bool KaBufferedFile::seek(unsigned position)
{
    if (position >= m_fileSize)
        return false;
    m_position = position;
    return true;
}
