/*
 * Parses a scene file's description against a byte budget, m_left, which starts at the file size
 * and shrinks with every read, so each count can be checked against what remains before an array
 * is sized. read resets the description, seeks to 0 and runs header, static blocks and animations
 * in that order, each animation reading its frames through readFrame. A stop request checked
 * between steps ends reading early with what was read and true. A failure logs through fail and
 * empties the description. m_framesLeft caps the frames of all animations together.
 */
#include "warp/KaWarpReader.h"

#include "foundation/KaLog.h"
#include "foundation/KaStream.h"
#include "media/KaPickMesh.h"
#include "warp/KaWarpFormat.h"

using namespace KaWarpFormat;

namespace {

// Sanity limit on animation records, far above what a scene holds.
const uint32_t kMaxAnimations = 65535;

} // namespace

KaWarpReader::KaWarpReader(KaStream& stream, uint32_t size, const KaString& name, const bool* stopRequested)
    : m_stream(stream), m_left(size), m_name(name), m_stopRequested(stopRequested), m_framesLeft(kMaxTotalFrames)
{
}

bool KaWarpReader::read(KaWarpDescription& description)
{
    description = KaWarpDescription();
    if (!m_stream.seek(0))
        return fail("cannot be read from its start");
    // The && chain keeps the order: static blocks need the header's grid, and a stop after any
    // step skips the rest yet still counts as whole.
    const bool whole = readHeader(description) && (stopped() || readStaticBlocks(description)) &&
                       (stopped() || readAnimations(description));
    // A description half read before a failure is discarded, so the caller never gets part of a
    // scene on false.
    if (!whole)
        description = KaWarpDescription();
    return whole;
}

bool KaWarpReader::fail(const char* what)
{
    logMessage("[KaWarp::load] %s: the scene file %s.\n", logValue(m_name).c_str(), what);
    return false;
}

bool KaWarpReader::need(uint64_t bytes, const char* what)
{
    // The comparison is in 64 bits, so the products of 32-bit counts that callers pass cannot wrap
    // before they are compared.
    return bytes <= m_left || fail(what);
}

bool KaWarpReader::read8(uint8_t& value)
{
    char c;
    // m_left is tested before the stream, so reading never passes the declared size even when the
    // stream holds more.
    if (m_left < 1 || m_stream.read(&c, 1) != 1)
        return fail("is cut short");
    m_left -= 1;
    value = uint8_t(c);
    return true;
}

bool KaWarpReader::read16(uint16_t& value)
{
    if (m_left < 2 || (m_stream >> value) != 2)
        return fail("is cut short");
    m_left -= 2;
    return true;
}

bool KaWarpReader::read32(uint32_t& value)
{
    if (m_left < 4 || (m_stream >> value) != 4)
        return fail("is cut short");
    m_left -= 4;
    return true;
}

bool KaWarpReader::readHeader(KaWarpDescription& d)
{
    if (stopped())
        return true;
    char signature[kSignatureSize];
    uint8_t formatLength = 0;
    // kHeaderFixedSize is 11 bytes: signature, data base and format length. The signature bytes
    // are neither kept nor compared.
    if (!need(kHeaderFixedSize, "is cut short") || m_stream.read(signature, kSignatureSize) != kSignatureSize)
        return fail("is cut short");
    m_left -= kSignatureSize;
    // One check covers the name and the seven numbers after it (n + 28 bytes); the length is
    // 8-bit, so format[255] holds any name.
    if (!read32(d.dataBase) || !read8(formatLength) || !need(uint64_t(formatLength) + kHeaderNumbersSize, "is cut short"))
        return false;
    char format[255];
    if (m_stream.read(format, formatLength) != formatLength)
        return fail("is cut short");
    m_left -= formatLength;
    d.formatName = KaString(format, formatLength);
    if (!read32(d.staticColumns) || !read32(d.staticRows) || !read32(d.animationCount) || !read32(d.animColumns) ||
        !read32(d.animRows) || !read32(d.pickColumns) || !read32(d.pickRows))
        return false;
    // Keeping each side at 1024 or less bounds a face at 1048576 cells, so the products below stay
    // far inside 64 bits.
    const uint32_t sides[] = {d.staticColumns, d.staticRows, d.animColumns, d.animRows, d.pickColumns, d.pickRows};
    for (uint32_t side : sides) {
        if (side > kMaxGridSide)
            return fail("cuts a face into more cells than a scene may hold");
    }
    return true;
}

