/*
 * Gives a layout its picture and draws it as one textured quad. load and loadFromImage unload the
 * old codec and texture, then set m_texture from a cached texture, a deferred one, or the codec's
 * first frame. takeTextureShape then derives the ratio and, for Pixel layouts, the size, and
 * rebuilds the quad through updateMesh. render draws the quad under the world matrix. update, the
 * animation step, asks the codec for the frame matching the elapsed time and uploads it into the
 * same texture. m_frames[0] carries each decoded picture between the codec and the texture.
 */
#include "ui/KaSpriteLayout.h"

#include "foundation/KaPath.h"
#include "foundation/KaResourceManager.h"
#include "media/KaIVideoCodec.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>

namespace {

// Primitive mode given to the quad's mesh configuration; with the index order below, the four
// vertices make two triangles.
const int kTriangleStrip = 6;

} // namespace

KaSpriteLayout::KaSpriteLayout()
{
    // Frame 0 must exist before any load, because load and update write the decoded picture into
    // m_frames[0].
    m_frames.append(Frame());
    m_quad.setConf(4, 4, kTriangleStrip);
    // updateMesh places corners 0 to 3 in order around the rectangle; the strip takes them as
    // 0,1,3,2, so its triangles (0,1,3) and (1,3,2) cover the rectangle without crossing.
    const uint16_t order[4] = {0, 1, 3, 2};
    for (uint32_t i = 0; i < 4; ++i) {
        m_quad.setIndex(i, order[i]);
        m_quad.setNormal(i, 0.0f, 0.0f, 1.0f);
    }
    // Starts opaque white; updateMesh and setColor copy the world colour into each of the four
    // vertices.
    Ka3DObject2::setColor(KaColor(255, 255, 255, 255));
    updateMesh();
}

KaSpriteLayout::~KaSpriteLayout()
{
    unload();
}

bool KaSpriteLayout::loadFromImage(const KaImage& image)
{
    // Releasing the codec first means update returns at once, so a movie played earlier stops
    // writing into this layout.
    unload();
    m_texture = Ka3DTexture::shared(image);
    takeTextureShape();
    return true;
}

bool KaSpriteLayout::load(const KaString& path)
{
    unload();
    // Reset to -1 so that the first update, which computes frame 0 or later, differs from it and
    // uploads a frame.
    m_currentFrame = -1;

    const KaPath name = Ka3DTexture::resourceName(path);
    KaResourceManager* resources = KaResourceManager::instance();
    // A texture cached under the name derived from path is reused as is, and no codec is created,
    // so such a layout has nothing to animate.
    if (resources->exists(name)) {
        if (KaIntrusivePtr<Ka3DTexture> shared = resources->getResource<Ka3DTexture>(name)) {
            m_texture = shared;
            takeTextureShape();
            return true;
        }
    }

    // Deferral applies only while a DeferredPictures object lives and path is not itself a
    // registered resource; a null result from deferred falls through to the codec.
    if (s_deferring > 0 && !resources->exists(path)) {
        if (KaIntrusivePtr<Ka3DTexture> deferred = Ka3DTexture::deferred(path)) {
            m_codecFormat = 13;
            Frame& first = m_frames[0];
            first.index = 0;
            first.image = KaIntrusivePtr<KaImage>();
            m_texture = deferred;
            takeTextureShape();
            return true;
        }
    }

    // On either failure below, m_texture is still null from unload, so render draws nothing.
    m_codec = createVideoCodec(path);
    if (!m_codec)
        return false;
    KaIntrusivePtr<Ka3DTexture> made(new Ka3DTexture);
    if (!m_codec->open(path))
        return false;
    m_codecFormat = m_codec->format();

    Frame& first = m_frames[0];
    first.index = 0;
    if (m_codecFormat != 13) {
        // Decoded pictures always go into a picture of the codec's own format and size, never
        // into one left by an earlier load, which may be smaller or shared with other users.
        first.image = KaIntrusivePtr<KaImage>(new KaImage);
        create(m_codecFormat, *first.image, int(m_codec->width()), int(m_codec->height()),
               KaIntrusivePtr<KaPalette>());
        // Filled with opaque magenta before decoding, so any pixels the codec leaves untouched
        // show in that colour.
        first.image->fill(255, 0, 255, 255);
    } else {
        // The picture sources hand out pictures of their own.
        first.image = KaIntrusivePtr<KaImage>();
    }
    // For format 13 the codec may set first.image to a picture of its own; when it stays null,
    // made is installed unloaded and still sizes the layout through takeTextureShape.
    m_codec->update(0, first.image);
    if (first.image)
        made->load(*first.image);
    m_texture = made;
    takeTextureShape();
    return true;
}

void KaSpriteLayout::unload()
{
    // m_codec is owned by the layout and deleted here; the frame pictures in m_frames are kept.
    delete m_codec;
    m_codec = nullptr;
    m_texture = KaIntrusivePtr<Ka3DTexture>();
}

void KaSpriteLayout::updateTexture(const KaImage& image)
{
    if (m_texture)
        m_texture->update(image);
}

void KaSpriteLayout::setFrameCount(unsigned count)
{
    m_frames.detach();
    m_frames.resize(count);
}

unsigned KaSpriteLayout::frameCount()
{
    return m_frames.count();
}

