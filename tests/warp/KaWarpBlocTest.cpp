/*
 * Tests KaWarpBloc, a square cell of one face of the cube a warp scene is drawn on. The tests
 * cover its corner geometry on each face and the pick quads built to match it, and copying and
 * equality, where the texture is shared and colours are owned. They also cover reading its picture
 * from a stream in png, jpeg and jpeg.zlib; the two JPEG formats store a colour picture followed
 * by a grey alpha picture of the same size, merged into one RGBA picture. A hidden OpenGL window
 * then checks that blocks of a loaded scene read their textures only when asked, draw them, and
 * keep whatever texture they got.
 */
#include "WarpScenes.h"
#include "foundation/KaArray.h"
#include "foundation/KaSingleton.h"
#include "media/KaJpegWriter.h"
#include "media/KaPickMesh.h"
#include "media/KaZlibContainer.h"
#include "media/KaRenderer.h"
#include "support/Framebuffer.h"
#include "support/GLWindow.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "warp/KaWarp.h"
#include "warp/KaWarpBloc.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace warptest;

namespace {

// One block, given by cell, face and grid size, and the position one of its four corners should
// take.
struct CornerCase {
    uint32_t x, y, face, columns, rows;
    unsigned corner;
    KaVector3f32 expected;
};

} // namespace

TEST(KaWarpBloc, CellGeometryOnEveryFace)
{
    // The cube spans -500 to 500 on each axis. For instance face 0 in a 2 x 2 grid puts cell (1,
    // 0) corner 0 at x = 0, the middle of that face.
    const CornerCase cases[] = {
        {0, 0, 3, 1, 1, 0, {-500, -500, -500}},  // face 3 spans the whole z = -500 plane
        {0, 0, 3, 1, 1, 2, {500, 500, -500}},
        {1, 0, 0, 2, 2, 0, {0, 500, 500}},       // face 0, second column of a 2 x 2 grid
        {1, 0, 0, 2, 2, 2, {-500, 500, 0}},
        {0, 1, 1, 2, 2, 3, {500, -500, 500}},
        {1, 1, 2, 2, 2, 1, {-500, 0, 500}},
        {0, 0, 4, 4, 4, 1, {500, -500, -250}},
        {3, 3, 5, 4, 4, 2, {-500, 500, -500}},
    };
    for (const CornerCase& c : cases) {
        KaWarpBloc block;
        block.create(c.x, c.y, c.face, c.columns, c.rows);
        EXPECT_EQ(block.vertex(c.corner), c.expected)
            << "face " << c.face << " cell " << c.x << "," << c.y << " corner " << c.corner;
        EXPECT_EQ(block.face(), c.face);
        // Texture coordinates and the strip order {0, 1, 3, 2} are the same for every block,
        // whatever its face or cell.
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const uint16_t strip[4] = {0, 1, 3, 2};
        for (unsigned i = 0; i < 4; ++i) {
            EXPECT_EQ(block.texCoordU(i), uv[i][0]);
            EXPECT_EQ(block.texCoordV(i), uv[i][1]);
            EXPECT_EQ(block.index(i), strip[i]);
        }
    }
}

TEST(KaWarpBloc, BlockOnNoFaceKeepsItsCorners)
{
    KaWarpBloc block;
    block.create(0, 0, 2, 1, 1);
    const KaVector3f32 before = block.vertex(2);
    // The index and texture coordinate are changed so that it shows which of them create resets.
    block.setIndex(0, 9);
    block.setTexCoord(1, 0.5f, 0.5f);
    // Face 6 is no face. Face, x and y are still stored, and the strip indices are reset, but the
    // corners and texture coordinates keep their earlier values.
    block.create(3, 4, 6, 2, 2);
    EXPECT_EQ(block.face(), 6u);
    EXPECT_EQ(block.x(), 3u);
    EXPECT_EQ(block.y(), 4u);
    EXPECT_EQ(block.vertex(2), before);
    EXPECT_EQ(block.texCoordU(1), 0.5f);
    EXPECT_EQ(block.index(0), 0u);
}

