// The three hand-written readers: what each makes of its file's header, palette and pixels,
// and how they handle the real-world files of the corpus.
#include "PictureTestSupport.h"
#include "media/KaBmp.h"
#include "media/KaPvr.h"
#include "media/KaTga.h"
#include "support/LogCapture.h"
#include "support/PictureFixtures.h"

#include "foundation/KaPath.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each case gives the header fields and the format, border width and border height the decoder
// must report; the width is 8 in every case. Format 13 is the one that carries no pixel data
// elsewhere in these tests, so the last two cases show that a different pixel type or an alpha
// mask other than 0 or 1 yields no usable format.
TEST(KaPvr, FlagsAndAlphaMaskChooseTheFormatAndBorder)
{
    struct Case {
        std::uint32_t flags;
        std::uint32_t alphaMask;
        std::uint32_t bitsPerPixel;
        int format;
        int borderWidth;
        int borderHeight;
    };
    const Case cases[] = {
        {0x819, 1, 4, 11, 4, 4},  // 4 bits with alpha, bordered
        {0x18, 0, 2, 8, 0, 0},    // 2 bits opaque, no border
        {0x818, 0, 2, 8, 8, 4},   // 2 bits opaque, bordered
        {0x19, 0, 4, 10, 0, 0},   // 4 bits opaque
        {0x18, 1, 2, 9, 0, 0},    // 2 bits with alpha
        {0x10, 0, 4, 13, 0, 0},   // another pixel type
        {0x19, 2, 4, 13, 0, 0},   // another alpha mask
    };
    for (const Case& c : cases) {
        // Tracing the flags makes any failure name the case it came from.
        SCOPED_TRACE(c.flags);
        test::PvrFile file;
        file.flags = c.flags;
        file.alphaMask = c.alphaMask;
        file.bitsPerPixel = c.bitsPerPixel;
        // The payload is c.bitsPerPixel * 8 bytes, e.g. 32 bytes at 4 bits, enough for 64 pixels
        // at that depth; the byte values do not matter here.
        file.pixels.assign(c.bitsPerPixel * 8, 'x');
        // The payload is built, wrapped in zlib, and decoded under the "pvr" extension.
        KaIntrusivePtr<KaImage> picture = test::decodePicture(test::wrapZlib(test::encodePvrPayload(file)), "pvr");
        EXPECT_EQ(picture->format(), c.format);
        EXPECT_EQ(picture->borderWidth(), c.borderWidth);
        EXPECT_EQ(picture->borderHeight(), c.borderHeight);
        EXPECT_EQ(picture->width(), 8);
    }
}

// KaPvr::load is called directly so its false result can be checked: it logs the French "file does
// not exist" line with the path and leaves format 13.
TEST(KaPvr, MissingFileIsLogged)
{
    test::LogCapture log;
    KaPvr codec;
    EXPECT_FALSE(codec.load(KaPath("no/such/texture.pvr")));
    // find rather than equality, so other lines logged around it do not fail the test.
    EXPECT_NE(log.text().find("[KaPvr::LoadFromFile] Le fichier : no/such/texture.pvr n'existe pas.\n"),
              std::string::npos);
    EXPECT_EQ(codec.format(), 13);
}

// Width 3 at 3 bytes a pixel gives 9-byte rows, which the file pads to 12 so each row starts on a
// 4-byte boundary.
TEST(KaBmp, TwentyFourBitRowsLosePaddingAndKeepTheFileOrder)
{
    test::BmpFile file;
    file.width = 3;
    file.rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const std::string bytes = test::encodeBmp(file);
    // 54 header bytes plus 2 rows of 12 is 78, proving the padding is present in the file the
    // decoder reads.
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    KaIntrusivePtr<KaImage> picture = test::decodePicture(bytes, "bmp");
    // Stored (1, 2, 3) comes out (3, 2, 1), the 3 padding bytes of each row are gone, and the
    // second stored row, beginning 10, 11, 12, stays second, so no flip is applied.
    const std::vector<std::uint8_t> expected = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16};
    EXPECT_EQ(test::pixelsOf(*picture), expected);
}

