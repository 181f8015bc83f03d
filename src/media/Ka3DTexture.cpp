#include "media/Ka3DTexture.h"

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaSingleton.h"
#include "media/Ka3DTexturePool.h"
#include "media/KaImage.h"
#include "media/KaPng.h"
#include "media/KaRenderer.h"
#include "platform/PlatformGLContext.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Bytes per pixel of the formats a texture uploads.
constexpr int kRgb = 5;
constexpr int kRgba = 6;
constexpr int kPaletted = 0;
constexpr int kPaletteRgb = 2;
constexpr int kPaletteRgba = 3;

bool isPvrtc(int format)
{
    return format >= 8 && format <= 11;
}

// Expands one row of palette indices into b bytes per pixel.
void expandRow(const uint8_t* indices, uint32_t count, const uint8_t* table, int b, uint8_t* out)
{
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(out + i * b, table + indices[i] * b, b);
}

// Fills a rectangle of the bound texture with zero bytes, in pieces taken from one block of
// zeroes that is never written (so it costs no memory of its own until it is read).
void uploadZeroes(uint32_t x, uint32_t y, uint32_t width, uint32_t height, GLenum upload, int b)
{
    static const uint8_t kZeroes[256 * 1024] = {};
    const uint32_t columns = std::min<uint32_t>(width, uint32_t(sizeof(kZeroes) / b));
    if (columns == 0 || height == 0)
        return;
    const uint32_t rows = uint32_t(sizeof(kZeroes) / (size_t(columns) * b));
    for (uint32_t top = 0; top < height; top += rows) {
        for (uint32_t left = 0; left < width; left += columns) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(x + left), GLint(y + top), GLsizei(std::min(columns, width - left)),
                            GLsizei(std::min(rows, height - top)), upload, GL_UNSIGNED_BYTE, kZeroes);
        }
    }
}

// Repeats the last column and the last row of the width x height picture at the lower-left
// corner of the bound texture once into the padding beside and above it (with the corner texel).
// Linear sampling without mipmaps reads the two texels either side of a coordinate, so the
// picture's edge, drawn scaled, reads the first padding texel: a copy of the edge keeps the
// padding's colour out of the picture's last row and column. The rest of the padding is never
// read there.
void repeatEdgesIntoPadding(const uint8_t* source, uint32_t width, uint32_t height, uint32_t textureWidth,
                            uint32_t textureHeight, GLenum upload, int b)
{
    if (width == 0 || height == 0)
        return;
    const size_t rowBytes = size_t(width) * b;
    const uint8_t* lastRow = source + (height - 1) * rowBytes;
    const bool right = width < textureWidth;
    const bool top = height < textureHeight;
    std::vector<uint8_t> edge;
    if (right) {
        edge.resize(size_t(height) * b);
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(&edge[size_t(y) * b], source + y * rowBytes + rowBytes - b, b);
        glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(width), 0, 1, GLsizei(height), upload, GL_UNSIGNED_BYTE, edge.data());
    }
    if (top) {
        edge.assign(lastRow, lastRow + rowBytes);
        if (right)
            edge.insert(edge.end(), lastRow + rowBytes - b, lastRow + rowBytes);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, GLint(height), GLsizei(width + (right ? 1 : 0)), 1, upload,
                        GL_UNSIGNED_BYTE, edge.data());
    }
}

} // namespace

Ka3DTexture::Ka3DTexture() = default;

Ka3DTexture::~Ka3DTexture()
{
    deleteTexture();
}

uint32_t Ka3DTexture::textureSize(uint32_t n)
{
    uint32_t v = n - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v += 1;
    return v < 8 ? 8 : v;
}

bool Ka3DTexture::takeName(unsigned uploadFormat, bool* refill)
{
    // A kept name of the same size and format is refilled rather than given new storage.
    GLuint name = uploadFormat ? Ka3DTexturePool::shared().take(m_width, m_height, uploadFormat) : 0;
    *refill = name != 0;
    if (!*refill) {
        name = GLuint(~0u);
        glGenTextures(1, &name);
        if (name == GLuint(~0u) || name == 0)
            return false;
    }
    m_glName = name;
    m_created = true;
    m_context = PlatformGLContext::currentSerial();
    glBindTexture(GL_TEXTURE_2D, m_glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (*refill)
        m_storageFormat = uploadFormat;
    return true;
}

void Ka3DTexture::resetShape(uint32_t pictureWidth, uint32_t pictureHeight, uint32_t borderWidth, uint32_t borderHeight)
{
    m_deferredPath = KaString();
    m_deferredFailed = false;
    m_pictureWidth = pictureWidth;
    m_pictureHeight = pictureHeight;
    m_width = textureSize(m_pictureWidth);
    m_height = textureSize(m_pictureHeight);
    m_borderWidth = borderWidth;
    m_borderHeight = borderHeight;
    // An empty picture (a failed load) has no size to divide by: it keeps no border.
    m_borderS = m_pictureWidth ? float(m_borderWidth) / float(m_pictureWidth) : 0.0f;
    m_borderT = m_pictureHeight ? float(m_borderHeight) / float(m_pictureHeight) : 0.0f;
    m_scaleS = 1.0f - 2.0f * m_borderS;
    m_scaleT = 1.0f - 2.0f * m_borderT;
}

bool Ka3DTexture::makeStorage(const KaString& name, uint32_t width, uint32_t height)
{
    deleteTexture();
    setName(KaPath(name + ".3dtex"));
    resetShape(width, height, 0, 0);
    m_format = kRgb;
    bool refill = false;
    if (!takeName(GL_RGB, &refill))
        return false;
    if (!refill) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, GLsizei(m_width), GLsizei(m_height), 0, GL_RGB, GL_UNSIGNED_BYTE,
                     nullptr);
        m_storageFormat = GL_RGB;
    }
    return true;
}

