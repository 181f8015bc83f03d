// The fixture writers of tests/support, checked by decoding what they wrote
// with the libraries themselves.
#include "support/ImageFiles.h"
#include "support/WavFile.h"

#include <png.h>
#include <cstdio>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Decodes with libpng's simplified API into packed RGBA, four bytes a pixel; an unreadable header
// gives an empty vector and leaves width and height alone, while a failed finish gives an empty
// vector with the header's size.
std::vector<std::uint8_t> decodePngRgba(const std::string& bytes, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> pixels;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return pixels;
    // Set only after the header is read, since reading it fills format with the file's own; asking
    // for RGBA makes palette and grey images come out as four bytes a pixel too.
    image.format = PNG_FORMAT_RGBA;
    // Sized for the default row stride that the 0 below asks for: a 3 by 2 image takes 24 bytes.
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        pixels.clear();
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

// The error handler from jpeg_std_error ends the process on a fatal error, so a broken stream
// stops the whole test program rather than failing one test.
std::vector<std::uint8_t> decodeJpeg(const std::string& bytes, int& width, int& height, int& components)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    components = info.output_components;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * components);
    while (info.output_scanline < info.output_height) {
        // Rows are packed without padding: in a 16 by 16 RGB image scanline 5 starts at byte 5 ×
        // 16 × 3 = 240.
        JSAMPROW row = pixels.data() + static_cast<size_t>(info.output_scanline) * width * components;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

} // namespace

TEST(ImageFiles, PngRgbaRoundTrips)
{
    const std::vector<std::uint8_t> rgba = {
        255, 0, 0, 255,   0, 255, 0, 128,   0, 0, 255, 0,
        1, 2, 3, 4,       250, 251, 252, 253, 9, 8, 7, 6,
    };
    int width = 0, height = 0;
    // Alpha included, the decoded bytes must equal the ones given.
    EXPECT_EQ(decodePngRgba(test::encodePngRgba(3, 2, rgba), width, height), rgba);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
}

TEST(ImageFiles, PngPaletteGreyAndSixteenBitForms)
{
    test::PngImage palette;
    palette.width = 4;
    palette.height = 1;
    palette.color = test::PngImage::Palette;
    palette.bitDepth = 2;
    palette.pixels = {0x1B};  // indices 0, 1, 2, 3 packed from the high bits
    palette.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    // Only indices 0 and 1 get alpha here; indices 2 and 3 stay opaque, as the expected pixels
    // show.
    palette.transparency = {255, 0};
    palette.interlaced = true;
    palette.texts = {{"Title", "fixture"}};
    int width = 0, height = 0;
    EXPECT_EQ(decodePngRgba(test::encodePng(palette), width, height),
              (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 0, 70, 80, 90, 255, 100, 110, 120, 255}));

    test::PngImage grey16;
    grey16.width = 2;
    grey16.height = 1;
    grey16.color = test::PngImage::Grey;
    grey16.bitDepth = 16;
    // Two bytes a sample; decoding to 8 bits turns 0xFFFF into 255 and 0 into 0.
    grey16.pixels = {0xFF, 0xFF, 0x00, 0x00};
    EXPECT_EQ(decodePngRgba(test::encodePng(grey16), width, height),
              (std::vector<std::uint8_t>{255, 255, 255, 255, 0, 0, 0, 255}));

    const std::string withText = test::encodePng(palette);
    // The chunk type sits right before its keyword in the bytes, so finding them side by side
    // shows the text was written.
    EXPECT_NE(withText.find("tEXtTitle"), std::string::npos);
    // Three bytes cannot fill two 16-bit pixels, which encodePng is expected to refuse by
    // throwing.
    grey16.pixels.pop_back();
    EXPECT_THROW(test::encodePng(grey16), std::runtime_error);
}