// Each file palette entry is stored as i, i / 2, 255 - i and a zero fourth byte, so entry 255
// holds 255, 127, 0, 0.
TEST(KaBmp, EightBitPictureHasAnRgbPaletteOf256Entries)
{
    test::BmpFile file;
    file.width = 2;
    file.bitCount = 8;
    file.rows = {0, 1, 255, 0};
    for (int i = 0; i < 256; ++i)
        file.palette.insert(file.palette.end(), {std::uint8_t(i), std::uint8_t(i / 2), std::uint8_t(255 - i), 0});
    KaIntrusivePtr<KaImage> picture = test::decodePicture(test::encodeBmp(file), "bmp");
    // Format 0 takes one byte a pixel, and palette format 2 keeps three bytes an entry, 768 for
    // 256 entries.
    EXPECT_EQ(picture->format(), 0);
    ASSERT_NE(picture->palette(), nullptr);
    EXPECT_EQ(picture->palette()->format(), 2);
    const std::uint8_t entry255[] = {0, 127, 255};  // red, green, blue of (blue 255, green 127, red 0)
    // Entry 255 starts at byte 255 * 3 = 765; its stored 255, 127, 0 come out reversed and the
    // fourth byte is dropped.
    EXPECT_EQ(0, std::memcmp(picture->palette()->table() + 255 * 3, entry255, 3));
}

TEST(KaBmp, RunLengthEightBitIsLoggedAndGivesNoPixels)
{
    test::BmpFile file;
    file.width = 2;
    file.bitCount = 8;
    file.compression = 1;
    // A full palette of 256 four-byte entries is written, so the refusal comes from the
    // compression value and not from a short palette.
    file.palette.assign(256 * 4, 1);
    test::LogCapture log;
    KaIntrusivePtr<KaImage> picture = test::decodePicture(test::encodeBmp(file), "bmp");
    // Equality, not find: this one line is the whole log.
    EXPECT_EQ(log.text(), "BI_RLE8 n'est pas g\xE9r\xE9.\n");
    // decodePicture still returns a picture, but of format 13 with no data.
    EXPECT_EQ(picture->format(), 13);
    EXPECT_EQ(picture->data(), nullptr);
}

// Compression 3 is refused at 16 and 32 bits alike, with load returning false and the format left
// at 13.
TEST(KaBmp, BitFieldsAreLoggedAndRefused)
{
    for (std::uint16_t bits : {std::uint16_t(16), std::uint16_t(32)}) {
        test::BmpFile file;
        file.bitCount = bits;
        file.compression = 3;
        // The row bytes grow with the depth, 8 at 16 bits and 16 at 32.
        file.rows.assign(bits / 2, 0);
        test::LogCapture log;
        KaBmp codec;
        const std::string bytes = test::encodeBmp(file);
        // The explicit length keeps the zero bytes the encoded header contains.
        KaString stream(bytes.data(), unsigned(bytes.size()));
        EXPECT_FALSE(codec.load(stream));
        EXPECT_EQ(log.text(), "BI_BITFIELDS n'est pas g\xE9r\xE9.\n");
        EXPECT_EQ(codec.format(), 13);
    }
}

