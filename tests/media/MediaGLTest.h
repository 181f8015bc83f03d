#pragma once
#include "foundation/KaSingleton.h"
#include "media/KaRenderer.h"
#include "support/Framebuffer.h"
#include "support/GLWindow.h"

#include <gtest/gtest.h>

// A hidden 64 x 64 window whose OpenGL context is current and whose state the
// renderer has set up (init), cleared to opaque black with both matrices at identity.
class MediaGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gl.ready()) << m_gl.why();
        renderer()->init();
        renderer()->viewport(0, 0, m_gl.width(), m_gl.height());
        renderer()->reset();
    }

    static KaRenderer* renderer() { return KaSingleton<KaRenderer>::instance(); }

    // One pixel of the back buffer; (0, 0) is the bottom-left corner.
    static test::Rgba readPixel(int x, int y) { return test::Framebuffer(x, y, 1, 1).at(0, 0); }
    static test::Rgba rgba(int r, int g, int b, int a)
    {
        return test::Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
    }

    test::GLWindow m_gl{64, 64};
};
