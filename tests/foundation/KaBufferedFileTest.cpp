/*
 * Checks KaBufferedFile, which on Open_2 splits the file into 2048-byte sectors, the last one
 * shorter, and loads them in a reader thread while reads through seek, read and tell fetch any
 * sector the reader has not reached. pendingCount() and each sector's pending counter reach zero
 * once everything is loaded. The tests cover empty, missing and folder paths, reads racing the
 * reader, closing or destroying the file while it loads, reopening over larger and smaller files
 * and a file shrunk after opening, and they run the shared KaStreamContract suite.
 */
#include "foundation/KaBufferedFile.h"

#include "support/LogCapture.h"
#include "support/StreamContract.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace {

// Bytes that differ from sector to sector and inside each sector.
std::string pattern(size_t size, unsigned seed = 1)
{
    // A linear congruential generator, keeping the top byte of each state, since the low bits of
    // such a generator repeat with short periods; different seeds give different files.
    std::string bytes(size, '\0');
    uint32_t state = seed;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

// Expects the seek to succeed; the string shrinks to what read returned, so a read past the end
// comes back shorter.
std::string readRange(KaBufferedFile& file, unsigned position, unsigned length)
{
    EXPECT_TRUE(file.seek(position));
    std::string out(length, '\0');
    out.resize(file.read(&out[0], length));
    return out;
}

// Waits for the reader thread to load what is left; gives up after 10 s.
bool waitUntilLoaded(KaBufferedFile& file)
{
    // Polls with yield; returning false lets the caller fail instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (file.pendingCount() != 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class KaBufferedFileTest : public ::testing::Test {
protected:
    // Writes the bytes into the temporary folder and returns the file's path.
    std::string make(const std::string& name, const std::string& bytes) { return m_dir.write(name, bytes); }

    test::TempDir m_dir;
};

} // namespace

TEST_F(KaBufferedFileTest, EmptyFileOpensWithoutSectors)
{
    KaBufferedFile file;
    ASSERT_TRUE(file.Open_2(make("empty", "").c_str(), KaFile::ModeRead));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.sectorCount(), 0u);
    char c;
    EXPECT_EQ(file.read(&c, 1), 0u);
    EXPECT_TRUE(file.eof());
    // With no sectors there is no byte at 0, so even seek(0) fails.
    EXPECT_FALSE(file.seek(0));
}

TEST_F(KaBufferedFileTest, SectorsCoverTheFile)
{
    struct Case { unsigned size; std::vector<unsigned> lengths; };
    // Sectors start at i * 2048; the last one takes the remainder, so 5000 = 2048 + 2048 + 904.
    const Case cases[] = {
        {1, {1}},
        {2048, {2048}},
        {4096, {2048, 2048}},
        {5000, {2048, 2048, 904}},
    };
    for (const Case& c : cases) {
        KaBufferedFile file;
        ASSERT_TRUE(file.Open_2(make("f" + std::to_string(c.size), pattern(c.size)).c_str(), KaFile::ModeRead));
        EXPECT_EQ(file.fileSize(), c.size);
        ASSERT_EQ(file.sectorCount(), c.lengths.size()) << c.size;
        for (unsigned i = 0; i < file.sectorCount(); ++i) {
            EXPECT_EQ(file.sector(i).offset, i * 2048u);
            EXPECT_EQ(file.sector(i).length, c.lengths[i]) << c.size << " sector " << i;
        }
    }
}

TEST_F(KaBufferedFileTest, ReadsReturnTheFileBytes)
{
    const std::string bytes = pattern(4096);
    KaBufferedFile file;
    ASSERT_TRUE(file.Open_2(make("four", bytes).c_str(), KaFile::ModeRead));
    std::string all(5000, '\0');
    // Asking for 5000 of 4096 bytes returns the 4096 there are.
    EXPECT_EQ(file.read(&all[0], 5000), 4096u);
    all.resize(4096);
    EXPECT_EQ(all, bytes);
    EXPECT_TRUE(file.eof());
    // A file opened for reading writes nothing.
    EXPECT_EQ(file.write("x", 1), 0u);
}

