/*
 * Checks the JPEG loaders against pictures made by the test helpers and against corpus files: row
 * and channel order, comment and Exif segments, where the stream stands after a picture, refused
 * formats, and streams built to cost time or memory. Many cases decode the same bytes twice, once
 * as a plain .jpg and once inside a zlib container, and expect the two paths to agree. A decoded
 * picture stores the file's top row last, so expected pixels for the first row of the buffer come
 * from the input's last row. Failures are judged by their exact log line, by format 13 and by a
 * null pixel buffer.
 */
#include "PictureTestSupport.h"
#include "media/KaJpeg.h"
#include "media/KaJpegZLib.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/PictureFixtures.h"
#include "support/VideoFixtures.h"

#include "foundation/KaPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A JPEG with a comment and a small Exif block spliced in right after its start marker.
std::string jpegWithCommentAndExif()
{
    const std::string plain = test::encodeJpeg(16, 8, 3, test::gradientPixels(16, 8, 3), 90);
    // The explicit lengths keep the bytes after the embedded NUL characters, which the const char*
    // constructor alone would cut off.
    const std::string comment("\xFF\xFE\x00\x0E" "made in test", 16);
    const std::string exif("\xFF\xE1\x00\x10" "Exif\0\0II*\0\x08\0\0\0", 18);
    // Splicing after the first two bytes puts both segments before all of the encoder's own
    // headers, so the decoder has to step over them to reach the frame.
    return plain.substr(0, 2) + comment + exif + plain.substr(2);
}

TEST(KaJpeg, GreyPictureKeepsTheFileTopRowLast)
{
    // A 4 x 2 one-channel input with a top row of 250 and a bottom row of 10; the decoded buffer
    // starts with the 10 row, so the file's top row ends up last.
    const std::vector<std::uint8_t> grey = {250, 250, 250, 250, 10, 10, 10, 10};
    KaIntrusivePtr<KaImage> picture = test::decodePicture(test::encodeJpeg(4, 2, 1, grey, 100), "jpg");
    ASSERT_EQ(picture->format(), 12);
    ASSERT_EQ(picture->dataSize(), 8u);
    for (int i = 0; i < 4; ++i) {
        // A tolerance of 12 absorbs JPEG loss even at quality 100.
        EXPECT_NEAR(picture->data()[i], 10, 12);
        EXPECT_NEAR(picture->data()[4 + i], 250, 12);
    }
}

// A photograph made elsewhere, probed where its colours differ in every channel and from the
// mirrored places: the row order and the channel order of the decoded picture, independent of
// our own JPEG writer. The values are libjpeg's own RGB decoding of the file, top row first.
TEST(KaJpeg, ACorpusPhotographHasItsKnownPixels)
{
    KaImage picture;
    // The corpus file comes from another writer, so an error shared by our own encoder and decoder
    // cannot cancel out here.
    ASSERT_TRUE(picture.load(KaString(test::corpusFile("jpeg/hopper.jpg").c_str())));
    ASSERT_EQ(picture.format(), 5);
    ASSERT_EQ(picture.width(), 128);
    ASSERT_EQ(picture.height(), 128);
    struct Probe {
        int x, y; // y counted from the top of the file's picture
        test::Rgb colour;
    };
    const Probe probes[] = {
        {0, 0, {20, 21, 67}},       // dark blue top-left corner
        {127, 0, {78, 116, 189}},   // light blue top-right corner
        {64, 64, {173, 70, 55}},    // red in the middle: catches swapped channels
        {30, 100, {13, 13, 15}},    // near black, low on the left
        {100, 30, {84, 123, 188}},  // its mirror image is not near black
    };
    // A tolerance of 3 per channel is tight enough that swapping red and blue at (64, 64) fails:
    // 173 against 55.
    for (const Probe& p : probes)
        EXPECT_TRUE(test::near(test::pixelAt(picture, p.x, p.y), p.colour, 3)) << p.x << ", " << p.y;
}

TEST(KaJpeg, CommentAndExifDecodeTheSameFromAFileAndFromAZlibContainer)
{
    const std::string jpeg = jpegWithCommentAndExif();
    KaIntrusivePtr<KaImage> plain = test::decodePicture(jpeg, "jpg");
    // The extension picks the codec: "jpg.zlib" reads the container, "jpg" the plain file.
    KaIntrusivePtr<KaImage> wrapped = test::decodePicture(test::wrapZlib(jpeg), "jpg.zlib");
    ASSERT_EQ(plain->format(), 5);
    EXPECT_EQ(plain->width(), 16);
    // Equal pixels show that the container path steps over the comment and Exif segments the same
    // way as the plain path.
    EXPECT_EQ(test::pixelsOf(*plain), test::pixelsOf(*wrapped));
}

