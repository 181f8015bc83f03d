#pragma once
// Bare library decodes and the side-by-side timing the loader benchmarks compare against.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <jpeglib.h>

namespace bench {

inline std::uint32_t littleEndian32(const std::string& bytes, size_t at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 8) |
        (std::uint32_t(std::uint8_t(bytes[at + 2])) << 16) | (std::uint32_t(std::uint8_t(bytes[at + 3])) << 24);
}

struct BareFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

inline void bareFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<BareFailure*>(info->err)->jump, 1);
}

// Decodes a JPEG held in memory with libjpeg alone, rows bottom first.
inline unsigned char* bareJpeg(const unsigned char* bytes, unsigned long size)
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
inline unsigned char* bareZlibJpeg(const std::string& container, size_t at, size_t* next)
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

// CPU time of the calling thread, so that other work on the machine does not count.
inline double threadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

inline void reportRatio(benchmark::State& state, double loader, double bare)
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

} // namespace bench
