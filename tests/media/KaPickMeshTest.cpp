/*
 * Tests ray picking on triangle meshes: the single ray-triangle test with its Hit, Miss,
 * Degenerate and InPlane results and its distance t, the search for a mesh's nearest hit, the
 * choice among a list of meshes, and copying and appending triangles. Every ray here has a
 * direction of length one, so t is the depth difference along z. Walls are one-triangle meshes at
 * a chosen depth, with corners (-1, -1), (1, -1) and (0, 1).
 */
#include "media/KaPickMesh.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace {

using V = KaVector3f32;

KaPickMesh::Triangle tri(V a, V b, V c)
{
    KaPickMesh::Triangle t;
    t.corners[0] = a;
    t.corners[1] = b;
    t.corners[2] = c;
    return t;
}

// A mesh of one triangle facing the z axis at depth z, covering x, y in [-1, 1].
std::unique_ptr<KaPickMesh> wall(const char* name, float z)
{
    auto mesh = std::make_unique<KaPickMesh>();
    mesh->setName(name);
    mesh->setTriangleCount(1);
    mesh->setTriangle(0, V(-1, -1, z), V(1, -1, z), V(0, 1, z));
    return mesh;
}

} // namespace

TEST(KaPickMesh, RayTriangleCases)
{
    const V down(0, 0, -1);
    struct Case {
        const char* what;
        V origin, direction;
        KaPickMesh::Triangle triangle;
        KaPickMesh::TestResult result;
        float t;
    };
    // In the case just past the edge, the edge from (1, -1) to (0, 1) lies at x = 0.4 when y =
    // 0.2, so x = 0.5 is just outside it. The degenerate triangle's three corners lie on one line.
    const Case cases[] = {
        {"straight hit", V(0, 0, 0), down, tri(V(-1, -1, -5), V(1, -1, -5), V(0, 1, -5)), KaPickMesh::Hit, 5},
        {"behind the origin", V(0, 0, 0), down, tri(V(-1, -1, 5), V(1, -1, 5), V(0, 1, 5)), KaPickMesh::Miss, -5},
        {"through a corner", V(1, -1, 0), down, tri(V(-1, -1, -5), V(1, -1, -5), V(0, 1, -5)), KaPickMesh::Hit, 5},
        {"along an edge", V(0, -1, 0), down, tri(V(-1, -1, -5), V(1, -1, -5), V(0, 1, -5)), KaPickMesh::Hit, 5},
        {"beside the triangle", V(2, 0, 0), down, tri(V(-1, -1, -5), V(1, -1, -5), V(0, 1, -5)), KaPickMesh::Miss, 5},
        // Inside the parallelogram the triangle makes with its mirror across that edge.
        {"just past the edge opposite the first corner", V(0.5f, 0.2f, 0), down,
         tri(V(-1, -1, -5), V(1, -1, -5), V(0, 1, -5)), KaPickMesh::Miss, 5},
        {"degenerate", V(0, 0, 0), down, tri(V(0, 0, -5), V(1, 1, -5), V(2, 2, -5)), KaPickMesh::Degenerate, 0},
        {"parallel off the plane", V(0, 0, 0), V(1, 0, 0), tri(V(-1, -1, -5), V(1, -1, -5), V(0, 1, -5)),
         KaPickMesh::Miss, 0},
        {"lying in the plane", V(-3, 0, -5), V(1, 0, 0), tri(V(-1, -1, -5), V(1, -1, -5), V(0, 1, -5)),
         KaPickMesh::InPlane, 0},
    };
    for (const Case& c : cases) {
        float t = 0.0f;
        V hit;
        EXPECT_EQ(KaPickMesh::testTriangle(c.origin, c.direction, c.triangle, t, hit), c.result) << c.what;
        // t is checked on a hit and on any miss whose expected t is not zero, so a miss beside or
        // behind the triangle must still report the plane's distance, -5 when the plane is behind
        // the origin.
        if (c.result == KaPickMesh::Hit || c.t != 0.0f) {
            EXPECT_FLOAT_EQ(t, c.t) << c.what;
        }
    }
}

