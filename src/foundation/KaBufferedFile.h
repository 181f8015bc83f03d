#pragma once
#include "foundation/KaFile.h"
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
// for the reader, not even for a lock: it loads any sector of its range still
// missing itself, and the bytes of a sector the reader is loading at that very
// moment it reads from the file straight into its destination. A thread claims
// the sectors it loads before loading them, so every sector is loaded into the
// image exactly once, by whichever thread claims it first. Either thread loads
// a run of consecutive missing sectors with one positional read of the inner
// file straight into the image: the reader at most kReaderRunBytes at a time,
// a read its own range and up to kReadAheadBytes after it; the reader gives
// way to a thread waiting for its processor after each run. The image memory of
// a large file closed is kept, one at a time, for the next file it can hold.
// The KaFile part of the object stays closed.
class KaBufferedFile : public KaFile {
public:
    struct Sector {
        uint32_t offset;
        uint32_t length;
        // 1 while not loaded, 0 once its bytes are in the image; it never goes back.
        std::atomic<int> pending;
    };

    // Most bytes the reader thread loads with one read of the file.
    static const uint32_t kReaderRunBytes = 1024 * 1024;
    // Most bytes a read loads after its own range when it has to load sectors itself, so that
    // a reader going through the file in small steps reads it in large ones.
    static const uint32_t kReadAheadBytes = 2 * 1024 * 1024;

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

private:
    friend class KaBufferedFileReader;

    // Claims sector first and the unclaimed sectors that follow it, up to sector limit
    // (excluded), stopping at a sector already claimed. Returns the index after the claimed
    // run (first when first itself was claimed before).
    unsigned claimRun(unsigned first, unsigned limit);
    // Reads the claimed sectors [first, end) into the image and marks them loaded.
    void loadRun(unsigned first, unsigned end);
    // Copies the bytes [position, end) of the file into destination, from the image where it
    // holds them and from the file where another thread is loading them.
    void copyOut(unsigned char* destination, uint32_t position, uint32_t end);

    KaFile m_inner;
    unsigned char* m_image = nullptr;
    size_t m_imageCapacity = 0;
    uint32_t m_position = 0;
    KaBufferedFileReader m_reader;
    // One allocation for all sectors, in file order.
    Sector* m_sectors = nullptr;
    // One bit per sector, set for good by the thread that claims the sector to load it.
    std::atomic<uint64_t>* m_claims = nullptr;
    unsigned m_sectorCount = 0;
    uint32_t m_fileSize = 0;
    uint32_t m_sectorSize = 2048;
    // Sectors not loaded yet; a 0 seen here stays true until the file is closed.
    std::atomic<int> m_pendingCount{0};
};
