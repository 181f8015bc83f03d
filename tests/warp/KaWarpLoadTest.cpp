#include "WarpScenes.h"
#include "foundation/KaCore.h"
#include "foundation/KaFile.h"
#include "media/KaPickMesh.h"
#include "support/LogCapture.h"
#include "support/PictureFixtures.h"
#include "support/TempDir.h"
#include "warp/KaWarp.h"
#include "warp/KaWarpFormat.h"
#include "warp/KaWarpReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

using namespace warptest;

namespace {

void expectCorners(const KaWarpBloc& block, uint32_t x, uint32_t y, uint32_t face, uint32_t columns, uint32_t rows)
{
    KaVector3f32 corners[4];
    ASSERT_TRUE(warpCellCorners(x, y, face, columns, rows, corners));
    EXPECT_EQ(block.face(), face);
    EXPECT_EQ(block.x(), x);
    EXPECT_EQ(block.y(), y);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(block.vertex(i), corners[i]) << "corner " << i;
}

void expectPickCells(const KaPickMesh& mesh, const std::vector<std::array<uint32_t, 3>>& cells)
{
    KaPickMesh expected;
    expected.setTriangleCount(unsigned(2 * cells.size()));
    for (unsigned i = 0; i < cells.size(); ++i)
        buildPickQuad(cells[i][0], cells[i][1], cells[i][2], 2 * i, expected, 8, 8);
    ASSERT_EQ(mesh.triangleCount(), expected.triangleCount());
    for (unsigned t = 0; t < mesh.triangleCount(); ++t) {
        KaVector3f32 a, b, c, ea, eb, ec;
        mesh.getTriangle(t, a, b, c);
        expected.getTriangle(t, ea, eb, ec);
        EXPECT_TRUE(a == ea && b == eb && c == ec) << "triangle " << t;
    }
}

// The pixel of a block picture, rows bottom first.
KaColor pixel(const KaImage& picture, int x, int y)
{
    const unsigned char* p = picture.data() + (size_t(y) * picture.width() + x) * 4;
    return KaColor(p[0], p[1], p[2], p[3]);
}

void expectFlatBlock(KaWarp& scene, const KaWarpBloc& block, const KaColor& colour)
{
    KaIntrusivePtr<KaImage> picture = block.readPicture(scene.file(), scene.formatName());
    ASSERT_EQ(picture->format(), 6);
    ASSERT_EQ(picture->width(), 8);
    ASSERT_EQ(picture->height(), 8);
    EXPECT_EQ(pixel(*picture, 0, 0), colour);
    EXPECT_EQ(pixel(*picture, 7, 7), colour);
}

} // namespace

// The sample scene in "png" blocks, made in a temporary folder and loaded.
class SampleScene : public ::testing::Test
{
protected:
    void SetUp() override { scene.load(path.c_str()); }

    test::TempDir folder;
    const std::string path = makeSampleScene(folder, "png");
    KaWarp scene;
};

