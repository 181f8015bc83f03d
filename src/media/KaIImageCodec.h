#pragma once

#include <cstddef>
#include <cstdint>

class KaStream;
class KaPath;
class KaImage;
class KaPalette;

// Decoder of one picture file format, made by a picture for one load and destroyed through
// this interface afterwards. Until a load succeeds it reports format 13, size 0, no pixels,
// no palette and no border. The pixel buffer (rows bottom first, allocated with malloc) is
// handed to whoever takes it; the codec never frees a buffer it has handed out.
class KaIImageCodec
{
public:
    virtual ~KaIImageCodec() {}

    virtual bool load(KaStream& stream) = 0;
    virtual bool load(const KaPath& path) = 0;
    virtual void clear() = 0;
    virtual bool Save(const KaImage& picture, const KaPath& path) = 0;
    virtual bool Save(const KaImage& picture, KaStream& stream) = 0;
    virtual int width() = 0;
    virtual int height() = 0;
    virtual KaPalette* palette() = 0;
    virtual unsigned char* data() = 0;
    virtual int format() = 0;
    virtual int borderWidth() = 0;
    virtual int borderHeight() = 0;
};

// Largest width or height any reader accepts (the largest texture the renderer can hold).
const uint32_t kMaxPictureSide = 16384;

// Largest block of bytes a container may claim (compressed or inflated).
const uint32_t kMaxContainerBytes = 256u * 1024u * 1024u;

// True when a picture of this size may be decoded: both sides between 1 and kMaxPictureSide.
bool isPictureSizeAllowed(uint64_t width, uint64_t height);

// Reads exactly `size` bytes from the stream into a malloc'ed buffer that grows only as the
// bytes arrive, so a size claimed by a damaged header never allocates much more than the
// data really holds. Returns null when the stream ends first (nothing stays allocated).
unsigned char* readExactly(KaStream& stream, size_t size);

// Little-endian numbers inside a byte block read from or written to a file.
inline uint16_t readLittleEndian16(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

inline uint32_t readLittleEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void writeLittleEndian16(unsigned char* p, uint16_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

inline void writeLittleEndian32(unsigned char* p, uint32_t value)
{
    writeLittleEndian16(p, uint16_t(value));
    writeLittleEndian16(p + 2, uint16_t(value >> 16));
}
