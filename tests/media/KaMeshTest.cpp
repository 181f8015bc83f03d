/*
 * Draws small meshes into a 64 x 64 orthographic view with the fixed-function pipeline, then reads
 * pixels back to check each primitive mode, vertex colours, the guards against missing arrays and
 * out-of-range indices, client state after drawing, and copying. The helper fill calls setConf
 * first and only then writes every vertex, normal, texture coordinate and index, because setConf
 * sizes the arrays and also drops any colours set before it. The fixture draws in opaque red on a
 * cleared black target, so each probe reads either red or black unless vertex colours are set.
 */
#include "media/KaMesh.h"

#include "media/MediaGLTest.h"

#include <GL/gl.h>

#include <vector>

namespace {

// Four corners of a square from (8, 8) to (56, 56), on pixel centres.
const float kCorners[4][2] = {{8.5f, 8.5f}, {55.5f, 8.5f}, {55.5f, 55.5f}, {8.5f, 55.5f}};

void fill(KaMesh& mesh, int mode, const std::vector<uint16_t>& indices)
{
    // setConf takes the vertex count, the index count and the mode; the index count has to match
    // indices.size() because each slot is then written by setIndex.
    mesh.setConf(4, uint32_t(indices.size()), mode);
    for (uint32_t i = 0; i < 4; ++i) {
        mesh.setVertex(i, kCorners[i][0], kCorners[i][1], 0.0f);
        mesh.setNormal(i, 0, 0, 1);
        mesh.setTextureCoordinate(i, 0, 0);
    }
    for (uint32_t i = 0; i < indices.size(); ++i)
        mesh.setIndex(i, indices[i]);
}

class KaMeshGL : public MediaGLTest {
protected:
    void SetUp() override
    {
        MediaGLTest::SetUp();
        // A 0..64 projection on a 64-pixel target maps one unit to one pixel, so the .5 corners
        // fall on the centres of pixels 8 and 55.
        renderer()->ortho(0, 64, 0, 64, -1, 1);
        renderer()->color(1, 0, 0, 1);
    }
};

} // namespace

TEST_F(KaMeshGL, DrawsEachPrimitive)
{
    struct Probe {
        int x, y;
        bool red;
    };
    struct Case {
        const char* what;
        int mode;
        std::vector<uint16_t> indices;
        std::vector<Probe> probes;
    };
    // Modes 1 to 7 are the primitives the case names give. The line loop differs from the line
    // strip only by its closing edge from corner 3 to corner 0, which the probe at (8, 32) sees.
    // The single triangle 0, 1, 2 is the lower-right half, so (48, 16) is inside it and (16, 48)
    // is not.
    const Case cases[] = {
        {"points", 1, {0, 2}, {{8, 8, true}, {55, 55, true}, {32, 32, false}}},
        {"lines", 2, {0, 1}, {{32, 8, true}, {8, 32, false}, {32, 32, false}}},
        {"line loop", 3, {0, 1, 2, 3}, {{32, 8, true}, {55, 32, true}, {8, 32, true}, {32, 32, false}}},
        {"line strip", 4, {0, 1, 2, 3}, {{32, 8, true}, {55, 32, true}, {8, 32, false}}},
        {"two triangles", 5, {0, 1, 2, 0, 2, 3}, {{32, 32, true}, {16, 48, true}, {48, 16, true}, {4, 4, false}}},
        {"one triangle", 5, {0, 1, 2}, {{48, 16, true}, {16, 48, false}}},
        {"triangle strip", 6, {0, 1, 3, 2}, {{32, 32, true}, {16, 48, true}, {48, 16, true}, {60, 60, false}}},
        {"triangle fan", 7, {0, 1, 2, 3}, {{32, 32, true}, {16, 48, true}, {48, 16, true}, {60, 4, false}}},
    };
    for (const Case& c : cases) {
        // Clearing between cases keeps one primitive's pixels from passing a later case's probes.
        renderer()->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        KaMesh mesh;
        fill(mesh, c.mode, c.indices);
        mesh.render();
        for (const Probe& p : c.probes)
            EXPECT_EQ(readPixel(p.x, p.y), p.red ? rgba(255, 0, 0, 255) : rgba(0, 0, 0, 255))
                << c.what << " at " << p.x << "," << p.y;
    }
}