bool Ka3DTexture::load(const KaImage& picture)
{
    deleteTexture();
    setName(KaPath(picture.name() + ".3dtex"));
    const auto positive = [](int n) { return uint32_t(n > 0 ? n : 0); };
    resetShape(positive(picture.width()), positive(picture.height()), positive(picture.borderWidth()),
               positive(picture.borderHeight()));
    m_format = picture.format();

    // Choose the upload format and the palette table to expand through, if any; `uploads` is
    // false for the pictures that give a texture without pixels.
    const uint8_t* table = nullptr;
    int b = 0;
    GLenum upload = GL_RGB;
    bool uploads = true;
    bool result = true;
    if (m_format == kRgb) {
        b = 3;
        upload = GL_RGB;
    } else if (m_format == kRgba) {
        b = 4;
        upload = GL_RGBA;
    } else if (m_format == kPaletted) {
        const KaPalette* palette = picture.palette();
        if (palette && palette->format() == kPaletteRgb && palette->table()) {
            b = 3;
            upload = GL_RGB;
            table = palette->table();
        } else if (palette && palette->format() == kPaletteRgba && palette->table()) {
            b = 4;
            upload = GL_RGBA;
            table = palette->table();
        } else {
            uploads = false;
            result = palette != nullptr;
        }
    } else {
        uploads = false;
        result = isPvrtc(m_format);
    }

    bool refill = false;
    if (!takeName(uploads ? upload : 0, &refill))
        return false;
    if (!uploads)
        return result;

    const uint8_t* pixels = picture.data();
    const size_t pictureBytes = size_t(m_pictureWidth) * m_pictureHeight * (table ? 1 : b);
    if (pictureBytes > 0 && (!pixels || size_t(picture.dataSize()) < pictureBytes)) {
        logMessage("[Ka3DTexture::load] %s: the picture holds fewer pixels than its size.\n",
                   logValue(picture.name()).c_str());
        return false;
    }

    // A paletted picture is expanded first; the pixels then go straight from the picture into
    // its corner of the texture, and only the padding around it is filled: a copy of the
    // picture's edge next to it, zeroes beyond.
    std::vector<uint8_t> expanded;
    const uint8_t* source = pixels;
    if (table) {
        expanded.resize(size_t(m_pictureWidth) * m_pictureHeight * b);
        expandRow(pixels, m_pictureWidth * m_pictureHeight, table, b, expanded.data());
        source = expanded.data();
    }
    const bool fills = m_width == m_pictureWidth && m_height == m_pictureHeight;

    // The picture's rows are packed: RGB rows are not padded to four bytes.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!refill) {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(upload), GLsizei(m_width), GLsizei(m_height), 0, upload,
                     GL_UNSIGNED_BYTE, fills ? source : nullptr);
        m_storageFormat = upload;
    }
    if (refill || !fills) {
        uploadZeroes(m_pictureWidth, 0, m_width - m_pictureWidth, m_pictureHeight, upload, b);
        uploadZeroes(0, m_pictureHeight, m_width, m_height - m_pictureHeight, upload, b);
        uploadPicture(source, upload, b);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return true;
}

KaIntrusivePtr<Ka3DTexture> Ka3DTexture::deferred(const KaString& path)
{
    if (KaPath(path).extension().lower() != "png")
        return KaIntrusivePtr<Ka3DTexture>();
    // The file the resource cache would read for this path.
    const KaPath file = KaResourceManager::localizedPath(path);
    KaPngImplementation header;
    if (file.size() == 0 || !header.readHeader(file))
        return KaIntrusivePtr<Ka3DTexture>();
    KaIntrusivePtr<Ka3DTexture> made(new Ka3DTexture);
    made->setName(resourceName(path));
    made->resetShape(uint32_t(header.width()), uint32_t(header.height()), 0, 0);
    made->m_format = header.format();
    made->m_deferredPath = path;
    return made;
}

