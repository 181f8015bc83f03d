#pragma once
#include "foundation/KaIntrusivePtr.h"
#include "media/Ka3DObject2.h"
#include "media/Ka3DTexture.h"

#include <cstdint>
#include <vector>

// Node of the object tree holding indexed vertex arrays (positions, texture
// coordinates, normals, optional per-vertex colours, 16-bit indices), drawn as
// one OpenGL primitive through client-side arrays, optionally textured. The
// caller sets the modelview matrix and the colour before render.
class KaMesh : public Ka3DObject2 {
public:
    KaMesh();
    KaMesh(const KaMesh& other);
    ~KaMesh() override;

    // Copies the node's own values, the texture (shared) and every array.
    virtual KaMesh& operator=(const KaMesh& other);

    // Frees every array and allocates vertexCount positions, texture coordinates
    // and normals and indexCount indices, all unset; the colours go away. mode 1
    // to 7 chooses points, lines, line loop, line strip, triangles, triangle strip
    // or triangle fan; any other mode keeps the primitive.
    void setConf(uint32_t vertexCount, uint32_t indexCount, int mode);
    void setVertex(uint32_t i, float x, float y, float z);
    void setNormal(uint32_t i, float x, float y, float z);
    void setTextureCoordinate(uint32_t i, float u, float v);
    void setIndex(uint32_t i, uint16_t value);
    // The first call gives every vertex (0, 0, 0, 255), then vertex i takes rgba.
    void setColor(uint32_t i, const uint8_t rgba[4]);
    using Ka3DObject2::setColor;
    // Frees the arrays; the index count and the primitive stay.
    void clear();

    virtual void render();

    uint32_t vertexCount() const { return m_vertexCount; }
    uint32_t indexCount() const { return m_indexCount; }
    unsigned primitive() const { return m_primitive; }
    bool hasColors() const { return !m_colors.empty(); }
    unsigned textureEnvMode() const { return m_textureEnvMode; }
    // GL_MODULATE unless a user needs another texture environment while drawing.
    void setTextureEnvMode(unsigned mode) { m_textureEnvMode = mode; }

    const float* positions() const { return m_positions.data(); }
    const float* textureCoordinates() const { return m_textureCoordinates.data(); }
    const float* normals() const { return m_normals.data(); }
    const uint8_t* colors() const { return m_colors.data(); }
    const uint16_t* indices() const { return m_indices.data(); }

    // Texture drawn with the mesh; null draws untextured.
    KaIntrusivePtr<Ka3DTexture> texture;

private:
    void copyFrom(const KaMesh& other);

    uint32_t m_vertexCount = 0;
    uint32_t m_indexCount = 0;
    unsigned m_primitive = 0;
    std::vector<float> m_positions;
    std::vector<float> m_textureCoordinates;
    std::vector<float> m_normals;
    std::vector<uint8_t> m_colors;
    unsigned m_textureEnvMode;
    std::vector<uint16_t> m_indices;
};