TEST_F(KaMeshGL, VertexColoursDefaultToOpaqueBlack)
{
    KaMesh mesh;
    fill(mesh, 5, {0, 1, 2, 0, 2, 3});
    EXPECT_FALSE(mesh.hasColors());
    const uint8_t halfRed[4] = {255, 0, 0, 128};
    // The first setColor creates the colour array, and every other vertex starts at r 0, alpha
    // 255.
    mesh.setColor(2, halfRed);
    ASSERT_TRUE(mesh.hasColors());
    const uint8_t* colors = mesh.colors();
    for (int v : {0, 1, 3}) {
        EXPECT_EQ(colors[v * 4 + 0], 0) << v;
        EXPECT_EQ(colors[v * 4 + 3], 255) << v;
    }
    EXPECT_EQ(colors[2 * 4 + 0], 255);
    EXPECT_EQ(colors[2 * 4 + 3], 128);

    const uint8_t green[4] = {0, 255, 0, 255};
    for (uint32_t v = 0; v < 4; ++v)
        mesh.setColor(v, green);
    // All-green vertex colours replace the fixture's red, so the colour array is used when the
    // mesh is drawn.
    mesh.render();
    EXPECT_EQ(readPixel(32, 32), rgba(0, 255, 0, 255));

    // setConf drops the colours again.
    fill(mesh, 5, {0, 1, 2, 0, 2, 3});
    EXPECT_FALSE(mesh.hasColors());
}

TEST_F(KaMeshGL, UnknownModeKeepsThePrimitive)
{
    KaMesh mesh;
    fill(mesh, 6, {0, 1, 3, 2});
    EXPECT_EQ(mesh.primitive(), unsigned(GL_TRIANGLE_STRIP));
    fill(mesh, 9, {0, 1, 3, 2});
    // Mode 9 matches no primitive, so the strip set by mode 6 stays and the mesh still fills the
    // square.
    EXPECT_EQ(mesh.primitive(), unsigned(GL_TRIANGLE_STRIP));
    mesh.render();
    EXPECT_EQ(readPixel(32, 32), rgba(255, 0, 0, 255));
}

TEST_F(KaMeshGL, ClearedOrBrokenMeshDrawsNothing)
{
    KaMesh mesh;
    fill(mesh, 5, {0, 1, 2, 0, 2, 3});
    mesh.clear();
    EXPECT_EQ(mesh.vertexCount(), 0u);
    EXPECT_EQ(mesh.indexCount(), 6u); // the count stays, the arrays are gone
    mesh.render();
    EXPECT_EQ(readPixel(32, 32), rgba(0, 0, 0, 255));

    // An index past the vertices would make OpenGL read outside the arrays.
    fill(mesh, 5, {0, 1, 2, 0, 2, 7});
    // Index 7 with only four vertices: render must draw nothing at all and must not raise an
    // OpenGL error.
    mesh.render();
    EXPECT_EQ(readPixel(32, 32), rgba(0, 0, 0, 255));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(KaMeshGL, UntexturedMeshLeavesTexturingAlone)
{
    KaMesh mesh;
    fill(mesh, 5, {0, 1, 2, 0, 2, 3});
    renderer()->enableTexture();
    mesh.render();
    // render leaves GL_TEXTURE_2D as the renderer set it, whether enabled or disabled.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    renderer()->disableTexture();
    mesh.render();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // None of the four client arrays stays enabled once render returns.
    for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY})
        EXPECT_FALSE(glIsEnabled(array)) << array;
}

TEST_F(KaMeshGL, CopyIsDeepAndKeepsItsOwnPlaceInTheTree)
{
    KaMesh parent;
    KaMesh original;
    // The original belongs to parent before it is copied, so the copy must not take over that
    // link.
    parent.addChild(&original);
    original.setName("quad");
    original.setPosition(KaVector3f32(1, 2, 3));
    fill(original, 6, {0, 1, 3, 2});
    const uint8_t blue[4] = {0, 0, 255, 255};
    original.setColor(1, blue);
    original.setTextureEnvMode(GL_BLEND);
    original.texture = new Ka3DTexture;

    {
        KaMesh copy(original);
        EXPECT_EQ(copy.name(), KaString("quad"));
        EXPECT_EQ(copy.position(), KaVector3f32(1, 2, 3));
        EXPECT_EQ(copy.primitive(), unsigned(GL_TRIANGLE_STRIP));
        EXPECT_EQ(copy.textureEnvMode(), unsigned(GL_BLEND));
        ASSERT_EQ(copy.indexCount(), 4u);
        EXPECT_EQ(copy.indices()[2], 3);
        EXPECT_EQ(copy.colors()[1 * 4 + 2], 255);
        // Separate position arrays, and an original that is unchanged after the copy's setVertex,
        // show the geometry is copied deeply.
        EXPECT_NE(copy.positions(), original.positions());
        copy.setVertex(0, 0, 0, 0);
        EXPECT_EQ(original.positions()[0], 8.5f);
        EXPECT_EQ(copy.parent(), nullptr);
        EXPECT_EQ(copy.texture, original.texture) << "the texture is shared, not copied";
    }
    // The copy is gone; the original is still its parent's child.
    EXPECT_EQ(original.parent(), &parent);
    // Destroying the copy must not remove the original from its parent's children.
    ASSERT_EQ(parent.childCount(), 1u);

    KaMesh assigned;
    fill(assigned, 5, {0, 1, 2});
    // Assignment replaces the three-index triangle mesh with the original's four-index strip.
    assigned = original;
    EXPECT_EQ(assigned.indexCount(), 4u);
    EXPECT_EQ(assigned.primitive(), unsigned(GL_TRIANGLE_STRIP));
}
