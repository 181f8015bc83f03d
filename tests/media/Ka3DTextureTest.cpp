/*
 * Exercises Ka3DTexture and Ka3DTexturePool against a live GL context: power-of-two sizing,
 * padding a picture into the lower-left corner with one copied edge row and column and zeroes
 * beyond, palette expansion, formats that load without an upload, PVR border cropping through the
 * texture matrix, updates, framebuffer copies, and storage reuse through the pool. The helpers
 * build filled pictures, read a texture's level 0 back as tightly packed RGBA, and write
 * zlib-wrapped PVR files. Tests on Ka3DTextureGL run in the MediaGLTest fixture, which supplies
 * the context and renderer(); the context test makes its own windows.
 */
#include "media/Ka3DTexture.h"
#include "media/Ka3DTexturePool.h"

#include "foundation/KaCore.h"
#include "foundation/KaResourceManager.h"
#include "media/KaImage.h"
#include "media/KaMesh.h"
#include "media/MediaGLTest.h"
#include "platform/PlatformGLContext.h"
#include "support/ImageFiles.h"
#include "support/TempDir.h"

#include <GL/gl.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A picture of the given format and size whose every pixel holds `fillByte` in each byte.
KaIntrusivePtr<KaImage> picture(int format, int width, int height, uint8_t fillByte = 0)
{
    KaIntrusivePtr<KaImage> image(new KaImage);
    image->setName("pic.png");
    create(format, *image, width, height, KaIntrusivePtr<KaPalette>());
    // Data may be null, as for an empty picture, so the fill is skipped then.
    if (image->data())
        std::memset(image->data(), fillByte, image->dataSize());
    return image;
}

