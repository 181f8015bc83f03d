/*
 * Checks the PNG codec both alone and through the picture loader. A palette expands to RGB or RGBA
 * depending on transparency, and colour kinds other than 8-bit RGB, RGBA and palette load as empty
 * with one log line. Cut or hostile files fail without ending the process or buffering a huge
 * chunk, and a header read reports the size alone. A saved picture carries six text keys and a
 * time chunk and loads back unchanged. Test files come from an encoder helper given width, height,
 * colour kind, bit depth and pixel bytes.
 */
#include "PictureTestSupport.h"
#include "media/KaPng.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/PictureFixtures.h"
#include "support/TempDir.h"

#include "foundation/KaPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

TEST(KaPng, PaletteWithTransparencyBecomesRgbaAndTheRestIsOpaque)
{
    test::PngImage image;
    image.width = 4;
    image.height = 4;
    image.color = test::PngImage::Palette;
    for (int i = 0; i < 16; ++i)
        image.palette.insert(image.palette.end(), {std::uint8_t(i), std::uint8_t(2 * i), std::uint8_t(3 * i)});
    // Only the first three entries get alpha from the transparency list. Entry 2 takes 30, and
    // later entries such as 15 become 255.
    image.transparency = {10, 20, 30};
    image.pixels.assign(16, 5);
    KaIntrusivePtr<KaImage> picture = test::decodePicture(test::encodePng(image), "png");
    ASSERT_NE(picture->palette(), nullptr);
    const KaPalette& palette = *picture->palette();
    EXPECT_EQ(palette.format(), 3);
    // With transparency the palette holds 256 entries of 4 bytes each: 256 * 4 = 1024.
    EXPECT_EQ(palette.tableSize(), 1024u);
    const std::uint8_t entry2[] = {2, 4, 6, 30};
    const std::uint8_t entry15[] = {15, 30, 45, 255};
    EXPECT_EQ(0, std::memcmp(palette.table() + 2 * 4, entry2, 4));
    EXPECT_EQ(0, std::memcmp(palette.table() + 15 * 4, entry15, 4));

    // Without a transparency list the same image gives a 3-byte palette of format 2, so entry 15
    // starts at byte 15 * 3 = 45.
    image.transparency.clear();
    picture = test::decodePicture(test::encodePng(image), "png");
    ASSERT_NE(picture->palette(), nullptr);
    EXPECT_EQ(picture->palette()->format(), 2);
    const std::uint8_t rgb15[] = {15, 30, 45};
    EXPECT_EQ(0, std::memcmp(picture->palette()->table() + 15 * 3, rgb15, 3));
}

