#pragma once

#include <cstddef>
#include <vector>

class KaStream;

// Reads the zlib container that wraps JPEG and PVR files from the stream's position: an
// unsigned 32-bit compressed size C, an unsigned 32-bit inflated size U (both little-endian),
// then C bytes of zlib stream. Fills `inflated` with exactly U bytes and returns true; a
// container whose sizes the data cannot hold, or that does not inflate to exactly U bytes,
// logs one line under `logPrefix` and returns false with `inflated` empty.
bool readZlibContainer(KaStream& stream, std::vector<unsigned char>& inflated, const char* logPrefix);

// Writes `size` bytes as a zlib container at the stream's position (the counterpart of
// readZlibContainer). Returns false, writing nothing, when zlib fails or the data is too
// large for the container.
bool writeZlibContainer(KaStream& stream, const unsigned char* data, size_t size);
