/*
 * Runs the renderer against a real OpenGL context from the MediaGLTest fixture. Two tests instead
 * run with no context, or with a driver lacking framebuffer objects. The tests cover the driver
 * lines init logs, the state it sets, matrix mode records, texture and depth toggles, clearing and
 * reset, and textured quads checked pixel by pixel. Each check reads the driver's state back
 * through glGet calls or readPixel, so it tests what reached OpenGL, not only what the renderer
 * records.
 */
#include "media/KaRenderer.h"

#include "media/Ka3DTexture.h"
#include "media/KaImage.h"
#include "media/MediaGLTest.h"
#include "platform/PlatformGLContext.h"
#include "support/LogCapture.h"

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

using KaRendererGL = MediaGLTest;

TEST_F(KaRendererGL, InitSetsTheStateAndLogsTheDriver)
{
    test::LogCapture log;
    renderer()->init();
    // init logs vendor, renderer, version and extension strings one per line, then the
    // framebuffer-object result, in that order.
    const std::string expected = PlatformGLContext::vendor() + "\n" + PlatformGLContext::renderer() + "\n"
        + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "\n"
        + reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)) + "\n"
        + "[KaExtensions::LoadExtensions] GL_EXT_framebuffer_object loaded.\n";
    EXPECT_EQ(log.text(), expected);
    EXPECT_TRUE(renderer()->extensions().framebufferObjectLoaded());

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[3], 1.0f);

    // Mesa's software renderer is a real driver, not the missing-driver fallback.
    EXPECT_FALSE(renderer()->vendor() == KaString("Microsoft Corporation")
                 && renderer()->renderer() == KaString("GDI Generic"));
    // vendor() returns the same text that was logged for the context.
    EXPECT_EQ(std::string(renderer()->vendor().c_str()), PlatformGLContext::vendor());
}

TEST(KaRenderer, WithoutContextLogsEmptyStringsAndGoesOn)
{
    // No context is current: every glGetString answers null.
    test::LogCapture log;
    KaRenderer renderer;
    renderer.init();
    // With no context, each of the four strings logs as an empty line, and the extension load
    // fails.
    EXPECT_EQ(log.text(), "\n\n\n\n[KaExtensions::LoadExtensions] GL_EXT_framebuffer_object failed.\n");
    EXPECT_FALSE(renderer.extensions().framebufferObjectLoaded());
    EXPECT_EQ(renderer.vendor(), KaString(""));
}

TEST(KaRenderer, DriverWithoutFramebufferObjectsLogsTheFailure)
{
    // Runs in a fresh process so that Mesa reads the extension override at its first context.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The override must be set before the first context is made, which in a shared test process
    // may already have happened. The child ends with std::_Exit, skipping destructors and exit
    // handlers: 2 when no window could be made, 1 when the log or flag is wrong, and 0 only on
    // success.
    EXPECT_EXIT(
        {
            setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_object", 1);
            test::GLWindow gl;
            if (!gl.ready())
                std::_Exit(2);
            test::LogCapture log;
            KaRenderer renderer;
            renderer.init();
            const bool logged = log.text().find("[KaExtensions::LoadExtensions] GL_EXT_framebuffer_object failed.\n")
                != std::string::npos;
            std::_Exit(logged && !renderer.extensions().framebufferObjectLoaded() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(KaRendererGL, MatrixModeRecord)
{
    renderer()->setMatrixMode(KaRenderer::Projection);
    // Projection is recorded as 0. Mode 1 is the one OpenGL later reports as GL_MODELVIEW.
    EXPECT_EQ(renderer()->matrixMode(), 0);
    renderer()->setMatrixMode(1);
    renderer()->translate(5, 0, 0);
    renderer()->ortho(0, 10, 0, 10, -1, 1);
    EXPECT_EQ(renderer()->matrixMode(), 1);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // m[12] is the x translation of a column-major matrix, so the earlier translate by 5 is gone.
    EXPECT_EQ(m[12], 0.0f) << "ortho leaves an identity modelview";

    // An unknown mode is stored without touching OpenGL.
    renderer()->setMatrixMode(7);
    EXPECT_EQ(renderer()->matrixMode(), 7);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // The driver still holds the mode set by setMatrixMode(1) while matrixMode() reports 7, so the
    // record and the driver disagree for unknown modes.
    EXPECT_EQ(mode, GL_MODELVIEW);

    renderer()->setMatrixMode(KaRenderer::Texture);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_TEXTURE);
    renderer()->setMatrixMode(KaRenderer::ModelView);

    renderer()->enableTexture();
    EXPECT_TRUE(renderer()->isTextureEnabled());
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    renderer()->disableTexture();
    EXPECT_FALSE(renderer()->isTextureEnabled());

    renderer()->disableZBuffer();
    GLboolean mask = GL_TRUE;
    // disableZBuffer turns off both the depth test and depth writes, and enableZBuffer is checked
    // for bringing the write mask back.
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(mask, GL_FALSE);
    renderer()->enableZBuffer();
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);
}

TEST_F(KaRendererGL, ClearColourAndReset)
{
    renderer()->setClearColor(KaColor(255, 0, 51, 255));
    renderer()->translate(3, 3, 3);
    // reset clears with the stored colour, drops the translation and returns to ModelView mode.
    renderer()->reset();
    EXPECT_EQ(readPixel(10, 10), rgba(255, 0, 51, 255));
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 0.0f);
    EXPECT_EQ(renderer()->matrixMode(), KaRenderer::ModelView);
}

// A 256 x 256 RGB picture whose red channel is the column and green the row.
static KaIntrusivePtr<KaImage> gradient()
{
    KaIntrusivePtr<KaImage> image(new KaImage);
    create(5, *image, 256, 256, KaIntrusivePtr<KaPalette>());
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Rows are stored in order at 3 bytes a pixel, so (64, 0) sits at byte 192 and holds
            // red 64, green 0.
            uint8_t* p = image->data() + (y * 256 + x) * 3;
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 0;
        }
    return image;
}