TEST(KaWarpBloc, PickQuadIsTheDrawnStrip)
{
    KaPickMesh mesh;
    mesh.setTriangleCount(4);
    // Writes the quad of cell (1, 0) on face 0 of a 2 x 2 grid into triangles 2 and 3, as corners
    // (0, 1, 3) and (1, 2, 3). That matches the strip the block draws.
    buildPickQuad(1, 0, 0, 2, mesh, 2, 2);
    KaWarpBloc block;
    block.create(1, 0, 0, 2, 2);
    KaVector3f32 a, b, c;
    mesh.getTriangle(2, a, b, c);
    EXPECT_TRUE(a == block.vertex(0) && b == block.vertex(1) && c == block.vertex(3));
    mesh.getTriangle(3, a, b, c);
    EXPECT_TRUE(a == block.vertex(1) && b == block.vertex(2) && c == block.vertex(3));
    mesh.getTriangle(0, a, b, c);
    // Triangles before the quad's first one are left as they were, all zero here.
    EXPECT_TRUE(a == KaVector3f32() && c == KaVector3f32());

    // A block on face 7 gives no quad, so triangle 1 stays zero.
    buildPickQuad(1, 0, 7, 0, mesh, 2, 2);
    mesh.getTriangle(1, a, b, c);
    EXPECT_TRUE(a == KaVector3f32() && b == KaVector3f32() && c == KaVector3f32());
}

// Copies share the texture and own their colours, so arrays of blocks can copy, detach and
// destroy them freely.
TEST(KaWarpBloc, CopiesShareTheTextureAndOwnTheirColours)
{
    KaIntrusivePtr<Ka3DTexture> texture(new Ka3DTexture);
    KaWarpBloc block;
    block.create(0, 0, 2, 1, 1);
    block.setTexture(texture);
    // A block holds no colour array until a colour is set.
    EXPECT_EQ(block.colors(), nullptr);
    block.setColor(1, KaColor(1, 2, 3, 4));
    // Setting one colour creates all four; the others start as opaque black.
    EXPECT_EQ(block.colors()[0], KaColor(0, 0, 0, 255));

    KaArray<KaWarpBloc> blocks;
    blocks.append(block);
    KaArray<KaWarpBloc> shared = blocks;
    // The four references are the local pointer, block, the array element and the detached copy.
    // After both arrays are cleared, only the local pointer and block remain, hence 2.
    shared[0].setColor(0, KaColor(9, 9, 9, 9)); // detaches: the original keeps its colours
    EXPECT_EQ(texture->referenceCount(), 4u);
    EXPECT_NE(blocks[0].colors(), shared[0].colors());
    EXPECT_EQ(blocks[0].colors()[0], KaColor(0, 0, 0, 255));
    // blocks[0] still equals block, because its colours were not touched by the write to shared.
    EXPECT_TRUE(blocks[0] == block);
    EXPECT_FALSE(shared[0] == block);

    KaWarpBloc assigned;
    assigned = shared[0];
    EXPECT_TRUE(assigned == shared[0]);
    assigned = KaWarpBloc();
    // Assigning a default block drops the colour array held before.
    EXPECT_EQ(assigned.colors(), nullptr);
    blocks.clear();
    shared.clear();
    EXPECT_EQ(texture->referenceCount(), 2u);
}

TEST(KaWarpBloc, EqualityComparesTextureGeometryAndColours)
{
    KaWarpBloc a;
    a.create(1, 1, 4, 2, 2);
    KaWarpBloc b = a;
    // setDataOffset does not count for equality.
    b.setDataOffset(77); // offsets, faces and cells are not compared
    EXPECT_TRUE(a == b);
    b.setTexture(KaIntrusivePtr<Ka3DTexture>(new Ka3DTexture));
    EXPECT_FALSE(a == b);
    // With the texture released, b differs from a only in its corner 3.
    b.releaseTexture();
    b.setVertex(3, 0, 0, 0);
    EXPECT_FALSE(a == b);
    b = a;
    // No colour array and an array of four default colours compare unequal. Giving both blocks the
    // same array makes them equal again.
    b.setColors(KaColor(), KaColor(), KaColor(), KaColor());
    EXPECT_FALSE(a == b);
    a.setColors(KaColor(), KaColor(), KaColor(), KaColor());
    EXPECT_TRUE(a == b);
}

