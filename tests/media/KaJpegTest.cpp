#include "PictureTestSupport.h"
#include "media/KaJpeg.h"
#include "media/KaJpegZLib.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/PictureFixtures.h"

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
    const std::string comment("\xFF\xFE\x00\x0E" "made in test", 16);
    const std::string exif("\xFF\xE1\x00\x10" "Exif\0\0II*\0\x08\0\0\0", 18);
    return plain.substr(0, 2) + comment + exif + plain.substr(2);
}

TEST(KaJpeg, GreyPictureKeepsTheFileTopRowLast)
{
    const std::vector<std::uint8_t> grey = {250, 250, 250, 250, 10, 10, 10, 10};
    KaIntrusivePtr<KaImage> picture = test::decodePicture(test::encodeJpeg(4, 2, 1, grey, 100), "jpg");
    ASSERT_EQ(picture->format(), 12);
    ASSERT_EQ(picture->dataSize(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(picture->data()[i], 10, 12);
        EXPECT_NEAR(picture->data()[4 + i], 250, 12);
    }
}

TEST(KaJpeg, CommentAndExifDecodeTheSameFromAFileAndFromAZlibContainer)
{
    const std::string jpeg = jpegWithCommentAndExif();
    KaIntrusivePtr<KaImage> plain = test::decodePicture(jpeg, "jpg");
    KaIntrusivePtr<KaImage> wrapped = test::decodePicture(test::wrapZlib(jpeg), "jpg.zlib");
    ASSERT_EQ(plain->format(), 5);
    EXPECT_EQ(plain->width(), 16);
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
        const std::string both = c.first + c.second + "tail";
        KaString stream(both.data(), unsigned(both.size()));
        KaImage first;
        KaImage second;
        first.load(stream, KaString(c.extension));
        EXPECT_EQ(stream.tell(), c.first.size());
        second.load(stream, KaString(c.extension));
        EXPECT_EQ(stream.tell(), c.first.size() + c.second.size());
        EXPECT_EQ(first.format(), 5);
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
    KaIntrusivePtr<KaImage> picture = test::decodePicture(cmyk, "jpg");
    KaIntrusivePtr<KaImage> wrapped = test::decodePicture(test::wrapZlib(cmyk), "jpg.zlib");
    EXPECT_EQ(picture->format(), 13);
    EXPECT_EQ(wrapped->format(), 13);
    EXPECT_EQ(log.text(), "KaJpegImplementation::LoadFromStream: wrong format"
                          "KaJpeg::LoadFromStream: wrong format");
}

TEST(KaJpeg, ZlibContainerCutInsideItsStreamFails)
{
    const std::string wrapped = test::wrapZlib(test::encodeJpeg(16, 16, 3, test::patternPixels(16, 16, 3), 90));
    KaJpegZLib codec;
    KaString stream(wrapped.data(), unsigned(wrapped.size() - 5));
    EXPECT_FALSE(codec.load(stream));
    EXPECT_EQ(codec.format(), 13);
    EXPECT_EQ(codec.data(), nullptr);
}

TEST(KaJpeg, MissingFilesAreLoggedByEachCodec)
{
    test::LogCapture log;
    KaJpeg plain;
    KaJpegZLib wrapped;
    EXPECT_FALSE(plain.load(KaPath("no/such/picture.jpg")));
    EXPECT_FALSE(wrapped.load(KaPath("no/such/picture.jpg.zlib")));
    EXPECT_NE(log.text().find("[KaJpegImplementation::LoadFromFile] Le fichier : no/such/picture.jpg n'existe pas.\n"),
              std::string::npos);
    EXPECT_NE(log.text().find("[KaJpeg::LoadFromFile] Le fichier : no/such/picture.jpg.zlib n'existe pas.\n"),
              std::string::npos);
    EXPECT_EQ(plain.format(), 13);
}

} // namespace
