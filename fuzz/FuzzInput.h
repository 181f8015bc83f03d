#pragma once

#include "foundation/KaString.h"

#include <cstddef>
#include <cstdint>

// Inputs larger than this are skipped: the readers' limits are reached long before.
constexpr size_t kMaxFuzzInput = 16u << 20;

// The fuzz input as a binary byte stream positioned at its start, the way the readers get
// a file's contents.
inline KaString fuzzInputStream(const uint8_t* data, size_t size)
{
    KaString stream(reinterpret_cast<const char*>(data), unsigned(size));
    stream.setTextMode(false);
    return stream;
}
