/*
 * Wraps the fixed-function OpenGL calls the engine makes and records, as they go through it, the
 * matrix mode and whether 2D texturing is on. init sets the starting state and logs the driver
 * strings, which come out empty without a current context. drawTexture binds a texture and works
 * out its texture coordinates, then drawQuad sends one rectangle from client-side arrays.
 */
#include "media/KaRenderer.h"

#include "foundation/KaLog.h"
#include "media/Ka3DTexture.h"

#include <GL/gl.h>

namespace {

// glGetString as text; a null answer (no context, or an error) gives "".
const char* glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

KaRenderer::KaRenderer() = default;

KaRenderer::~KaRenderer() = default;

void KaRenderer::init()
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Under LEQUAL a quad drawn at the same depth as an earlier one still passes, as quads at z =
    // 0 would not under LESS.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_DONT_CARE);
    glClearDepth(1.0);
    setClearColor(KaColor(0, 0, 0, 255));

    logMessage("%s\n", glText(GL_VENDOR));
    logMessage("%s\n", glText(GL_RENDERER));
    logMessage("%s\n", glText(GL_VERSION));
    logMessage("%s\n", glText(GL_EXTENSIONS));

    m_extensions.LoadExtensions();
}

KaString KaRenderer::vendor() const
{
    return KaString(glText(GL_VENDOR));
}

KaString KaRenderer::renderer() const
{
    return KaString(glText(GL_RENDERER));
}

void KaRenderer::clear(unsigned mask)
{
    glClear(mask);
}

void KaRenderer::reset()
{
    // Modelview is left current, the mode that later translate, rotate and scale calls act on.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setMatrixMode(Projection);
    glLoadIdentity();
    setMatrixMode(ModelView);
    glLoadIdentity();
}

void KaRenderer::enableZBuffer()
{
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void KaRenderer::disableZBuffer()
{
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
}

void KaRenderer::enableTexture()
{
    glEnable(GL_TEXTURE_2D);
    m_textureEnabled = true;
}

void KaRenderer::disableTexture()
{
    glDisable(GL_TEXTURE_2D);
    m_textureEnabled = false;
}

void KaRenderer::setMatrixMode(int mode)
{
    switch (mode) {
    case Projection:
        glMatrixMode(GL_PROJECTION);
        break;
    case ModelView:
        glMatrixMode(GL_MODELVIEW);
        break;
    case Texture:
        glMatrixMode(GL_TEXTURE);
        break;
    default:
        break;
    }
    m_matrixMode = mode;
}

void KaRenderer::ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    setMatrixMode(Projection);
    // glOrtho multiplies the current matrix, so the identity comes first to replace the old
    // projection rather than compose with it.
    glLoadIdentity();
    glOrtho(left, right, bottom, top, nearPlane, farPlane);
    setMatrixMode(ModelView);
    glLoadIdentity();
}

void KaRenderer::loadProjectionMatrix(const KaMatrix4x4& matrix)
{
    setMatrixMode(Projection);
    glLoadIdentity();
    glLoadMatrixf(matrix.data());
    setMatrixMode(ModelView);
    glLoadIdentity();
}

void KaRenderer::loadMatrix(const KaMatrix4x4& matrix)
{
    glLoadMatrixf(matrix.data());
}

void KaRenderer::multiplyMatrix(const KaMatrix4x4& matrix)
{
    glMultMatrixf(matrix.data());
}

void KaRenderer::loadIdentity()
{
    glLoadIdentity();
}

void KaRenderer::translate(float x, float y, float z)
{
    glTranslatef(x, y, z);
}

void KaRenderer::rotate(float angle, float x, float y, float z)
{
    glRotatef(angle, x, y, z);
}

void KaRenderer::scale(float x, float y, float z)
{
    glScalef(x, y, z);
}

void KaRenderer::color(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
}

void KaRenderer::setClearColor(const KaColor& color)
{
    // 255 becomes 1.0 and 128 about 0.502.
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

void KaRenderer::viewport(int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
}

void KaRenderer::drawTexture(Ka3DTexture& texture, const KaVector2s32& size, const KaVector2s32& offset)
{
    // A texture that was never loaded has no size to measure coordinates by.
    if (texture.width() == 0 || texture.height() == 0)
        return;
    // Texturing is on only for this draw; it is switched off at the end, so isTextureEnabled then
    // reads false whatever it was before.
    enableTexture();
    texture.bind();
    const float tw = float(texture.width());
    const float th = float(texture.height());
    // Only size.x picks the case. A 256 x 128 texture with size (64, 32) and offset (32, 16) gives
    // s and t both from 0.125 to 0.375.
    if (size.x != 0) {
        drawQuad(0.0f, 0.0f, 0.0f, float(size.x), float(size.y),
                 offset.x / tw, offset.y / th, (offset.x + size.x) / tw, (offset.y + size.y) / th);
    } else {
        const float pw = float(texture.pictureWidth());
        const float ph = float(texture.pictureHeight());
        // A 200 x 100 picture in a 256 x 128 texture runs s and t to 0.78125, so the unused part
        // of the texture stays off the quad.
        drawQuad(0.0f, 0.0f, 0.0f, pw, ph, 0.0f, 0.0f, pw / tw, ph / th);
    }
    disableTexture();
}

void KaRenderer::drawQuad(float x, float y, float z, float w, float h,
                          float s0, float t0, float s1, float t1)
{
    const GLfloat vertices[12] = {x, y, z, x + w, y, z, x + w, y + h, z, x, y + h, z};
    const GLfloat texCoords[8] = {s0, t0, s1, t0, s1, t1, s0, t1};
    const GLbyte normals[12] = {0, 0, 127, 0, 0, 127, 0, 0, 127, 0, 0, 127};
    // Corners go (x, y), (x + w, y), (x + w, y + h), (x, y + h); indices 0, 1, 3, 2 put them in
    // strip order, giving triangles 0-1-3 and 1-3-2 that cover the rectangle.
    const GLushort indices[4] = {0, 1, 3, 2};

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glNormalPointer(GL_BYTE, 0, normals);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, indices);
    // The arrays are locals of this call, so the client states go off before returning and no
    // later draw reads from them.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