TEST(KaPng, KindsOtherThanEightBitRgbRgbaOrPaletteGiveNoPixels)
{
    struct Kind {
        test::PngImage::Color color;
        int bitDepth;
        int bytesPerRow;
        const char* kind; // as the log line names it
    };
    // Bytes per row for 4 pixels are: 16-bit RGB 4 * 3 * 2 = 24, 8-bit grey 4, 4-bit indices 4 * 4
    // / 8 = 2, and 8-bit grey with alpha 4 * 2 = 8.
    const Kind kinds[] = {
        {test::PngImage::Rgb, 16, 24, "RGB with 16"},
        {test::PngImage::Grey, 8, 4, "grey with 8"},
        {test::PngImage::Palette, 4, 2, "paletted with 4"},
        {test::PngImage::GreyAlpha, 8, 8, "grey with alpha with 8"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        test::PngImage image;
        image.width = 4;
        image.height = 2;
        image.color = kind.color;
        image.bitDepth = kind.bitDepth;
        image.pixels.assign(size_t(kind.bytesPerRow) * 2, 1);
        if (kind.color == test::PngImage::Palette)
            image.palette.assign(16 * 3, 3);
        KaPng codec;
        const std::string bytes = test::encodePng(image);
        KaString stream(bytes.data(), unsigned(bytes.size()));
        bool loaded = false;
        std::string logged;
        {
            test::LogCapture log;
            loaded = codec.load(stream);
            logged = log.text();
        }
        // The load still returns true here. Only the log line and the empty format, data and
        // palette show that nothing was decoded.
        EXPECT_TRUE(loaded);
        EXPECT_EQ(logged, std::string("[KaPngImplementation::LoadFromStream] Only 8-bit RGB, RGBA and paletted PNG "
                                      "pictures are decoded; this one is ") +
                              kind.kind + " bits per sample: it is left empty.\n");
        EXPECT_EQ(codec.format(), 13);
        EXPECT_EQ(codec.data(), nullptr);
        EXPECT_EQ(codec.palette(), nullptr);
    }
}

TEST(KaPng, TruncatedFileFailsWithoutEndingTheProgram)
{
    test::PngImage image;
    image.width = 8;
    image.height = 8;
    image.pixels = test::patternPixels(8, 8, 4);
    const std::string bytes = test::encodePng(image);
    KaPng codec;
    // Leaving off the last 30 bytes cuts the end of the file. Load must fail and leave width 0,
    // and the test reaching its checks shows the process went on.
    KaString stream(bytes.data(), unsigned(bytes.size() - 30));
    EXPECT_FALSE(codec.load(stream));
    EXPECT_EQ(codec.format(), 13);
    EXPECT_EQ(codec.data(), nullptr);
    EXPECT_EQ(codec.width(), 0);
}

TEST(KaPng, AHeaderReadGivesTheSizeWithoutPixelsAndRefusesWhatIsNotDecoded)
{
    test::PngImage image;
    image.width = 6;
    image.height = 3;
    image.pixels = test::patternPixels(6, 3, 4);
    const std::string bytes = test::encodePng(image);
    test::PngImage deep = image;
    deep.color = test::PngImage::Rgb;
    deep.bitDepth = 16;
    // 16-bit RGB takes 6 bytes a pixel, so the size is 6 pixels * 6 bytes * 3 rows.
    deep.pixels.assign(6 * 6 * 3, 1);
    const struct {
        const char* name;
        std::string bytes;
        bool reads;
    } cases[] = {
        {"whole.png", bytes, true},
        {"pixels-cut.png", bytes.substr(0, bytes.size() - 30), true},
        {"header-cut.png", bytes.substr(0, 20), false},
        {"sixteen-bits.png", test::encodePng(deep), false},
        {"not-a.png", "GIF89a, not a PNG", false},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KaPngImplementation codec;
        // A header read leaves data null in every case, and a failed read leaves width and height
        // at 0. Twenty bytes hold only the signature, the first chunk's length and type, and the
        // width, so that cut fails. The 16-bit file is refused at the header.
        EXPECT_EQ(codec.readHeader(KaPath(dir.write(c.name, c.bytes).c_str())), c.reads);
        EXPECT_EQ(codec.width(), c.reads ? 6 : 0);
        EXPECT_EQ(codec.height(), c.reads ? 3 : 0);
        EXPECT_EQ(codec.data(), nullptr);
    }
    KaPngImplementation codec;
    EXPECT_FALSE(codec.readHeader(KaPath(dir.file("missing.png").c_str())));
}

// A stream over bytes that remembers the largest read asked of it.
class ReadRecordingStream : public KaString {
public:
    explicit ReadRecordingStream(const std::string& bytes) : KaString(bytes.data(), unsigned(bytes.size())) {}
    unsigned read(void* destination, unsigned size) override
    {
        // Records the largest size asked for, then reads exactly as the plain string stream would.
        largestRead = std::max(largestRead, size);
        return KaString::read(destination, size);
    }
    unsigned largestRead = 0;
};

long peakResidentKilobytes()
{
    // ru_maxrss is the peak resident size, in kilobytes on Linux. Since it only grows, a
    // difference shows new memory only when a load pushes past the earlier peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(KaPng, ChunkDeclaringGigabytesFailsWithoutBufferingIt)
{
    // Text, palette-suggestion, calibration and EXIF chunks are read whole by libpng when it
    // handles them; "vpAg" is an ancillary chunk it does not know.
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "eXIf", "vpAg"}) {
        SCOPED_TRACE(type);
        const std::string bytes = test::pngDeclaringHugeChunk(type);
        // The whole file is 45 bytes, so any large buffer could come only from the declared chunk
        // length.
        ASSERT_EQ(bytes.size(), 45u);
        ReadRecordingStream stream(bytes);
        const long peakBefore = peakResidentKilobytes();
        KaPng codec;
        EXPECT_FALSE(codec.load(stream));
        EXPECT_EQ(codec.format(), 13);
        // Each read must stay at or under 64 KiB, and peak memory must grow by less than 256 *
        // 1024 KB, which is 256 MiB.
        EXPECT_LE(stream.largestRead, 64u * 1024u) << "the chunk was read as one block";
        EXPECT_LT(peakResidentKilobytes() - peakBefore, 256L * 1024L) << "memory was taken for the chunk";
    }
}

