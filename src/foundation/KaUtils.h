#pragma once
#include <cstdint>

// Suspends the calling thread for 50 ms.
void sleep50ms();

// a mod b in [0, b) for b > 0.
int positiveModulo(int a, int b);

// Flag-word helpers on a 32-bit flag word.
void setFlag(uint32_t& flags, uint32_t flag);
void clearFlag(uint32_t& flags, uint32_t flag);
void assignFlags(uint32_t& flags, uint32_t value);

float absoluteValue(float x);

// A flag attribute of a GUI file: true when its text read as an integer (atoi, so text that is
// not a number reads as 0) is greater than 0; a missing attribute (null) is false.
bool textFlag(const char* text);

// value truncated toward zero and held to the range of int32_t; NaN gives 0.
int32_t truncateToInt32(double value);