TEST_F(KaBufferedFileTest, ShortReadAtTheEndAndSeekLimits)
{
    const std::string bytes = pattern(5000);
    KaBufferedFile file;
    ASSERT_TRUE(file.Open_2(make("five", bytes).c_str(), KaFile::ModeRead));
    // From 4990 only 10 bytes remain, so 100 are asked and 10 come back, and eof is set.
    EXPECT_EQ(readRange(file, 4990, 100), bytes.substr(4990));
    EXPECT_TRUE(file.eof());
    EXPECT_FALSE(file.seek(5000));
    // The failed seek leaves the position where the short read stopped, at 5000; seeking to 4999
    // then clears eof.
    EXPECT_EQ(file.tell(), 5000u);
    EXPECT_TRUE(file.seek(4999));
    EXPECT_EQ(file.tell(), 4999u);
    EXPECT_FALSE(file.eof());
}

TEST_F(KaBufferedFileTest, ReadsAheadOfTheReaderLoadTheirOwnSectors)
{
    // 3 MiB + 77 makes 1537 sectors, the last one 77 bytes long.
    const unsigned size = 3 * 1024 * 1024 + 77;
    const std::string bytes = pattern(size, 7);
    KaBufferedFile file;
    ASSERT_TRUE(file.Open_2(make("big", bytes).c_str(), KaFile::ModeRead));
    // Straight to the end, across sector boundaries, while the reader starts at 0.
    struct Range { unsigned position, length; };
    // {2047, 2} straddles the first sector boundary; {size / 2 − 1, 4099} starts 37 bytes into a
    // sector and spans three.
    const Range ranges[] = {{size - 5000, 5000}, {2047, 2}, {size / 2 - 1, 4099}, {0, 1}, {2048 * 100, 2048}};
    for (const Range& r : ranges)
        EXPECT_EQ(readRange(file, r.position, r.length), bytes.substr(r.position, r.length)) << r.position;
    ASSERT_TRUE(waitUntilLoaded(file));
    EXPECT_EQ(file.pendingCount(), 0); // every sector was loaded exactly once
    for (unsigned i = 0; i < file.sectorCount(); ++i)
        EXPECT_EQ(file.sector(i).pending.load(), 0);
    EXPECT_EQ(readRange(file, 0, size), bytes);
}

TEST_F(KaBufferedFileTest, ReadsRacingTheReaderReturnTheFileBytes)
{
    // Reads going through the file in steps of several sizes meet the reader at sectors it has
    // claimed but not loaded yet: those bytes come from the file, the others from the image.
    const unsigned size = 4 * 1024 * 1024 + 1234;
    const std::string bytes = pattern(size, 21);
    const std::string path = make("raced", bytes);
    // 2047 shifts each read's start within a sector; 300000 spans many sectors at once.
    const unsigned steps[] = {4096, 2047, 65536, 300000};
    for (int round = 0; round < 12; ++round) {
        KaBufferedFile file;
        ASSERT_TRUE(file.Open_2(path.c_str(), KaFile::ModeRead));
        // The rounds cycle through the four steps, each used three times.
        const unsigned step = steps[round % 4];
        std::string seen(size, '\0');
        unsigned total = 0;
        unsigned got;
        // Reads until one returns 0, each asking at most what is left.
        while ((got = file.read(&seen[total], std::min(step, size - total))) > 0)
            total += got;
        ASSERT_EQ(total, size);
        // Compared through ASSERT_TRUE so a failure reports the round, not two 4 MiB strings.
        ASSERT_TRUE(seen == bytes) << "round " << round;
        ASSERT_TRUE(waitUntilLoaded(file));
        EXPECT_EQ(readRange(file, 0, size), bytes);
    }
}

TEST_F(KaBufferedFileTest, CloseDuringLoadingThenOpenAnotherFile)
{
    const std::string first = pattern(4 * 1024 * 1024, 3);
    const std::string second = pattern(10000, 9);
    KaBufferedFile file;
    ASSERT_TRUE(file.Open_2(make("first", first).c_str(), KaFile::ModeRead));
    file.Close(); // waits for the reader before freeing its image
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.sectorCount(), 0u);
    // Close leaves no sectors and the position back at 0.
    EXPECT_EQ(file.tell(), 0u);
    ASSERT_TRUE(file.Open_2(make("second", second).c_str(), KaFile::ModeRead));
    ASSERT_TRUE(waitUntilLoaded(file));
    EXPECT_EQ(readRange(file, 0, 10000), second);
    // Opening an open file closes it first.
    ASSERT_TRUE(file.Open_2(make("third", first).c_str(), KaFile::ModeRead));
    EXPECT_EQ(file.fileSize(), first.size());
    EXPECT_EQ(readRange(file, 100, 3000), first.substr(100, 3000));
}