// The chunk types of a PNG file, in order, with the keys of its text chunks.
std::vector<std::string> chunksOf(const std::string& png, std::vector<std::string>* textKeys)
{
    std::vector<std::string> chunks;
    // Chunks start after the 8-byte signature. Each chunk has a 4-byte big-endian length, a 4-byte
    // type, the data and a 4-byte CRC, so the next one begins 12 + length bytes on: a 13-byte IHDR
    // at 8 leads to 33. The loop stops when fewer than 8 bytes remain.
    for (size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = (std::uint32_t(std::uint8_t(png[at])) << 24) |
            (std::uint32_t(std::uint8_t(png[at + 1])) << 16) | (std::uint32_t(std::uint8_t(png[at + 2])) << 8) |
            std::uint8_t(png[at + 3]);
        const std::string type = png.substr(at + 4, 4);
        chunks.push_back(type);
        // A tEXt chunk's data begins with its key ending in NUL, so reading from at + 8 up to the
        // first NUL gives the key. textKeys must not be null when such a chunk occurs.
        if (type == "tEXt")
            textKeys->push_back(std::string(png.c_str() + at + 8));
        at += 12 + length;
    }
    return chunks;
}

TEST(KaPng, SavedPictureLoadsBackWithTheSameRowsAndCarriesSixTexts)
{
    KaImage picture;
    // Format 6 at 2 x 2 fills 16 bytes, which is 4 bytes a pixel.
    create(6, picture, 2, 2, KaIntrusivePtr<KaPalette>());
    const std::uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::memcpy(picture.data(), pixels, 16);

    test::TempDir dir;
    const std::string path = dir.file("saved.png");
    KaPng writer;
    ASSERT_TRUE(writer.Save(picture, KaPath(path.c_str())));

    const std::string bytes = test::readFileBytes(path);
    std::vector<std::string> keys;
    const std::vector<std::string> chunks = chunksOf(bytes, &keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"Title", "Author", "Description", "Copyright", "E-mail", "Url"}));
    EXPECT_NE(std::find(chunks.begin(), chunks.end(), "tIME"), chunks.end());
    // Length 21 keeps the NUL between the key and its text inside the searched bytes.
    EXPECT_NE(bytes.find(std::string("Author\0Velmora Engine", 21)), std::string::npos);

    KaPng reader;
    ASSERT_TRUE(reader.load(KaPath(path.c_str())));
    ASSERT_EQ(reader.format(), 6);
    ASSERT_NE(reader.data(), nullptr);
    EXPECT_EQ(0, std::memcmp(reader.data(), pixels, 16));
    // The test frees the decoded bytes itself, with std::free.
    std::free(reader.data());
}

TEST(KaPng, SavingAnythingButRgbOrRgbaFails)
{
    KaImage picture;
    create(0, picture, 2, 2, KaIntrusivePtr<KaPalette>());
    test::TempDir dir;
    KaPng writer;
    EXPECT_FALSE(writer.Save(picture, KaPath(dir.file("paletted.png").c_str())));

    create(5, picture, 2, 2, KaIntrusivePtr<KaPalette>());
    const std::string unwritable = dir.file("no/such/folder/x.png");
    test::LogCapture log;
    // Format 5 passes the format check, so this failure comes from opening a path whose folders do
    // not exist, and the log names that path.
    EXPECT_FALSE(writer.Save(picture, KaPath(unwritable.c_str())));
    EXPECT_NE(log.text().find("[KaPngImplementation::Save] File " + unwritable + " could not be opened for writing"),
              std::string::npos);
}

} // namespace