// Writer to reader: every field of a scene with static blocks, two animations and pick cells.
TEST_F(SampleScene, ReadsEveryFieldTheWriterWrote)
{

    ASSERT_TRUE(scene.isLoaded());
    EXPECT_STREQ(scene.path().c_str(), path.c_str());
    EXPECT_TRUE(scene.file().IsOpen());
    EXPECT_STREQ(scene.formatName().c_str(), "png");
    EXPECT_EQ(scene.staticColumns(), 2u);
    EXPECT_EQ(scene.staticRows(), 2u);
    EXPECT_EQ(scene.animColumns(), 4u);
    EXPECT_EQ(scene.animRows(), 4u);
    EXPECT_EQ(scene.pickColumns(), 8u);
    EXPECT_EQ(scene.pickRows(), 8u);

    // Static blocks: face by face, rows then columns, each showing its cell of its face.
    ASSERT_EQ(scene.staticBlocks().count(), 24u);
    for (uint32_t face = 0; face < 6; ++face) {
        for (uint32_t y = 0; y < 2; ++y) {
            for (uint32_t x = 0; x < 2; ++x) {
                SCOPED_TRACE(testing::Message() << "face " << face << " cell " << x << "," << y);
                const KaWarpBloc& block = scene.staticBlocks()[face * 4 + y * 2 + x];
                expectCorners(block, x, y, face, 2, 2);
                EXPECT_FALSE(block.hasTexture());
                expectFlatBlock(scene, block, cellColour(int(face), int(x), int(y)));
            }
        }
    }

    ASSERT_EQ(scene.animationCount(), 2u);
    ASSERT_EQ(scene.animations().count(), 2u);
    EXPECT_EQ(scene.activeAnimations().count(), 0u);

    KaWarp::AnimData& door = scene.animations()[0];
    EXPECT_STREQ(door.name.c_str(), "door");
    EXPECT_EQ(door.frameCount, 2u);
    EXPECT_EQ(door.groupCount, 2u);
    EXPECT_FALSE(door.active);
    EXPECT_EQ(door.fps, 15.0f);
    EXPECT_EQ(door.loops, 0);
    ASSERT_EQ(door.frames.count(), 2u);
    KaWarp::Frame& opening = door.frames[0];
    ASSERT_EQ(opening.blockCount, 3u);
    ASSERT_EQ(opening.blocks.count(), 3u);
    expectCorners(opening.blocks[0], 0, 1, 2, 4, 4);
    expectCorners(opening.blocks[1], 1, 1, 2, 4, 4);
    expectCorners(opening.blocks[2], 3, 3, 3, 4, 4);
    expectFlatBlock(scene, opening.blocks[0], cellColour(kDoorTag, 0, 1));
    expectFlatBlock(scene, opening.blocks[1], cellColour(kDoorTag, 1, 1));
    expectFlatBlock(scene, opening.blocks[2], cellColour(kKnobTag, 0, 0));
    // Both groups' cells, the second group having none; a frame with blocks starts unpickable.
    EXPECT_STREQ(opening.pickMesh.name().c_str(), "door");
    EXPECT_FALSE(opening.pickMesh.isEnabled());
    expectPickCells(opening.pickMesh, {{0, 2, 2}, {1, 2, 2}, {0, 3, 2}});
    // A frame without blocks keeps its enabled, unnamed, empty pick mesh.
    KaWarp::Frame& closed = door.frames[1];
    EXPECT_EQ(closed.blockCount, 0u);
    EXPECT_EQ(closed.blocks.count(), 0u);
    EXPECT_TRUE(closed.pickMesh.isEnabled());
    EXPECT_STREQ(closed.pickMesh.name().c_str(), "");
    EXPECT_EQ(closed.pickMesh.triangleCount(), 0u);

    // A two-letter name, stored NUL-padded; the same picture as the knob is stored once.
    KaWarp::AnimData& ab = scene.animations()[1];
    EXPECT_STREQ(ab.name.c_str(), "ab");
    EXPECT_EQ(ab.frameCount, 1u);
    EXPECT_EQ(ab.groupCount, 1u);
    ASSERT_EQ(ab.frames[0].blocks.count(), 1u);
    expectCorners(ab.frames[0].blocks[0], 2, 2, 0, 4, 4);
    EXPECT_EQ(ab.frames[0].blocks[0].dataOffset(), opening.blocks[2].dataOffset());
    expectPickCells(ab.frames[0].pickMesh, {{4, 4, 0}});
    EXPECT_STREQ(ab.frames[0].pickMesh.name().c_str(), "ab");
}