// The texture's level-0 pixels as RGBA, rows bottom first.
std::vector<uint8_t> texels(const Ka3DTexture& texture)
{
    // Sized by the texture's padded width and height, not the picture's, so padding texels can be
    // checked too.
    std::vector<uint8_t> out(size_t(texture.width()) * texture.height() * 4);
    glBindTexture(GL_TEXTURE_2D, texture.glName());
    // Rows come back packed with no alignment gap, which texel's (y * width + x) * 4 indexing
    // relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

const uint8_t* texel(const std::vector<uint8_t>& pixels, const Ka3DTexture& texture, int x, int y)
{
    // For a 128-wide texture, texel (3, 2) starts at byte (2 * 128 + 3) * 4 = 1036.
    return &pixels[(size_t(y) * texture.width() + x) * 4];
}

GLint levelWidth(const Ka3DTexture& texture)
{
    GLint width = -1;
    glBindTexture(GL_TEXTURE_2D, texture.glName());
    // A texture with no level-0 image reports width 0, which the tests use to detect that nothing
    // was uploaded.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

// A zlib-wrapped PVR version 2 file of a PVRTC picture, as the PVR reader expects it.
std::string pvrFile(uint32_t width, uint32_t height, uint32_t pixelType, bool border)
{
    // put writes each 32-bit header word little-endian at the given byte offset of the 52-byte
    // header.
    std::vector<uint8_t> pvr(52, 0);
    auto put = [&pvr](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            pvr[at + i] = uint8_t(v >> (8 * i));
    };
    // Pixel type 0x18 is written with 2 bits per pixel, any other with 4.
    const uint32_t bits = pixelType == 0x18 ? 2 : 4;
    put(0, 52);
    put(4, height);
    put(8, width);
    // The border is requested by setting 0x800 in the pixel-type word.
    put(16, pixelType | (border ? 0x800u : 0u));
    put(24, bits);
    // The pixel data follows the header, filled with 0x55; 256 x 128 at 2 bits gives 8192 bytes.
    pvr.resize(52 + size_t(width) * height * bits / 8, 0x55);
    uLongf packedSize = compressBound(uLong(pvr.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, pvr.data(), uLong(pvr.size()));
    // The file starts with two little-endian words, the packed size and then the unpacked size,
    // followed by the zlib data.
    std::string file(8, '\0');
    for (int i = 0; i < 4; ++i) {
        file[i] = char(uint32_t(packedSize) >> (8 * i));
        file[4 + i] = char(uint32_t(pvr.size()) >> (8 * i));
    }
    file.append(reinterpret_cast<const char*>(packed.data()), packedSize);
    return file;
}

} // namespace

using Ka3DTextureGL = MediaGLTest;

TEST(Ka3DTexture, PowerOfTwoSizes)
{
    // Each size rounds up to a power of two no smaller than 8: 0 to 4 give 8, 9 gives 16 and 1025
    // gives 2048.
    const uint32_t cases[][2] = {{0, 8}, {1, 8}, {4, 8}, {8, 8}, {9, 16}, {30, 32}, {64, 64}, {100, 128},
                                 {1025, 2048}};
    for (const auto& c : cases)
        EXPECT_EQ(Ka3DTexture::textureSize(c[0]), c[1]) << c[0];
}

TEST_F(Ka3DTextureGL, PicturePaddedIntoTheLowerLeftCorner)
{
    struct Case {
        int format, width, height;
        uint32_t textureWidth, textureHeight;
    };
    // Format 5 holds 3 bytes a pixel and 6 holds 4; 100 x 30 pads to 128 x 32, and 64 x 64 fills
    // its texture without padding.
    const Case cases[] = {{5, 100, 30, 128, 32}, {6, 4, 4, 8, 8}, {5, 64, 64, 64, 64}, {6, 5, 3, 8, 8}};
    for (const Case& c : cases) {
        KaIntrusivePtr<KaImage> image = picture(c.format, c.width, c.height, 200);
        Ka3DTexture texture;
        ASSERT_TRUE(texture.load(*image)) << c.width;
        EXPECT_EQ(texture.name(), KaString("pic.png.3dtex"));
        EXPECT_EQ(texture.width(), c.textureWidth);
        EXPECT_EQ(texture.height(), c.textureHeight);
        EXPECT_EQ(texture.pictureWidth(), uint32_t(c.width));
        EXPECT_EQ(texture.format(), c.format);
        EXPECT_EQ(levelWidth(texture), GLint(c.textureWidth));
        const std::vector<uint8_t> px = texels(texture);
        // The first texel and the picture's last pixel both hold the fill byte 200.
        EXPECT_EQ(texel(px, texture, 0, 0)[0], 200) << c.width;
        EXPECT_EQ(texel(px, texture, c.width - 1, c.height - 1)[1], 200) << c.width;
        // Next to the picture a copy of its edge, beyond it zeroes.
        if (uint32_t(c.width) < texture.width()) {
            EXPECT_EQ(texel(px, texture, c.width, 0)[0], 200) << c.width;
            EXPECT_EQ(texel(px, texture, c.width + 1, 0)[0], 0) << c.width;
        }
        if (uint32_t(c.height) < texture.height()) {
            EXPECT_EQ(texel(px, texture, 0, c.height)[1], 200) << c.width;
            EXPECT_EQ(texel(px, texture, 0, c.height + 1)[1], 0) << c.width;
        }
        if (c.format == 6) {
            EXPECT_EQ(texel(px, texture, 0, 0)[3], 200);
            // The texel diagonally past the picture's corner copies that corner, so the padding's
            // only non-zero alpha sits along the edge copies.
            EXPECT_EQ(texel(px, texture, c.width, c.height)[3], 200) << "the corner copies the picture's corner";
            EXPECT_EQ(texel(px, texture, c.width + 1, c.height + 1)[3], 0) << "the padding is transparent";
        }
    }
}

TEST_F(Ka3DTextureGL, PalettedPicturesExpandThroughThePalette)
{
    for (int paletteFormat : {2, 3}) {
        KaIntrusivePtr<KaPalette> palette(new KaPalette);
        // Palette format 3 keeps alpha and format 2 does not, as the alpha check below shows.
        palette->create(paletteFormat);
        std::memset(palette->table(), 0, palette->tableSize());
        palette->setColor(2, KaColor(10, 20, 30, 40));
        KaIntrusivePtr<KaImage> image(new KaImage);
        create(0, *image, 16, 16, palette);
        // Every index is 2, the one non-zero palette entry, except the second pixel's index, which
        // is set to the zeroed entry 0.
        image->fillBytes(2);
        image->data()[1] = 0;

        Ka3DTexture texture;
        ASSERT_TRUE(texture.load(*image));
        const std::vector<uint8_t> px = texels(texture);
        const uint8_t* p = texel(px, texture, 0, 0);
        EXPECT_EQ(p[0], 10);
        EXPECT_EQ(p[1], 20);
        EXPECT_EQ(p[2], 30);
        EXPECT_EQ(p[3], paletteFormat == 3 ? 40 : 255) << "an RGB palette uploads opaque";
        // The pixel with index 0 reads back the zeroed palette entry.
        EXPECT_EQ(texel(px, texture, 1, 0)[0], 0);
    }
}

TEST_F(Ka3DTextureGL, FormatsThatUploadNothing)
{
    struct Case {
        const char* what;
        int format;
        int paletteFormat; // -1: no palette
        bool loads;
    };
    // Whatever load returns, each case creates a GL name and uploads no level-0 image; paletted
    // pictures with a 16-bit palette and PVRTC still report success.
    const Case cases[] = {
        {"16-bit palette", 0, 1, true},
        {"paletted without palette", 0, -1, false},
        {"grey", 12, -1, false},
        {"5-6-5", 4, -1, false},
        {"PVRTC", 10, -1, true},
    };
    for (const Case& c : cases) {
        KaIntrusivePtr<KaPalette> palette;
        if (c.paletteFormat >= 0) {
            palette = new KaPalette;
            palette->create(c.paletteFormat);
        }
        KaIntrusivePtr<KaImage> image(new KaImage);
        create(c.format, *image, 16, 16, palette);
        Ka3DTexture texture;
        EXPECT_EQ(texture.load(*image), c.loads) << c.what;
        EXPECT_TRUE(texture.isCreated()) << c.what;
        EXPECT_EQ(levelWidth(texture), 0) << c.what << " uploads nothing";
    }
}

TEST_F(Ka3DTextureGL, EmptyPictureFailsWithoutDividingByZero)
{
    KaImage empty; // what a missing file leaves: format 13, 0 x 0
    Ka3DTexture texture;
    EXPECT_FALSE(texture.load(empty));
    // With no picture the texture keeps the minimum width 8, no border and a scale of 1 rather
    // than a ratio over a zero size.
    EXPECT_EQ(texture.width(), 8u);
    EXPECT_EQ(texture.borderS(), 0.0f);
    EXPECT_EQ(texture.scaleS(), 1.0f);
    EXPECT_EQ(texture.format(), 13);
}

TEST_F(Ka3DTextureGL, BorderCroppingTextureMatrix)
{
    test::TempDir dir;
    // A 256 x 128 PVRTC picture with a border, which the reader reports as 8 wide.
    const std::string path = dir.write("bordered.pvr", pvrFile(256, 128, 0x18, true));
    KaImage image;
    ASSERT_TRUE(image.load(KaString(path.c_str())));
    ASSERT_EQ(image.format(), 8);
    ASSERT_EQ(image.borderWidth(), 8);

    Ka3DTexture texture;
    EXPECT_TRUE(texture.load(image)) << "PVRTC loads without an upload";
    // Along S the numbers match a border of 8 on 256: 8 / 256 = 0.03125 and (256 - 2 * 8) / 256 =
    // 0.9375.
    EXPECT_FLOAT_EQ(texture.borderS(), 0.03125f);
    EXPECT_FLOAT_EQ(texture.borderT(), 0.03125f);
    EXPECT_FLOAT_EQ(texture.scaleS(), 0.9375f);
    EXPECT_FLOAT_EQ(texture.scaleT(), 0.9375f);

    // bind loads the crop into the texture matrix, with scale at m[0] and m[5] and translation at
    // m[12] and m[13] in column-major order, and must return both the renderer and GL to
    // model-view mode with modulation.
    texture.bind();
    EXPECT_EQ(renderer()->matrixMode(), KaRenderer::ModelView);
    GLfloat m[16];
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 0.9375f);
    EXPECT_FLOAT_EQ(m[5], 0.9375f);
    EXPECT_FLOAT_EQ(m[12], 0.03125f);
    EXPECT_FLOAT_EQ(m[13], 0.03125f);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
}

TEST_F(Ka3DTextureGL, LoadByPathThroughTheResourceCache)
{
    test::TempDir dir;
    // A 3 x 2 opaque white PNG, loaded by path below.
    const std::string path = dir.write("red.png", test::encodePngRgba(3, 2, std::vector<uint8_t>(3 * 2 * 4, 255)));
    Ka3DTexture texture;
    ASSERT_TRUE(texture.load(KaString(path.c_str())));
    EXPECT_EQ(texture.name(), KaString((path + ".3dtex").c_str()));
    EXPECT_EQ(texture.pictureWidth(), 3u);
    EXPECT_EQ(texture.format(), 6);
    EXPECT_FALSE(KaSingleton<KaResourceManager>::instance()->exists(KaString(path.c_str())))
        << "the texture keeps no reference to its picture";

    Ka3DTexture missing;
    // A path with no file fails to load.
    EXPECT_FALSE(missing.load(KaString((dir.path() + "/none.png").c_str())));
}

TEST_F(Ka3DTextureGL, UpdateReuploadsPackedRows)
{
    // 5 RGB pixels a row: 15 bytes, not a multiple of four.
    KaIntrusivePtr<KaImage> image = picture(5, 5, 3, 0);
    Ka3DTexture texture;
    ASSERT_TRUE(texture.load(*image));
    // Writes the first byte of pixel (x, y) as 10 * y + x, so a misplaced row shows as a wrong
    // tens digit.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image->data()[(y * 5 + x) * 3] = uint8_t(10 * y + x);
    texture.update(*image);
    const std::vector<uint8_t> px = texels(texture);
    // Pixels (4, 0), (0, 2) and (4, 2) read 4, 20 and 24 only if each 15-byte row is read without
    // padding to 16.
    EXPECT_EQ(texel(px, texture, 4, 0)[0], 4);
    EXPECT_EQ(texel(px, texture, 0, 2)[0], 20);
    EXPECT_EQ(texel(px, texture, 4, 2)[0], 24);

    // A picture of another size is refused rather than read past its end.
    KaIntrusivePtr<KaImage> small = picture(5, 2, 2, 99);
    // The 2 x 2 picture is refused, so texel (0, 0) keeps the 0 from the first load instead of 99.
    texture.update(*small);
    EXPECT_EQ(texel(texels(texture), texture, 0, 0)[0], 0);
}

TEST_F(Ka3DTextureGL, CopyFromFramebuffer)
{
    KaIntrusivePtr<KaImage> image = picture(6, 64, 64, 0);
    Ka3DTexture texture;
    ASSERT_TRUE(texture.load(*image));
    // Clearing to pure green and copying puts green into the texture: green channel 255, red 0.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    texture.copyFromFramebuffer();
    const std::vector<uint8_t> px = texels(texture);
    EXPECT_EQ(texel(px, texture, 10, 20)[1], 255);
    EXPECT_EQ(texel(px, texture, 10, 20)[0], 0);
}

// A picture whose size is no power of two, drawn scaled with linear sampling, shows its own
// colour up to its last row and column: nothing of the padding blends into its edge, whether
// the texture was loaded into new or reused storage, updated, or copied from the framebuffer.
TEST_F(Ka3DTextureGL, PictureDrawnScaledShowsNothingOfThePaddingAlongItsEdge)
{
    const uint8_t colour[4] = {200, 120, 40, 255};
    // Fills each pixel with the first 3 or 4 bytes of colour, depending on the format's pixel
    // size.
    const auto uniform = [&](int format, int width, int height) {
        KaIntrusivePtr<KaImage> image = picture(format, width, height);
        const int b = format == 5 ? 3 : 4;
        for (int i = 0; i < width * height; ++i)
            std::memcpy(image->data() + i * b, colour, b);
        return image;
    };
    enum Source { NewStorage, ReusedStorage, Updated, FramebufferCopy };
    struct Case {
        const char* what;
        Source source;
        int format, width, height;
        // The size drawn in pixels of the 64 x 64 window: an edge that cuts the last pixel
        // samples up to the picture's edge when scaled down too.
        float drawnWidth, drawnHeight;
    };
    const Case cases[] = {
        {"RGB scaled up", NewStorage, 5, 20, 12, 64.0f, 64.0f},
        {"RGBA scaled up", NewStorage, 6, 20, 12, 64.0f, 64.0f},
        {"RGBA scaled down", NewStorage, 6, 70, 40, 63.6f, 63.6f},
        {"RGB scaled up, reused storage", ReusedStorage, 5, 20, 12, 64.0f, 64.0f},
        {"RGBA updated", Updated, 6, 20, 12, 64.0f, 64.0f},
        {"framebuffer copy", FramebufferCopy, 6, 20, 12, 64.0f, 64.0f},
    };
    for (const Case& c : cases) {
        Ka3DTexture texture;
        if (c.source == ReusedStorage) {
            // A full-size texture loaded and dropped inside this block gives up its storage for
            // the texture loaded next.
            Ka3DTexture full;
            ASSERT_TRUE(full.load(*picture(c.format, int(Ka3DTexture::textureSize(uint32_t(c.width))),
                                           int(Ka3DTexture::textureSize(uint32_t(c.height))), 0)));
        }
        if (c.source == FramebufferCopy) {
            // The picture's rectangle in the colour, the window around it in another.
            ASSERT_TRUE(texture.makeStorage("copy", uint32_t(c.width), uint32_t(c.height)));
            glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
            renderer()->clear(GL_COLOR_BUFFER_BIT);
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, c.width, c.height);
            glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f);
            renderer()->clear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            texture.copyFromFramebuffer();
            // Restores black for the clear before drawing.
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        } else if (c.source == Updated) {
            KaIntrusivePtr<KaImage> first = picture(c.format, c.width, c.height, 30);
            ASSERT_TRUE(texture.load(*first)) << c.what;
            texture.update(*uniform(c.format, c.width, c.height));
        } else {
            ASSERT_TRUE(texture.load(*uniform(c.format, c.width, c.height))) << c.what;
        }

        renderer()->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer()->ortho(0, 64, 0, 64, -1, 1);
        // Scales the picture to the drawn size: 20 pixels to 64 gives 3.2 a pixel, 70 to 63.6
        // gives about 0.91.
        renderer()->scale(c.drawnWidth / float(c.width), c.drawnHeight / float(c.height), 1.0f);
        renderer()->drawTexture(texture, KaVector2s32(0, 0), KaVector2s32(0, 0));
        const test::Rgba want = rgba(colour[0], colour[1], colour[2], 255);
        const test::Framebuffer window(0, 0, 64, 64);
        int wrong = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Every wrong pixel is counted, but only the first three are reported.
                if (window.at(x, y) != want && wrong++ < 3)
                    ADD_FAILURE() << c.what << ": pixel " << x << "," << y << " is "
                                  << ::testing::PrintToString(window.at(x, y));
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST_F(Ka3DTextureGL, TexturedMeshModulatesAndLeavesTexturingOff)
{
    KaIntrusivePtr<KaImage> image = picture(6, 8, 8, 255); // opaque white
    KaIntrusivePtr<Ka3DTexture> texture(new Ka3DTexture);
    ASSERT_TRUE(texture->load(*image));

    KaMesh mesh;
    mesh.setConf(4, 4, 6);
    const float corners[4][2] = {{0, 0}, {64, 0}, {0, 64}, {64, 64}};
    for (uint32_t i = 0; i < 4; ++i) {
        mesh.setVertex(i, corners[i][0], corners[i][1], 0);
        // Texture coordinates run from 0 to 1 across the 64-pixel quad.
        mesh.setTextureCoordinate(i, corners[i][0] / 64, corners[i][1] / 64);
        mesh.setIndex(i, uint16_t(i));
    }
    mesh.texture = texture;
    renderer()->ortho(0, 64, 0, 64, -1, 1);

    struct Case {
        unsigned envMode;
        test::Rgba expected;
    };
    // White texels: GL_MODULATE keeps the vertex colour, GL_BLEND gives black.
    const Case cases[] = {{GL_MODULATE, rgba(255, 0, 0, 255)}, {GL_BLEND, rgba(0, 0, 0, 255)}};
    for (const Case& c : cases) {
        renderer()->clear(GL_COLOR_BUFFER_BIT);
        // Red vertex colour, so the two env modes give different results over white texels.
        renderer()->color(1, 0, 0, 1);
        mesh.setTextureEnvMode(c.envMode);
        mesh.render();
        EXPECT_EQ(readPixel(32, 32), c.expected) << c.envMode;
        // After render both GL and the renderer's own state show texturing off, and the env mode
        // is back to GL_MODULATE even after the GL_BLEND case.
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(renderer()->isTextureEnabled());
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(mode, GL_MODULATE);
    }
}

// A texture given up leaves its storage for the next texture of the same texture size and upload
// format, which refills all of it: the old picture shows nowhere, the padding holds the new
// picture's edge copy and zeroes again.
TEST_F(Ka3DTextureGL, StorageGivenUpIsRefilledByTheNextTextureOfItsSizeAndFormat)
{
    unsigned kept = 0;
    {
        Ka3DTexture old;
        ASSERT_TRUE(old.load(*picture(5, 120, 32, 200)));
        // The name is kept after old is destroyed; its 128 x 32 RGB storage is then held for
        // reuse.
        kept = old.glName();
    }
    struct Case {
        const char* what;
        int format, width, height;
        bool reuses;
    };
    const Case cases[] = {
        {"other format", 6, 120, 32, false},
        {"other texture width", 5, 64, 32, false},
        {"other texture height", 5, 120, 16, false},
        {"same texture size and format", 5, 100, 30, true},
    };
    for (const Case& c : cases) {
        Ka3DTexture texture;
        ASSERT_TRUE(texture.load(*picture(c.format, c.width, c.height, 7))) << c.what;
        EXPECT_EQ(texture.glName() == kept, c.reuses) << c.what;
        EXPECT_EQ(levelWidth(texture), GLint(texture.width())) << c.what;
        const std::vector<uint8_t> px = texels(texture);
        for (uint32_t y = 0; y < texture.height(); ++y) {
            for (uint32_t x = 0; x < texture.width(); ++x) {
                // Columns up to width and rows up to height, the edge copies and their corner
                // included, hold the fill byte 7; everything beyond is 0.
                const bool pictureOrEdge = x <= uint32_t(c.width) && y <= uint32_t(c.height);
                ASSERT_EQ(texel(px, texture, int(x), int(y))[1], pictureOrEdge ? 7 : 0)
                    << c.what << " at " << x << "," << y;
            }
        }
    }
}

// Every texel holds the picture's pixel or, outside the picture, the copy of its nearest edge pixel
// in the first padding column and row and zero beyond, whether the storage is new or left by a
// texture of the same size whose picture filled all of it: pictures whose rows are not a multiple
// of four bytes, paddings larger than one piece of zeroes, paletted pictures.
TEST_F(Ka3DTextureGL, EveryTexelIsThePicturesItsEdgeCopyOrZeroInNewAndReusedStorage)
{
    struct Case {
        const char* what;
        int format, width, height;
        bool reuse;
    };
    const Case cases[] = {
        {"RGB rows of 3 x 37 bytes", 5, 37, 11, false},
        {"RGB rows of 3 x 37 bytes, reused storage", 5, 37, 11, true},
        {"RGBA, padding of several pieces", 6, 700, 300, false},
        {"RGBA, padding of several pieces, reused storage", 6, 700, 300, true},
        {"RGB, taller than wide", 5, 9, 130, true},
        {"picture filling its texture, reused storage", 6, 64, 32, true},
        {"paletted RGBA", 0, 13, 5, false},
        {"paletted RGBA, reused storage", 0, 13, 5, true},
    };
    for (const Case& c : cases) {
        KaIntrusivePtr<KaPalette> palette;
        // b is the bytes per uploaded texel: 3 for format 5, 4 otherwise, paletted included.
        int b = c.format == 5 ? 3 : 4;
        if (c.format == 0) {
            palette = KaIntrusivePtr<KaPalette>(new KaPalette);
            palette->create(3);
            for (int i = 0; i < 256; ++i)
                palette->setColor(i, KaColor(uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), uint8_t(i | 1)));
        }
        KaIntrusivePtr<KaImage> image(new KaImage);
        image->setName("pattern.png");
        create(c.format, *image, c.width, c.height, palette);
        // Paletted pictures store one index byte a pixel.
        const int stored = c.format == 0 ? 1 : b;
        // No two neighbouring pixels or rows alike, so a row read at the wrong place shows.
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                for (int k = 0; k < stored; ++k)
                    image->data()[(size_t(y) * c.width + x) * stored + k] = uint8_t(1 + (x * 7 + y * 13 + k * 31) % 250);
            }
        }
        // Beyond the first padding column or row the texel is 0; otherwise x and y clamp to the
        // nearest picture pixel. A paletted index i maps to (i, 255 - i, 3i & 0xFF, i | 1), and
        // RGB alpha is 255.
        const auto expected = [&](int x, int y, int channel) -> int {
            if (x > c.width || y > c.height)
                return 0;
            x = std::min(x, c.width - 1);
            y = std::min(y, c.height - 1);
            if (c.format != 0)
                return channel < b ? 1 + (x * 7 + y * 13 + channel * 31) % 250 : 255;
            const int index = 1 + (x * 7 + y * 13) % 250;
            const int colour[4] = {index, 255 - index, (index * 3) & 0xFF, index | 1};
            return colour[channel];
        };

        unsigned kept = 0;
        if (c.reuse) {
            const uint32_t w = Ka3DTexture::textureSize(uint32_t(c.width));
            const uint32_t h = Ka3DTexture::textureSize(uint32_t(c.height));
            Ka3DTexture full;
            // Fills all of the storage with 0xEE in the upload format, so any texel not rewritten
            // by the next load shows up; full is destroyed at the block's end, giving up its
            // storage.
            ASSERT_TRUE(full.load(*picture(b == 3 ? 5 : 6, int(w), int(h), 0xEE))) << c.what;
            kept = full.glName();
        }
        Ka3DTexture texture;
        ASSERT_TRUE(texture.load(*image)) << c.what;
        // When not reusing, kept stays 0 and must differ from the new name.
        EXPECT_EQ(texture.glName() == kept, c.reuse) << c.what;
        const std::vector<uint8_t> px = texels(texture);
        int wrong = 0;
        for (uint32_t y = 0; y < texture.height(); ++y) {
            for (uint32_t x = 0; x < texture.width(); ++x) {
                const uint8_t* p = texel(px, texture, int(x), int(y));
                for (int channel = 0; channel < 4; ++channel) {
                    // RGB textures read back alpha 255.
                    const int want = b == 3 && channel == 3 ? 255 : expected(int(x), int(y), channel);
                    if (p[channel] != want && wrong++ < 3)
                        ADD_FAILURE() << c.what << ": texel " << x << "," << y << " channel " << channel << " is "
                                      << int(p[channel]) << ", not " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

// Names are per context: what a context that is gone kept or still names is never handed out
// or deleted in the next one, whose textures get the same numbers.
TEST(Ka3DTexture, TexturesOfAContextThatIsGoneTouchNothingInTheNext)
{
    // outliving lives past its context, and given hands its name to the pool while the first
    // context is still current.
    auto first = std::make_unique<test::GLWindow>(16, 16);
    ASSERT_TRUE(first->ready()) << first->why();
    Ka3DTexture outliving;
    ASSERT_TRUE(outliving.load(*picture(5, 16, 16, 50)));
    {
        Ka3DTexture given;
        ASSERT_TRUE(given.load(*picture(5, 16, 16, 50)));
    }
    // Destroying the first context leaves outliving and the held name referring to a context that
    // is gone.
    first.reset();

    test::GLWindow second(16, 16);
    ASSERT_TRUE(second.ready()) << second.why();
    Ka3DTexture a;
    Ka3DTexture b;
    ASSERT_TRUE(a.load(*picture(5, 16, 16, 60)));
    ASSERT_TRUE(b.load(*picture(5, 16, 16, 70)));
    EXPECT_NE(a.glName(), b.glName());
    // The second context numbers from the start again, so outliving's name now equals one of the
    // live textures.
    ASSERT_TRUE(outliving.glName() == a.glName() || outliving.glName() == b.glName())
        << "the new context numbers its textures from the start again";
    // Deleting outliving must leave a and b in place, and neither may have received the name held
    // from the first context: each keeps its own texel value.
    outliving.deleteTexture();
    for (const Ka3DTexture* t : {&a, &b}) {
        EXPECT_TRUE(glIsTexture(t->glName()));
        EXPECT_EQ(texel(texels(*t), *t, 3, 3)[0], t == &a ? 60 : 70);
    }
}

// The pool keeps at most its budget, deleting the names given first, and hands a name out only
// for its own size and format.
TEST_F(Ka3DTextureGL, PoolKeepsItsBudgetDroppingTheOldestFirst)
{
    // An 8 x 8 RGBA texture takes 256 bytes, so the budget holds three.
    const size_t eightByEight = 8 * 8 * 4;
    Ka3DTexturePool pool(3 * eightByEight);
    // Names are given with the current context's serial, which ties them to this context.
    const uint64_t context = PlatformGLContext::currentSerial();
    GLuint names[5];
    glGenTextures(5, names);
    for (GLuint name : names) {
        glBindTexture(GL_TEXTURE_2D, name);
        // Allocates 8 x 8 storage without data, so each name really holds a texture.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // The fourth give exceeds the budget by one texture, so names[0], the first given, is deleted.
    for (int i = 0; i < 4; ++i)
        pool.give(names[i], 8, 8, GL_RGBA, context);
    EXPECT_EQ(pool.bytesHeld(), 3 * eightByEight);
    EXPECT_FALSE(glIsTexture(names[0])) << "the oldest is deleted";
    // 16 x 16 x 4 = 1024 bytes is more than the 768-byte budget, so the name is deleted without
    // being held.
    pool.give(names[4], 16, 16, GL_RGBA, context);
    EXPECT_FALSE(glIsTexture(names[4])) << "storage larger than the budget is deleted at once";
    // A name is handed out only for an exact match of width, height and format.
    EXPECT_EQ(pool.take(8, 8, GL_RGB), 0u);
    EXPECT_EQ(pool.take(16, 8, GL_RGBA), 0u);
    // take returns the most recently given matching name first, then the older ones, until none is
    // left.
    EXPECT_EQ(pool.take(8, 8, GL_RGBA), names[3]);
    EXPECT_EQ(pool.take(8, 8, GL_RGBA), names[2]);
    EXPECT_EQ(pool.take(8, 8, GL_RGBA), names[1]);
    EXPECT_EQ(pool.take(8, 8, GL_RGBA), 0u);
    EXPECT_EQ(pool.bytesHeld(), 0u);
    // Taken names belong to the caller again and are still live, so the test deletes them itself.
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(glIsTexture(names[i]));
    glDeleteTextures(3, names + 1);
}