bool Ka3DTexture::ensureLoaded()
{
    if (!isDeferred())
        return !m_deferredFailed;
    const KaString path = m_deferredPath;
    m_deferredPath = KaString();
    const uint32_t width = m_pictureWidth;
    const uint32_t height = m_pictureHeight;
    if (!load(path) || m_pictureWidth != width || m_pictureHeight != height) {
        logMessage("[Ka3DTexture::ensureLoaded] The picture %s could not be read when first shown: it shows "
                   "nothing.\n",
                   logValue(path).c_str());
        deleteTexture();
        resetShape(width, height, 0, 0);
        m_deferredFailed = true;
    }
    return !m_deferredFailed;
}

bool Ka3DTexture::load(const KaString& path)
{
    KaIntrusivePtr<KaImage> picture = KaSingleton<KaResourceManager>::instance()->getResource<KaImage>(path);
    if (!picture)
        return false;
    if (!load(*picture))
        return false;
    setName(KaPath(path + ".3dtex"));
    return true;
}

void Ka3DTexture::update(const KaImage& picture)
{
    bind();
    if (uint32_t(picture.width()) != m_pictureWidth || uint32_t(picture.height()) != m_pictureHeight
        || !picture.data()) {
        logMessage("[Ka3DTexture::update] %s: the picture is not %ux%u.\n", logValue(picture.name()).c_str(),
                   m_pictureWidth, m_pictureHeight);
        return;
    }

    const uint8_t* source = picture.data();
    GLenum upload = GL_RGB;
    std::vector<uint8_t> expanded;
    if (m_format == kRgb) {
        upload = GL_RGB;
    } else if (m_format == kRgba) {
        upload = GL_RGBA;
    } else if (m_format == kPaletted && picture.palette() && picture.palette()->format() == kPaletteRgba
               && picture.palette()->table()) {
        expanded.resize(size_t(m_pictureWidth) * m_pictureHeight * 4);
        expandRow(source, m_pictureWidth * m_pictureHeight, picture.palette()->table(), 4, expanded.data());
        source = expanded.data();
        upload = GL_RGBA;
    } else {
        return;
    }

    // The picture's rows are packed; OpenGL would otherwise read RGB rows as
    // padded to four bytes and run past the end of the buffer.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uploadPicture(source, upload, upload == GL_RGBA ? 4 : 3);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void Ka3DTexture::uploadPicture(const uint8_t* source, unsigned upload, int b)
{
    if (m_pictureWidth == 0 || m_pictureHeight == 0)
        return;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(m_pictureWidth), GLsizei(m_pictureHeight), upload,
                    GL_UNSIGNED_BYTE, source);
    repeatEdgesIntoPadding(source, m_pictureWidth, m_pictureHeight, m_width, m_height, upload, b);
}

KaPath Ka3DTexture::resourceName(const KaString& picturePath)
{
    KaPath name(picturePath);
    name += ".3dtex";
    return name;
}

KaIntrusivePtr<Ka3DTexture> Ka3DTexture::shared(const KaImage& picture)
{
    const KaPath name = resourceName(picture.name());
    KaResourceManager* resources = KaResourceManager::instance();
    if (resources->exists(name)) {
        if (KaIntrusivePtr<Ka3DTexture> found = resources->getResource<Ka3DTexture>(name))
            return found;
    }
    KaIntrusivePtr<Ka3DTexture> made(new Ka3DTexture);
    made->load(picture);
    made->setName(name);
    resources->add(made.get());
    return made;
}

void Ka3DTexture::bind()
{
    ensureLoaded();
    glBindTexture(GL_TEXTURE_2D, m_created ? m_glName : 0);
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    renderer->setMatrixMode(KaRenderer::Texture);
    renderer->loadIdentity();
    renderer->translate(m_borderS, m_borderT, 0.0f);
    renderer->scale(m_scaleS, m_scaleT, 1.0f);
    renderer->setMatrixMode(KaRenderer::ModelView);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void Ka3DTexture::copyFromFramebuffer()
{
    bind();
    const GLsizei w = GLsizei(m_pictureWidth);
    const GLsizei h = GLsizei(m_pictureHeight);
    if (w == 0 || h == 0)
        return;
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    // The framebuffer's last column and row once more beside and above the copy, as
    // repeatEdgesIntoPadding does for an uploaded picture.
    const bool right = m_pictureWidth < m_width;
    const bool top = m_pictureHeight < m_height;
    if (right)
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, w, 0, w - 1, 0, 1, h);
    if (top)
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, h, 0, h - 1, w, 1);
    if (right && top)
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, w, h, w - 1, h - 1, 1, 1);
}

void Ka3DTexture::deleteTexture()
{
    if (m_created) {
        if (m_storageFormat != 0) {
            Ka3DTexturePool::shared().give(m_glName, m_width, m_height, m_storageFormat, m_context);
        } else if (m_context == PlatformGLContext::currentSerial()) {
            GLuint name = m_glName;
            glDeleteTextures(1, &name);
        }
    }
    m_created = false;
    m_storageFormat = 0;
}
