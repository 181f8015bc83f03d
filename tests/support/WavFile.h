#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// The bytes of a RIFF/WAVE PCM file of interleaved samples. With 8 bits a
// sample, each 16-bit sample s is stored as the unsigned byte (s >> 8) + 128.
std::string encodeWav(int channels, int sampleRate, int bitsPerSample, const std::vector<std::int16_t>& samples);

// A decoded WAVE file: interleaved samples scaled to [-1, 1].
struct WavData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<float> samples;
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Reads 8-, 16-, 24- or 32-bit integer PCM and 32-bit float WAVE data (plain
// or extensible format), as OpenAL Soft's wave writer produces. False when the
// bytes are not such a file.
bool decodeWav(const std::string& bytes, WavData& out);

} // namespace test