bool KaWarpReader::readStaticBlocks(KaWarpDescription& d)
{
    // Example: A = 2, B = 3 gives 6 cells and 36 records, each one face byte plus 6 entries of 8
    // bytes, so 36 · 49 = 1764 bytes must remain.
    const uint64_t cells = uint64_t(d.staticColumns) * d.staticRows;
    const uint64_t blocks = kFaceCount * cells;
    if (!need(blocks * (1 + kBlockEntrySize * cells), "is too short for its static blocks"))
        return false;
    d.staticBlocks.resize(unsigned(blocks));
    for (unsigned k = 0; k < blocks; ++k) {
        KaWarpBloc& block = d.staticBlocks[k];
        uint8_t face = 0;
        if (!read8(face))
            return false;
        for (uint64_t e = 0; e < cells; ++e) {
            uint16_t x = 0, y = 0;
            uint32_t offset = 0;
            if (!read16(x) || !read16(y) || !read32(offset))
                return false;
            // Each entry of a record calls create on the same block, so only the last entry's cell
            // and offset remain.
            block.create(x, y, face, d.staticColumns, d.staticRows);
            block.setDataOffset(d.dataBase + offset);
            // A stop here leaves the rest of the resized array as default blocks.
            if (stopped())
                return true;
        }
    }
    return true;
}

bool KaWarpReader::readAnimations(KaWarpDescription& d)
{
    // Each animation takes at least 9 bytes (name, frame count, group count), so more than m_left
    // / 9 of them cannot fit.
    if (d.animationCount > kMaxAnimations || uint64_t(d.animationCount) * kAnimationHeaderSize > m_left)
        return fail("holds more animations than it can");
    d.animations.resize(d.animationCount);
    for (unsigned a = 0; a < d.animationCount && !stopped(); ++a) {
        KaWarp::AnimData& animation = d.animations[a];
        // The buffer is one byte longer and zeroed, so a name filling all 4 bytes still ends, and
        // a padded one stops at its first NUL.
        char name[kAnimationNameSize + 1] = {};
        if (!need(kAnimationNameSize, "is cut short") || m_stream.read(name, kAnimationNameSize) != kAnimationNameSize)
            return fail("is cut short");
        m_left -= kAnimationNameSize;
        animation.name = KaString(name);
        if (!read32(animation.frameCount) || !read8(animation.groupCount))
            return false;
        // Each group takes at least its 4-byte block count: 100 frames of 3 groups need 1200
        // bytes. m_framesLeft, starting at 65536, is lowered by every animation.
        if (animation.frameCount > m_framesLeft ||
            uint64_t(animation.frameCount) * animation.groupCount * kEmptyGroupSize > m_left)
            return fail("holds more animation frames than it can");
        m_framesLeft -= animation.frameCount;
        animation.frames.resize(animation.frameCount);
        for (unsigned f = 0; f < animation.frameCount && !stopped(); ++f) {
            if (!readFrame(d, animation, animation.frames[f]))
                return false;
        }
    }
    return true;
}

bool KaWarpReader::readFrame(KaWarpDescription& d, KaWarp::AnimData& animation, KaWarp::Frame& frame)
{
    // The first group with blocks gives the frame its pick mesh, later ones add to it.
    bool pickMeshTaken = false;
    for (unsigned g = 0; g < animation.groupCount; ++g) {
        uint32_t blockCount = 0;
        if (!read32(blockCount))
            return false;
        if (blockCount == 0)
            continue;
        uint8_t face = 0;
        // Beyond the entries, one face byte and the 4-byte pick count that follow must fit.
        if (!need(uint64_t(blockCount) * kBlockEntrySize + 1 + 4, "holds more animation blocks than it can") ||
            !read8(face))
            return false;
        // Groups append after the blocks of earlier groups; blockCount counts those already
        // filled.
        frame.blocks.resize(frame.blockCount + blockCount);
        for (uint32_t i = 0; i < blockCount; ++i) {
            uint16_t x = 0, y = 0;
            uint32_t offset = 0;
            if (!read16(x) || !read16(y) || !read32(offset))
                return false;
            KaWarpBloc& block = frame.blocks[frame.blockCount + i];
            block.create(x, y, face, d.animColumns, d.animRows);
            block.setDataOffset(d.dataBase + offset);
            if (stopped()) {
                // Count and array are trimmed to the i + 1 blocks of this group that were filled.
                frame.blockCount += i + 1;
                frame.blocks.resize(frame.blockCount);
                return true;
            }
        }
        frame.blockCount += blockCount;

        uint32_t pickCount = 0;
        if (!read32(pickCount) || !need(uint64_t(pickCount) * kPickCellSize, "holds more pick cells than it can"))
            return false;
        KaPickMesh picks;
        picks.setName(animation.name);
        // Each pick cell is two triangles, written at 2i and 2i + 1, so the mesh is sized before
        // buildPickQuad, which needs them present.
        picks.setTriangleCount(2 * pickCount);
        for (uint32_t i = 0; i < pickCount; ++i) {
            uint16_t x = 0, y = 0;
            if (!read16(x) || !read16(y))
                return false;
            buildPickQuad(x, y, face, 2 * i, picks, d.pickColumns, d.pickRows);
        }
        picks.setEnabled(false);
        // The first group's mesh is copied in and later ones appended, so the frame's pick mesh
        // covers the cells of all its groups.
        if (pickMeshTaken) {
            KaPickMesh::append(picks, frame.pickMesh);
        } else {
            frame.pickMesh.copy(picks);
            pickMeshTaken = true;
        }
    }
    return true;
}