// Each case is a file whose header parses but whose pixels are not decoded; it is handed to
// test::expectRefused with its extension and the single log line it must produce.
TEST(KaPictureReaders, KindsLeftEmptySayWhyInOneLogLine)
{
    test::BmpFile fourBits;
    fourBits.width = 4;
    fourBits.bitCount = 4;
    fourBits.palette.assign(16 * 4, 9);
    fourBits.rows.assign(4, 0x12);
    // oneBit starts as a copy of the 4-bit file, keeping width 4, then replaces depth, palette and
    // rows; a 1-bit palette has 2 entries, so 8 bytes.
    test::BmpFile oneBit = fourBits;
    oneBit.bitCount = 1;
    oneBit.palette.assign(2 * 4, 9);
    oneBit.rows.assign(2, 0x80);
    // An 8-bit file with rows and a 256-entry palette present, so the message names compression 2
    // rather than anything missing.
    test::BmpFile compressed;
    compressed.bitCount = 8;
    compressed.compression = 2;
    compressed.palette.assign(256 * 4, 1);
    compressed.rows.assign(4, 0);
    test::TgaFile greyTga;
    greyTga.pixelDepth = 8;
    greyTga.imageType = 3;
    greyTga.pixels = {1, 2, 3, 4};
    // oddMap adds a colour map to the grey picture, but of 8-bit entries, and draws the same
    // message as having no map at all.
    test::TgaFile oddMap = greyTga;
    oddMap.colorMapType = 1;
    oddMap.colorMapEntrySize = 8;
    oddMap.colorMapLength = 2;
    oddMap.colorMap = {5, 6};
    struct Case {
        const char* name;
        std::string bytes;
        const char* extension;
        const char* logged;
    };
    const Case cases[] = {
        {"4-bit bitmap", test::encodeBmp(fourBits), "bmp",
         "[KaBmp::load] 4-bit pictures are not decoded: the picture is left empty.\n"},
        {"1-bit bitmap", test::encodeBmp(oneBit), "bmp",
         "[KaBmp::load] 1-bit pictures are not decoded: the picture is left empty.\n"},
        {"8-bit bitmap of compression 2", test::encodeBmp(compressed), "bmp",
         "[KaBmp::load] Compression 2 is not supported: the picture is left empty.\n"},
        {"8-bit Targa without a colour map", test::encodeTga(greyTga), "tga",
         "[KaTga::load] An 8-bit picture needs a colour map of 15, 16, 24 or 32-bit entries: the picture is "
         "left empty.\n"},
        {"8-bit Targa with a map of 8-bit entries", test::encodeTga(oddMap), "tga",
         "[KaTga::load] An 8-bit picture needs a colour map of 15, 16, 24 or 32-bit entries: the picture is "
         "left empty.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::expectRefused(c.bytes, c.extension, c.logged);
    }
}

// The bmpsuite pictures all show the same image; its 8-bit top-down copy, seen through its
// palette, must match the 24-bit bottom-up copy row for row. The palette's rounding leaves a
// mean difference of about 13 per channel; rows in the wrong order give about 53.
TEST(KaBmp, TopDownCorpusPictureMatchesTheBottomUpOne)
{
    // Both pictures load through KaImage::load from a corpus path, so the extension picks the BMP
    // reader.
    KaImage rgb;
    KaImage paletted;
    rgb.load(KaString(test::corpusFile("bmp/bmpsuite-g-rgb24.bmp").c_str()));
    paletted.load(KaString(test::corpusFile("bmp/bmpsuite-g-pal8topdown.bmp").c_str()));
    // Format 5 is three bytes a pixel, which is why rgb.data() is indexed 3 * i + c below.
    ASSERT_EQ(rgb.format(), 5);
    ASSERT_EQ(paletted.format(), 0);
    ASSERT_EQ(rgb.width(), paletted.width());
    ASSERT_EQ(rgb.height(), paletted.height());
    const std::uint8_t* table = paletted.palette()->table();
    long difference = 0;
    const int count = rgb.width() * rgb.height();
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            difference += std::abs(int(rgb.data()[3 * i + c]) - int(table[3 * paletted.data()[i] + c]));
    // The sum covers count pixels times 3 channels, so dividing by 3 * count gives the mean
    // absolute difference per channel; 25 lies between the two figures above.
    EXPECT_LT(double(difference) / (3.0 * count), 25.0);
}

// Stored 10, 20, 30, 40 reads back 30, 20, 10, 40: the first and third bytes swap and the fourth
// stays last.
TEST(KaTga, ThirtyTwoBitPixelsSwapRedAndBlue)
{
    test::TgaFile file;
    file.width = 1;
    file.height = 1;
    file.pixelDepth = 32;
    file.pixels = {10, 20, 30, 40};
    KaIntrusivePtr<KaImage> picture = test::decodePicture(test::encodeTga(file), "tga");
    EXPECT_EQ(test::pixelsOf(*picture), (std::vector<std::uint8_t>{30, 20, 10, 40}));
}

// 24-bit map entries 1, 2, 3 and 4, 5, 6 become table entries 3, 2, 1 and 6, 5, 4, the same swap
// as pixels, while the indexes 0, 1, 1, 0 stay the pixel bytes of format 0.
TEST(KaTga, EightBitPictureTakesItsColourMapAsPalette)
{
    test::TgaFile file;
    file.pixelDepth = 8;
    file.colorMapType = 1;
    file.colorMapEntrySize = 24;
    file.colorMapLength = 2;
    file.colorMap = {1, 2, 3, 4, 5, 6};
    file.pixels = {0, 1, 1, 0};
    KaIntrusivePtr<KaImage> picture = test::decodePicture(test::encodeTga(file), "tga");
    EXPECT_EQ(picture->format(), 0);
    ASSERT_NE(picture->palette(), nullptr);
    EXPECT_EQ(picture->palette()->format(), 2);
    const std::uint8_t entries[] = {3, 2, 1, 6, 5, 4};
    EXPECT_EQ(0, std::memcmp(picture->palette()->table(), entries, 6));
}

TEST(KaTga, ColourMapLongerThan256EntriesKeepsTheFirst256)
{
    test::TgaFile file;
    file.width = 1;
    file.height = 1;
    file.pixelDepth = 8;
    file.colorMapType = 1;
    file.colorMapEntrySize = 32;
    file.colorMapLength = 300;
    // Entry i is stored as i, 0, 0, 255, so its first byte tells the entries apart.
    for (int i = 0; i < 300; ++i)
        file.colorMap.insert(file.colorMap.end(), {std::uint8_t(i), 0, 0, 255});
    file.pixels = {77};
    KaIntrusivePtr<KaImage> picture = test::decodePicture(test::encodeTga(file), "tga");
    EXPECT_EQ(picture->format(), 0);
    EXPECT_EQ(test::pixelsOf(*picture), std::vector<std::uint8_t>{77});
    // Entry 255 was stored 255, 0, 0, 255; byte 2 of its four reads 255 only if that entry was
    // kept among the 256 and had its first and third bytes swapped.
    EXPECT_EQ(picture->palette()->table()[4 * 255 + 2], 255);
}

// The reference decoding of a Truevision sample, bottom row first, as RGB.
std::vector<std::uint8_t> referenceRgb(const std::string& file)
{
    // The png_image is zeroed and given PNG_IMAGE_VERSION before libpng's simplified read calls
    // will accept it.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Any failure returns an empty vector, which the caller's size assertion then reports.
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return {};
    // The output format is set before PNG_IMAGE_SIZE is taken, so the buffer holds 3 bytes a pixel
    // whatever the file stores.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A negative row stride stores the file's top row last.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), -int(PNG_IMAGE_ROW_STRIDE(image)), nullptr))
        return {};
    return rgb;
}

TEST(KaTga, TruevisionSamplesMatchTheirReference)
{
    // 128 by 128 pixels of RGB make 49152 bytes.
    const std::vector<std::uint8_t> reference = referenceRgb(test::corpusFile("tga/ref/color.png"));
    ASSERT_EQ(reference.size(), 128u * 128u * 3u);
    KaImage rgb;
    rgb.load(KaString(test::corpusFile("tga/utc24.tga").c_str()));
    ASSERT_EQ(rgb.format(), 5);
    // The 24-bit file must match byte for byte, row order included.
    EXPECT_EQ(test::pixelsOf(rgb), reference);

    KaImage rgba;
    rgba.load(KaString(test::corpusFile("tga/utc32.tga").c_str()));
    ASSERT_EQ(rgba.format(), 6);
    int mismatches = 0;
    // The 32-bit picture has four bytes a pixel; its first three are compared with the reference's
    // three, counting pixels that differ.
    for (size_t i = 0; i < 128u * 128u; ++i)
        mismatches += std::memcmp(rgba.data() + 4 * i, reference.data() + 3 * i, 3) != 0;
    EXPECT_EQ(mismatches, 0);
}

// What every corpus picture loads as. Damaged and run-length files load as empty pictures.
TEST(KaPictureCorpus, EveryFileLoadsAsExpectedOrEmpty)
{
    // Each case names a corpus file with the format, width and height it must load as; format 13
    // marks a picture left empty.
    struct Case {
        const char* file;
        int format;
        int width;
        int height;
    };
    const Case cases[] = {
        {"png/basn2c08.png", 5, 32, 32},
        {"png/basn3p08.png", 0, 32, 32},
        {"png/basn6a08.png", 6, 32, 32},
        {"png/basi6a08.png", 6, 32, 32},
        {"png/tbbn3p08.png", 0, 32, 32},
        {"png/tbrn2c08.png", 5, 32, 32},
        {"png/z00n2c08.png", 5, 32, 32},
        {"png/basn0g01.png", 13, 32, 32},
        {"png/basn0g08.png", 13, 32, 32},
        {"png/basn0g16.png", 13, 32, 32},
        {"png/basn2c16.png", 13, 32, 32},
        {"png/basn3p01.png", 13, 32, 32},
        {"png/basn3p04.png", 13, 32, 32},
        {"png/basn4a08.png", 13, 32, 32},
        {"png/basn6a16.png", 13, 32, 32},
        {"png/basi0g04.png", 13, 32, 32},
        {"png/s01i3p01.png", 13, 1, 1},
        {"png/s39i3p04.png", 13, 39, 39},
        {"png/oi9n2c16.png", 13, 32, 32},
        {"png/xs1n0g01.png", 13, 0, 0},
        {"png/xcrn0g04.png", 13, 0, 0},
        {"png/xhdn0g08.png", 13, 0, 0},
        {"png/xc9n2c08.png", 13, 0, 0},
        {"png/xdtn0g01.png", 13, 0, 0},
        {"png/badadler.png", 13, 1, 1},
        {"jpeg/testorig.jpg", 5, 227, 149},
        {"jpeg/hopper.jpg", 5, 128, 128},
        {"jpeg/hopper_gray.jpg", 12, 128, 128},
        {"jpeg/pil_sample_rgb.jpg", 5, 100, 100},
        {"jpeg/hopper_16bit_qtables.jpg", 5, 128, 128},
        {"jpeg/icc_profile_big.jpg", 5, 425, 250},
        {"jpeg/hopper_orientation_6.jpg", 5, 128, 128},
        {"jpeg/iptc.jpg", 5, 640, 480},
        {"jpeg/flower.jpg", 5, 480, 360},
        {"jpeg/sugarshack_bad_mpo_header.jpg", 5, 640, 480},
        {"jpeg/junk_jpeg_header.jpg", 5, 1024, 768},
        {"jpeg/pil_sample_cmyk.jpg", 13, 0, 0},
        {"jpeg/monkey12.jpg", 13, 0, 0},
        {"jpeg/ultrahdr.jpg", 13, 0, 0},
        {"jpeg/truncated_jpeg.jpg", 13, 0, 0},
        {"bmp/vgl_6434_0018a.bmp", 5, 119, 96},
        {"bmp/bmpsuite-g-rgb24.bmp", 5, 127, 64},
        {"bmp/bmpsuite-g-rgb16.bmp", 4, 127, 64},
        {"bmp/bmpsuite-g-pal8w125.bmp", 0, 125, 62},
        {"bmp/bmpsuite-g-pal8topdown.bmp", 0, 127, 64},
        {"bmp/bmpsuite-g-pal1.bmp", 13, 127, 64},
        {"bmp/bmpsuite-g-pal4.bmp", 13, 127, 64},
        {"bmp/bmpsuite-g-pal8rle.bmp", 13, 127, 64},
        {"bmp/bmpsuite-b-badrle.bmp", 13, 127, 64},
        {"bmp/bmpsuite-b-shortfile.bmp", 13, 127, 64},
        {"bmp/bmpsuite-g-pal4rle.bmp", 13, 0, 0},
        {"bmp/bmpsuite-q-pal4rletrns.bmp", 13, 0, 0},
        {"bmp/bmpsuite-g-pal8os2.bmp", 13, 0, 0},
        {"bmp/bmpsuite-g-rgb16-565.bmp", 13, 0, 0},
        {"bmp/bmpsuite-g-rgb32bf.bmp", 13, 0, 0},
        {"bmp/bmpsuite-q-rgba32.bmp", 13, 0, 0},
        {"bmp/bmpsuite-q-pal8os2v2.bmp", 13, 0, 0},
        {"bmp/bmpsuite-q-rgb24png.bmp", 13, 0, 0},
        {"bmp/bmpsuite-q-rgba16-4444.bmp", 13, 0, 0},
        {"bmp/bmpsuite-b-reallybig.bmp", 13, 0, 0},
        {"bmp/bmpsuite-b-badbitcount.bmp", 13, 0, 0},
        {"tga/utc16.tga", 3, 128, 128},
        {"tga/utc24.tga", 5, 128, 128},
        {"tga/utc32.tga", 6, 128, 128},
        {"tga/ucm8.tga", 0, 128, 128},
        {"tga/p_16.tga", 0, 128, 128},
        {"tga/tga_id_field.tga", 5, 100, 100},
        {"tga/ubw8.tga", 13, 128, 128},
        {"tga/cbw8.tga", 13, 0, 0},
        {"tga/ccm8.tga", 13, 0, 0},
        {"tga/ctc16.tga", 13, 0, 0},
        {"tga/ctc24.tga", 13, 0, 0},
        {"tga/ctc32.tga", 13, 0, 0},
        {"tga/rgb32rle_top_right.tga", 13, 0, 0},
        {"tga/cross_scan_line.tga", 13, 2, 2},
        {"tga/cross_scan_line_truncated.tga", 13, 0, 0},
        {"tga/p_8.tga", 13, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KaImage picture;
        // load returns true for every file listed, even those left empty, so only the format tells
        // them apart.
        EXPECT_TRUE(picture.load(KaString(test::corpusFile(c.file).c_str())));
        EXPECT_EQ(picture.format(), c.format);
        // Some empty pictures keep the size read from their header, such as 127 by 64 for several
        // refused bitmaps, while others report 0 by 0.
        EXPECT_EQ(picture.width(), c.width);
        EXPECT_EQ(picture.height(), c.height);
        // Data is present exactly when the reported size is positive, in loaded and empty pictures
        // alike.
        EXPECT_EQ(picture.data() != nullptr, picture.dataSize() > 0);
    }
}

// The identification field is skipped even when no colour map follows it: the first pixel
// is the one stored right after it.
TEST(KaTga, IdentificationFieldIsSkipped)
{
    // The file is decoded from its bytes in memory so its header can be inspected beside the
    // result.
    const std::string bytes = test::readFileBytes(test::corpusFile("tga/tga_id_field.tga"));
    KaIntrusivePtr<KaImage> picture = test::decodePicture(bytes, "tga");
    ASSERT_EQ(picture->format(), 5);
    // Byte 0 of a Targa header is the identification field's length and the fixed header is 18
    // bytes, so the first pixel starts at 18 plus that length.
    const size_t first = 18 + std::uint8_t(bytes[0]);
    // Format 5 holds three bytes a pixel, with the first and third stored bytes traded, as in the
    // 32-bit test.
    EXPECT_EQ(picture->data()[0], std::uint8_t(bytes[first + 2]));
    EXPECT_EQ(picture->data()[2], std::uint8_t(bytes[first]));
}

} // namespace
