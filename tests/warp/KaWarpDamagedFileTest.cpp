#include "WarpScenes.h"
#include "media/KaIImageCodec.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "warp/KaWarp.h"
#include "warp/KaWarpFormat.h"

#include <gtest/gtest.h>

using namespace warptest;

namespace {

// Positions in the small scene's file (format "png", 1 × 1 static grid): the header numbers,
// then six static records of 9 bytes, then the animation "anim" with one frame of one group.
const size_t kStaticColumns = 14;
const size_t kStaticRows = 18;
const size_t kAnimationCount = 22;
const size_t kAnimColumns = 26;
const size_t kPickRows = 38;
const size_t kFrameCount = 96 + 4;
const size_t kBlockCount = kFrameCount + 4 + 1;
const size_t kPickCount = kBlockCount + 4 + 1 + 8;
const size_t kDataBase = kPickCount + 4 + 4;

std::string patched32(std::string bytes, size_t at, uint32_t value)
{
    unsigned char raw[4];
    writeLittleEndian32(raw, value);
    bytes.replace(at, 4, reinterpret_cast<const char*>(raw), 4);
    return bytes;
}

// Loads the bytes and expects a clean refusal: a log line naming the file, an empty scene
// that is not loaded and holds no open file.
void expectRefused(const std::string& bytes, const std::string& what)
{
    SCOPED_TRACE(what);
    test::TempDir folder;
    const std::string path = folder.write("damaged.wp", bytes);
    KaWarp scene;
    test::LogCapture log;
    scene.load(path.c_str());
    EXPECT_FALSE(scene.isLoaded());
    EXPECT_EQ(scene.staticBlocks().count(), 0u);
    EXPECT_EQ(scene.animations().count(), 0u);
    EXPECT_EQ(scene.animationCount(), 0u);
    EXPECT_FALSE(scene.file().IsOpen());
    EXPECT_NE(log.text().find("[KaWarp::load] " + path + ": the scene file "), std::string::npos) << log.text();
}

} // namespace

TEST(KaWarpDamagedFile, LayoutOfTheSmallScene)
{
    const std::string bytes = encode(smallScene());
    EXPECT_EQ(readLittleEndian32(reinterpret_cast<const unsigned char*>(bytes.data()) + 6), kDataBase);
    EXPECT_EQ(bytes.substr(96, 4), std::string("anim"));
    EXPECT_EQ(readLittleEndian32(reinterpret_cast<const unsigned char*>(bytes.data()) + kPickCount), 1u);
}

TEST(KaWarpDamagedFile, CountsTheFileCannotHoldAreRefused)
{
    const std::string good = encode(smallScene());
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"static columns of 2^31", kStaticColumns, 0x80000000u},
        {"static rows of 2^32 - 1", kStaticRows, 0xFFFFFFFFu},
        {"static grid one past the limit", kStaticColumns, KaWarpFormat::kMaxGridSide + 1},
        {"static grid at the limit, too large for the file", kStaticRows, KaWarpFormat::kMaxGridSide},
        {"animation grid of 2^32 - 1", kAnimColumns, 0xFFFFFFFFu},
        {"pick grid one past the limit", kPickRows, KaWarpFormat::kMaxGridSide + 1},
        {"2^32 - 1 animations", kAnimationCount, 0xFFFFFFFFu},
        {"1000 animations", kAnimationCount, 1000},
        {"2^32 - 1 frames", kFrameCount, 0xFFFFFFFFu},
        {"more frames than any scene holds", kFrameCount, uint32_t(KaWarpFormat::kMaxTotalFrames + 1)},
        {"1000 frames", kFrameCount, 1000},
        {"2^32 - 1 blocks in a group", kBlockCount, 0xFFFFFFFFu},
        {"2^29 blocks in a group", kBlockCount, 0x20000000u},
        {"2^31 pick cells, twice that many triangles", kPickCount, 0x80000000u},
        {"2^32 - 1 pick cells", kPickCount, 0xFFFFFFFFu},
        {"1000 pick cells", kPickCount, 1000},
    };
    for (const Case& c : cases)
        expectRefused(patched32(good, c.at, c.value), c.what);
}

TEST(KaWarpDamagedFile, FileCutShortAnywhereInItsDescriptionIsRefused)
{
    const std::string good = encode(smallScene());
    for (size_t length = 0; length < kDataBase; ++length)
        expectRefused(good.substr(0, length), "cut at " + std::to_string(length));
}

// The reader never visits the pictures: a file cut inside them loads, and only the blocks
// whose pictures are gone fail later, when their pictures are read.
TEST(KaWarpDamagedFile, FileCutInsideItsPicturesStillLoads)
{
    const std::string good = encode(smallScene());
    test::TempDir folder;
    KaWarp scene;
    scene.load(folder.write("cut.wp", good.substr(0, kDataBase)).c_str());
    ASSERT_TRUE(scene.isLoaded());
    test::LogCapture log;
    KaIntrusivePtr<KaImage> picture = scene.staticBlocks()[5].readPicture(scene.file(), scene.formatName());
    EXPECT_EQ(picture->format(), 13);
    EXPECT_EQ(picture->data(), nullptr);
}

// A damaged file replaces a loaded scene by an empty one, never by a half-read one.
TEST(KaWarpDamagedFile, DamagedFileLeavesNoHalfLoadedScene)
{
    test::TempDir folder;
    KaWarp scene;
    scene.load(folder.write("good.wp", encode(smallScene())).c_str());
    ASSERT_TRUE(scene.isLoaded());
    test::LogCapture log;
    scene.load(folder.write("bad.wp", encode(smallScene()).substr(0, kPickCount)).c_str());
    EXPECT_FALSE(scene.isLoaded());
    EXPECT_EQ(scene.staticBlocks().count(), 0u);
    EXPECT_EQ(scene.animations().count(), 0u);
}