TEST(KaWarpLoad, SignatureIsWrittenAndNotRequired)
{
    std::string bytes = encode(smallScene());
    EXPECT_EQ(bytes.substr(0, 6), "KAWARP");
    bytes.replace(0, 6, "\0\xFFxyz!", 6);
    test::TempDir folder;
    KaWarp scene;
    scene.load(folder.write("other.wp", bytes).c_str());
    EXPECT_TRUE(scene.isLoaded());
    EXPECT_EQ(scene.staticBlocks().count(), 6u);
}

// A static record holds one entry per cell; the last one places the block.
TEST(KaWarpLoad, LastEntryOfAStaticRecordPlacesTheBlock)
{
    test::TempDir folder;
    std::string bytes = test::readFileBytes(makeSampleScene(folder, "png"));
    const size_t firstRecord = KaWarpFormat::kHeaderFixedSize + 3 + KaWarpFormat::kHeaderNumbersSize;
    ASSERT_EQ(bytes[firstRecord], '\0');
    // Entries 0 to 2 of record 0 point elsewhere; entry 3 still names cell (0, 0).
    for (int e = 0; e < 3; ++e)
        bytes.replace(firstRecord + 1 + 8 * e, 8, "\x01\x00\x01\x00\x10\x00\x00\x00", 8);
    KaWarp scene;
    scene.load(folder.write("patched.wp", bytes).c_str());
    ASSERT_TRUE(scene.isLoaded());
    expectCorners(scene.staticBlocks()[0], 0, 0, 0, 2, 2);
    expectFlatBlock(scene, scene.staticBlocks()[0], cellColour(0, 0, 0));
    // The second record starts 1 + 4 × 8 bytes later: block 1 is cell (1, 0) of face 0.
    expectCorners(scene.staticBlocks()[1], 1, 0, 0, 2, 2);
}

TEST_F(SampleScene, SamePathIsReadOnce)
{
    ASSERT_TRUE(scene.isLoaded());
    folder.write("scene.wp", "damaged");
    scene.load(path.c_str());
    EXPECT_TRUE(scene.isLoaded());
    EXPECT_EQ(scene.staticBlocks().count(), 24u);
    // Written with doubled separators, the path is still the same one.
    scene.load((folder.path() + "//scene.wp").c_str());
    EXPECT_TRUE(scene.isLoaded());
}

TEST(KaWarpLoad, FindsTheFileInTheLanguageOrEnglishFolder)
{
    const KaString savedLanguage = KaCore::instance()->language();
    KaCore::instance()->setLanguage("fr");
    test::TempDir folder;
    folder.write("fr/a.wp", test::readFileBytes(makeSampleScene(folder, "png")));
    folder.write("en/b.wp", encode(smallScene()));
    struct Case {
        const char* asked;
        unsigned staticBlocks;
    };
    for (const Case& c : {Case{"a.wp", 24}, Case{"b.wp", 6}}) {
        KaWarp scene;
        const std::string asked = folder.file(c.asked);
        scene.load(asked.c_str());
        EXPECT_TRUE(scene.isLoaded()) << c.asked;
        EXPECT_STREQ(scene.path().c_str(), asked.c_str());
        EXPECT_EQ(scene.staticBlocks().count(), c.staticBlocks) << c.asked;
    }
    KaCore::instance()->setLanguage(savedLanguage);
}

// A scene whose next file cannot be opened is left empty and not loaded, and the same file
// can be read again afterwards.
TEST_F(SampleScene, FailedOpenLeavesTheSceneNotLoaded)
{
    ASSERT_TRUE(scene.isLoaded());
    {
        test::LogCapture log;
        scene.load(folder.file("missing.wp").c_str());
        EXPECT_NE(log.text().find("[KaFile::Open_2] Le fichier "), std::string::npos) << log.text();
    }
    EXPECT_FALSE(scene.isLoaded());
    EXPECT_EQ(scene.staticBlocks().count(), 0u);
    EXPECT_EQ(scene.animations().count(), 0u);
    scene.load(path.c_str());
    EXPECT_TRUE(scene.isLoaded());
}

