#pragma once
#include "foundation/KaArray.h"
#include "foundation/KaColor.h"
#include "foundation/KaMatrix4x4.h"
#include "foundation/KaString.h"
#include "foundation/KaVector2s32.h"
#include "media/KaOpenGLExtensions.h"

class Ka3DTexture;

// The one object through which the engine sets the fixed-function OpenGL state.
// It keeps a record of the current matrix mode and of 2D texturing, which every
// change made through it updates. Reached through KaSingleton<KaRenderer>.
class KaRenderer {
public:
    enum MatrixMode { Projection = 0, ModelView = 1, Texture = 2 };

    KaRenderer();
    virtual ~KaRenderer();

    // Sets the initial state, logs the driver's four strings and loads the extensions.
    void init();

    KaString vendor() const;
    KaString renderer() const;

    void clear(unsigned mask);
    // Clears colour and depth and loads identities into projection and modelview.
    void reset();
    void enableZBuffer();
    void disableZBuffer();
    void enableTexture();
    void disableTexture();
    // 0 projection, 1 modelview, 2 texture; another value is stored without a GL call.
    void setMatrixMode(int mode);
    // Loads an orthographic projection and leaves the modelview mode current with an identity.
    void ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // Loads the matrix as projection and leaves the modelview mode current with an identity.
    void loadProjectionMatrix(const KaMatrix4x4& matrix);
    void loadMatrix(const KaMatrix4x4& matrix);
    void multiplyMatrix(const KaMatrix4x4& matrix);
    void loadIdentity();
    void translate(float x, float y, float z);
    // Angle in degrees.
    void rotate(float angle, float x, float y, float z);
    void scale(float x, float y, float z);
    void color(float r, float g, float b, float a);
    void setClearColor(const KaColor& color);
    void viewport(int x, int y, int width, int height);

    // Draws the texture as one quad at the modelview origin in the z = 0 plane: a
    // size.x x size.y rectangle cut from the texture at offset, or, when size.x is
    // 0, the whole picture at its own size.
    void drawTexture(Ka3DTexture& texture, const KaVector2s32& size, const KaVector2s32& offset);

    int matrixMode() const { return m_matrixMode; }
    bool isTextureEnabled() const { return m_textureEnabled; }
    const KaOpenGLExtensions& extensions() const { return m_extensions; }

private:
    void drawQuad(float x, float y, float z, float w, float h,
                  float s0, float t0, float s1, float t1);

    bool m_textureEnabled = false;
    KaOpenGLExtensions m_extensions;
    int m_matrixMode = -1; // unknown until the first matrix call
    // One per matrix mode; kept for the matrix stacks, nothing fills them yet.
    KaArray<KaMatrix4x4> m_matrixStacks[3];
};
