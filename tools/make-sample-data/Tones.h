#pragma once
// Generated sounds: 16-bit mono samples at kRate, shared by the areas that write sounds.
#include <cstdint>
#include <vector>

const int kRate = 22050;

// Adds a note of a simple plucked instrument into samples at start (seconds).
void note(std::vector<float>& samples, double start, double length, double frequency, double loudness);
// The frequency of the note semitonesFromA4 semitones above A4 (440 Hz).
double pitch(int semitonesFromA4);
// A melody over a slow bass: each step of the melody lasts beat seconds; -99 is a rest.
std::vector<int16_t> tune(const std::vector<int>& melody, const std::vector<int>& bass, double beat);
// A short click of a button, frequency Hz.
std::vector<int16_t> click(double frequency = 1250);
// Samples clamped to [-1, 1] and scaled to 16 bits at the given peak.
std::vector<int16_t> toPcm16(const std::vector<float>& samples, float peak);
// Speech-like murmur without words, seconds long: syllables of a voiced buzz at the speaker's
// pitch (Hz) shaped by changing vowel resonances; the same seed gives the same murmur.
std::vector<int16_t> murmur(double seconds, double voicePitch, uint32_t seed);
