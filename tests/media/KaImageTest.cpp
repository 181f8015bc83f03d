/*
 * Exercises KaImage and KaPalette through their public calls: loading from paths and from
 * in-memory streams with the codec picked by extension, the fallback to language folders, palette
 * sharing and naming, then the per-format pixel operations, record round trips and damaged
 * records. Pictures come either from small PNG and JPEG files encoded by the test helpers or from
 * create(), which sizes the buffer from a format number and dimensions. In several cases a missing
 * or unusable source still lets load return true while leaving format 13 and no data. KaCore's
 * language is global state, so the one test that changes it sets it back to "en".
 */
#include "PictureTestSupport.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/PictureFixtures.h"
#include "support/TempDir.h"

#include "foundation/KaCore.h"
#include "foundation/KaPath.h"
#include "foundation/KaResourceManager.h"
#include "media/KaImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A 2 by 1 RGB PNG with six pixel bytes; it loads as format 5.
std::string smallPng()
{
    test::PngImage image;
    image.width = 2;
    image.height = 1;
    image.color = test::PngImage::Rgb;
    image.pixels = {1, 2, 3, 4, 5, 6};
    return test::encodePng(image);
}

// A 2 by 1 PNG with palette entries (10, 20, 30) and (40, 50, 60) and indexes 0 and 1; it loads as
// format 0 with a palette.
std::string palettedPng()
{
    test::PngImage image;
    image.width = 2;
    image.height = 1;
    image.color = test::PngImage::Palette;
    image.palette = {10, 20, 30, 40, 50, 60};
    image.pixels = {0, 1};
    return test::encodePng(image);
}