TEST_F(KaBufferedFileTest, DestroyingWhileLoadingIsSafe)
{
    const std::string bytes = pattern(4 * 1024 * 1024, 5);
    const std::string path = make("destroyed", bytes);
    for (int i = 0; i < 5; ++i) {
        // Each file is destroyed right after opening 4 MiB, while loading may still be under way,
        // five times over.
        auto file = std::make_unique<KaBufferedFile>();
        ASSERT_TRUE(file->Open_2(path.c_str(), KaFile::ModeRead));
    }
}

TEST_F(KaBufferedFileTest, TheMemoryOfAClosedFileNeverShowsThroughInTheNext)
{
    const std::string large = pattern(6 * 1024 * 1024, 11);
    const std::string smaller = pattern(3 * 1024 * 1024 + 5, 12);  // fits in the large file's memory
    const std::string larger = pattern(9 * 1024 * 1024 + 3, 13);   // does not
    KaBufferedFile file;
    ASSERT_TRUE(file.Open_2(make("large", large).c_str(), KaFile::ModeRead));
    // Reads the whole large file so its memory holds large's bytes before the next files reuse the
    // object.
    EXPECT_EQ(readRange(file, 0, unsigned(large.size())), large);
    file.Close();

    ASSERT_TRUE(file.Open_2(make("smaller", smaller).c_str(), KaFile::ModeRead));
    EXPECT_EQ(readRange(file, 0, unsigned(smaller.size())), smaller);
    // Opened with no Close in between, over a file bigger than the earlier memory.
    ASSERT_TRUE(file.Open_2(make("larger", larger).c_str(), KaFile::ModeRead));
    EXPECT_EQ(readRange(file, 0, unsigned(larger.size())), larger);

    // A file that shrinks once open: what was not loaded before reads as zeros, never as the
    // bytes of a file read before.
    const std::string path = make("shrinking", smaller);
    ASSERT_TRUE(file.Open_2(path.c_str(), KaFile::ModeRead));
    // Truncates to 1 MiB after the size and sectors were taken at opening.
    std::filesystem::resize_file(path, 1024 * 1024);
    const std::string seen = readRange(file, 0, unsigned(smaller.size()));
    ASSERT_EQ(seen.size(), smaller.size());
    size_t foreign = 0;
    for (size_t i = 0; i < seen.size(); ++i)
        foreign += seen[i] != smaller[i] && seen[i] != 0;
    EXPECT_EQ(foreign, 0u);
}

TEST_F(KaBufferedFileTest, MissingFileFailsToOpen)
{
    KaBufferedFile file;
    test::LogCapture log;
    EXPECT_FALSE(file.Open_2(m_dir.file("missing.ogv").c_str(), KaFile::ModeRead));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(log.text(), "[KaFile::Open_2] Le fichier " + m_dir.file("missing.ogv") + " n'existe pas.\n");
    char c;
    // Reads on a file that failed to open return 0 and set eof, and Close on it is allowed.
    EXPECT_EQ(file.read(&c, 1), 0u);
    EXPECT_TRUE(file.eof());
    file.Close();
}

TEST_F(KaBufferedFileTest, FolderFailsToOpen)
{
    KaBufferedFile file;
    test::LogCapture log;
    EXPECT_FALSE(file.Open_2(m_dir.path().c_str(), KaFile::ModeRead));
    EXPECT_FALSE(file.IsOpen());
    // A folder logs two lines: the folder notice, then the same not-found line as a missing file.
    EXPECT_EQ(log.text(), "[KaFile] " + m_dir.path() + " cannot be opened: it is a folder; it is taken as unreadable.\n"
                          "[KaFile::Open_2] Le fichier " + m_dir.path() + " n'existe pas.\n");
}

namespace {

test::StreamKind bufferedKind()
{
    test::StreamKind kind;
    kind.name = "BufferedFile";
    // Each stream gets its own file, named by a counter, in one folder kept for the whole run.
    kind.openForReading = [](const std::string& data) -> std::unique_ptr<KaStream> {
        static test::TempDir dir;
        static int counter = 0;
        const std::string path = dir.write("b" + std::to_string(counter++), data);
        auto file = std::make_unique<KaBufferedFile>();
        file->Open_2(path.c_str(), KaFile::ModeRead);
        return file;
    };
    return kind;
}

} // namespace

using test::KaStreamContract;
// Runs the shared stream contract tests with KaBufferedFile as the stream kind, named by
// streamKindName.
INSTANTIATE_TEST_SUITE_P(BufferedFile, KaStreamContract, testing::Values(bufferedKind()), test::streamKindName);
