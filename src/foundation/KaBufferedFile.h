#pragma once
#include "foundation/KaFile.h"
#include "foundation/KaMutex.h"
#include "foundation/KaThread.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class KaBufferedFile;

// The thread that loads a buffered file's sectors in file order.
class KaBufferedFileReader : public KaThread {
public:
    explicit KaBufferedFileReader(KaBufferedFile& owner) : m_owner(owner) {}
    ~KaBufferedFileReader() override;

    std::atomic<bool> stopRequest{false};
    uint32_t fileSize = 0;
    uint32_t sectorSize = 0;

protected:
    void run() override;

private:
    KaBufferedFile& m_owner;
};

// A read-only file held whole in memory and filled by a reader thread, sector
// by sector from the start, while the owning thread reads. A read never waits
// for the reader: it loads any sector of its range still missing itself. The
// file's lock guards the sector states, the inner file and the reading of
// sectors into the image; a sector is loaded exactly once, by whichever thread
// gets there first. Either thread loads a run of consecutive missing sectors
// with one read of the inner file straight into the image, the reader at most
// kReaderRunBytes per holding of the lock, a read no more than its own range.
// The image memory of a large file closed is kept, one at a time, for the next
// file it can hold. The KaFile part of the object stays closed.
class KaBufferedFile : public KaFile {
public:
    struct Sector {
        uint32_t offset;
        uint32_t length;
        // 1 while not loaded, 0 once loaded; changed only under the lock and
        // set to 0 after the sector's bytes are in the image.
        std::atomic<int> pending;
    };

    // Most bytes the reader thread loads under one holding of the lock.
    static const uint32_t kReaderRunBytes = 128 * 1024;

    KaBufferedFile();
    ~KaBufferedFile() override;

    // Closes, opens the inner file, allocates the image and starts the reader.
    // False when the file cannot be opened, its size cannot be read or the
    // image cannot be allocated.
    bool Open_2(const KaString& path, int mode) override;
    bool IsOpen() override { return m_inner.IsOpen(); }
    // Stops and joins the reader, then frees everything. Safe when closed.
    void Close() override;

    unsigned read(void* destination, unsigned size) override;
    unsigned write(const void*, unsigned) override { return 0; }
    // Moves the read position; positions at or past the end are refused.
    bool seek(unsigned position) override;
    unsigned tell() const override { return m_position; }
    bool eof() const override { return m_position >= m_fileSize; }

    uint32_t fileSize() const { return m_fileSize; }
    uint32_t sectorSize() const { return m_sectorSize; }
    unsigned sectorCount() const { return m_sectorCount; }
    const Sector& sector(unsigned index) const { return m_sectors[index]; }
    // Sectors not loaded yet.
    int pendingCount() const { return m_pendingCount.load(); }

    // The pending flag of the sector holding position, and its index. Callers
    // hold the lock when they act on the answer.
    bool sectorState(uint32_t position, unsigned& index) const;

private:
    friend class KaBufferedFileReader;

    // Under the lock, loads sector `first` and the pending sectors that follow it,
    // up to sector `limit` (excluded) and at most `maxBytes`, with one read; a
    // sector loaded meanwhile ends the run. Returns the index after the run.
    unsigned loadRun(unsigned first, unsigned limit, uint64_t maxBytes);

    KaFile m_inner;
    KaMutex m_lock;
    unsigned char* m_image = nullptr;
    size_t m_imageCapacity = 0;
    uint32_t m_position = 0;
    KaBufferedFileReader m_reader;
    // One allocation for all sectors, in file order.
    Sector* m_sectors = nullptr;
    unsigned m_sectorCount = 0;
    uint32_t m_fileSize = 0;
    uint32_t m_sectorSize = 2048;
    // Written under the lock; read without it (a loaded sector never becomes
    // pending again, so a 0 seen here stays true).
    std::atomic<int> m_pendingCount{0};
    // Where the inner file stands, so that sectors read in order need no seek.
    uint64_t m_innerPosition = 0;
};