namespace {

// Bytes of one block's pictures in the scene format, the colour picture and, unless null, its
// alpha picture: each a JPEG, inside a zlib container for "jpeg.zlib".
std::string blockPictures(const std::string& format, const KaImage& colour, const KaImage* alpha, int quality)
{
    std::string bytes;
    // A null alpha is skipped, so "no alpha" writes only the colour picture.
    for (const KaImage* part : {&colour, alpha}) {
        if (!part)
            continue;
        KaString jpeg;
        jpeg.setTextMode(false);
        EXPECT_TRUE(writeJpeg(*part, jpeg, quality));
        if (format == "jpeg") {
            bytes.append(jpeg.c_str(), jpeg.size());
            continue;
        }
        KaString container;
        container.setTextMode(false);
        // Each JPEG gets its own container, one after the other, rather than both sharing one.
        EXPECT_TRUE(writeZlibContainer(container, reinterpret_cast<const unsigned char*>(jpeg.c_str()), jpeg.size()));
        bytes.append(container.c_str(), container.size());
    }
    return bytes;
}

KaImage flat(int format, int width, int height, unsigned char value)
{
    KaImage picture;
    create(format, picture, width, height, KaIntrusivePtr<KaPalette>());
    // Every byte of every channel takes value, so any pixel of the picture can be checked against
    // it.
    std::fill(picture.data(), picture.data() + picture.dataSize(), value);
    return picture;
}

} // namespace

// Pictures that are not a colour picture followed by its grey alpha picture of the same size
// give the empty picture, without reading outside either one, in both JPEG formats.
TEST(KaWarpBloc, MismatchedPicturePairsGiveTheEmptyPicture)
{
    const KaImage colour = flat(5, 8, 8, 90);
    const KaImage alpha = flat(12, 8, 8, 200);
    const KaImage wideColour = flat(5, 16, 16, 90);
    const KaImage tallColour = flat(5, 8, 16, 90);
    const KaImage wideAlpha = flat(12, 16, 8, 200);
    const KaImage colourAsAlpha = flat(5, 8, 8, 200);
    const KaImage greyAsColour = flat(12, 8, 8, 90);
    struct Case {
        const char* what;
        const KaImage& colour;
        const KaImage* alpha;
        size_t cut; // bytes taken off the end
    };
    // In "alpha shorter than colour" the widths match and only the heights differ. The last case
    // cuts 60 bytes from the alpha picture's end.
    const Case cases[] = {
        {"alpha smaller than colour", wideColour, &alpha, 0},
        {"alpha shorter than colour", tallColour, &alpha, 0}, // a check of the widths alone
        {"alpha larger than colour", colour, &wideAlpha, 0},
        {"alpha in colour", colour, &colourAsAlpha, 0},
        {"colour in grey", greyAsColour, &alpha, 0},
        {"no alpha", colour, nullptr, 0},
        {"alpha cut short", colour, &alpha, 60},
    };
    for (const char* format : {"jpeg", "jpeg.zlib"}) {
        std::vector<std::pair<std::string, std::string>> streams;
        for (const Case& c : cases) {
            const std::string bytes = blockPictures(format, c.colour, c.alpha, 95);
            streams.emplace_back(c.what, bytes.substr(0, bytes.size() - c.cut));
        }
        // Plain bytes that start no picture in either format.
        streams.emplace_back("not a picture", std::string(300, 'x'));
        for (const auto& s : streams) {
            SCOPED_TRACE(std::string(format) + ": " + s.first);
            KaString stream;
            stream.setTextMode(false);
            stream.write(s.second.data(), unsigned(s.second.size()));
            KaIntrusivePtr<KaImage> picture;
            std::string logged;
            {
                test::LogCapture log; // ends before the checks, whose failures go to the same output
                // A fresh block reads at its default offset; the log line names that offset, 0.
                picture = KaWarpBloc().readPicture(stream, format);
                logged = log.text();
            }
            // The empty picture has format 13 and no data.
            EXPECT_EQ(picture->format(), 13);
            EXPECT_EQ(picture->data(), nullptr);
            EXPECT_NE(logged.find("[KaWarpBloc::LoadTexture] The picture at 0 "), std::string::npos);
        }
        // A matching pair merges into RGBA.
        KaString stream;
        stream.setTextMode(false);
        const std::string good = blockPictures(format, colour, &alpha, 95);
        stream.write(good.data(), unsigned(good.size()));
        KaIntrusivePtr<KaImage> picture = KaWarpBloc().readPicture(stream, format);
        ASSERT_EQ(picture->format(), 6) << format;
        // Byte 0 is the red of the first pixel (90 in the source) and byte 3 its alpha (200); JPEG
        // may move each by a little, hence the tolerance of 2.
        EXPECT_NEAR(picture->data()[0], 90, 2) << format;
        EXPECT_NEAR(picture->data()[3], 200, 2) << format;
    }
}