// A 40 x 20 opaque blue picture.
static KaIntrusivePtr<KaImage> blue()
{
    KaIntrusivePtr<KaImage> image(new KaImage);
    create(5, *image, 40, 20, KaIntrusivePtr<KaPalette>());
    image->fill(0, 0, 255, 255);
    return image;
}

TEST_F(KaRendererGL, DrawTexture)
{
    struct Probe {
        int x, y;
        test::Rgba seen;
    };
    struct Case {
        const char* what;
        KaIntrusivePtr<KaImage> image;
        KaVector2s32 size, offset;
        std::vector<Probe> probes;
    };
    // Probe (31, 15) expects the texel at column 64 + 31 = 95, row 15, while (32, 0) and (0, 16)
    // lie just past the 32 x 16 quad and keep the cleared black. With size 0 the 40 x 20 picture
    // is drawn whole, so (40, 5) and (5, 20) are just outside it.
    const Case cases[] = {
        // 32 x 16 from (64, 0) of 256 x 256: s runs from 0.25 to 0.375, t from 0 to 0.0625.
        {"source rectangle", gradient(), KaVector2s32(32, 16), KaVector2s32(64, 0),
         {{0, 0, rgba(64, 0, 0, 255)}, {31, 15, rgba(95, 15, 0, 255)}, {32, 0, rgba(0, 0, 0, 255)},
          {0, 16, rgba(0, 0, 0, 255)}}},
        {"size 0: the whole picture", blue(), KaVector2s32(0, 0), KaVector2s32(0, 0),
         {{0, 0, rgba(0, 0, 255, 255)}, {39, 19, rgba(0, 0, 255, 255)}, {40, 5, rgba(0, 0, 0, 255)},
          {5, 20, rgba(0, 0, 0, 255)}}},
    };
    for (const Case& c : cases) {
        Ka3DTexture texture;
        ASSERT_TRUE(texture.load(*c.image)) << c.what;
        renderer()->reset();
        renderer()->ortho(0, 64, 0, 64, -1, 1);
        renderer()->color(1, 1, 1, 1);
        renderer()->drawTexture(texture, c.size, c.offset);
        for (const Probe& p : c.probes)
            EXPECT_EQ(readPixel(p.x, p.y), p.seen) << c.what << " at " << p.x << "," << p.y;
        // After drawing, texturing and the vertex, normal and texture-coordinate arrays must be
        // off again, so later drawing starts from the same state.
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
            EXPECT_FALSE(glIsEnabled(array)) << array;
    }

    // A texture that was never loaded draws nothing.
    Ka3DTexture empty;
    renderer()->reset();
    renderer()->drawTexture(empty, KaVector2s32(0, 0), KaVector2s32(0, 0));
    // Pixel (0, 0) keeps the cleared black.
    EXPECT_EQ(readPixel(0, 0), rgba(0, 0, 0, 255));
}
