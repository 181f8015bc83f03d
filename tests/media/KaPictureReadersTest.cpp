// Every picture reader, through KaImage::load(stream, extension): one table of good files made
// from known pixels, one table of damaged files that must leave an empty picture.
#include "PictureTestSupport.h"
#include "support/ImageFiles.h"
#include "support/PictureFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each good file is decoded and every byte is compared with its expected pixel. Only the largest
// absolute difference is checked, against the file's own tolerance, so a lossy format can pass
// with small errors while a lossless one can demand zero.
TEST(KaPictureReaders, GoodFilesDecodeToTheirPixelsBottomRowFirst)
{
    for (const test::GoodPictureFile& file : test::goodPictureFiles()) {
        SCOPED_TRACE(file.name);
        KaIntrusivePtr<KaImage> picture = test::decodePicture(file.bytes, file.extension.c_str());
        EXPECT_EQ(picture->format(), file.format);
        EXPECT_EQ(picture->width(), file.width);
        EXPECT_EQ(picture->height(), file.height);
        const std::vector<std::uint8_t> pixels = test::pixelsOf(*picture);
        // ASSERT ends the whole test on a size mismatch, because the loop below indexes both
        // vectors by the same position.
        ASSERT_EQ(pixels.size(), file.expected.size());
        int worst = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(pixels[i]) - int(file.expected[i])));
        EXPECT_LE(worst, file.tolerance);
    }
}

TEST(KaPictureReaders, DamagedFilesLeaveAnEmptyPicture)
{
    for (const test::DamagedPictureFile& file : test::damagedPictureFiles()) {
        SCOPED_TRACE(file.name);
        KaIntrusivePtr<KaImage> picture = test::decodePicture(file.bytes, file.extension.c_str());
        // Format 13 with null data and size 0 is how an empty picture reads in these tests.
        EXPECT_EQ(picture->format(), 13);
        EXPECT_EQ(picture->data(), nullptr);
        EXPECT_EQ(picture->dataSize(), 0u);
    }
}

TEST(KaPictureReaders, UnknownExtensionIsRefused)
{
    KaImage picture;
    KaString stream("GIF89a", 6);
    // Both loads fail even though the bytes start like a GIF, because the extension alone picks
    // the reader.
    EXPECT_FALSE(picture.load(stream, KaString("gif")));
    EXPECT_FALSE(picture.load(stream, KaString("zlib")));
    EXPECT_EQ(picture.format(), 13);
    EXPECT_EQ(picture.data(), nullptr);
}

} // namespace