TEST(KaPickMesh, IntersectKeepsTheNearestHit)
{
    KaPickMesh mesh;
    // The nearest hit is neither the first nor the last one tested.
    mesh.setTriangleCount(4);
    mesh.setTriangle(0, V(-1, -1, -9), V(1, -1, -9), V(0, 1, -9));
    mesh.setTriangle(1, V(-1, -1, -5), V(1, -1, -5), V(0, 1, -5));
    mesh.setTriangle(2, V(-1, -1, -7), V(1, -1, -7), V(0, 1, -7));
    mesh.setTriangle(3, V(-1, -1, 3), V(1, -1, 3), V(0, 1, 3)); // behind: never counts
    V hit;
    float distance = 0.0f;
    // Triangles at depths 9, 5 and 7 and one behind at +3: the hit kept is at distance 5, the
    // smallest positive one.
    ASSERT_TRUE(mesh.intersect(V(0, 0, 0), V(0, 0, -1), hit, distance));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    EXPECT_EQ(hit, V(0, 0, -5));

    EXPECT_FALSE(mesh.intersect(V(5, 5, 0), V(0, 0, -1), hit, distance));
    // A disabled mesh is never hit.
    mesh.setEnabled(false);
    EXPECT_FALSE(mesh.intersect(V(0, 0, 0), V(0, 0, -1), hit, distance));
}

TEST(KaPickMesh, DegenerateMeshIsNeverHit)
{
    KaPickMesh mesh;
    mesh.setTriangleCount(4); // every corner (0, 0, 0)
    V hit;
    float distance = 0.0f;
    EXPECT_FALSE(mesh.intersect(V(0, 0, 1), V(0, 0, -1), hit, distance));
}

TEST(KaPickMesh, FindPickedReturnsTheLastHitInListOrder)
{
    auto near = wall("near", -2);
    auto far = wall("far", -8);
    auto off = wall("disabled", -1);
    off->setEnabled(false);
    KaPickMesh empty;

    KaList<KaPickMesh*> list;
    list.pushBack(far.get());
    list.pushBack(near.get());
    list.pushBack(&empty);
    list.pushBack(off.get());

    const V origin(0, 0, 0), direction(0, 0, -1);
    // The far wall is at t = 8 and the near one at t = 2, followed by an empty mesh and a disabled
    // one. The result is the last mesh in list order that is hit, here near, because neither mesh
    // after it can be hit.
    EXPECT_EQ(KaPickMesh::findPicked(origin, direction, list, FLT_MAX, 0.0f), near.get());

    KaList<KaPickMesh*> reversed;
    reversed.pushBack(near.get());
    reversed.pushBack(far.get());
    EXPECT_EQ(KaPickMesh::findPicked(origin, direction, reversed, FLT_MAX, 0.0f), far.get())
        << "the last mesh in the list wins even though it is further away";

    // The limits: near <= t < far.
    EXPECT_EQ(KaPickMesh::findPicked(origin, direction, reversed, 8.0f, 0.0f), near.get());
    EXPECT_EQ(KaPickMesh::findPicked(origin, direction, reversed, FLT_MAX, 8.0f), far.get());
    EXPECT_EQ(KaPickMesh::findPicked(origin, direction, reversed, 2.0f, 0.0f), nullptr);

    EXPECT_EQ(KaPickMesh::findPicked(V(5, 5, 0), direction, list, FLT_MAX, 0.0f), nullptr);
}

TEST(KaPickMesh, CopyAppendAndClear)
{
    auto a = wall("a", -2);
    a->extra[4] = 7.0f;
    a->setEnabled(false);
    auto b = wall("b", -6);

    KaPickMesh copy;
    // copy carries over the name, the triangles, the enabled flag and the extra values.
    copy.copy(*a);
    EXPECT_EQ(copy.name(), KaString("a"));
    EXPECT_EQ(copy.triangleCount(), 1u);
    EXPECT_FALSE(copy.isEnabled());
    EXPECT_EQ(copy.extra[4], 7.0f);

    // The second argument gets the first's triangles after its own, so triangle 0 is still a's and
    // triangle 1 is b's.
    KaPickMesh::append(*b, copy);
    ASSERT_EQ(copy.triangleCount(), 2u);
    V p, q, r;
    copy.getTriangle(0, p, q, r);
    EXPECT_EQ(p, V(-1, -1, -2));
    copy.getTriangle(1, p, q, r);
    EXPECT_EQ(r, V(0, 1, -6));

    KaPickMesh::append(copy, copy); // appending a mesh to itself doubles it
    EXPECT_EQ(copy.triangleCount(), 4u);

    KaPickMesh none;
    // Appending an empty mesh leaves the target unchanged.
    KaPickMesh::append(none, *b);
    EXPECT_EQ(b->triangleCount(), 1u);

    copy.clear();
    EXPECT_EQ(copy.triangleCount(), 0u);
    // Setting zero triangles on a mesh that is already cleared is allowed and keeps it empty.
    copy.setTriangleCount(0);
    EXPECT_EQ(copy.triangleCount(), 0u);
}