TEST(KaJpeg, StreamStandsAfterThePictureSoTheNextOneCanBeRead)
{
    const std::string colour = test::encodeJpeg(16, 8, 3, test::gradientPixels(16, 8, 3), 90);
    const std::string alpha = test::encodeJpeg(16, 8, 1, test::gradientPixels(16, 8, 1), 90);
    struct Case {
        const char* extension;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"jpeg", colour, alpha},
        {"jpeg.zlib", test::wrapZlib(colour), test::wrapZlib(alpha)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // The "tail" after both pictures must stay unread, so neither load may read past the end
        // of its own picture.
        const std::string both = c.first + c.second + "tail";
        KaString stream(both.data(), unsigned(both.size()));
        KaImage first;
        KaImage second;
        first.load(stream, KaString(c.extension));
        // tell() must equal exactly the first picture's size, container included, so the second
        // load starts on its first byte.
        EXPECT_EQ(stream.tell(), c.first.size());
        second.load(stream, KaString(c.extension));
        EXPECT_EQ(stream.tell(), c.first.size() + c.second.size());
        EXPECT_EQ(first.format(), 5);
        // The one-channel second picture gets format 12, unlike the three-channel first one.
        EXPECT_EQ(second.format(), 12);
        char tail[4];
        EXPECT_EQ(stream.read(tail, 4), 4u);
        EXPECT_EQ(std::string(tail, 4), "tail");
    }
}

TEST(KaJpeg, FourComponentPictureIsTheWrongFormat)
{
    const std::string cmyk = test::readFileBytes(test::corpusFile("jpeg/pil_sample_cmyk.jpg"));
    test::LogCapture log;
    // The four-component corpus file is refused, whether it is read raw or through the zlib
    // container.
    KaIntrusivePtr<KaImage> picture = test::decodePicture(cmyk, "jpg");
    KaIntrusivePtr<KaImage> wrapped = test::decodePicture(test::wrapZlib(cmyk), "jpg.zlib");
    EXPECT_EQ(picture->format(), 13);
    EXPECT_EQ(wrapped->format(), 13);
    // Both decodes together log exactly these two lines and nothing more.
    EXPECT_EQ(log.text(), "KaJpegImplementation::LoadFromStream: wrong format\n"
                          "KaJpeg::LoadFromStream: wrong format\n");
}

TEST(KaJpeg, ZlibContainerCutInsideItsStreamFails)
{
    const std::string wrapped = test::wrapZlib(test::encodeJpeg(16, 16, 3, test::patternPixels(16, 16, 3), 90));
    KaJpegZLib codec;
    // The length passed is 5 bytes short of the container, so the compressed data ends early.
    KaString stream(wrapped.data(), unsigned(wrapped.size() - 5));
    EXPECT_FALSE(codec.load(stream));
    EXPECT_EQ(codec.format(), 13);
    // A failed load leaves no pixel buffer behind.
    EXPECT_EQ(codec.data(), nullptr);
}

// Shared by every case whose scan data runs out, whether the bytes simply stop or an end marker
// closes the scan early.
const std::string kDataEnds = "[KaJpegDecoder::decode] The JPEG data ends before its picture does.\n";