// The RGBA picture of a pair holds byte for byte what decoding the colour and the alpha pictures
// apart and interleaving them gives, in both JPEG formats, at a size that ends in partial blocks.
TEST(KaWarpBloc, PairDecodesIntoTheBytesOfItsTwoPicturesInterleaved)
{
    KaImage colour;
    KaImage alpha;
    // 37 x 21 is not a multiple of 8 in either direction (37 = 4 x 8 + 5, 21 = 2 x 8 + 5), so the
    // JPEG blocks at the right and top edges are partial.
    create(5, colour, 37, 21, KaIntrusivePtr<KaPalette>());
    create(12, alpha, 37, 21, KaIntrusivePtr<KaPalette>());
    for (int i = 0; i < 37 * 21; ++i) {
        for (int c = 0; c < 3; ++c)
            colour.data()[3 * i + c] = uint8_t((i * (7 + 5 * c)) ^ (i >> 3));
        alpha.data()[i] = uint8_t(i * 3 + (i >> 4) * 40);
    }
    for (const char* format : {"jpeg", "jpeg.zlib"}) {
        SCOPED_TRACE(format);
        const std::string bytes = blockPictures(format, colour, &alpha, 80);
        KaString stream;
        stream.setTextMode(false);
        stream.write(bytes.data(), unsigned(bytes.size()));
        // Both pictures are decoded on their own from the start, one after the other, to get the
        // reference bytes.
        stream.seek(0);
        KaImage decodedColour;
        KaImage decodedAlpha;
        decodedColour.load(stream, format);
        decodedAlpha.load(stream, format);
        ASSERT_EQ(decodedColour.format(), 5);
        ASSERT_EQ(decodedAlpha.format(), 12);

        // readPicture seeks to its own offset, 0, so it reads the same bytes again despite the
        // reads before.
        KaIntrusivePtr<KaImage> picture = KaWarpBloc().readPicture(stream, format);
        ASSERT_EQ(picture->format(), 6);
        ASSERT_EQ(picture->width(), 37);
        ASSERT_EQ(picture->height(), 21);
        for (int i = 0; i < 37 * 21; ++i) {
            const unsigned char* p = picture->data() + 4 * i;
            const unsigned char* rgb = decodedColour.data() + 3 * i;
            // Exact equality: the merge must add no loss of its own to what the decoder gives.
            ASSERT_TRUE(p[0] == rgb[0] && p[1] == rgb[1] && p[2] == rgb[2] && p[3] == decodedAlpha.data()[i])
                << "pixel " << i;
        }
    }
}

TEST(KaWarpBloc, SeekErrorGivesTheEmptyPicture)
{
    KaString stream("short");
    KaWarpBloc block;
    // The stream holds 5 bytes, so seeking to 1000 fails before any decoding.
    block.setDataOffset(1000);
    test::LogCapture log;
    EXPECT_EQ(block.readPicture(stream, "png")->format(), 13);
    EXPECT_EQ(log.text(), "KaWarpBloc::LoadTexture: seek error\n");
}

namespace {

// A hidden window whose renderer is set up, looking straight at face 3 (the z = -500 plane)
// so that a 1 × 1 block of it fills the window.
class WarpGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A window that cannot be made fails here with its reason instead of leaving later GL
        // calls to fail.
        ASSERT_TRUE(m_gl.ready()) << m_gl.why();
        KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
        renderer->init();
        renderer->viewport(0, 0, m_gl.width(), m_gl.height());
        lookAtFace3();
    }

    static void lookAtFace3()
    {
        KaSingleton<KaRenderer>::instance()->reset();
        // Without blending or depth testing, each drawn pixel is just the texel at that spot.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // With an identity model view, x and y from -500 to 500 fill the 64 x 64 window. The depth
        // range covers the z = -500 plane of face 3.
        glOrtho(-500, 500, -500, 500, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    test::GLWindow m_gl{64, 64};
};

} // namespace

