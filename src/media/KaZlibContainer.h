#pragma once

#include <vector>

class KaStream;

// Reads the zlib container that wraps JPEG and PVR files from the stream's position: an
// unsigned 32-bit compressed size C, an unsigned 32-bit inflated size U (both little-endian),
// then C bytes of zlib stream. Fills `inflated` with exactly U bytes and returns true; a
// container whose sizes the data cannot hold, or that does not inflate to exactly U bytes,
// logs one line under `logPrefix` and returns false with `inflated` empty.
bool readZlibContainer(KaStream& stream, std::vector<unsigned char>& inflated, const char* logPrefix);