// Example: a 200x50 picture gives ratio 4, and a zero height gives 0 rather than a division by
// zero. KaLayout::setSize is called directly, so m_sizeSetExplicitly stays false and the next
// picture can resize the layout again.
void KaSpriteLayout::takeTextureShape()
{
    const float w = float(m_texture->pictureWidth());
    const float h = float(m_texture->pictureHeight());
    setRatio(h != 0.0f ? w / h : 0.0f);
    if (sizeType() == Pixel && !m_sizeSetExplicitly)
        KaLayout::setSize(KaVector3f32(w, h, 1.0f));
    updateMesh();
}

// tx and ty are the share of the texture the picture fills, since the texture can be larger than
// the picture: a 100x60 picture in a 128x64 texture gives tx 0.78125 and ty 0.9375. The crop
// fractions cut inside that share; with m_cropTop 0.5 the top edge samples at 0.46875.
void KaSpriteLayout::updateMesh()
{
    updateDebugMeshes();
    float tx = 0.0f;
    float ty = 0.0f;
    if (m_texture && m_texture->width() != 0 && m_texture->height() != 0) {
        tx = float(m_texture->pictureWidth()) / float(m_texture->width());
        ty = float(m_texture->pictureHeight()) / float(m_texture->height());
    }
    // The quad is centred on the layout's origin, from -w/2 to w/2 and from -h/2 to h/2.
    const float w = xSize();
    const float h = ySize();
    const float left = m_cropLeft * tx;
    const float right = tx - tx * m_cropRight;
    const float bottom = m_cropBottom * ty;
    const float top = ty - ty * m_cropTop;
    // Layout y grows downward: vertices 0 and 1 are the lower edge on screen, where the
    // picture's first stored row (its bottom row) belongs.
    m_quad.setVertex(0, -w / 2, h / 2, 0.0f);
    m_quad.setTextureCoordinate(0, left, bottom);
    m_quad.setVertex(1, w / 2, h / 2, 0.0f);
    m_quad.setTextureCoordinate(1, right, bottom);
    m_quad.setVertex(2, w / 2, -h / 2, 0.0f);
    m_quad.setTextureCoordinate(2, right, top);
    m_quad.setVertex(3, -w / 2, -h / 2, 0.0f);
    m_quad.setTextureCoordinate(3, left, top);
    const KaColor c = worldColor();
    const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    for (uint32_t i = 0; i < 4; ++i)
        m_quad.setColor(i, rgba);
    m_quad.texture = m_texture;
}

void KaSpriteLayout::setCropTop(float fraction)
{
    m_cropTop = fraction;
    updateMesh();
}

void KaSpriteLayout::setSize(const KaVector3f32& size)
{
    KaLayout::setSize(size);
    m_sizeSetExplicitly = true;
}

// Only the vertex colours change here; positions and texture coordinates stay.
void KaSpriteLayout::setColor(const KaColor& color)
{
    Ka3DObject2::setColor(color);
    const KaColor c = worldColor();
    const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    for (uint32_t i = 0; i < 4; ++i)
        m_quad.setColor(i, rgba);
}

bool KaSpriteLayout::onParentWorldColorChanged()
{
    Ka3DObject2::onParentWorldColorChanged();
    // The parent's world colour has changed, so the layout's own colour is set again to recompute
    // worldColor into the vertices.
    setColor(color());
    return false;
}

bool KaSpriteLayout::render()
{
    if (isVisible() && isWorldVisible()) {
        glPushMatrix();
        KaMatrix4x4 m = worldTransformationMatrix();
        // Elements 12 and 13 are the x and y translation of the column-major matrix that
        // glLoadMatrixf takes; truncating them puts a Pixel layout on whole units.
        if (sizeType() == Pixel) {
            m.data()[12] = std::trunc(m.data()[12]);
            m.data()[13] = std::trunc(m.data()[13]);
        }
        glLoadMatrixf(m.data());
        // ensureLoaded is checked at each drawing, and the quad is skipped while it fails.
        if (m_texture && m_texture->ensureLoaded())
            m_quad.render();
        glPopMatrix();
    }
    // The base layout renders whether or not the quad was drawn.
    KaLayout::render();
    return false;
}

void KaSpriteLayout::updateSize()
{
    // The mesh is rebuilt only when the base layout has a dirty size to apply.
    if (!m_sizeDirty)
        return;
    KaLayout::updateSize();
    updateMesh();
}

void KaSpriteLayout::update(double time)
{
    if (!m_codec)
        return;
    // The elapsed time is divided by 1000, so time and startTime are in milliseconds. At 25 frames
    // per second and 2000 ms after the start, exact is 50 and frame 50 is requested. Negative
    // values clamp to 0 and huge ones to INT32_MAX.
    const double exact = double(m_codec->frameRate()) * (time - startTime()) / 1000.0;
    const int64_t f = exact <= 0.0 ? 0 : (exact >= 2147483647.0 ? INT32_MAX : int64_t(exact));
    if (f != m_currentFrame) {
        Frame& first = m_frames[0];
        // A picture source delivers nothing past its end or for a missing frame number.
        if (m_codec->update(uint32_t(f), first.image) && first.image)
            updateTexture(*first.image);
        // For format 13 the picture the codec handed out is dropped after the upload, so the next
        // frame is asked for afresh.
        if (m_codecFormat == 13)
            first.image = KaIntrusivePtr<KaImage>();
        m_currentFrame = int(f);
    }
    // The animation stops itself once the codec reports its end.
    if (m_codec->isFinished() && isRunning())
        KaAnimation::stop();
}
