#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Picture containers and raw formats written byte by byte from known pixels, beside the PNG
// and JPEG writers of ImageFiles.h: the zlib container that wraps JPEG and PVR files, PVR
// version 2 textures, Windows bitmaps and Targa files. Bytes are std::string, as there.

// A smooth gradient of `channels` bytes a pixel, rows top first (no wrap-around up to
// 16 x 16 pixels), which JPEG keeps close.
std::vector<std::uint8_t> gradientPixels(int width, int height, int channels);

// A deterministic pattern of `channels` bytes a pixel, rows top first.
std::vector<std::uint8_t> patternPixels(int width, int height, int channels);

// The same rows in the other order (top first <-> bottom first).
std::vector<std::uint8_t> flipRows(const std::vector<std::uint8_t>& pixels, size_t rowBytes);

// The zlib container: compressed size C and inflated size U (little-endian 32-bit), then the
// C bytes of zlib stream.
std::string wrapZlib(const std::string& payload);

struct PvrFile {
    std::uint32_t width = 8;
    std::uint32_t height = 8;
    std::uint32_t flags = 0x19;
    std::uint32_t bitsPerPixel = 4;
    std::uint32_t alphaMask = 0;
    std::string pixels;  // as stored
};

// A PVR version 2 file (52-byte header, then the pixels), before wrapping.
std::string encodePvrPayload(const PvrFile& file);

struct BmpFile {
    std::int32_t width = 2;
    std::int32_t height = 2;  // negative: rows stored top first
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t headerSize = 40;
    std::vector<std::uint8_t> rows;     // file rows in file order, unpadded, bytes as stored
    std::vector<std::uint8_t> palette;  // 4 bytes an entry (blue, green, red, reserved)
};

// A Windows bitmap: file header, a 40-byte-layout info header (padded to headerSize), the
// palette at offset 54, then the rows padded to multiples of 4 bytes.
std::string encodeBmp(const BmpFile& file);

struct TgaFile {
    std::uint16_t width = 2;
    std::uint16_t height = 2;
    std::uint8_t pixelDepth = 24;
    std::uint8_t imageType = 2;
    std::uint8_t colorMapType = 0;
    std::uint8_t colorMapEntrySize = 0;
    std::uint16_t colorMapLength = 0;
    std::string id;                      // identification field
    std::vector<std::uint8_t> colorMap;  // entries as stored
    std::vector<std::uint8_t> pixels;    // as stored, bottom row first
};

std::string encodeTga(const TgaFile& file);

// A 45-byte PNG: the signature and header of a 1 x 1 RGB picture, then a chunk of the given
// type that declares about 2 GB of data and holds 4 bytes of it.
std::string pngDeclaringHugeChunk(const std::string& type);

// The JPEG with the size its frame header (baseline or progressive) declares replaced.
std::string jpegWithFrameSize(std::string jpeg, std::uint16_t width, std::uint16_t height);

// The JPEG with its last scan (from its start-of-scan marker to the end-of-image marker)
// written `copies` times in all.
std::string jpegWithLastScanRepeated(const std::string& jpeg, int copies);

// A picture file made from known pixels, with what a reader must make of it.
struct GoodPictureFile {
    std::string name;
    std::string extension;
    std::string bytes;
    int width;
    int height;
    int format;
    std::vector<std::uint8_t> expected;  // the picture's buffer, rows bottom first
    int tolerance;                       // largest difference allowed per byte (lossy formats)
};

// One or more good files of every format the picture loader reads.
std::vector<GoodPictureFile> goodPictureFiles();

// A damaged picture file (cut short, absurd sizes, wrong magic, ...); every reader must leave
// an empty picture for it.
struct DamagedPictureFile {
    std::string name;
    std::string extension;
    std::string bytes;
};

// The good files cut at several points, and damaged files of every format.
std::vector<DamagedPictureFile> damagedPictureFiles();

// A whole file's bytes; throws std::runtime_error when it cannot be read.
std::string readFileBytes(const std::string& path);

} // namespace test
