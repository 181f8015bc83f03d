/*
 * Holds a mesh's vertex arrays and draws them as one OpenGL primitive from client-side arrays.
 * setConf sizes the arrays and must come before the per-element setters, which check their index
 * against the sizes it set and log when it is out of range. render draws at most as many indices
 * as both the index count and the array allow, refuses any index past the vertices, and restores
 * the client states and texture environment afterwards. Copying takes the node's values and arrays
 * but not its place in the tree.
 */
#include "media/KaMesh.h"

#include "foundation/KaLog.h"
#include "foundation/KaSingleton.h"
#include "media/KaRenderer.h"

#include <GL/gl.h>

namespace {

// Indexed by mode - 1, so modes 1 to 7 map to these seven primitives.
const GLenum kPrimitives[7] = {GL_POINTS, GL_LINES, GL_LINE_LOOP, GL_LINE_STRIP,
                               GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};

// Element i of an array of count elements; a caller past the end is logged.
bool inRange(uint32_t i, size_t count, const char* operation)
{
    if (i < count)
        return true;
    logMessage("[KaMesh::%s] index %u is past the %u elements.\n", operation, i, unsigned(count));
    return false;
}

void storeTriple(std::vector<float>& array, uint32_t i, float x, float y, float z)
{
    // Vertex i occupies floats 3i to 3i+2; vertex 2 starts at float 6.
    float* p = &array[size_t(i) * 3];
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

} // namespace

KaMesh::KaMesh() : m_textureEnvMode(GL_MODULATE) {}

// The base is default-constructed, so the copy starts with its own empty tree links before
// copyFrom copies the values.
KaMesh::KaMesh(const KaMesh& other) : Ka3DObject2(), m_textureEnvMode(GL_MODULATE)
{
    copyFrom(other);
}

KaMesh::~KaMesh() = default;

KaMesh& KaMesh::operator=(const KaMesh& other)
{
    if (&other != this)
        copyFrom(other);
    return *this;
}

void KaMesh::copyFrom(const KaMesh& source)
{
    // The node's getters are not const; reading through them changes nothing.
    KaMesh& other = const_cast<KaMesh&>(source);
    // The node's own values; its place in the tree (parent, children and their
    // hooks) stays this object's own, so that neither copy can orphan the
    // other's children or leave a parent pointing at a dead node.
    setName(other.name());
    setVisible(other.isVisible());
    setPosition(other.position());
    setSize(other.size());
    setScale(other.scale());
    setRotation(other.rotation());
    setColor(other.color());
    setColorInheritance(other.colorInheritance());

    texture = other.texture;
    m_vertexCount = other.m_vertexCount;
    m_indexCount = other.m_indexCount;
    m_primitive = other.m_primitive;
    m_positions = other.m_positions;
    m_textureCoordinates = other.m_textureCoordinates;
    m_normals = other.m_normals;
    m_colors = other.m_colors;
    m_textureEnvMode = other.m_textureEnvMode;
    m_indices = other.m_indices;
}

void KaMesh::setConf(uint32_t vertexCount, uint32_t indexCount, int mode)
{
    m_vertexCount = vertexCount;
    m_indexCount = indexCount;
    // Earlier contents are overwritten with zeros whatever their size.
    m_positions.assign(size_t(vertexCount) * 3, 0.0f);
    m_textureCoordinates.assign(size_t(vertexCount) * 2, 0.0f);
    m_normals.assign(size_t(vertexCount) * 3, 0.0f);
    m_colors.clear();
    m_colors.shrink_to_fit();
    m_indices.assign(indexCount, 0);
    // Any other mode leaves the previous primitive in place.
    if (mode >= 1 && mode <= 7)
        m_primitive = kPrimitives[mode - 1];
}

void KaMesh::setVertex(uint32_t i, float x, float y, float z)
{
    if (inRange(i, m_vertexCount, "setVertex"))
        storeTriple(m_positions, i, x, y, z);
}

void KaMesh::setNormal(uint32_t i, float x, float y, float z)
{
    if (inRange(i, m_vertexCount, "setNormal"))
        storeTriple(m_normals, i, x, y, z);
}

void KaMesh::setTextureCoordinate(uint32_t i, float u, float v)
{
    if (!inRange(i, m_vertexCount, "setTextureCoordinate"))
        return;
    float* t = &m_textureCoordinates[size_t(i) * 2];
    t[0] = u;
    t[1] = v;
}

void KaMesh::setIndex(uint32_t i, uint16_t value)
{
    // Checked against the array rather than m_indexCount, which can stay nonzero after clear.
    if (!inRange(i, m_indices.size(), "setIndex"))
        return;
    m_indices[i] = value;
}

void KaMesh::setColor(uint32_t i, const uint8_t rgba[4])
{
    if (!inRange(i, m_vertexCount, "setColor"))
        return;
    // Colours are allocated on first use, so hasColors stays false until a colour is set and
    // render then skips the colour array.
    if (m_colors.empty()) {
        m_colors.resize(size_t(m_vertexCount) * 4);
        for (size_t v = 0; v < m_vertexCount; ++v) {
            m_colors[v * 4 + 0] = 0;
            m_colors[v * 4 + 1] = 0;
            m_colors[v * 4 + 2] = 0;
            m_colors[v * 4 + 3] = 255;
        }
    }
    for (int c = 0; c < 4; ++c)
        m_colors[size_t(i) * 4 + c] = rgba[c];
}

void KaMesh::clear()
{
    // Assigning empty vectors releases their memory, which clear() on a vector would keep.
    m_positions = std::vector<float>();
    m_textureCoordinates = std::vector<float>();
    m_normals = std::vector<float>();
    m_colors = std::vector<uint8_t>();
    m_indices = std::vector<uint16_t>();
    m_vertexCount = 0;
}

void KaMesh::render()
{
    // Draw only what the arrays really hold: after clear the index count stays,
    // and an index past the vertices would make OpenGL read outside them.
    const uint32_t count = m_indexCount < m_indices.size() ? m_indexCount : uint32_t(m_indices.size());
    if (count == 0 || m_vertexCount == 0)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        // Every index is checked before any state changes, so a bad mesh logs once and leaves the
        // GL state untouched.
        if (m_indices[i] >= m_vertexCount) {
            logMessage("[KaMesh::render] index %u of %s is past its %u vertices.\n", unsigned(m_indices[i]),
                       logValue(name()).c_str(), m_vertexCount);
            return;
        }
    }

    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    if (texture) {
        renderer->enableTexture();
        texture->bind();
    }

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (!m_colors.empty())
        glEnableClientState(GL_COLOR_ARRAY);
    // Strides are 12 bytes for three floats, 8 for two floats, and 4 bytes per colour, matching
    // the packed arrays.
    glVertexPointer(3, GL_FLOAT, 12, m_positions.data());
    glTexCoordPointer(2, GL_FLOAT, 8, m_textureCoordinates.data());
    glNormalPointer(GL_FLOAT, 12, m_normals.data());
    if (!m_colors.empty())
        glColorPointer(4, GL_UNSIGNED_BYTE, 4, m_colors.data());

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GLint(m_textureEnvMode));
    glDrawElements(m_primitive, GLsizei(count), GL_UNSIGNED_SHORT, m_indices.data());

    // The texture environment goes back to GL_MODULATE so later draws do not inherit this mesh's
    // mode.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Disabled whether or not it was enabled, which leaves the colour array off in both cases.
    glDisableClientState(GL_COLOR_ARRAY);

    if (texture)
        renderer->disableTexture();
}
