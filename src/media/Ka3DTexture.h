#pragma once
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaPath.h"
#include "foundation/KaResource.h"
#include "foundation/KaString.h"

#include <cstdint>

class KaImage;

// OpenGL 2D texture made from a picture. The picture sits in the lower-left
// corner of a power-of-two texture (at least 8 x 8) whose padding holds a copy of the
// picture's last column and row next to it, so that linear sampling at the picture's
// edge reads no colour from outside it, and zeroes beyond; binding loads a
// texture matrix that maps [0, 1] onto the picture without its border. Named
// after its picture with ".3dtex" appended and shared through KaIntrusivePtr. A
// deferred texture knows its picture's size at once and its pixels from its first use.
class Ka3DTexture : public KaResource {
public:
    Ka3DTexture();
    ~Ka3DTexture() override;

    // Uploads the picture; false for a format that cannot become a texture or when
    // no GL texture name can be had. PVRTC and 16-bit-palette pictures load with
    // true and upload nothing.
    bool load(const KaImage& picture);
    // Loads the picture through the resource cache and uploads it; the texture
    // keeps no reference to the picture.
    bool load(const KaString& path) override;
    // Gives the texture RGB storage for a picture of width x height named `name` without
    // filling it, for copyFromFramebuffer to fill: kept storage of that size from the pool
    // when there is some (it then still holds its last texels), else new storage. False when
    // no GL texture name can be had.
    bool makeStorage(const KaString& name, uint32_t width, uint32_t height);
    // A texture of the still PNG picture at path that takes the picture's size from the file's
    // header now and reads and uploads its pixels, as load(path) does, at its first bind or
    // ensureLoaded: for screens made long before they are first shown. Null when path is no
    // PNG picture whose header reads (the caller then loads it at once).
    static KaIntrusivePtr<Ka3DTexture> deferred(const KaString& path);
    // Loads the picture of a deferred texture now, when not done yet. False when that picture
    // could not be read: the texture keeps its size, holds no storage and should not be drawn
    // (once logged). True for every other texture.
    bool ensureLoaded();
    bool isDeferred() const { return m_deferredPath.size() != 0; }
    // Re-uploads the pixels of a picture of the texture's picture size.
    void update(const KaImage& picture);
    // Binds the texture, loads the border-cropping texture matrix and sets GL_MODULATE.
    void bind();
    // Copies the framebuffer rectangle of the picture's size at (0, 0) into the texture, and
    // that rectangle's last column and row once more into the padding beside and above it.
    void copyFromFramebuffer();
    // Gives the GL texture up: its storage goes to the texture pool for the next texture of
    // its size and format (Ka3DTexturePool); a name of a context that is no longer current is
    // left alone.
    void deleteTexture();
    virtual int format() const { return m_format; }

    // The name a picture's texture is registered under: the picture's path in normal form with
    // ".3dtex" appended, so that every spelling of one path shares one texture.
    static KaPath resourceName(const KaString& picturePath);
    // The texture registered under the picture's name, or else a new one made from the
    // picture and registered, so that a picture shown in several places is uploaded once.
    static KaIntrusivePtr<Ka3DTexture> shared(const KaImage& picture);
    // Smallest power of two not below n, at least 8.
    static uint32_t textureSize(uint32_t n);

    uint32_t pictureWidth() const { return m_pictureWidth; }
    uint32_t pictureHeight() const { return m_pictureHeight; }
    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    uint32_t borderWidth() const { return m_borderWidth; }
    uint32_t borderHeight() const { return m_borderHeight; }
    float borderS() const { return m_borderS; }
    float borderT() const { return m_borderT; }
    float scaleS() const { return m_scaleS; }
    float scaleT() const { return m_scaleT; }
    bool isCreated() const { return m_created; }
    unsigned glName() const { return m_glName; }

private:
    // The sizes, border and texture matrix of a picture of this size and border; no longer
    // deferred.
    void resetShape(uint32_t pictureWidth, uint32_t pictureHeight, uint32_t borderWidth, uint32_t borderHeight);
    // Binds a name for the texture's size: a kept one from the pool that has storage in
    // uploadFormat (*refill := true) when uploadFormat is not 0 and the pool has one, else a
    // new one without storage. False when no name can be had.
    bool takeName(unsigned uploadFormat, bool* refill);
    // Uploads the picture's packed rows of b bytes a pixel in `upload` format into the lower-left
    // corner of the bound texture, and a copy of its edge into the padding next to it.
    void uploadPicture(const uint8_t* source, unsigned upload, int b);

    uint32_t m_pictureWidth = 0;
    uint32_t m_pictureHeight = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_borderWidth = 0;
    uint32_t m_borderHeight = 0;
    float m_borderS = 0.0f;
    float m_borderT = 0.0f;
    float m_scaleS = 0.0f;
    float m_scaleT = 0.0f;
    int m_format = 0;
    unsigned m_glName = ~0u;
    bool m_created = false;
    // The context the name belongs to (PlatformGLContext::currentSerial).
    uint64_t m_context = 0;
    // GL_RGB or GL_RGBA once the name holds storage of the texture's size; 0 before.
    unsigned m_storageFormat = 0;
    // The picture a deferred texture loads at its first use; empty once loaded.
    KaString m_deferredPath;
    bool m_deferredFailed = false;
};
