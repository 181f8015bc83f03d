#pragma once

#include "WarpScenes.h"
#include "foundation/KaQuaternion.h"
#include "media/MediaGLTest.h"
#include "support/TempDir.h"
#include "warp/KaWarp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Collects the names a scene's signals fire, running an optional action at each.
struct SceneNames {
    bool onHit(KaString name) { return note(name); }
    bool onFinished(const KaString& name) { return note(name); }
    bool note(const KaString& name)
    {
        names.push_back(name.c_str());
        if (action)
            action();
        return false;
    }
    std::vector<std::string> names;
    std::function<void()> action;
};

// A hidden 64 × 64 window with the renderer set up, and a scene written into a temporary
// folder, loaded, active, with its camera over the whole window at a field of view of 90
// degrees, so that the face looked at fills the window exactly.
class WarpViewTest : public MediaGLTest
{
protected:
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

    test::TempDir folder;
    KaWarp scene;
};

} // namespace warptest
