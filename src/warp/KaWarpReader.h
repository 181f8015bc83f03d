#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaString.h"
#include "warp/KaWarp.h"
#include "warp/KaWarpBloc.h"

#include <cstdint>

class KaStream;

// What a scene file describes apart from its pictures: the block format, the three grids,
// the static blocks of the six faces and the animations with their frames and pick meshes.
class KaWarpDescription
{
public:
    KaString formatName;
    uint32_t dataBase = 0;
    uint32_t staticColumns = 0;
    uint32_t staticRows = 0;
    uint32_t animColumns = 0;
    uint32_t animRows = 0;
    uint32_t pickColumns = 0;
    uint32_t pickRows = 0;
    uint32_t animationCount = 0;
    KaArray<KaWarpBloc> staticBlocks;
    KaArray<KaWarp::AnimData> animations;
};

// Reads the description of a scene file of `size` bytes from the stream's position 0, as the
// scene file's layout (KaWarpFormat.h) says. The file is untrusted: every grid size and count
// is checked against the bytes the file still holds and against sane limits before anything
// is allocated, so a damaged file is refused before it can make the reader allocate much more
// than the file's own size.
class KaWarpReader
{
public:
    // `name` names the file in the log; reading stops where it stands, keeping what it read,
    // when *stopRequested becomes true (null: never).
    KaWarpReader(KaStream& stream, uint32_t size, const KaString& name, const bool* stopRequested = nullptr);

    // True when the description was read whole, or up to a stop request. False, after one log
    // line "[KaWarp::load] ..." naming the file and the fault, when the file is cut short or
    // holds counts it cannot hold; the description is then left empty.
    bool read(KaWarpDescription& description);

private:
    bool readHeader(KaWarpDescription& d);
    bool readStaticBlocks(KaWarpDescription& d);
    bool readAnimations(KaWarpDescription& d);
    bool readFrame(KaWarpDescription& d, KaWarp::AnimData& animation, KaWarp::Frame& frame);

    bool stopped() const { return m_stopRequested && *m_stopRequested; }
    // Refuses (with the log line) unless `bytes` more bytes are left in the file.
    bool need(uint64_t bytes, const char* what);
    bool fail(const char* what);
    bool read8(uint8_t& value);
    bool read16(uint16_t& value);
    bool read32(uint32_t& value);

    KaStream& m_stream;
    uint64_t m_left;
    KaString m_name;
    const bool* m_stopRequested;
    uint64_t m_framesLeft;
};
