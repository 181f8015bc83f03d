/*
 * Reads a zlib-wrapped PVR picture: the container is inflated whole, the little-endian fields of
 * the 52-byte header are read, and the size is checked against the bytes that follow before the
 * pixels are copied. startLoad resets the state at the start and each failure returns through
 * forget. The format and border are set from the header's flags and alpha mask, and the pixels go
 * into a zeroed buffer at least as large as that format needs.
 */
#include "media/KaPvr.h"

#include "foundation/KaLog.h"
#include "foundation/KaStream.h"
#include "media/KaZlibContainer.h"

#include <cstdlib>
#include <cstring>
#include <vector>

static const uint32_t kPvrHeaderSize = 52;

KaPvr::KaPvr() : KaPictureReader("[KaPvr::LoadFromFile] Le fichier : %s n'existe pas.\n")
{
}

bool KaPvr::LoadFromStream(KaStream& stream)
{
    startLoad();
    std::vector<unsigned char> inflated;
    if (!readZlibContainer(stream, inflated, "KaPvr::load"))
        return forget();
    if (inflated.size() < kPvrHeaderSize) {
        logMessage("[KaPvr::load] PVR header cut short (%u bytes).\n", unsigned(inflated.size()));
        return forget();
    }
    const unsigned char* header = inflated.data();
    const uint32_t height = readLittleEndian32(header + 4);
    const uint32_t width = readLittleEndian32(header + 8);
    const uint32_t flags = readLittleEndian32(header + 16);
    const uint32_t bitsPerPixel = readLittleEndian32(header + 24);
    const uint32_t alphaMask = readLittleEndian32(header + 40);
    const uint64_t available = inflated.size() - kPvrHeaderSize;
    const bool sizeAllowed = isPictureSizeAllowed(width, height);
    // Computed in 64 bits and only for an allowed size: 4 bits per pixel at 256 x 256 gives 32768
    // bytes.
    const uint64_t pixelBytes = sizeAllowed ? uint64_t(bitsPerPixel) * height * width / 8 : 0;
    if (!sizeAllowed || pixelBytes > available) {
        logMessage("[KaPvr::load] Invalid PVR size: %u x %u at %u bits per pixel for %u bytes.\n", width, height,
                   bitsPerPixel, unsigned(available));
        return forget();
    }

    const uint32_t pixelType = flags & 0xFF;
    // Any other pixel type or alpha mask leaves m_format at 13, as set by startLoad.
    if (pixelType == 0x18 && alphaMask <= 1)
        m_format = alphaMask == 0 ? 8 : 9;
    else if (pixelType == 0x19 && alphaMask <= 1)
        m_format = alphaMask == 0 ? 10 : 11;
    // The border is set only when the format became 8, 9, 10 or 11.
    if (flags & 0x800) {
        if (m_format == 8 || m_format == 9) {
            m_borderWidth = 8;
            m_borderHeight = 4;
        } else if (m_format == 10 || m_format == 11) {
            m_borderWidth = 4;
            m_borderHeight = 4;
        }
    }
    m_width = int(width);
    m_height = int(height);
    // The buffer always holds at least what the format code says a picture of this size needs.
    const uint64_t formatBits = m_format == 8 || m_format == 9 ? 2 : m_format == 10 || m_format == 11 ? 4 : 0;
    const uint64_t formatBytes = formatBits * height * width / 8;
    // For format 8 at 16 x 16 with 1 bit per pixel, pixelBytes is 32 and formatBytes 64: 64 bytes
    // are zeroed and 32 copied.
    const uint64_t bufferBytes = pixelBytes > formatBytes ? pixelBytes : formatBytes;
    // With nothing to store, m_data stays null and the load still returns true.
    if (bufferBytes > 0) {
        m_data = static_cast<unsigned char*>(std::calloc(size_t(bufferBytes), 1));
        if (!m_data)
            return forget();
        std::memcpy(m_data, header + kPvrHeaderSize, size_t(pixelBytes));
    }
    return true;
}
