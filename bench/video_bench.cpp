// Decoding a 640 x 480 Theora clip through our codec (decode plus our
// YUV-to-RGB conversion) against a bare libtheora decode of the same clip, and
// the conversion alone, whose cost per frame must stay at most 0.4 ms.
#include "BareDecode.h"
#include "media/KaImage.h"
#include "media/KaTheora.h"
#include "media/KaTheoraStream.h"
#include "support/TempDir.h"
#include "support/VideoFixtures.h"

#include <benchmark/benchmark.h>

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const int kWidth = 640;
const int kHeight = 480;
const int kFrames = 30;

// The clip is built once, both as bytes for the bare decoder, which reads from memory, and as a
// file for the codecs, which take a path.
struct Clip {
    Clip()
    {
        std::vector<test::Rgb> colours;
        for (int k = 0; k < kFrames; ++k)
            colours.push_back(test::Rgb{uint8_t(k * 8), uint8_t(255 - k * 8), uint8_t(k * 5 + 40)});
        bytes = test::encodeTheora(kWidth, kHeight, 30, colours);
        path = dir.write("clip.ogv", bytes);
    }
    test::TempDir dir;
    std::string bytes;
    std::string path;
};

const Clip& clip()
{
    // Built on first use, so the encoding is not part of any timing.
    static Clip instance;
    return instance;
}

KaIntrusivePtr<KaImage> rgbPicture()
{
    KaIntrusivePtr<KaImage> picture(new KaImage);
    // One picture of kWidth × kHeight is reused for every frame, so the timing includes no
    // allocation.
    create(5, *picture, kWidth, kHeight, KaIntrusivePtr<KaPalette>());
    return picture;
}

void BM_CodecDecodeAndConvert(benchmark::State& state)
{
    KaTheora codec;
    if (!codec.open(clip().path.c_str())) {
        state.SkipWithError("open failed");
        return;
    }
    KaIntrusivePtr<KaImage> picture = rgbPicture();
    for (auto _ : state) {
        for (uint32_t n = 0; n < kFrames; ++n)
            codec.update(n, picture);
        benchmark::DoNotOptimize(picture->data()[0]);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_CodecDecodeAndConvert)->Unit(benchmark::kMillisecond);

// Every frame of the clip through libogg and libtheora alone.
void decodeBare(benchmark::State& state, const std::string& bytes)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole clip is copied into the sync buffer at once, so the loop below reads no file.
    char* buffer = ogg_sync_buffer(&sync, long(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, long(bytes.size()));
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_info_init(&info);
    th_comment_init(&comment);
    ogg_stream_state stream;
    bool streamReady = false;
    th_dec_ctx* decoder = nullptr;
    ogg_page page;
    ogg_packet packet;
    int frames = 0;
    while (ogg_sync_pageout(&sync, &page) > 0) {
        if (!streamReady) {
            // The first page's serial number chooses the stream; ogg_stream_pagein refuses pages
            // of any other serial number.
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamReady = true;
        }
        ogg_stream_pagein(&stream, &page);
        while (ogg_stream_packetout(&stream, &packet) > 0) {
            if (!decoder) {
                // A positive result means a header packet was used. The first data packet returns
                // 0, which allocates the decoder, and that same packet is then decoded below.
                if (th_decode_headerin(&info, &comment, &setup, &packet) > 0)
                    continue;
                decoder = th_decode_alloc(&info, setup);
            }
            if (decoder && th_decode_packetin(decoder, &packet, nullptr) == 0) {
                th_ycbcr_buffer planes;
                th_decode_ycbcr_out(decoder, planes);
                benchmark::DoNotOptimize(planes[0].data[0]);
                ++frames;
            }
        }
    }
    if (decoder)
        th_decode_free(decoder);
    // setup is only needed to allocate the decoder, so freeing it after decoding is fine; it is
    // still null if no headers were read.
    th_setup_free(setup);
    th_info_clear(&info);
    th_comment_clear(&comment);
    if (streamReady)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    // If the clip were not decoded in full, the bare side would look cheaper, so a wrong count
    // fails the benchmark.
    if (frames != kFrames)
        state.SkipWithError("wrong frame count");
}

void BM_BareLibtheoraDecode(benchmark::State& state)
{
    const std::string& bytes = clip().bytes;
    for (auto _ : state)
        decodeBare(state, bytes);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_BareLibtheoraDecode)->Unit(benchmark::kMillisecond);

// The codec's frames and the bare decode in turn, in CPU time of this thread; the counter
// "ratio" is codec time over bare time, which must stay at most 2.
void BM_CodecOverBareRatio(benchmark::State& state)
{
    KaTheora codec;
    if (!codec.open(clip().path.c_str())) {
        state.SkipWithError("open failed");
        return;
    }
    KaIntrusivePtr<KaImage> picture = rgbPicture();
    bench::compare(
        state,
        [&] {
            for (uint32_t n = 0; n < kFrames; ++n)
                codec.update(n, picture);
            benchmark::DoNotOptimize(picture->data()[0]);
        },
        [&] { decodeBare(state, clip().bytes); });
}
BENCHMARK(BM_CodecOverBareRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ConvertFrame(benchmark::State& state)
{
    KaTheoraStream stream;
    // A frame must be decoded before it can be converted. Every iteration converts that same frame
    // again, so only the YUV-to-RGB step is timed.
    if (!stream.open(clip().path.c_str(), "[bench]", "[bench]") || !stream.stepTo(0, true).gotFrame) {
        state.SkipWithError("open failed");
        return;
    }
    KaIntrusivePtr<KaImage> picture = rgbPicture();
    for (auto _ : state) {
        stream.convertInto(*picture);
        benchmark::DoNotOptimize(picture->data()[0]);
    }
    // One item per iteration, so the rate reported is frames converted per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
