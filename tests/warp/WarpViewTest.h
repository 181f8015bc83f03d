#pragma once

#include "WarpScenes.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaSingleton.h"
#include "media/KaRenderer.h"
#include "support/Framebuffer.h"
#include "support/GLWindow.h"
#include "support/TempDir.h"
#include "warp/KaWarp.h"

#include <gtest/gtest.h>

namespace warptest {

// The view direction that looks straight at the centre of a cube face.
inline KaQuaternion faceRotation(int face)
{
    const float half = 1.5707964f;
    switch (face) {
    case 0:
        return KaQuaternion::fromAxisAngle(KaVector3f32(1, 0, 0), half);
    case 1:
        return KaQuaternion::fromAxisAngle(KaVector3f32(1, 0, 0), -half);
    case 2:
        return KaQuaternion::fromAxisAngle(KaVector3f32(0, 1, 0), 2 * half);
    case 4:
        return KaQuaternion::fromAxisAngle(KaVector3f32(0, 1, 0), -half);
    case 5:
        return KaQuaternion::fromAxisAngle(KaVector3f32(0, 1, 0), half);
    default:
        return KaQuaternion();
    }
}

// The centre of a block.
inline KaVector3f32 blockCentre(const KaWarpBloc& block)
{
    KaVector3f32 c;
    for (unsigned i = 0; i < 4; ++i) {
        c.x += block.vertex(i).x / 4;
        c.y += block.vertex(i).y / 4;
        c.z += block.vertex(i).z / 4;
    }
    return c;
}

// A hidden 64 × 64 window with the renderer set up, and a scene written into a temporary
// folder, loaded, active, with its camera over the whole window at a field of view of 90
// degrees, so that the face looked at fills the window exactly.
class WarpViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gl.ready()) << m_gl.why();
        renderer()->init();
        renderer()->viewport(0, 0, m_gl.width(), m_gl.height());
        renderer()->reset();
    }

    void open(const Scene& written, const std::string& name = "scene.wp")
    {
        scene.load(folder.write(name, encode(written)).c_str());
        ASSERT_TRUE(scene.isLoaded());
        scene.setViewportSize(KaVector3f32(float(m_gl.width()), float(m_gl.height()), 0.0f));
        scene.setFieldOfView(90.0f);
        scene.setActive(true, false);
    }

    void look(int face) { scene.setCameraRotation(faceRotation(face)); }

    // One frame of the running game: clear, update, draw.
    void frame()
    {
        renderer()->reset();
        scene.update();
        scene.render();
    }

    static KaRenderer* renderer() { return KaSingleton<KaRenderer>::instance(); }
    static test::Rgba pixel(int x, int y) { return test::Framebuffer(x, y, 1, 1).at(0, 0); }
    static test::Rgba rgb(const KaColor& c) { return test::Rgba{c.r, c.g, c.b, 255}; }

    test::GLWindow m_gl{64, 64};
    test::TempDir folder;
    KaWarp scene;
};

} // namespace warptest