// Blocks read their pictures from the open scene file when asked, in every block format, and
// draw them: the picture's cells appear where they were written.
TEST_F(WarpGLTest, BlockTexturesAreReadOnDemandAndDrawn)
{
    struct Case {
        const char* format;
        int tolerance;
    };
    // PNG is lossless and must match exactly; the JPEG formats may drift by up to 6 per channel.
    for (const Case& c : {Case{"png", 0}, Case{"jpeg", 6}, Case{"jpeg.zlib", 6}}) {
        SCOPED_TRACE(c.format);
        Scene written = smallScene(c.format);
        // A 64 x 64 picture in 32-pixel cells, so face 3 shows a 2 x 2 grid of colours.
        written.faces[3] = cellPicture(3, 64, 64, 32);
        test::TempDir folder;
        KaWarp scene;
        scene.load(folder.write("scene.wp", encode(written)).c_str());
        ASSERT_TRUE(scene.isLoaded());
        // Block 3 of the static blocks is the one on face 3, as the next check confirms.
        KaWarpBloc& block = scene.staticBlocks()[3];
        ASSERT_EQ(block.face(), 3u);
        ASSERT_FALSE(block.hasTexture());

        KaIntrusivePtr<KaImage> picture = block.readPicture(scene.file(), scene.formatName());
        ASSERT_EQ(picture->format(), 6);
        for (int cy = 0; cy < 2; ++cy) {
            for (int cx = 0; cx < 2; ++cx) {
                // The centre of cell (cx, cy) is 16 pixels into it, 4 bytes per pixel. For cell
                // (1, 0) that is (16 x 64 + 48) x 4 = byte 4288.
                const unsigned char* p = picture->data() + (size_t(cy * 32 + 16) * 64 + cx * 32 + 16) * 4;
                const KaColor want = cellColour(3, cx, cy);
                EXPECT_NEAR(p[0], want.r, c.tolerance);
                EXPECT_NEAR(p[1], want.g, c.tolerance);
                EXPECT_NEAR(p[2], want.b, c.tolerance);
                EXPECT_NEAR(p[3], want.a, c.tolerance);
            }
        }

        block.LoadTexture(scene.file(), scene.formatName());
        ASSERT_TRUE(block.hasTexture());
        EXPECT_EQ(block.texture()->pictureWidth(), 64u);
        EXPECT_EQ(block.texture()->format(), 6);
        lookAtFace3();
        block.render();
        // render leaves texturing turned off afterwards.
        EXPECT_FALSE(KaSingleton<KaRenderer>::instance()->isTextureEnabled());
        for (int cy = 0; cy < 2; ++cy) {
            for (int cx = 0; cx < 2; ++cx) {
                const KaColor want = cellColour(3, cx, cy);
                const test::Rgba seen = test::Framebuffer(cx * 32 + 16, cy * 32 + 16, 1, 1).at(0, 0);
                // One more unit of tolerance than the picture check allows; the window's alpha is
                // not compared.
                EXPECT_TRUE(test::near(seen, test::Rgba{want.r, want.g, want.b, seen.a}, c.tolerance + 1))
                    << "cell " << cx << "," << cy << " shows " << int(seen.r) << "," << int(seen.g) << ","
                    << int(seen.b);
            }
        }

        // A block that holds a texture reads nothing more, even from a closed file.
        const Ka3DTexture* held = block.texture().get();
        // With the file closed, a block that still read would fail and get a different, empty
        // texture.
        scene.file().Close();
        block.LoadTexture(scene.file(), scene.formatName());
        EXPECT_EQ(block.texture().get(), held);
    }
}

// A picture that cannot be read still gives the block a texture, so it is not read again.
TEST_F(WarpGLTest, UnreadablePictureGivesAnEmptyTexture)
{
    test::TempDir folder;
    const std::string bytes = encode(smallScene("jpeg.zlib"));
    KaWarp scene;
    // The last 40 bytes are cut off. That damages the last picture in the file, that of the first
    // animation frame's block, while the scene still loads.
    scene.load(folder.write("scene.wp", bytes.substr(0, bytes.size() - 40)).c_str());
    ASSERT_TRUE(scene.isLoaded());
    KaWarpBloc& last = scene.animations()[0].frames[0].blocks[0];
    test::LogCapture log;
    last.LoadTexture(scene.file(), scene.formatName());
    EXPECT_TRUE(last.hasTexture());
    // The texture it gets holds a picture of width 0. render runs with it, and the reading failure
    // is logged.
    EXPECT_EQ(last.texture()->pictureWidth(), 0u);
    lookAtFace3();
    last.render();
    EXPECT_NE(log.text().find("[KaWarpBloc::LoadTexture]"), std::string::npos);
}