// The extension is matched in any case, and a trailing .zlib means a zlib-wrapped JPEG; an unknown
// extension or none fails with format 13 even when the bytes are a valid PNG. In every case name()
// is the path as given.
TEST(KaImage, ExtensionChoosesTheCodecWhateverItsCase)
{
    test::TempDir dir;
    // One 8 by 8 three-channel gradient JPEG at quality 90 serves all the JPEG cases.
    const std::string jpeg = test::encodeJpeg(8, 8, 3, test::gradientPixels(8, 8, 3), 90);
    struct Case {
        const char* file;
        std::string bytes;
        bool loads;
        int format;
    };
    const Case cases[] = {
        {"Title.PNG", smallPng(), true, 5},
        {"a.jpg.zlib", test::wrapZlib(jpeg), true, 5},
        {"b.JPEG.ZLIB", test::wrapZlib(jpeg), true, 5},
        {"c.Jpeg", jpeg, true, 5},
        {"a.gif", smallPng(), false, 13},
        {"noextension", smallPng(), false, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.write(c.file, c.bytes);
        KaImage picture;
        EXPECT_EQ(picture.load(KaString(path.c_str())), c.loads);
        EXPECT_EQ(picture.format(), c.format);
        EXPECT_EQ(picture.name(), KaString(path.c_str()));
    }
}

TEST(KaImage, MissingFileLeavesAnEmptyPictureAndIsLogged)
{
    test::TempDir dir;
    const std::string path = dir.file("absent.png");
    test::LogCapture log;
    KaImage picture;
    // A missing file still reports success: load returns true with format 13, no data, and a
    // PNG-implementation log line naming the file.
    EXPECT_TRUE(picture.load(KaString(path.c_str())));
    EXPECT_EQ(picture.format(), 13);
    EXPECT_EQ(picture.data(), nullptr);
    EXPECT_NE(log.text().find("[KaPngImplementation::LoadFromFile] Le fichier : "), std::string::npos);
}

TEST(KaImage, MissingFileIsLookedForInTheLanguageThenTheEnglishFolder)
{
    test::TempDir dir;
    // The language is global, so it is set back to "en" at the end of the test for the tests that
    // follow.
    KaCore::instance()->setLanguage("fr");
    const std::string requested = dir.file("2D/menu.png");
    // Only the English copy exists at first, so the load falls back to 2D/en/menu.png yet keeps
    // the requested path as its name.
    dir.write("2D/en/menu.png", smallPng());
    KaImage fromEnglish;
    fromEnglish.load(KaString(requested.c_str()));
    EXPECT_EQ(fromEnglish.format(), 5);
    EXPECT_EQ(fromEnglish.name(), KaString(requested.c_str()));

    // Once a French copy exists it is taken first: format 0 shows the paletted French file was
    // read rather than the RGB English one.
    dir.write("2D/fr/menu.png", palettedPng());
    KaImage fromFrench;
    fromFrench.load(KaString(requested.c_str()));
    EXPECT_EQ(fromFrench.format(), 0);
    KaCore::instance()->setLanguage("en");
}

// Two loads of one path share one palette object, named after the picture with .Pltt in place of
// its extension; entry 1, at byte 3, holds 40, 50, 60.
TEST(KaImage, PicturesOfOnePathShareOnePalette)
{
    test::TempDir dir;
    const std::string path = dir.write("2D/a.png", palettedPng());
    KaImage first;
    KaImage second;
    first.load(KaString(path.c_str()));
    second.load(KaString(path.c_str()));
    ASSERT_NE(first.palette(), nullptr);
    EXPECT_EQ(first.palette()->name(), KaString(dir.file("2D/a.Pltt").c_str()));
    EXPECT_EQ(first.palette(), second.palette());
    const std::uint8_t entry1[] = {40, 50, 60};
    EXPECT_EQ(0, std::memcmp(second.palette()->table() + 3, entry1, 3));
}

// A stream has no path, so the palette takes its name from the name set on the picture beforehand,
// again with .Pltt replacing the extension, and the picture keeps its own name.
TEST(KaImage, PaletteFromAStreamIsNamedAfterThePicture)
{
    KaImage picture;
    picture.setName("fonts/glyphs.png");
    const std::string bytes = palettedPng();
    KaString data(bytes.data(), unsigned(bytes.size()));
    ASSERT_TRUE(picture.load(data, KaString("png")));
    ASSERT_NE(picture.palette(), nullptr);
    EXPECT_EQ(picture.palette()->name(), KaString("fonts/glyphs.Pltt"));
    EXPECT_EQ(picture.name(), KaString("fonts/glyphs.png"));
}

// For 10 by 10 pixels: format 10 takes half a byte a pixel (50), 8 a quarter (25), 5 three bytes,
// 6 four, 4 two, 0 and 12 one, and 13 none.
TEST(KaImage, DataSizeFollowsTheFormat)
{
    struct Case {
        int format;
        unsigned size;
    };
    const Case cases[] = {{10, 50}, {8, 25}, {5, 300}, {6, 400}, {4, 200}, {0, 100}, {12, 100}, {13, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        KaImage picture;
        create(c.format, picture, 10, 10, KaIntrusivePtr<KaPalette>());
        EXPECT_EQ(picture.dataSize(), c.size);
    }
}

// 16-bit pixels are stored low byte first: red 255 packs to 0x001F in formats 4 and 3, pure blue
// to 0xF800 in format 4 but 0x7C00 in format 3, so blue sits 11 bits up in one and 10 in the
// other; format 5 drops alpha and 6 keeps it.
TEST(KaImage, FillPacksTheColourForTheFormat)
{
    struct Case {
        int format;
        std::uint8_t r, g, b, a;
        std::vector<std::uint8_t> pixel;
    };
    const Case cases[] = {
        {4, 255, 0, 0, 255, {0x1F, 0x00}},
        {3, 255, 0, 0, 255, {0x1F, 0x00}},
        {4, 0, 0, 255, 0, {0x00, 0xF8}},
        {3, 0, 0, 255, 0, {0x00, 0x7C}},
        {5, 1, 2, 3, 4, {1, 2, 3}},
        {6, 1, 2, 3, 4, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        KaImage picture;
        create(c.format, picture, 3, 2, KaIntrusivePtr<KaPalette>());
        picture.fill(c.r, c.g, c.b, c.a);
        const std::vector<std::uint8_t> pixels = test::pixelsOf(picture);
        for (size_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(pixels[i], c.pixel[i % c.pixel.size()]) << i;
    }
    // On a paletted picture fill writes nothing: the bytes set by fillBytes stay 9.
    KaImage paletted;
    create(0, paletted, 2, 2, KaIntrusivePtr<KaPalette>());
    paletted.fillBytes(9);
    paletted.fill(1, 2, 3, 4);
    EXPECT_EQ(test::pixelsOf(paletted), std::vector<std::uint8_t>(4, 9));
}

// Before setTransparentZero(false), mask zeros are skipped and other values are written from the
// last argument: 1 gives 10, 2 gives 11, 3 gives 12. Mask row 0 lands on picture row y and row 1
// on row y + 1.
TEST(KaImage, BlitMaskWritesBasePlusValueAndClipsEverySide)
{
    KaImage picture;
    create(0, picture, 4, 3, KaIntrusivePtr<KaPalette>());
    picture.fillBytes(7);
    const std::uint8_t mask[] = {1, 0, 3,
                                 2, 2, 0};
    picture.blitMask(1, 1, mask, 3, 2, 0, 10);
    EXPECT_EQ(test::pixelsOf(picture), (std::vector<std::uint8_t>{7, 7, 7, 7,
                                                                    7, 10, 7, 12,
                                                                    7, 11, 11, 7}));
    picture.setTransparentZero(false);
    picture.fillBytes(7);
    // At (-1, -1) only mask row 1, columns 1 and 2, lands on picture row 0: 2 gives 11, and with
    // zeros no longer skipped the mask's 0 writes the sixth argument, 99.
    picture.blitMask(-1, -1, mask, 3, 2, 99, 10);  // only the mask's lower right part lands
    EXPECT_EQ(test::pixelsOf(picture), (std::vector<std::uint8_t>{11, 99, 7, 7,
                                                                    7, 7, 7, 7,
                                                                    7, 7, 7, 7}));
    picture.fillBytes(7);
    picture.blitMask(3, 2, mask, 3, 2, 99, 10);  // clipped at the right and top edges
    // Only mask value (0, 0), 1, lands, on the last byte, row 2 column 3, giving 10.
    EXPECT_EQ(test::pixelsOf(picture)[11], 10);
    picture.blitMask(0, 3, mask, 3, 2, 99, 10);  // entirely above: nothing
    picture.blitMask(-5, 0, mask, 3, 2, 99, 10); // entirely left: nothing
    // Neither call outside the picture touched it, so byte 0 keeps 7.
    EXPECT_EQ(test::pixelsOf(picture)[0], 7);
}

// Format 5 is three bytes a pixel, so the 3 by 2 picture has 9-byte rows and the 2 by 2 block
// 6-byte rows.
TEST(KaImage, PixelRectanglesClipAndReportRowsThatFellOutside)
{
    KaImage picture;
    create(5, picture, 3, 2, KaIntrusivePtr<KaPalette>());
    picture.fillBytes(0);
    picture.fill(0, 0, 0, 0);
    const std::uint8_t block[] = {1, 1, 1, 2, 2, 2,
                                  3, 3, 3, 4, 4, 4};
    // At (1, 0) the block covers columns 1 and 2 of both rows, and the call returns 2.
    EXPECT_EQ(picture.setPixels(1, 0, block, 2, 2), 2);
    EXPECT_EQ(test::pixelsOf(picture), (std::vector<std::uint8_t>{0, 0, 0, 1, 1, 1, 2, 2, 2,
                                                                    0, 0, 0, 3, 3, 3, 4, 4, 4}));
    EXPECT_EQ(picture.setPixels(2, 1, block, 2, 2), 2);  // one column and one row fall outside
    // Byte 15 is row 1, column 2, where the block's first pixel (1, 1, 1) landed; the rest of the
    // block fell outside.
    EXPECT_EQ(test::pixelsOf(picture)[15], 1);
    std::uint8_t out[12] = {};
    // Reading 2 pixels of row 1 returns 1, and out[3] starts the second pixel, 3, written by the
    // first setPixels.
    EXPECT_EQ(picture.getPixels(0, 1, out, 2, 1), 1);
    EXPECT_EQ(out[3], 3);
    EXPECT_EQ(picture.getPixels(0, 1, out, 2, 3), 2);
}

// A 2 by 2 picture of format 6 has 16 data bytes, so the 30-byte record carries 14 bytes besides
// the pixels; both flags and the format come back with them.
TEST(KaImage, SerialisedRecordReadsBackTheSame)
{
    KaImage picture;
    create(6, picture, 2, 2, KaIntrusivePtr<KaPalette>());
    for (int i = 0; i < 16; ++i)
        picture.data()[i] = std::uint8_t(i * 3);
    picture.setSerializedFlag(true);
    picture.setTransparentZero(false);
    KaString record;
    // Records are binary, so text mode is off before writing.
    record.setTextMode(false);
    EXPECT_EQ(picture.serialize(record), 30u);
    EXPECT_EQ(record.size(), 30u);

    // The record is rewound before it is read back.
    record.seek(0);
    KaImage copy;
    EXPECT_EQ(copy.deserialize(record), 30u);
    EXPECT_TRUE(copy.serializedFlag());
    EXPECT_FALSE(copy.transparentZero());
    EXPECT_EQ(copy.format(), 6);
    EXPECT_EQ(test::pixelsOf(copy), test::pixelsOf(picture));
}

// A record cut to 5 bytes, one cut to 20, and one whose width becomes huge all make deserialize
// return 0 and leave format 13 with no data.
TEST(KaImage, DamagedRecordLeavesAnEmptyPicture)
{
    KaImage picture;
    create(5, picture, 4, 4, KaIntrusivePtr<KaPalette>());
    picture.fill(1, 2, 3, 4);
    KaString record;
    record.setTextMode(false);
    picture.serialize(record);
    // The size is passed so the record's zero bytes are kept.
    const std::string whole(record.c_str(), record.size());

    std::string huge = whole;
    huge[8] = char(0x7F);  // width 0x007F0004, far beyond any picture
    const std::string cases[] = {whole.substr(0, 5), whole.substr(0, 20), huge};
    for (const std::string& bytes : cases) {
        KaString stream(bytes.data(), unsigned(bytes.size()));
        stream.setTextMode(false);
        KaImage copy;
        EXPECT_EQ(copy.deserialize(stream), 0u);
        EXPECT_EQ(copy.format(), 13);
        EXPECT_EQ(copy.data(), nullptr);
    }
}

// Image extensions are accepted in any case, and .zlib only after jpg or jpeg; a bare .zlib, no
// extension and other media kinds are refused.
TEST(KaImage, IsSupportedKnowsTheLoadableExtensions)
{
    for (const char* yes : {"a.bmp", "b.TGA", "c.png", "d.jpg", "e.jpeg", "f.jpg.zlib", "g.jpeg.zlib", "h.pvr"})
        EXPECT_TRUE(isSupported(KaString(yes))) << yes;
    for (const char* no : {"a.gif", "b.zlib", "c", "folder.anim", "d.ogv"})
        EXPECT_FALSE(isSupported(KaString(no))) << no;
}

// 256 entries: formats 0 and 1 take 2 bytes each (512), 2 takes 3 (768), 3 takes 4 (1024). Red 255
// packs to 0x001F, low byte first, in the 16-bit formats, and alpha 128 is kept only in format 3.
TEST(KaPalette, SetColorPacksForEachFormat)
{
    struct Case {
        int format;
        unsigned tableSize;
        std::vector<std::uint8_t> entry;  // entry 1 after setColor(1, (255, 0, 0, 128))
    };
    const Case cases[] = {
        {0, 512, {0x1F, 0x00}},
        {1, 512, {0x1F, 0x00}},
        {2, 768, {255, 0, 0}},
        {3, 1024, {255, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        KaPalette palette;
        palette.create(c.format);
        EXPECT_EQ(palette.tableSize(), c.tableSize);
        palette.setColor(1, KaColor(255, 0, 0, 128));
        const size_t width = c.entry.size();
        // Entry 1 starts one entry width in, so bytes width to 2 * width are compared.
        EXPECT_EQ(std::vector<std::uint8_t>(palette.table() + width, palette.table() + 2 * width), c.entry);
        EXPECT_EQ(palette.table()[0], 0);  // entries not set are zero
    }
    // Format 7 gets no table, and load refuses any path for it.
    KaPalette none;
    none.create(7);
    EXPECT_EQ(none.tableSize(), 0u);
    EXPECT_EQ(none.table(), nullptr);
    EXPECT_FALSE(none.load(KaString("any.Pltt")));
}

// The record is 4 bytes plus the 1024-byte table, and on reading the format is chosen from the
// table size: 1024 gives format 3.
TEST(KaPalette, RecordKeepsTheTableAndTellsTheFormatBySize)
{
    KaPalette palette;
    palette.create(3);
    palette.setColor(5, KaColor(1, 2, 3, 4));
    KaString record;
    record.setTextMode(false);
    EXPECT_EQ(palette.serialize(record), 1028u);
    record.seek(0);
    KaPalette copy;
    EXPECT_EQ(copy.deserialize(record), 1028u);
    EXPECT_EQ(copy.format(), 3);
    EXPECT_EQ(0, std::memcmp(copy.table(), palette.table(), 1024));

    // A size of 7, stored low byte first, followed by only three bytes is refused with 0.
    const char badSize[] = {7, 0, 0, 0, 1, 2, 3};
    KaString damaged(badSize, sizeof badSize);
    damaged.setTextMode(false);
    EXPECT_EQ(copy.deserialize(damaged), 0u);
}

} // namespace