TEST(ImageFiles, JpegDecodesCloseToThePixelsGiven)
{
    for (bool progressive : {false, true}) {
        std::vector<std::uint8_t> rgb;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                rgb.push_back(x < 8 ? 200 : 20);
                rgb.push_back(100);
                rgb.push_back(y < 8 ? 30 : 220);
            }
        // Columns split at 8 and rows at 8 give four flat quadrants; after lossy coding at quality
        // 95 each is expected within 6 of the input.
        const std::string bytes = test::encodeJpeg(16, 16, 3, rgb, 95, progressive);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 0xFF);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]), 0xD8);
        int width = 0, height = 0, components = 0;
        const std::vector<std::uint8_t> decoded = decodeJpeg(bytes, width, height, components);
        ASSERT_EQ(width, 16);
        ASSERT_EQ(height, 16);
        ASSERT_EQ(components, 3);
        // Probe the middle of each flat quadrant, away from the edges that blur.
        for (int probe : {3 * 16 + 3, 3 * 16 + 12, 12 * 16 + 3, 12 * 16 + 12})
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(decoded[static_cast<size_t>(probe) * 3 + c], rgb[static_cast<size_t>(probe) * 3 + c], 6);
    }
    // Two components is a layout encodeJpeg is expected to reject.
    EXPECT_THROW(test::encodeJpeg(2, 2, 2, std::vector<std::uint8_t>(8)), std::runtime_error);
}

TEST(WavFile, SixteenAndEightBitRoundTrip)
{
    const std::vector<std::int16_t> samples = {0, 16384, -16384, 32767, -32768, 256};
    test::WavData data;
    // Six samples over two channels make three frames; each sample decodes as its value over
    // 32768, so 16384 gives 0.5.
    ASSERT_TRUE(test::decodeWav(test::encodeWav(2, 22050, 16, samples), data));
    EXPECT_EQ(data.channels, 2);
    EXPECT_EQ(data.sampleRate, 22050);
    EXPECT_EQ(data.bitsPerSample, 16);
    ASSERT_EQ(data.frames(), 3u);
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_FLOAT_EQ(data.samples[i], samples[i] / 32768.0f) << i;

    const std::string eight = test::encodeWav(1, 8000, 8, samples);
    // At 8 bits each of the six samples takes one byte after the header.
    EXPECT_EQ(eight.size(), 44u + samples.size());
    ASSERT_TRUE(test::decodeWav(eight, data));
    EXPECT_EQ(data.bitsPerSample, 8);
    EXPECT_FLOAT_EQ(data.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(data.samples[4], -1.0f);
}

TEST(WavFile, ReadsExtensibleFloatAndRejectsOtherBytes)
{
    // An extensible float header as OpenAL Soft's wave writer leaves it when
    // the sizes were never filled in: both sizes 0.
    std::string bytes = std::string("RIFF") + std::string(4, '\0') + "WAVEfmt ";
    const std::uint8_t fmt[] = {40, 0, 0, 0, 0xFE, 0xFF, 1, 0, 0x44, 0xAC, 0, 0, 0, 0, 0, 0, 4, 0, 32, 0,
                                22, 0, 32, 0, 4, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    bytes.append(reinterpret_cast<const char*>(fmt), sizeof fmt);
    // The RIFF and data sizes are both left 0, so the samples must be taken from the bytes that
    // follow.
    bytes += "data";
    bytes.append(4, '\0');
    for (float f : {0.25f, -0.75f}) {
        char raw[4];
        std::memcpy(raw, &f, 4);
        bytes.append(raw, 4);
    }
    test::WavData data;
    ASSERT_TRUE(test::decodeWav(bytes, data));
    EXPECT_EQ(data.sampleRate, 44100);
    EXPECT_EQ(data.samples, (std::vector<float>{0.25f, -0.75f}));

    // Empty input, a RIFF of another form and a header cut after 20 bytes must each be refused.
    EXPECT_FALSE(test::decodeWav("", data));
    EXPECT_FALSE(test::decodeWav("RIFF....AVI LIST", data));
    EXPECT_FALSE(test::decodeWav(test::encodeWav(1, 8000, 16, {}).substr(0, 20), data));
}
