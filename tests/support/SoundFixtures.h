#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Interleaved 16-bit samples of a sine per channel: channel c has frequency
// frequencies[c] (Hz) and amplitude amplitudes[c].
std::vector<int16_t> sineSamples(int rate, int frames, const std::vector<double>& frequencies,
                                 const std::vector<double>& amplitudes);

// An Ogg Vorbis file (as bytes) of the interleaved 16-bit samples, made with
// libvorbisenc at a fixed quality.
std::string encodeVorbis(const std::vector<int16_t>& interleaved, int channels, int rate);

// One RIFF chunk: its four-character id, its payload and, when declaredSize is
// not -1, a size field that lies about the payload.
struct WavChunk {
    std::string id;
    std::string payload;
    int64_t declaredSize = -1;
};

// The 16-byte payload of a "fmt " chunk.
std::string wavFormat(uint16_t audioFormat, uint16_t channels, uint32_t rate, uint16_t bits);

// "RIFF", size, "WAVE", then the chunks, each padded to an even size.
std::string wavFile(const std::vector<WavChunk>& chunks);

// A plain PCM WAVE file of raw sample bytes of any width (encodeWav of
// WavFile.h makes one from 16-bit samples).
std::string pcmWav(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples);

} // namespace test
