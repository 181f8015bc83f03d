// Picture decoding through the engine's loader beside the same decode through bare library
// calls, in one run: the colour-plus-alpha JPEG pair of the scene blocks, plain and
// zlib-wrapped, at 256, 512 and 1024 pixels a side, and an RGBA PNG of the same sizes. Each benchmark reports the
// loader's time; its "ratio" counter is loader time / bare time, which must stay at most 1.10.
#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "support/ImageFiles.h"
#include "support/PictureFixtures.h"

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

std::uint32_t littleEndian32(const std::string& bytes, size_t at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 8) |
        (std::uint32_t(std::uint8_t(bytes[at + 2])) << 16) | (std::uint32_t(std::uint8_t(bytes[at + 3])) << 24);
}

struct BareFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void bareFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<BareFailure*>(info->err)->jump, 1);
}

// Decodes a JPEG held in memory with libjpeg alone, rows bottom first.
unsigned char* bareJpeg(const unsigned char* bytes, unsigned long size)
{
    jpeg_decompress_struct info;
    BareFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = bareFailed;
    unsigned char* pixels = nullptr;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, size);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const size_t rowSize = size_t(info.output_width) * info.output_components;
    pixels = static_cast<unsigned char*>(std::malloc(rowSize * info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + (info.output_height - 1 - info.output_scanline) * rowSize;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

// Inflates one container with zlib alone and decodes its JPEG; *next := the end of the container.
unsigned char* bareZlibJpeg(const std::string& container, size_t at, size_t* next)
{
    const std::uint32_t compressedSize = littleEndian32(container, at);
    uLongf inflatedSize = littleEndian32(container, at + 4);
    unsigned char* inflated = static_cast<unsigned char*>(std::malloc(inflatedSize));
    uncompress(inflated, &inflatedSize, reinterpret_cast<const Bytef*>(container.data() + at + 8), compressedSize);
    *next = at + 8 + compressedSize;
    unsigned char* pixels = bareJpeg(inflated, inflatedSize);
    std::free(inflated);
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

// CPU time of the calling thread, so that other work on the machine does not count.
double threadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

void reportRatio(benchmark::State& state, double loader, double bare)
{
    state.counters["ratio"] = bare > 0 ? loader / bare : 0;
    state.counters["bare_ms"] = 1000 * bare / double(state.iterations());
}

// Runs the loader and the bare decode once each per iteration, in alternating order so that
// neither always finds the caches and the allocator as the other left them; the loader's
// time is the benchmark's time.
template <class Loader, class Bare>
void compare(benchmark::State& state, Loader loader, Bare bare)
{
    double loaderSeconds = 0;
    double bareSeconds = 0;
    bool loaderFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool runLoader = (turn == 0) == loaderFirst;
            const double start = threadSeconds();
            if (runLoader)
                loader();
            else
                bare();
            const double seconds = threadSeconds() - start;
            if (runLoader) {
                loaderSeconds += seconds;
                state.SetIterationTime(seconds);
            } else {
                bareSeconds += seconds;
            }
        }
        loaderFirst = !loaderFirst;
    }
    reportRatio(state, loaderSeconds, bareSeconds);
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
