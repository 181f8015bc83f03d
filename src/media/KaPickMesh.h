#pragma once
#include "foundation/KaList.h"
#include "foundation/KaString.h"
#include "foundation/KaVector3f32.h"

#include <vector>

// Named list of triangles used only for hit testing against rays. A disabled
// mesh is never hit; degenerate triangles and triangles parallel to the ray
// never count as hits.
class KaPickMesh {
public:
    struct Triangle {
        KaVector3f32 corners[3];
    };

    // Outcome of the ray/triangle test.
    enum TestResult { Degenerate = -1, Miss = 0, Hit = 1, InPlane = 2 };

    KaPickMesh();
    virtual ~KaPickMesh();

    KaPickMesh(const KaPickMesh&) = delete;
    KaPickMesh& operator=(const KaPickMesh&) = delete;

    void setName(const KaString& name) { m_name = name; }
    KaString name() const { return m_name; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Replaces the triangles with n triangles whose corners are all (0, 0, 0); n = 0 does nothing.
    void setTriangleCount(unsigned n);
    unsigned triangleCount() const { return unsigned(m_triangles.size()); }
    // Triangle i must be below triangleCount.
    void setTriangle(unsigned i, const KaVector3f32& a, const KaVector3f32& b, const KaVector3f32& c);
    void getTriangle(unsigned i, KaVector3f32& a, KaVector3f32& b, KaVector3f32& c) const;

    // Becomes a copy of other: name, triangles, enabled flag and the spare floats.
    void copy(const KaPickMesh& other);
    // Appends the source's triangles behind the destination's own.
    static void append(const KaPickMesh& source, KaPickMesh& destination);
    void clear();

    // Nearest hit (t >= 0) of the ray on this mesh: the hit point and its ray parameter.
    bool intersect(const KaVector3f32& origin, const KaVector3f32& direction,
                   KaVector3f32& hitPoint, float& distance) const;

    // The last enabled mesh of the list, in list order, with a hit at
    // nearLimit <= t < farLimit; null when none has. Not the nearest one.
    static KaPickMesh* findPicked(const KaVector3f32& origin, const KaVector3f32& direction,
                                  KaList<KaPickMesh*>& list, float farLimit, float nearLimit);

    // Ray against one triangle whose stored corners are a, b, c. t (and the hit
    // point) are set whenever the ray is not parallel to the triangle's plane.
    static TestResult testTriangle(const KaVector3f32& origin, const KaVector3f32& direction,
                                   const Triangle& triangle, float& t, KaVector3f32& hitPoint);

    // Nine floats carried along by copy; nothing in the engine reads them.
    float extra[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};

private:
    KaString m_name;
    std::vector<Triangle> m_triangles;
    bool m_enabled = true;
};
