/*
 * Synthesizes short mono sounds as float buffers and turns them into 16-bit samples at kRate. note
 * mixes one decaying tone with two overtones into a shared buffer, and tune lays a melody and a
 * bass line into one buffer through note and pitch before toPcm16 clamps and scales it. click
 * builds its samples directly. murmur draws its syllables from a generator seeded by its argument,
 * so the same seed gives the same samples.
 */
#include "Tones.h"

#include <algorithm>
#include <cmath>

void note(std::vector<float>& samples, double start, double length, double frequency, double loudness)
{
    // Seconds become sample indexes, e.g. start 0.5 gives sample 11025.
    const size_t first = size_t(start * kRate);
    const size_t count = size_t(length * kRate);
    // Stops at the end of the buffer, so a note running past it is cut short.
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = double(i) / kRate;
        // A 20 ms linear attack, e.g. 0.5 at t = 0.01 s.
        const double attack = std::min(1.0, t / 0.02);
        // The decay reaches e^-3, about 0.05, at the end of length.
        const double envelope = attack * std::exp(-3.0 * t / length);
        const double wave = std::sin(2 * M_PI * frequency * t) + 0.3 * std::sin(4 * M_PI * frequency * t)
                          + 0.1 * std::sin(6 * M_PI * frequency * t);
        // Adds into the buffer so overlapping notes sum; values above 1 are clipped only later, in
        // toPcm16.
        samples[first + i] += float(loudness * envelope * wave);
    }
}

double pitch(int semitonesFromA4)
{
    // E.g. 3 gives 440 * 2^0.25, about 523.25 Hz, and -12 gives 220 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<int16_t> toPcm16(const std::vector<float>& samples, float peak)
{
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = int16_t(std::lround(std::max(-1.0f, std::min(1.0f, samples[i])) * peak));
    return out;
}

std::vector<int16_t> tune(const std::vector<int>& melody, const std::vector<int>& bass, double beat)
{
    // Half a second of room after the last step for ringing notes; melody notes last 1.8 beats, so
    // a tail past that room is cut by note.
    std::vector<float> samples(size_t(double(melody.size()) * beat * kRate) + kRate / 2, 0.0f);
    for (size_t i = 0; i < melody.size(); ++i)
        if (melody[i] != -99)
            note(samples, double(i) * beat, beat * 1.8, pitch(melody[i]), 0.22);
    // Spreads the bass evenly over the melody: 16 steps at beat 0.25 with 4 bass notes gives bar =
    // 1.0 s.
    const double bar = beat * double(melody.size()) / double(bass.size());
    // Bass notes sound two octaves below their number and last 1.1 bars, so each overlaps the
    // next.
    for (size_t i = 0; i < bass.size(); ++i)
        note(samples, double(i) * bar, bar * 1.1, pitch(bass[i] - 24), 0.28);
    return toPcm16(samples, 26000.0f);
}

std::vector<int16_t> click(double frequency)
{
    std::vector<int16_t> out(size_t(kRate * 0.07));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        // The exp(-70t) decay leaves about 0.007 of the start by the end at 0.07 s.
        out[i] = int16_t(std::lround(14000 * std::exp(-t * 70) * std::sin(2 * M_PI * frequency * t)));
    }
    return out;
}

std::vector<int16_t> murmur(double seconds, double voicePitch, uint32_t seed)
{
    // Two resonances (Hz) of a few vowels.
    static const double kVowels[][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {440, 1020}, {660, 1720}};
    std::vector<float> samples(size_t(seconds * kRate), 0.0f);
    // Mixes the seed so nearby seeds start far apart.
    uint32_t state = seed * 2654435761u + 12345u;
    auto random = [&state](int n) {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits before taking the remainder.
        return int((state >> 8) % uint32_t(n));
    };
    size_t at = size_t(0.03 * kRate);
    while (at < samples.size()) {
        // Syllables last 80 to 140 ms.
        const size_t length = size_t((0.08 + 0.01 * random(7)) * kRate);
        const double* vowel = kVowels[random(6)];
        // Rise is 0.92 to 1.08; pitch glides linearly from voicePitch to voicePitch * rise over
        // the syllable.
        const double rise = 1.0 + 0.04 * (random(5) - 2);
        for (size_t i = 0; i < length && at + i < samples.size(); ++i) {
            const double t = double(i) / kRate;
            const double f0 = voicePitch * (1.0 + (rise - 1.0) * t / (double(length) / kRate));
            const double envelope = std::sin(M_PI * double(i) / double(length));
            double value = 0.0;
            // Harmonics up to 3500 Hz, e.g. 29 of them for 120 Hz.
            for (int k = 1; k * f0 < 3500.0; ++k) {
                const double h = k * f0;
                // Each harmonic is weighted by peaks at the vowel's two resonances, 120 and 180 Hz
                // wide, then rolled off by 1/k.
                const double weight = 1.0 / (1.0 + std::pow((h - vowel[0]) / 120.0, 2))
                                    + 0.6 / (1.0 + std::pow((h - vowel[1]) / 180.0, 2));
                value += weight * std::sin(2 * M_PI * h * t) / k;
            }
            samples[at + i] += float(0.45 * envelope * value);
        }
        // Gaps of 15, 35 or 55 ms between syllables.
        at += length + size_t((0.015 + 0.02 * random(3)) * kRate);
    }
    // A short fade at the end so a cut syllable does not click.
    const size_t fade = std::min(samples.size(), size_t(0.02 * kRate));
    // The last sample gets weight 0.
    for (size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= float(i) / float(fade);
    return toPcm16(samples, 24000.0f);
}
