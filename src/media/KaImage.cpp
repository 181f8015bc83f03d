/*
 * Loads pictures through format codecs chosen by file extension, takes over the decoded pixel
 * buffer, and edits, fills, writes and reads those pixels. Each load first empties the picture
 * with freePixels. It then has a codec decode the data, and takeFrom copies the codec's pointer,
 * format and size. The palette is named, and shared where the load came from a path. The pixel
 * operations and the record size pixels by coarseBytesPerPixel, while dataSize uses bitsPerPixel.
 * holdsCoarsePixels checks the buffer against the coarse size before any pixel is touched. The
 * picture frees its buffer with std::free, so every buffer it holds must come from malloc.
 */
#include "media/KaImage.h"

#include "foundation/KaCore.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaStream.h"
#include "foundation/KaString.h"
#include "media/KaBmp.h"
#include "media/KaJpeg.h"
#include "media/KaJpegZLib.h"
#include "media/KaPng.h"
#include "media/KaPvr.h"
#include "media/KaTga.h"

#include <cstdlib>
#include <cstring>

namespace {

enum class CodecKind { None, Bmp, Tga, Png, Jpeg, JpegZLib, Pvr };

// Matches whole extensions only, so "jpg.zlib" reaches this only after pictureExtension has
// recognised the double extension.
CodecKind codecKind(const KaString& loweredExtension)
{
    struct Entry
    {
        const char* extension;
        CodecKind kind;
    };
    static const Entry entries[] = {
        {"jpg.zlib", CodecKind::JpegZLib}, {"jpeg.zlib", CodecKind::JpegZLib}, {"bmp", CodecKind::Bmp},
        {"tga", CodecKind::Tga},           {"png", CodecKind::Png},            {"jpg", CodecKind::Jpeg},
        {"jpeg", CodecKind::Jpeg},         {"pvr", CodecKind::Pvr},
    };
    for (const Entry& entry : entries)
        if (loweredExtension == entry.extension)
            return entry.kind;
    return CodecKind::None;
}

// The caller owns and deletes the result; None or any unknown kind gives null.
KaIImageCodec* createCodec(CodecKind kind)
{
    switch (kind) {
    case CodecKind::Bmp:
        return new KaBmp;
    case CodecKind::Tga:
        return new KaTga;
    case CodecKind::Png:
        return new KaPng;
    case CodecKind::Jpeg:
        return new KaJpeg;
    case CodecKind::JpegZLib:
        return new KaJpegZLib;
    case CodecKind::Pvr:
        return new KaPvr;
    default:
        return nullptr;
    }
}

// The extension a picture path names, lower-cased: "jpg.zlib" or "jpeg.zlib" when the name
// ends in a dot followed by one of them, else what follows the last dot.
KaString pictureExtension(const KaString& path)
{
    // Example: "Pics/Photo.JPG.ZLIB" lowers to "pics/photo.jpg.zlib", which ends in ".jpg.zlib",
    // so "jpg.zlib" is returned without its leading dot.
    KaString lowered = path.lower();
    const size_t length = lowered.size();
    for (const char* wrapped : {".jpg.zlib", ".jpeg.zlib"}) {
        const size_t n = std::strlen(wrapped);
        if (length >= n && std::strcmp(lowered.c_str() + length - n, wrapped) == 0)
            return KaString(wrapped + 1);
    }
    return KaPath(lowered).extension();
}

} // namespace

// Format 13 with zero size is the empty picture, and zero mask bytes start out transparent.
KaImage::KaImage()
    : m_serializedFlag(false), m_transparentZero(true), m_format(13), m_width(0), m_height(0), m_borderWidth(0),
      m_borderHeight(0), m_data(nullptr), m_dataBytes(0), m_modified(false)
{
}

KaImage::~KaImage()
{
    std::free(m_data);
}

// Only pixels, format and size are reset. The palette, border and both flags stay, so callers that
// need a clean picture reset the palette themselves.
void KaImage::freePixels()
{
    std::free(m_data);
    m_data = nullptr;
    m_dataBytes = 0;
    m_format = 13;
    m_width = 0;
    m_height = 0;
}

