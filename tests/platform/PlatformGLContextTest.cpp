/*
 * Each test takes a current context from test::GLWindow and stops with its reason if it is not
 * ready. It then drives the context with plain OpenGL calls and checks the results through
 * glGetError and pixels read back by test::Framebuffer. The checks cover fixed-function state,
 * clearing, and a textured draw from client-side arrays. The last test shows that vendor() reports
 * an empty string whenever no context is current, and that a destroyed context cannot be made
 * current again.
 */
#include "platform/PlatformGLContext.h"

#include "support/Framebuffer.h"
#include "support/GLWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>

TEST(PlatformGLContext, OffersAFixedFunctionContextWithDepth)
{
    test::GLWindow gl;
    ASSERT_TRUE(gl.ready()) << gl.why();
    EXPECT_FALSE(PlatformGLContext::vendor().empty());
    EXPECT_FALSE(PlatformGLContext::renderer().empty());
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    // Fixed-function calls must not raise errors in a compatibility context.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(1, 2, 3);
    glPopMatrix();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The EXT framebuffer entry point must resolve by name through the context's lookup.
    EXPECT_NE(PlatformGLContext::procAddress("glGenFramebuffersEXT"), nullptr);
}

TEST(PlatformGLContext, ClearsAndReadsBackBeforeTheSwap)
{
    test::GLWindow gl(32, 24);
    ASSERT_TRUE(gl.ready()) << gl.why();
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The buffer is read before swapBuffers, because what the back buffer holds after a swap is
    // undefined in OpenGL.
    const test::Framebuffer frame;
    ASSERT_EQ(frame.width(), 32);
    ASSERT_EQ(frame.height(), 24);
    // These are the clear colour scaled to bytes: 0.2 × 255 = 51, 0.4 × 255 = 102 and 0.6 × 255 =
    // 153. The tolerance of 1 allows for rounding either way.
    const test::Rgba expected{51, 102, 153, 255};
    // The probes are the first pixel, the last one (31, 23) of the 32 × 24 buffer, and the centre.
    for (const auto& probe : {std::make_pair(0, 0), std::make_pair(31, 23), std::make_pair(16, 12)})
        EXPECT_PRED3(test::near, frame.at(probe.first, probe.second), expected, 1) << probe.first << "," << probe.second;
    gl.context().swapBuffers();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(PlatformGLContext, DrawsATexturedQuadFromClientArraysWithShortIndices)
{
    test::GLWindow gl(64, 64);
    ASSERT_TRUE(gl.ready()) << gl.why();
    gl.pixelProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // 2 x 2 texture, bottom row first: red, green / blue, white.
    const std::uint8_t texels[] = {
        255, 0, 0, 255,   0, 255, 0, 255,
        0, 0, 255, 255,   255, 255, 255, 255,
    };
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Nearest filtering gives each quarter of the quad exactly one texel's colour, which the exact
    // equality checks below need.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glEnable(GL_TEXTURE_2D);
    // MODULATE multiplies texels by the current colour, so the white set next leaves them
    // unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);

    // The quad covers pixels 16..47 in both directions, drawn as a strip 0, 1, 3, 2.
    const GLfloat positions[] = {16, 16, 48, 16, 48, 48, 16, 48};
    const GLfloat coords[] = {0, 0, 1, 0, 1, 1, 0, 1};
    // The strip order 0, 1, 3, 2 makes the triangles (0, 1, 3) and (1, 3, 2), which cover the
    // square without crossing.
    const GLushort indices[] = {0, 1, 3, 2};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, indices);
    // The client arrays and texturing are switched off again, so later drawing in this context
    // does not use them.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const test::Framebuffer frame;
    // For pixel (20, 20), the texture coordinate is (20 − 16) / 32 = 0.125 on each axis, which
    // selects texel (0, 0). For x = 43 it is 27 / 32 ≈ 0.84, which selects the second column.
    EXPECT_EQ(frame.at(20, 20), (test::Rgba{255, 0, 0, 255}));      // bottom-left texel
    EXPECT_EQ(frame.at(43, 20), (test::Rgba{0, 255, 0, 255}));      // bottom-right texel
    EXPECT_EQ(frame.at(20, 43), (test::Rgba{0, 0, 255, 255}));      // top-left texel
    EXPECT_EQ(frame.at(43, 43), (test::Rgba{255, 255, 255, 255}));  // top-right texel
    EXPECT_EQ(frame.at(8, 8), (test::Rgba{0, 0, 0, 255}));          // outside the quad
    EXPECT_EQ(frame.at(56, 30), (test::Rgba{0, 0, 0, 255}));
    glDeleteTextures(1, &texture);
}

TEST(PlatformGLContext, ReleaseAndMakeCurrentAgain)
{
    test::GLWindow gl;
    ASSERT_TRUE(gl.ready()) << gl.why();
    // With nothing current, vendor() has no context to ask and returns empty.
    gl.context().release();
    EXPECT_TRUE(PlatformGLContext::vendor().empty());
    ASSERT_TRUE(gl.context().makeCurrent());
    EXPECT_FALSE(PlatformGLContext::vendor().empty());
    // After destroy, exists() and makeCurrent() both fail, and vendor() stays empty.
    gl.context().destroy();
    EXPECT_FALSE(gl.context().exists());
    EXPECT_FALSE(gl.context().makeCurrent());
    EXPECT_TRUE(PlatformGLContext::vendor().empty());
}
