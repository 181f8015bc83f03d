/*
 * Holds a named, switchable list of triangles and tests rays against them. The static testTriangle
 * does the ray/plane and inside-the-triangle work for one triangle; intersect runs it over one
 * mesh and keeps the smallest ray parameter, while findPicked runs it over a list of meshes. The
 * triangle count must be set before setTriangle or getTriangle are used, since both index the
 * vector directly. A disabled mesh is skipped by both searches.
 */
#include "media/KaPickMesh.h"

#include <cfloat>
#include <cmath>

KaPickMesh::KaPickMesh() = default;

KaPickMesh::~KaPickMesh() = default;

void KaPickMesh::setTriangleCount(unsigned n)
{
    if (n == 0)
        return;
    // assign drops every earlier triangle, so a later call with a different n loses all corners
    // set so far.
    m_triangles.assign(n, Triangle());
}

void KaPickMesh::setTriangle(unsigned i, const KaVector3f32& a, const KaVector3f32& b, const KaVector3f32& c)
{
    Triangle& tri = m_triangles[i];
    tri.corners[0] = a;
    tri.corners[1] = b;
    tri.corners[2] = c;
}

void KaPickMesh::getTriangle(unsigned i, KaVector3f32& a, KaVector3f32& b, KaVector3f32& c) const
{
    const Triangle& tri = m_triangles[i];
    a = tri.corners[0];
    b = tri.corners[1];
    c = tri.corners[2];
}

void KaPickMesh::copy(const KaPickMesh& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_triangles = other.m_triangles;
    m_enabled = other.m_enabled;
    for (int i = 0; i < 9; ++i)
        extra[i] = other.extra[i];
}

void KaPickMesh::append(const KaPickMesh& source, KaPickMesh& destination)
{
    if (source.m_triangles.empty())
        return;
    // Copy first: the source may be the destination itself.
    std::vector<Triangle> added = source.m_triangles;
    destination.m_triangles.insert(destination.m_triangles.end(), added.begin(), added.end());
}

void KaPickMesh::clear()
{
    m_triangles.clear();
    // shrink_to_fit asks the vector to give back its capacity as well, unlike clear alone.
    m_triangles.shrink_to_fit();
}

KaPickMesh::TestResult KaPickMesh::testTriangle(const KaVector3f32& origin, const KaVector3f32& direction,
                                                const Triangle& triangle, float& t, KaVector3f32& hitPoint)
{
    // The second edge runs to the third stored corner, the first to the second.
    const KaVector3f32& v0 = triangle.corners[0];
    // With u = c - a and v = b - a, n = u × v is the plane normal. For corners (0,0,0), (1,0,0),
    // (0,1,0): u = (0,1,0), v = (1,0,0), n = (0,0,-1).
    const KaVector3f32 u = triangle.corners[2] - v0;
    const KaVector3f32 v = triangle.corners[1] - v0;
    const KaVector3f32 n = cross(u, v);
    // Only an exactly zero normal counts as degenerate; nearly collinear corners go on to the
    // plane test.
    if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f)
        return Degenerate;

    const float b = dot(n, direction);
    const float a = -dot(n, origin - v0);
    // b is the normal times the direction, so the 1e-9 bound scales with the lengths of both;
    // InPlane needs the origin exactly on the plane.
    if (std::fabs(b) < 1e-9f)
        return a == 0.0f ? InPlane : Miss;

    // Ray from (0.2,0.2,1) along (0,0,-1) against the triangle above: b = 1, a = 1, t = 1, hit
    // point (0.2,0.2,0).
    t = a / b;
    if (t < 0.0f)
        return Miss;

    hitPoint = origin + direction * t;
    const KaVector3f32 w = hitPoint - v0;
    const float uu = dot(u, u);
    const float uv = dot(u, v);
    const float vv = dot(v, v);
    const float wu = dot(w, u);
    const float wv = dot(w, v);
    const float d = uv * uv - uu * vv;
    // s1 and s2 are the hit's weights along v and along u, so hitPoint = v0 + s2 u + s1 v; for the
    // example, uu = vv = 1, uv = 0, d = -1, s1 = s2 = 0.2, and s1 + s2 = 0.4 <= 1 gives Hit.
    const float s1 = (uv * wu - uu * wv) / d;
    if (s1 < 0.0f || s1 > 1.0f)
        return Miss;
    const float s2 = (uv * wv - vv * wu) / d;
    if (s2 < 0.0f || s1 + s2 > 1.0f)
        return Miss;
    return Hit;
}

bool KaPickMesh::intersect(const KaVector3f32& origin, const KaVector3f32& direction,
                           KaVector3f32& hitPoint, float& distance) const
{
    if (!m_enabled)
        return false;
    // FLT_MAX marks that no triangle hit; any hit lowers it.
    float nearest = FLT_MAX;
    for (const Triangle& tri : m_triangles) {
        float t = 0.0f;
        KaVector3f32 point;
        if (testTriangle(origin, direction, tri, t, point) == Hit && t >= 0.0f && t < nearest)
            nearest = t;
    }
    if (nearest == FLT_MAX)
        return false;
    // The point is recomputed from the nearest t, because testTriangle writes each candidate's
    // point into a local.
    hitPoint = origin + direction * nearest;
    distance = nearest;
    return true;
}

KaPickMesh* KaPickMesh::findPicked(const KaVector3f32& origin, const KaVector3f32& direction,
                                   KaList<KaPickMesh*>& list, float farLimit, float nearLimit)
{
    KaPickMesh* result = nullptr;
    for (KaList<KaPickMesh*>::iterator it = list.begin(); it != list.end(); ++it) {
        KaPickMesh* mesh = *it;
        if (!mesh || !mesh->m_enabled)
            continue;
        for (const Triangle& tri : mesh->m_triangles) {
            float t = 0.0f;
            KaVector3f32 point;
            if (testTriangle(origin, direction, tri, t, point) == Hit && nearLimit <= t && t < farLimit) {
                result = mesh;
                // break ends only this mesh's triangles; the outer loop goes on, so a later mesh
                // with a hit replaces result.
                break;
            }
        }
    }
    return result;
}