bool KaImage::load(const KaString& path)
{
    freePixels();
    m_palette = nullptr;
    setName(path);
    KaPath file = KaResourceManager::localizedPath(path);
    // When no localized file is found, the requested path is used if variant lookup is on, else
    // the same file name in the "en/" folder under its directory.
    if (file.size() == 0) {
        const KaPath requested(path);
        file = KaCore::instance()->variantLookup() ? requested : KaPath(requested.directory() + "en/" + requested.fileName());
    }
    // The codec is chosen from the requested path's extension, not from the resolved file.
    KaIImageCodec* codec = createCodec(codecKind(pictureExtension(path)));
    if (!codec)
        return false;
    // The decode result is ignored; a failed decode leaves the codec empty, and takeFrom turns
    // that into an empty picture.
    codec->load(file);
    // The picture keeps the codec's pixel pointer and later releases it with std::free.
    takeFrom(*codec);
    nameCodecPalette(true);
    delete codec;
    return true;
}

bool KaImage::load(KaStream& stream, const KaString& extension)
{
    freePixels();
    m_palette = nullptr;
    // The extension is only lowered here, so callers must pass "jpg.zlib" itself for wrapped
    // JPEGs.
    KaIImageCodec* codec = createCodec(codecKind(extension.lower()));
    if (!codec)
        return false;
    codec->load(stream);
    takeFrom(*codec);
    // The palette is named after the picture's current name but is not registered with the
    // resource manager.
    nameCodecPalette(false);
    delete codec;
    return true;
}

void KaImage::takeFrom(KaIImageCodec& codec)
{
    m_palette = codec.palette();
    m_data = codec.data();
    m_format = codec.format();
    m_width = codec.width();
    m_height = codec.height();
    m_borderWidth = codec.borderWidth();
    m_borderHeight = codec.borderHeight();
    // Example: format 5 at 10 x 4 gives 24 x 4 x 10 / 8 = 120 bytes; format 13 gives 0.
    m_dataBytes = m_data ? dataSize() : 0;
    // Pixels the format cannot describe are of no use; a format without its pixels is none.
    if (m_data && m_dataBytes == 0) {
        std::free(m_data);
        m_data = nullptr;
    }
    // A format and size that claim pixels without a buffer are reset to the empty picture, so
    // later size checks see nothing to read.
    if (!m_data && dataSize() > 0) {
        m_format = 13;
        m_width = 0;
        m_height = 0;
    }
}

// A palette is named after its picture with the extension "Pltt"; pictures loaded from the
// same path share the one registered first.
void KaImage::nameCodecPalette(bool shareRegistered)
{
    if (!m_palette)
        return;
    // The palette takes the picture's name with its extension replaced by "Pltt".
    KaPath paletteName(name());
    paletteName.setExtension("Pltt");
    if (!shareRegistered) {
        m_palette->setName(paletteName);
        return;
    }
    KaResourceManager* manager = KaResourceManager::instance();
    // If a palette of that name is already registered, it replaces the decoded one. If the lookup
    // gives null, the decoded palette is kept unregistered.
    if (manager->exists(paletteName)) {
        KaIntrusivePtr<KaPalette> shared = manager->getResource<KaPalette>(paletteName);
        if (shared)
            m_palette = shared;
        return;
    }
    m_palette->setName(paletteName);
    // Registers the decoded palette so later loads of the same path share it.
    manager->add(m_palette.get());
}

unsigned KaImage::bitsPerPixel(int format) const
{
    // Indexed by format code 0 to 13. Any code outside that range counts as 0 bits, which gives a
    // zero dataSize.
    static const unsigned bits[] = {8, 8, 8, 16, 16, 24, 32, 24, 2, 2, 4, 4, 8, 0};
    return format >= 0 && format <= 13 ? bits[format] : 0;
}

unsigned KaImage::dataSize() const
{
    if (m_width <= 0 || m_height <= 0)
        return 0;
    // The product is formed in 64 bits, so it does not wrap before the division by 8.
    return unsigned(uint64_t(bitsPerPixel(m_format)) * unsigned(m_height) * unsigned(m_width) / 8);
}

unsigned KaImage::coarseBytesPerPixel(int format)
{
    // Unlike bitsPerPixel, PVRTC codes and code 13 count one byte per pixel here.
    switch (format) {
    case 3:
    case 4:
        return 2;
    case 5:
    case 7:
        return 3;
    case 6:
        return 4;
    default:
        return 1;
    }
}

void KaImage::setPalette(const KaIntrusivePtr<KaPalette>& palette)
{
    m_palette = palette;
}

bool KaImage::holdsCoarsePixels() const
{
    // Example: a 16 x 16 PVRTC picture (code 8) holds dataSize = 64 bytes but needs 256 by the
    // coarse rule. It fails this check, so no pixel operation touches it.
    return m_data && m_width > 0 && m_height > 0
        && m_dataBytes >= size_t(m_width) * size_t(m_height) * coarseBytesPerPixel(m_format);
}