// With an empty name, every group of a frame still adds its cells to the frame's pick mesh.
TEST(KaWarpLoad, UnnamedAnimationKeepsThePickCellsOfEveryGroup)
{
    Scene written = smallScene();
    written.pickColumns = written.pickRows = 8;
    written.animations[0].name = "";
    SceneGroup second = written.animations[0].frames[0].groups[0];
    second.face = 4;
    second.picks = {{3, 5}, {6, 1}};
    written.animations[0].frames[0].groups.push_back(second);
    test::TempDir folder;
    KaWarp scene;
    scene.load(folder.write("unnamed.wp", encode(written)).c_str());
    ASSERT_TRUE(scene.isLoaded());
    const KaWarp::Frame& frame = scene.animations()[0].frames[0];
    EXPECT_EQ(frame.blockCount, 2u);
    EXPECT_FALSE(frame.pickMesh.isEnabled());
    expectPickCells(frame.pickMesh, {{0, 0, 1}, {3, 5, 4}, {6, 1, 4}});
}

namespace {

// A stream over bytes that sets a stop request once `stopAt` bytes have been read.
class StoppingStream : public KaStream
{
public:
    StoppingStream(const std::string& bytes, unsigned stopAt, bool& stop)
        : m_bytes(bytes.data(), unsigned(bytes.size())), m_stopAt(stopAt), m_stop(stop)
    {
        m_bytes.setTextMode(false);
    }
    unsigned write(const void*, unsigned) override { return 0; }
    unsigned read(void* destination, unsigned size) override
    {
        const unsigned n = m_bytes.read(destination, size);
        if (m_bytes.tell() >= m_stopAt)
            m_stop = true;
        return n;
    }
    bool seek(unsigned position) override { return m_bytes.seek(position); }
    unsigned tell() const override { return m_bytes.tell(); }
    bool eof() const override { return m_bytes.eof(); }

private:
    KaString m_bytes;
    unsigned m_stopAt;
    bool& m_stop;
};

} // namespace

// A stop request ends the reading where it stands; what was read stays and counts as read.
TEST(KaWarpLoad, StopRequestKeepsWhatWasRead)
{
    test::TempDir folder;
    const std::string bytes = test::readFileBytes(makeSampleScene(folder, "png"));
    const unsigned header = KaWarpFormat::kHeaderFixedSize + 3 + KaWarpFormat::kHeaderNumbersSize;
    const unsigned record = 1 + 4 * KaWarpFormat::kBlockEntrySize;
    // Stopped after the second entry of static record 1: block 1 is placed, block 2 is not.
    bool stop = false;
    StoppingStream stream(bytes, header + record + 1 + 2 * KaWarpFormat::kBlockEntrySize, stop);
    KaWarpDescription description;
    ASSERT_TRUE(KaWarpReader(stream, unsigned(bytes.size()), "scene", &stop).read(description));
    ASSERT_EQ(description.staticBlocks.count(), 24u);
    EXPECT_EQ(description.staticBlocks[1].face(), 0u);
    EXPECT_EQ(description.staticBlocks[2].face(), KaWarpFormat::kNoFace);
    EXPECT_EQ(description.animations.count(), 0u);

    // Stopped inside the first group of "door": its first block stays, the rest is not read.
    const unsigned animations = header + 24 * record;
    bool stopLater = false;
    StoppingStream later(bytes, animations + 9 + 4 + 1 + KaWarpFormat::kBlockEntrySize, stopLater);
    ASSERT_TRUE(KaWarpReader(later, unsigned(bytes.size()), "scene", &stopLater).read(description));
    ASSERT_EQ(description.animations.count(), 2u);
    EXPECT_EQ(description.animations[0].frames[0].blockCount, 1u);
    EXPECT_EQ(description.animations[0].frames[0].blocks.count(), 1u);
    EXPECT_EQ(description.animations[1].frames.count(), 0u);
}
