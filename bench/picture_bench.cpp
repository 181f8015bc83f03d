// Picture decoding through the engine's loader beside the same decode through bare library
// calls, in one run: the colour-plus-alpha JPEG pair of the scene blocks, plain and
// zlib-wrapped, at 256, 512 and 1024 pixels a side, and an RGBA PNG of the same sizes. Each benchmark reports the
// loader's time; its "ratio" counter is loader time / bare time, which must stay at most 1.10.
#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "support/ImageFiles.h"
#include "support/PictureFixtures.h"
#include "BareDecode.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using namespace bench;

// A photograph-like picture: smooth shapes with some fine texture.
std::vector<std::uint8_t> photo(int side, int channels)
{
    std::vector<std::uint8_t> pixels(size_t(side) * side * channels);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (int c = 0; c < channels; ++c) {
                const double value = 128 + 60 * std::sin(x * 0.02 + c) * std::cos(y * 0.03) + 20 * std::sin((x ^ y) * 0.7);
                pixels[(size_t(y) * side + x) * channels + c] = std::uint8_t(std::lround(value));
            }
    return pixels;
}

struct PngSource {
    const std::string* bytes;
    size_t at;
};

void pngReadMemory(png_structp png, png_bytep out, png_size_t length)
{
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->at + length > source->bytes->size())
        png_error(png, "Read Error");
    std::memcpy(out, source->bytes->data() + source->at, length);
    source->at += length;
}

// Decodes an 8-bit PNG with libpng alone, rows bottom first.
unsigned char* barePng(const std::string& bytes)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngSource source{&bytes, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, &source, pngReadMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const size_t rowSize = png_get_rowbytes(png, info);
    unsigned char* pixels = static_cast<unsigned char*>(std::malloc(rowSize * height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 i = 0; i < height; ++i)
        rows[i] = pixels + size_t(height - 1 - i) * rowSize;
    png_read_image(png, rows.data());
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    (void)width;
    return pixels;
}

// The scene blocks' colour picture and alpha plane, one after the other in one stream, read
// through the loader.
void loadPair(const std::string& pair, const char* extension)
{
    KaString stream(pair.data(), unsigned(pair.size()));
    KaImage colourPicture;
    KaImage alphaPicture;
    colourPicture.load(stream, KaString(extension));
    alphaPicture.load(stream, KaString(extension));
    benchmark::DoNotOptimize(colourPicture.data());
    benchmark::DoNotOptimize(alphaPicture.data());
}

void dropPair(unsigned char* colourPixels, unsigned char* alphaPixels)
{
    benchmark::DoNotOptimize(colourPixels);
    benchmark::DoNotOptimize(alphaPixels);
    std::free(colourPixels);
    std::free(alphaPixels);
}

void BM_ZlibJpegPair(benchmark::State& state)
{
    const int side = int(state.range(0));
    const std::string pair = test::wrapZlib(test::encodeJpeg(side, side, 3, photo(side, 3), 85)) +
        test::wrapZlib(test::encodeJpeg(side, side, 1, photo(side, 1), 85));
    compare(
        state, [&pair] { loadPair(pair, "jpeg.zlib"); },
        [&pair] {
            size_t next = 0;
            unsigned char* colourPixels = bareZlibJpeg(pair, 0, &next);
            dropPair(colourPixels, bareZlibJpeg(pair, next, &next));
        });
}

void BM_JpegPair(benchmark::State& state)
{
    const int side = int(state.range(0));
    const std::string colour = test::encodeJpeg(side, side, 3, photo(side, 3), 85);
    const std::string pair = colour + test::encodeJpeg(side, side, 1, photo(side, 1), 85);
    compare(
        state, [&pair] { loadPair(pair, "jpeg"); },
        [&pair, &colour] {
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(pair.data());
            dropPair(bareJpeg(bytes, colour.size()), bareJpeg(bytes + colour.size(), pair.size() - colour.size()));
        });
}

void BM_Png(benchmark::State& state)
{
    const int side = int(state.range(0));
    const std::string png = test::encodePngRgba(side, side, photo(side, 4));
    compare(
        state,
        [&png] {
            KaString stream(png.data(), unsigned(png.size()));
            KaImage picture;
            picture.load(stream, KaString("png"));
            benchmark::DoNotOptimize(picture.data());
        },
        [&png] {
            unsigned char* pixels = barePng(png);
            benchmark::DoNotOptimize(pixels);
            std::free(pixels);
        });
}

} // namespace

BENCHMARK(BM_JpegPair)->Arg(256)->Arg(512)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibJpegPair)->Arg(256)->Arg(512)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Png)->Arg(256)->Arg(512)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