void KaImage::blitMask(int x, int y, const unsigned char* mask, int maskWidth, int maskRows, unsigned char background,
                       unsigned char base)
{
    // Only one-byte formats qualify. A mask that starts at or beyond the right or top edge writes
    // nothing.
    if (!holdsCoarsePixels() || coarseBytesPerPixel(m_format) != 1 || !mask || y >= m_height || x >= m_width)
        return;
    // Rows past the picture's height end the loop; rows at negative y are skipped one by one.
    for (int i = 0; i < maskRows && y + i < m_height; ++i) {
        if (y + i < 0)
            continue;
        unsigned char* row = m_data + size_t(y + i) * size_t(m_width);
        const unsigned char* maskRow = mask + size_t(i) * size_t(maskWidth);
        for (int j = 0; j < maskWidth && x + j < m_width; ++j) {
            if (x + j < 0)
                continue;
            const unsigned char value = maskRow[j];
            if (value != 0)
                row[x + j] = static_cast<unsigned char>(base + value - 1);
            else if (!m_transparentZero)
                row[x + j] = background;
        }
    }
}

int KaImage::copyRectangle(int x, int y, unsigned char* buffer, int columns, int rows, bool intoPicture)
{
    if (!holdsCoarsePixels() || !buffer || columns <= 0 || rows <= 0)
        return 0;
    const size_t pixelBytes = coarseBytesPerPixel(m_format);
    int row = 0;
    bool allInside = true;
    // Rows at or beyond the picture height end the copy early, and the row count then falls short
    // of rows.
    for (; row < rows && y + row < m_height; ++row) {
        if (y + row < 0 || x >= m_width) {
            // A row at negative y clears allInside. A row lying wholly right of the picture is
            // skipped without clearing it.
            allInside = allInside && y + row >= 0;
            continue;
        }
        const int first = x < 0 ? -x : 0;
        // Example: x = -2, columns 5 and width 10 give first 2 and last 5, so buffer columns 2 to
        // 4 go to picture columns 0 to 2.
        const int last = columns < m_width - x ? columns : m_width - x;
        if (first >= last)
            continue;
        unsigned char* picturePixel = m_data + (size_t(y + row) * size_t(m_width) + size_t(x + first)) * pixelBytes;
        // The buffer is packed: each of its rows is exactly columns pixels wide.
        unsigned char* bufferPixel = buffer + (size_t(row) * size_t(columns) + size_t(first)) * pixelBytes;
        const size_t bytes = size_t(last - first) * pixelBytes;
        if (intoPicture)
            std::memcpy(picturePixel, bufferPixel, bytes);
        else
            std::memcpy(bufferPixel, picturePixel, bytes);
    }
    // Example: height 8, y = 6 and rows 4 stop after two rows and return 8 instead of 4.
    return row == rows && allInside ? rows : m_height;
}

int KaImage::setPixels(int x, int y, const unsigned char* source, int columns, int rows)
{
    // The cast drops const only for the call; with intoPicture set, copyRectangle reads from the
    // buffer and never writes to it.
    return copyRectangle(x, y, const_cast<unsigned char*>(source), columns, rows, true);
}

int KaImage::getPixels(int x, int y, unsigned char* target, int columns, int rows)
{
    return copyRectangle(x, y, target, columns, rows, false);
}

void KaImage::fill(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    if (!holdsCoarsePixels())
        return;
    const size_t count = size_t(m_width) * size_t(m_height);
    unsigned char pixel[4];
    size_t pixelBytes;
    switch (m_format) {
    case 3:
    case 4: {
        // Code 3 packs 5 bits each with blue highest. Code 4 packs blue 5, green 6, red 5. Example
        // for code 4: red 255 with green and blue 0 gives 0x001F, stored as bytes 0x1F, 0x00.
        const unsigned value = m_format == 3 ? ((b >> 3) << 10) | ((g >> 3) << 5) | (r >> 3)
                                             : ((b >> 3) << 11) | ((g >> 2) << 5) | (r >> 3);
        pixel[0] = static_cast<unsigned char>(value & 0xFF);
        pixel[1] = static_cast<unsigned char>(value >> 8);
        pixelBytes = 2;
        break;
    }
    case 5:
    case 6:
        pixel[0] = r;
        pixel[1] = g;
        pixel[2] = b;
        pixel[3] = a;
        // Code 5 stores only three bytes, so alpha is dropped.
        pixelBytes = m_format == 5 ? 3 : 4;
        break;
    default:
        // Every other format, 8-bit ones included, is left unchanged.
        return;
    }
    for (size_t i = 0; i < count; ++i)
        std::memcpy(m_data + i * pixelBytes, pixel, pixelBytes);
}

