#pragma once

#include "foundation/KaColor.h"
#include "foundation/KaResource.h"
#include "foundation/KaSerialize.h"

// The 256-entry colour table of a paletted picture: format 0 (16-bit 5-5-5 entries), 1
// (16-bit 5-6-5), 2 (RGB) or 3 (RGBA); any other format has no table. Palettes come only
// from picture codecs and streams, never from a file of their own.
class KaPalette : public KaResource, public KaSerialize
{
public:
    KaPalette();
    ~KaPalette() override;

    // Always false: a palette is never loaded from a file.
    bool load(const KaString& path) override;

    // Frees the table, stores the format and allocates the table it needs (zero-filled).
    void create(int format);
    // Stores entry `index` (0 to 255) from r, g, b, a, packed for the palette's format.
    void setColor(unsigned index, const KaColor& rgba);

    int format() const { return m_format; }
    unsigned tableSize() const { return tableSize(m_format); }
    unsigned char* table() { return m_table; }
    const unsigned char* table() const { return m_table; }

    // Table size in bytes for a palette format: 512, 768, 1024, or 0 for any other value.
    static unsigned tableSize(int format);

    unsigned serialize(KaStream& stream) override;
    unsigned deserialize(KaStream& stream) override;

private:
    int m_format;
    unsigned char* m_table;
};
