/*
 * Writes and parses RIFF/WAVE bytes for the audio tests. encodeWav writes a 44-byte header (RIFF
 * size, a 16-byte PCM "fmt " chunk, the "data" header) followed by little-endian samples.
 * decodeWav walks the chunks from offset 12, keeps the format from "fmt ", and at the first "data"
 * chunk that follows it turns every sample into a float and returns. put16, put32 and get are the
 * little-endian helpers the two share.
 */
#include "support/WavFile.h"

#include <cstring>

namespace test {

namespace {

// Writes the low byte first and keeps only the low 16 bits of value.
void put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// Reads size bytes at offset at as a little-endian number, going from the last byte to the first
// so that earlier bytes end up lower: bytes 0x34 0x12 give 0x1234. The caller must keep at + size
// within bytes.
std::uint32_t get(const std::string& bytes, size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

} // namespace

std::string encodeWav(int channels, int sampleRate, int bitsPerSample, const std::vector<std::int16_t>& samples)
{
    // Every depth other than 8 is written as 16-bit.
    const std::uint32_t bytesPerSample = bitsPerSample == 8 ? 1 : 2;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size()) * bytesPerSample;
    std::string out = "RIFF";
    // The RIFF size counts everything after its first 8 bytes: 4 for "WAVE", 24 for the fmt chunk
    // with its header, 8 for the data header and the samples, which makes 36 + dataSize.
    put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Byte rate, then block align on the next line. For 16-bit stereo at 44100 Hz these are 176400
    // and 4.
    put32(out, static_cast<std::uint32_t>(sampleRate) * static_cast<std::uint32_t>(channels) * bytesPerSample);
    put16(out, static_cast<std::uint32_t>(channels) * bytesPerSample);
    put16(out, bytesPerSample * 8);
    out += "data";
    put32(out, dataSize);
    for (std::int16_t s : samples) {
        // The 8-bit form keeps the high byte and shifts it to unsigned: -32768 becomes 0, 0
        // becomes 128 and 32767 becomes 255.
        if (bytesPerSample == 1)
            out += static_cast<char>((s >> 8) + 128);
        else
            put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

bool decodeWav(const std::string& bytes, WavData& out)
{
    // The size check comes first so that the two compares never look past a short buffer.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    int format = 0;
    bool haveFormat = false;
    // The loop runs only while a whole 8-byte chunk header still fits.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        // A writer that could not seek back leaves the sizes at 0 or too large: clamp to what is there.
        size_t size = get(bytes, at + 4, 4);
        const size_t body = at + 8;
        // A size running past the end, or a zero-sized data chunk, is taken as the rest of the
        // bytes.
        if (size > bytes.size() - body || (id == "data" && size == 0))
            size = bytes.size() - body;
        if (id == "fmt " && size >= 16) {
            format = static_cast<int>(get(bytes, body, 2));
            out.channels = static_cast<int>(get(bytes, body + 2, 2));
            out.sampleRate = static_cast<int>(get(bytes, body + 4, 4));
            out.bitsPerSample = static_cast<int>(get(bytes, body + 14, 2));
            // In the extensible format the real format code is the first two bytes of the
            // sub-format at body offset 24, which exists only when the chunk has at least 26
            // bytes.
            if (format == 0xFFFE && size >= 26)
                format = static_cast<int>(get(bytes, body + 24, 2));
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            const int sampleBytes = out.bitsPerSample / 8;
            const bool floats = format == 3 && out.bitsPerSample == 32;
            // Accepted data is integer PCM (1) of 1 to 4 bytes a sample, or 32-bit float (3). Any
            // other format returns false.
            if (out.channels <= 0 || (format != 1 && !floats) || sampleBytes < 1 || sampleBytes > 4)
                return false;
            out.samples.clear();
            // A trailing partial sample is dropped.
            for (size_t s = body; s + static_cast<size_t>(sampleBytes) <= body + size; s += static_cast<size_t>(sampleBytes)) {
                const std::uint32_t raw = get(bytes, s, sampleBytes);
                float value;
                if (floats) {
                    std::memcpy(&value, &raw, sizeof value);
                } else if (sampleBytes == 1) {
                    // 8-bit data is unsigned: 0 maps to -1, 128 to 0 and 255 to about 0.992.
                    value = (static_cast<int>(raw) - 128) / 128.0f;
                } else {
                    // Sign extension: shifting left puts the sample's top bit at bit 31, and the
                    // arithmetic shift right brings it back. The 24-bit 0xFFFFFF becomes
                    // 0xFFFFFF00 = -256, then -1, divided by 8388608.
                    const int shift = 32 - 8 * sampleBytes;
                    const std::int32_t signedValue = static_cast<std::int32_t>(raw << shift) >> shift;
                    value = static_cast<float>(signedValue) / static_cast<float>(1u << (8 * sampleBytes - 1));
                }
                out.samples.push_back(value);
            }
            return true;
        }
        // Chunks are padded to an even length, so an odd size skips one more byte.
        at = body + size + (size & 1);
    }
    // Reached when no data chunk follows an fmt chunk.
    return false;
}

} // namespace test