void KaImage::fillBytes(unsigned char value)
{
    if (!m_data || m_width <= 0 || m_height <= 0)
        return;
    const size_t count = size_t(m_width) * size_t(m_height);
    // At most width x height bytes are set, never more than the buffer holds; for multi-byte
    // formats this covers only the first part of the buffer.
    std::memset(m_data, value, count < m_dataBytes ? count : m_dataBytes);
}

unsigned KaImage::serialize(KaStream& stream)
{
    const unsigned char serializedFlag = m_serializedFlag ? 1 : 0;
    const unsigned char transparentZero = m_transparentZero ? 1 : 0;
    stream.write(&serializedFlag, 1);
    stream.write(&transparentZero, 1);
    stream << int32_t(m_format);
    stream << uint32_t(m_width > 0 ? m_width : 0);
    stream << uint32_t(m_height > 0 ? m_height : 0);
    // The pixel size comes from the coarse rule, not from the buffer. Negative sizes are written
    // and counted as zero.
    const size_t bytes = m_width > 0 && m_height > 0
        ? size_t(m_width) * size_t(m_height) * coarseBytesPerPixel(m_format)
        : 0;
    const size_t stored = bytes < m_dataBytes ? bytes : m_dataBytes;
    if (stored)
        stream.write(m_data, unsigned(stored));
    static const unsigned char zeros[256] = {};
    // A short buffer is padded with zeros, so a reader always finds exactly the bytes the header
    // promises.
    for (size_t left = bytes - stored; left > 0;) {
        const size_t n = left < sizeof zeros ? left : sizeof zeros;
        stream.write(zeros, unsigned(n));
        left -= n;
    }
    // 14 is the header: two flag bytes and three 4-byte fields.
    return unsigned(14 + bytes);
}

unsigned KaImage::deserialize(KaStream& stream)
{
    // Emptying first means every failure below returns an empty picture. The flags and border keep
    // their earlier values.
    freePixels();
    unsigned char flags[2];
    int32_t format = 13;
    uint32_t width = 0;
    uint32_t height = 0;
    if (stream.read(flags, 2) != 2 || (stream >> format) != 4 || (stream >> width) != 4 || (stream >> height) != 4) {
        logMessage("[KaImage::deserialize] Picture record cut short.\n");
        return 0;
    }
    // The side bound keeps width x height small enough before anything is allocated.
    if (width > kMaxPictureSide || height > kMaxPictureSide || format < 0 || format > 13) {
        logMessage("[KaImage::deserialize] Invalid picture record: format %d, %u x %u.\n", int(format), width, height);
        return 0;
    }
    const size_t bytes = size_t(width) * size_t(height) * coarseBytesPerPixel(format);
    unsigned char* pixels = nullptr;
    if (bytes) {
        pixels = readExactly(stream, bytes);
        if (!pixels) {
            logMessage("[KaImage::deserialize] Picture record cut short.\n");
            return 0;
        }
    }
    // State changes only after the whole record has been read, so a failure never leaves a
    // half-set picture.
    m_serializedFlag = flags[0] != 0;
    m_transparentZero = flags[1] != 0;
    m_format = format;
    m_width = int(width);
    m_height = int(height);
    m_data = pixels;
    m_dataBytes = bytes;
    return unsigned(14 + bytes);
}

void create(int format, KaImage& picture, int width, int height, const KaIntrusivePtr<KaPalette>& palette)
{
    // Example: format 6 at 4 x 2 gives a 32-byte buffer. Negative sizes become 0, and a failed
    // malloc leaves no buffer with the size still set.
    picture.freePixels();
    picture.m_format = format;
    picture.m_palette = palette;
    picture.m_width = width > 0 ? width : 0;
    picture.m_height = height > 0 ? height : 0;
    const size_t bytes = size_t(picture.m_width) * size_t(picture.m_height) * KaImage::coarseBytesPerPixel(format);
    picture.m_data = bytes ? static_cast<unsigned char*>(std::malloc(bytes)) : nullptr;
    picture.m_dataBytes = picture.m_data ? bytes : 0;
}

bool isSupported(const KaString& path)
{
    // Goes through the same extension rules as load(path), so "jpg.zlib" paths count as supported.
    return codecKind(pictureExtension(path)) != CodecKind::None;
}
