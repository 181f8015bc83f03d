#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaResource.h"
#include "foundation/KaSerialize.h"
#include "media/KaPalette.h"

#include <cstddef>

class KaIImageCodec;
class KaPath;
class KaStream;
class KaString;

// A picture in memory: a pixel-format code, a size, an optional border, pixels stored bottom
// row first without padding, and an optional shared palette. Format codes: 0 paletted 8-bit,
// 3 16-bit 5-5-5, 4 16-bit 5-6-5, 5 RGB, 6 RGBA, 8 to 11 PVRTC, 12 8-bit grey, 13 none.
// Pictures load by extension (bmp, tga, png, jpg/jpeg, jpg.zlib/jpeg.zlib, pvr) from files
// or streams, and write and read themselves as a small binary record. Every pixel operation
// stays inside the buffer the picture holds.
class KaImage : public KaResource, public KaSerialize
{
public:
    KaImage();
    ~KaImage() override;

    // Loads the picture at `path` (or its language or "en" variant) with the codec its
    // extension names, and takes the result over. Only an unknown extension returns false:
    // a missing or damaged file leaves an empty picture (format 13) and returns true.
    bool load(const KaString& path) override;
    // Decodes one picture from the stream's position with the codec the extension names,
    // leaving the stream after it. Returns false only for an unknown extension.
    virtual bool load(KaStream& stream, const KaString& extension);

    virtual int format() const { return m_format; }
    virtual int width() const { return m_width; }
    virtual int height() const { return m_height; }
    virtual unsigned char* data() { return m_data; }
    virtual const unsigned char* data() const { return m_data; }
    // Bytes of pixels: bitsPerPixel(format) x height x width / 8.
    virtual unsigned dataSize() const;
    // Bits per pixel of a format code: 8, 16, 24, 32, 2 or 4 (PVRTC), 0 for none.
    virtual unsigned bitsPerPixel(int format) const;
    virtual KaIntrusivePtr<KaPalette>& paletteRef() { return m_palette; }
    virtual KaPalette* palette() const { return m_palette.get(); }
    virtual void setPalette(const KaIntrusivePtr<KaPalette>& palette);
    // Writes an 8-bit mask into an 8-bit picture at (x, y): a non-zero mask byte v gives
    // base + v - 1, a zero byte gives `background` unless transparentZero is set. Parts of the
    // mask outside the picture, on any side, are clipped.
    virtual void blitMask(int x, int y, const unsigned char* mask, int maskWidth, int maskRows,
                          unsigned char background, unsigned char base);
    // Copies a packed rectangle of `columns` x `rows` pixels into the picture at (x, y),
    // clipped at the right and top edges. Returns `rows` when every row fell inside the
    // picture, else the picture's height.
    virtual int setPixels(int x, int y, const unsigned char* source, int columns, int rows);
    // Sets every pixel to the colour packed for the format (codes 3, 4, 5 and 6 only).
    virtual void fill(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    // Sets width x height bytes of the buffer to `value` (for 8-bit pictures).
    virtual void fillBytes(unsigned char value);
    // Copies a rectangle of the picture into a packed buffer; the counterpart of setPixels.
    virtual int getPixels(int x, int y, unsigned char* target, int columns, int rows);

    // The record: both flags, format, width, height, then the pixels (bytes per pixel by the
    // coarse rule). serialize returns the bytes written; deserialize returns the bytes read,
    // or 0 (with an empty picture) when the record is damaged or cut short.
    unsigned serialize(KaStream& stream) override;
    unsigned deserialize(KaStream& stream) override;

    int borderWidth() const { return m_borderWidth; }
    int borderHeight() const { return m_borderHeight; }
    bool serializedFlag() const { return m_serializedFlag; }
    void setSerializedFlag(bool flag) { m_serializedFlag = flag; }
    bool transparentZero() const { return m_transparentZero; }
    void setTransparentZero(bool flag) { m_transparentZero = flag; }
    // Set by the video decoder each time it writes a new frame into the picture.
    bool modified() const { return m_modified; }
    void setModified(bool flag) { m_modified = flag; }

    // Bytes per pixel of the coarse rule used by create, the pixel rectangles and the record:
    // 2 for codes 3 and 4, 3 for 5 and 7, 4 for 6, 1 for every other code.
    static unsigned coarseBytesPerPixel(int format);

private:
    friend void create(int format, KaImage& picture, int width, int height, const KaIntrusivePtr<KaPalette>& palette);

    void freePixels();
    void takeFrom(KaIImageCodec& codec);
    void nameCodecPalette(bool shareRegistered);
    bool holdsCoarsePixels() const;
    int copyRectangle(int x, int y, unsigned char* buffer, int columns, int rows, bool intoPicture);

    bool m_serializedFlag;
    bool m_transparentZero;
    int m_format;
    int m_width;
    int m_height;
    int m_borderWidth;
    int m_borderHeight;
    unsigned char* m_data;
    size_t m_dataBytes;
    KaIntrusivePtr<KaPalette> m_palette;
    bool m_modified;
};

// Gives a picture that holds no pixels yet a format, a palette, a size and an uninitialised
// buffer of width x height pixels by the coarse rule. The border is left as it is.
void create(int format, KaImage& picture, int width, int height, const KaIntrusivePtr<KaPalette>& palette);

// True when the path's extension is one that KaImage::load accepts.
bool isSupported(const KaString& path);
