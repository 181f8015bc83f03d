/*
 * Builds audio test data in memory: sine samples, an Ogg Vorbis stream encoded from them, and RIFF
 * WAVE files assembled chunk by chunk. encodeVorbis writes the three Vorbis header packets and
 * flushes them to pages, then feeds the samples in blocks of 1024 frames, moving every finished
 * packet into Ogg pages after each block, and ends the input with a zero-length write. The WAVE
 * helpers write multi-byte fields byte by byte, least significant first, so the output does not
 * depend on the host's byte order.
 */
#include "support/SoundFixtures.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace test {

std::vector<int16_t> sineSamples(int rate, int frames, const std::vector<double>& frequencies,
                                 const std::vector<double>& amplitudes)
{
    // The channel count comes from frequencies, so amplitudes needs at least as many entries.
    // Example: 441 Hz at rate 44100, frame 25 gives sin(2π·441·25/44100) = sin(π/2) = 1, so the
    // sample equals the amplitude.
    const size_t channels = frequencies.size();
    std::vector<int16_t> out(size_t(frames) * channels);
    for (int f = 0; f < frames; ++f) {
        for (size_t c = 0; c < channels; ++c) {
            const double v = amplitudes[c] * std::sin(2.0 * M_PI * frequencies[c] * f / rate);
            out[size_t(f) * channels + c] = int16_t(std::lround(v));
        }
    }
    return out;
}

namespace {

void appendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

void appendU16(std::string& out, uint16_t v)
{
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void appendU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string encodeVorbis(const std::vector<int16_t>& interleaved, int channels, int rate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.6f) != 0)
        throw std::runtime_error("encodeVorbis: vorbis_encode_init_vbr failed");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The flush puts the header packets on pages of their own, so that no audio packet shares a
    // page with them.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    auto drain = [&]() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    appendPage(out, page);
            }
        }
    };
    // A trailing partial frame is dropped. Example: 2500 frames are fed as blocks of 1024, 1024
    // and 452.
    const size_t frames = interleaved.size() / size_t(channels);
    const size_t chunk = 1024;
    for (size_t done = 0; done < frames; done += chunk) {
        const size_t n = frames - done < chunk ? frames - done : chunk;
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        for (size_t f = 0; f < n; ++f)
            for (int c = 0; c < channels; ++c)
                buffer[c][f] = float(interleaved[(done + f) * size_t(channels) + size_t(c)]) / 32768.0f;
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    // A zero-length write marks the end of input, so the final drain emits the last packets, and
    // the flush after it writes out the last partial page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::string wavFormat(uint16_t audioFormat, uint16_t channels, uint32_t rate, uint16_t bits)
{
    std::string out;
    const uint16_t blockAlign = uint16_t(channels * (bits / 8));
    appendU16(out, audioFormat);
    appendU16(out, channels);
    appendU32(out, rate);
    // Byte rate is rate times block align. Example: 2 channels at 16 bits give blockAlign 4, so
    // 44100 Hz gives 176400 bytes per second.
    appendU32(out, rate * blockAlign);
    appendU16(out, blockAlign);
    appendU16(out, bits);
    return out;
}

std::string wavFile(const std::vector<WavChunk>& chunks)
{
    std::string body = "WAVE";
    for (const WavChunk& chunk : chunks) {
        body += chunk.id;
        // A declaredSize of 0 or more is written as given; otherwise the real payload size is
        // used. The padding byte added below is never counted in this field.
        appendU32(body, chunk.declaredSize >= 0 ? uint32_t(chunk.declaredSize) : uint32_t(chunk.payload.size()));
        body += chunk.payload;
        if (chunk.payload.size() % 2 != 0)
            body += '\0';
    }
    std::string out = "RIFF";
    // The RIFF size covers everything after this field: "WAVE", every chunk header, payload and
    // padding byte.
    appendU32(out, uint32_t(body.size()));
    return out + body;
}

std::string pcmWav(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples)
{
    // Format tag 1 is uncompressed PCM in the WAVE format.
    return wavFile({{"fmt ", wavFormat(1, channels, rate, bits)}, {"data", samples}});
}

} // namespace test
