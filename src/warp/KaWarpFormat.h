#pragma once

#include <cstdint>

// Layout of a panoramic scene file (".wp"), shared by the reader (KaWarp::load) and the
// scene writer tool. All numbers are little-endian and unsigned, nothing is padded:
//
//   header    6-byte signature (never interpreted), 32-bit data base, 8-bit format length n,
//             n bytes of format name, then seven 32-bit numbers: static columns A, static
//             rows B, animation count, animation columns C, animation rows D, pick columns E,
//             pick rows F
//   static    6·A·B records: an 8-bit face, then A·B entries (16-bit x, 16-bit y, 32-bit
//             offset) of which the last one places the block
//   animation per animation: 4-byte name (NUL-padded), 32-bit frame count, 8-bit group count,
//             then frame count × group count groups: 32-bit block count; when it is not 0, an
//             8-bit face, the block entries, a 32-bit pick count and the pick cells (16-bit
//             x, 16-bit y)
//   data      block pictures anywhere in the file, at data base + entry offset
namespace KaWarpFormat {

const unsigned kSignatureSize = 6;
// What our writer puts in the signature; readers accept any six bytes.
const char kSignature[kSignatureSize + 1] = "KAWARP";

const unsigned kFaceCount = 6;
// The face value of a block that lies on no face.
const unsigned kNoFace = 6;

const unsigned kAnimationNameSize = 4;

// Bytes before the format name, and the seven grid and count numbers after it.
const unsigned kHeaderFixedSize = kSignatureSize + 4 + 1;
const unsigned kHeaderNumbersSize = 7 * 4;
// One block entry (x, y, offset) and one pick cell (x, y).
const unsigned kBlockEntrySize = 2 + 2 + 4;
const unsigned kPickCellSize = 2 + 2;
// The smallest animation record (name, frame count, group count) and the smallest group.
const unsigned kAnimationHeaderSize = kAnimationNameSize + 4 + 1;
const unsigned kEmptyGroupSize = 4;

// Format names that store every block as a colour JPEG followed by its grey alpha JPEG,
// plain or each wrapped in the zlib container.
const char kFormatJpeg[] = "jpeg";
const char kFormatJpegZlib[] = "jpeg.zlib";

// Sanity limits past which a file is refused even when it is large enough to hold the
// counts: no face is cut finer than this, and no scene holds more frames in all.
const uint32_t kMaxGridSide = 1024;
const uint64_t kMaxTotalFrames = 1u << 16;

} // namespace KaWarpFormat