TEST(KaJpeg, HostileStreamsFailWithOneLogLineBeforeCostingTimeOrMemory)
{
    const std::string colour = test::encodeJpeg(16, 8, 3, test::gradientPixels(16, 8, 3), 90);
    const std::string progressive = test::encodeJpeg(16, 8, 3, test::gradientPixels(16, 8, 3), 90, true);
    // The bytes of a 16 x 8 picture with a declared frame of 16384 x 16384, about 268 million
    // pixels; the decoder must refuse on the proportion before it allocates anything.
    const std::string huge = test::jpegWithFrameSize(colour, 16384, 16384);
    const std::string hugeLine = "[KaJpegDecoder::decode] A picture of 16384 x 16384 pixels cannot come from the "
                                 "few bytes left in the stream.\n";
    // Half the data followed by the end marker, so the scan meets a marker instead of the end of
    // the stream and still has to be reported as data ending early.
    const std::string cutWithEnd = colour.substr(0, colour.size() / 2) + "\xFF\xD9";
    // Enough bytes behind the header to back its size, but not the memory of its coefficients.
    const std::string hugeProgressive =
        test::jpegWithFrameSize(progressive, 16384, 16384) + std::string(300 * 1024, '\0');
    struct Case {
        const char* name;
        const char* extension;
        std::string bytes;
        std::string logged;
    };
    // The progressive encoding has about ten scans, so repeating its last scan 141 more times
    // brings it to about 150, over the limit of 100.
    const Case cases[] = {
        {"declared size out of proportion", "jpg", huge, hugeLine},
        {"declared size out of proportion, zlib", "jpg.zlib", test::wrapZlib(huge), hugeLine},
        {"cut inside the scan", "jpg", colour.substr(0, colour.size() / 2), kDataEnds},
        {"cut inside the scan, zlib", "jpg.zlib", test::wrapZlib(colour.substr(0, colour.size() / 2)), kDataEnds},
        {"scan cut short by the end marker", "jpg", cutWithEnd, kDataEnds},
        {"scan cut short by the end marker, zlib", "jpg.zlib", test::wrapZlib(cutWithEnd), kDataEnds},
        {"progressive of 150 scans", "jpg", test::jpegWithLastScanRepeated(progressive, 141),
         "[KaJpegDecoder::decode] The JPEG has more than 100 scans.\n"},
        {"progressive too large for the working memory", "jpg", hugeProgressive,
         "[KaJpegDecoder::decode] The picture needs more than 512 MB of working memory.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must be refused and leave only its own log line.
        test::expectRefused(c.bytes, c.extension, c.logged);
    }
}

TEST(KaJpeg, ProgressiveAndFlatPicturesWithTheirWholeDataDecode)
{
    // A flat picture is the most pixels a byte of JPEG data can stand for; progressive files
    // have about ten scans.
    const std::vector<std::uint8_t> flat(1024 * 1024, 77);
    const std::vector<std::uint8_t> gradient = test::gradientPixels(16, 8, 3);
    struct Case {
        const char* name;
        std::string bytes;
        int width;
        int height;
        std::uint8_t firstByte;
    };
    // The colour case expects gradient[16 * 7 * 3], which is gradient[336]: the first byte of the
    // input's last row (row 7 of 8, 16 pixels of 3 channels), because the decoded buffer starts
    // with the file's bottom row.
    const Case cases[] = {
        {"flat grey, progressive", test::encodeJpeg(1024, 1024, 1, flat, 50, true), 1024, 1024, 77},
        {"flat grey, baseline", test::encodeJpeg(1024, 1024, 1, flat, 50), 1024, 1024, 77},
        {"colour, progressive", test::encodeJpeg(16, 8, 3, gradient, 90, true), 16, 8, gradient[16 * 7 * 3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        KaIntrusivePtr<KaImage> picture = test::decodePicture(c.bytes, "jpg");
        // An empty log shows that the size-to-data and scan checks let genuine extreme files
        // through.
        EXPECT_EQ(log.text(), "");
        EXPECT_EQ(picture->width(), c.width);
        EXPECT_EQ(picture->height(), c.height);
        ASSERT_NE(picture->data(), nullptr);
        EXPECT_NEAR(picture->data()[0], c.firstByte, 12);
    }
}

TEST(KaJpeg, MissingFilesAreLoggedByEachCodec)
{
    test::LogCapture log;
    KaJpeg plain;
    KaJpegZLib wrapped;
    EXPECT_FALSE(plain.load(KaPath("no/such/picture.jpg")));
    EXPECT_FALSE(wrapped.load(KaPath("no/such/picture.jpg.zlib")));
    // Each codec logs under its own name: the zlib codec's missing file is reported by
    // KaJpeg::LoadFromFile, the plain one by KaJpegImplementation.
    EXPECT_NE(log.text().find("[KaJpegImplementation::LoadFromFile] Le fichier : no/such/picture.jpg n'existe pas.\n"),
              std::string::npos);
    EXPECT_NE(log.text().find("[KaJpeg::LoadFromFile] Le fichier : no/such/picture.jpg.zlib n'existe pas.\n"),
              std::string::npos);
    // A failed file load leaves format 13, the same as a failed stream load.
    EXPECT_EQ(plain.format(), 13);
}

} // namespace
