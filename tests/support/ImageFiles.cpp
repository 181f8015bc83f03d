/*
 * Writes test pictures as PNG and JPEG bytes in memory. encodePng checks the size, builds the row
 * pointers, palette and text arrays libpng needs, and passes them to writePng, which drives libpng
 * with a callback that appends to a std::string. The other two PNG helpers only fill a PngImage
 * for encodePng. encodeJpeg copies the top-first rows upside down into an engine picture for the
 * engine's JPEG writer. Both encoders report failure with std::runtime_error.
 */
#include "support/ImageFiles.h"

#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "media/KaJpegWriter.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace test {

namespace {

// libpng write callback: the io pointer is the std::string given to png_set_write_fn, so each
// block of encoded bytes is appended to the caller's result.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// Bytes in one packed row: width x channels x bit depth, rounded up to whole bytes; e.g. 5 Grey
// pixels at 2 bits give (10 + 7) / 8 = 2 bytes. Grey and Palette keep one channel.
size_t pngRowBytes(const PngImage& image)
{
    int channels = 1;
    switch (image.color) {
    case PngImage::Rgb: channels = 3; break;
    case PngImage::GreyAlpha: channels = 2; break;
    case PngImage::Rgba: channels = 4; break;
    default: break;
    }
    return (static_cast<size_t>(image.width) * channels * image.bitDepth + 7) / 8;
}

// The libpng part of encodePng, kept free of C++ objects because a libpng
// failure returns here through longjmp.
bool writePng(const PngImage& image, std::string* out, png_bytep* rows, png_color* colors, int colorCount,
              png_text* texts, int textCount)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null png leaves info null, so this one check covers both allocations.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng errors longjmp back here, and both structs are released before reporting failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendPngBytes, flushNothing);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.color,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.color == PngImage::Palette) {
        png_set_PLTE(png, info, colors, colorCount);
        if (!image.transparency.empty())
            png_set_tRNS(png, info, image.transparency.data(), static_cast<int>(image.transparency.size()), nullptr);
    }
    if (textCount > 0)
        png_set_text(png, info, texts, textCount);
    // The row pointers point into image.pixels and must stay valid until png_write_png returns.
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::string encodePng(const PngImage& image)
{
    const size_t rowBytes = pngRowBytes(image);
    // Without this check the row pointers built below would point past the end of pixels.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < rowBytes * static_cast<size_t>(image.height))
        throw std::runtime_error("encodePng: too few pixels for the size");

    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(image.pixels.data() + y * rowBytes);
    // Palette bytes become png_color triples; a trailing partial triple is dropped, e.g. 10 bytes
    // give 3 colours.
    std::vector<png_color> colors(image.palette.size() / 3);
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = png_color{image.palette[i * 3], image.palette[i * 3 + 1], image.palette[i * 3 + 2]};
    std::vector<png_text> texts(image.texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i] = png_text{};
        texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
        // key and text point into image.texts, which outlives the writePng call.
        texts[i].key = const_cast<char*>(image.texts[i].first.c_str());
        texts[i].text = const_cast<char*>(image.texts[i].second.c_str());
        texts[i].text_length = image.texts[i].second.size();
    }
    std::string out;
    if (!writePng(image, &out, rows.data(), colors.data(), static_cast<int>(colors.size()), texts.data(),
                  static_cast<int>(texts.size())))
        throw std::runtime_error("encodePng: libpng refused the picture");
    return out;
}

std::string encodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    PngImage image;
    image.width = width;
    image.height = height;
    image.pixels = rgba;
    return encodePng(image);
}

std::string encodePlainPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    std::vector<std::uint8_t> rgba;
    // width x height copies of the four bytes; e.g. 2 x 3 pixels give 24 bytes.
    rgba.reserve(size_t(width) * size_t(height) * 4);
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {r, g, b, a});
    return encodePngRgba(width, height, rgba);
}

std::string encodeJpeg(int width, int height, int components, const std::vector<std::uint8_t>& pixels,
                       int quality, bool progressive)
{
    if (width <= 0 || height <= 0 || (components != 1 && components != 3) ||
        pixels.size() < static_cast<size_t>(width) * height * components)
        throw std::runtime_error("encodeJpeg: bad size or too few pixels");
    // The engine's writer takes a picture, rows bottom first.
    KaImage picture;
    // 12 and 5 are the format codes that goodPictureFiles expects back for grey and RGB JPEGs; no
    // palette is given.
    create(components == 1 ? 12 : 5, picture, width, height, KaIntrusivePtr<KaPalette>());
    const size_t rowBytes = static_cast<size_t>(width) * components;
    // Input row y lands at picture row height - 1 - y; e.g. with height 8, top row 0 becomes row
    // 7.
    for (int y = 0; y < height; ++y)
        std::copy(pixels.begin() + y * rowBytes, pixels.begin() + (y + 1) * rowBytes,
                  picture.data() + (height - 1 - y) * rowBytes);
    KaString out;
    out.setTextMode(false);
    if (!writeJpeg(picture, out, quality, progressive))
        throw std::runtime_error("encodeJpeg: libjpeg refused the picture");
    // Copies by size rather than up to the first zero byte, because JPEG data contains zero bytes.
    return std::string(out.c_str(), out.size());
}

} // namespace test
