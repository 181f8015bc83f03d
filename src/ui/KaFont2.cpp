/*
 * Reads a texture font and makes its atlas a texture. load picks the file through resolvePath and
 * hands it to read. read fills the metrics, kerning pairs and glyph codes from a little-endian
 * header, an optional pair table and fixed-size glyph records, then decodes the bytes left as a
 * PNG atlas. load uploads that atlas and registers the texture with the resource manager. Both
 * start with clear, so nothing from an earlier load survives, and shared lets the resource manager
 * hand out one loaded font per path.
 */
#include "ui/KaFont2.h"

#include "foundation/KaCore.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaStream.h"
#include "media/KaImage.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace {

// Header offsets: 4 glyph count, 8 and 12 signed values, 16, 20 and 24 floats, 28 the kerning
// flag. A pair is two codes and two floats, and a glyph record is ten floats and a code.
const unsigned kHeaderBytes = 29;
const unsigned kPairBytes = 16;
const unsigned kGlyphBytes = 44;

// Little-endian fields of a byte block.
uint32_t unsignedAt(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

// The bits are copied with memcpy rather than cast through a pointer, which keeps the
// reinterpretation defined.
float floatAt(const unsigned char* bytes)
{
    const uint32_t bits = unsignedAt(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

KaFont2::KaFont2() = default;

KaFont2::~KaFont2() = default;

void KaFont2::clear()
{
    m_texture = nullptr;
    m_glyphs.clear();
    m_codes.clear();
    m_headerValue1 = m_headerValue2 = 0;
    m_headerFloat = m_baseLineOffset = m_lineHeight = 0.0f;
    m_kerningFlag = false;
    m_kerning.clear();
}

KaPath KaFont2::resolvePath(const KaString& path)
{
    const KaPath requested(path);
    const KaString folder = requested.directory();
    const KaString file = requested.fileName();
    const KaPath localized(folder + KaCore::instance()->language() + "/" + file);
    if (KaFile::Exists(localized))
        return localized;
    if (KaFile::Exists(path))
        return KaPath(path);
    const KaPath fallback(folder + "en/" + file);
    if (KaFile::Exists(fallback))
        return fallback;
    return KaPath();
}

KaIntrusivePtr<KaFont2> KaFont2::shared(const KaString& path)
{
    KaIntrusivePtr<KaFont2> font = KaResourceManager::instance()->getResource<KaFont2>(path);
    // The paths of the fonts already told missing; main thread only, as the manager.
    static std::set<std::string> toldMissing;
    // insert reports true only for a path not yet in the set, so the log line appears once per
    // path however often the font is asked for.
    if (!font && toldMissing.insert(path.c_str()).second)
        logMessage("[KaFont2] The font \"%s\" cannot be read: the texts set in it are not shown.\n",
                   logValue(path).c_str());
    return font;
}

bool KaFont2::load(const KaString& path)
{
    clear();
    setName(path);
    const KaPath resolved = resolvePath(path);
    // An empty path means no candidate exists; the font stays cleared.
    if (resolved.size() == 0)
        return false;
    KaFile file;
    uint32_t size = 0;
    if (!file.Open_2(resolved, KaFile::ModeRead) || !file.fileSize(size))
        return false;
    KaImage atlas;
    // read reports nothing back: a cut-short file still yields the metrics it held, and an empty
    // atlas if no bytes were left for it.
    read(file, size, atlas, path);
    atlas.setName(path);
    KaIntrusivePtr<Ka3DTexture> texture(new Ka3DTexture);
    if (!texture->load(atlas)) {
        logMessage("[KaFont2::load] %s: the glyph atlas could not become a texture.\n", logValue(path).c_str());
        // The metrics stay usable without a texture; texture() is then null.
        return true;
    }
    m_texture = texture;
    KaResourceManager::instance()->add(texture.get());
    return true;
}

void KaFont2::read(KaStream& stream, unsigned streamSize, KaImage& atlas, const KaString& name)
{
    clear();
    const unsigned start = stream.tell();
    // min keeps the subtraction from wrapping once the stream has passed its size: with streamSize
    // 100 and 120 bytes consumed, 0 remains.
    auto remaining = [&]() { return streamSize - std::min(streamSize, stream.tell() - start); };
    bool cut = false;

    unsigned char header[kHeaderBytes] = {};
    // The header is zeroed first, so bytes a short read did not fill stay 0, and a cut header
    // skips the kerning table.
    if (stream.read(header, kHeaderBytes) != kHeaderBytes)
        cut = true;
    uint32_t glyphCount = unsignedAt(header + 4);
    m_headerValue1 = int32_t(unsignedAt(header + 8));
    m_headerValue2 = int32_t(unsignedAt(header + 12));
    m_headerFloat = floatAt(header + 16);
    m_baseLineOffset = floatAt(header + 20);
    m_lineHeight = floatAt(header + 24);
    m_kerningFlag = header[28] != 0;

    if (m_kerningFlag && !cut) {
        unsigned char countBytes[4] = {};
        if (stream.read(countBytes, 4) != 4)
            cut = true;
        uint32_t pairCount = unsignedAt(countBytes);
        // Dividing the bytes left, rather than multiplying the count, cannot overflow: with 40
        // bytes left a count of a million becomes 2.
        if (pairCount > remaining() / kPairBytes) {
            pairCount = remaining() / kPairBytes;
            cut = true;
        }
        for (uint32_t i = 0; i < pairCount; ++i) {
            unsigned char entry[kPairBytes];
            // The bound above ensures each unchecked read still has a whole record in the stream.
            stream.read(entry, kPairBytes);
            KaFontKerning offset;
            offset.dx = floatAt(entry + 8);
            offset.dy = floatAt(entry + 12);
            m_kerning[std::make_pair(unsignedAt(entry), unsignedAt(entry + 4))] = offset;
        }
    }

    // Records beyond the end of the data would all be zero: leaving them out of the count
    // gives the same metrics without trusting the count for the allocation.
    if (glyphCount > remaining() / kGlyphBytes) {
        // With 100 bytes left, a count of 1000 becomes 2.
        glyphCount = remaining() / kGlyphBytes;
        cut = true;
    }
    m_glyphs.resize(glyphCount);
    m_codes.resize(glyphCount);
    for (uint32_t i = 0; i < glyphCount; ++i) {
        unsigned char entry[kGlyphBytes];
        stream.read(entry, kGlyphBytes);
        float values[10];
        for (int f = 0; f < 10; ++f)
            values[f] = floatAt(entry + 4 * f);
        KaFontGlyph& glyph = m_glyphs[i];
        glyph.width = values[0];
        glyph.height = values[1];
        glyph.bearingX = values[2];
        glyph.bearingY = values[3];
        glyph.advance = values[4];
        // Bytes 40 to 43 are the glyph code, not a float, so the struct's unused field stays 0.
        std::copy(values + 5, values + 8, glyph.reserved);
        glyph.atlasX = values[8];
        glyph.atlasY = values[9];
        m_codes[i] = unsignedAt(entry + 40);
    }
    if (cut)
        logMessage("[KaFont2::load] %s is cut short; what lies beyond its end is left at 0.\n", logValue(name).c_str());
    // With no bytes left the atlas stays empty.
    if (remaining() > 0)
        atlas.load(stream, KaString("png"));
}

KaFontGlyph KaFont2::glyph(unsigned char character) const
{
    // Glyphs are indexed by record position; the code stored for that position is glyphCode's.
    return character < m_glyphs.size() ? m_glyphs[character] : KaFontGlyph();
}

KaFontKerning KaFont2::kerning(uint32_t previous, uint32_t current) const
{
    const auto found = m_kerning.find(std::make_pair(previous, current));
    return found != m_kerning.end() ? found->second : KaFontKerning();
}
