/*
 * Builds, copies, compares and draws one quad of the panorama cube: the cell (x, y) of a cube face
 * cut into columns × rows. warpCellCorners turns a face and a grid cell into four corners, and
 * both create and buildPickQuad use it, so a block and its pick triangles match. The picture is
 * read from the open scene file at the block's data offset only when LoadTexture runs. Per-corner
 * colours are optional and allocated on first use; copies take the same texture pointer but get a
 * colour array of their own.
 */
#include "warp/KaWarpBloc.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaStream.h"
#include "media/KaJpegWithAlpha.h"
#include "media/KaPickMesh.h"
#include "media/KaRenderer.h"
#include "warp/KaWarpFormat.h"

#include <GL/gl.h>

#include <cstring>

namespace {

// Corner 0 takes (0, 0), corner 1 (1, 0), corner 2 (1, 1) and corner 3 (0, 1), so one picture
// covers the whole cell.
const float kTexCoords[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
// Triangle-strip order of the corners: 0, 1, 3, 2.
const uint16_t kStripIndices[4] = {0, 1, 3, 2};

} // namespace

// kNoFace marks a block not yet placed. The vertices stay unset until create or setVertex, and
// there is no colour array.
KaWarpBloc::KaWarpBloc()
    : m_face(KaWarpFormat::kNoFace), m_x(0), m_y(0), m_dataOffset(0), m_colors(nullptr)
{
    std::memcpy(m_texCoords, kTexCoords, sizeof m_texCoords);
    std::memcpy(m_indices, kStripIndices, sizeof m_indices);
}

// The colour array is allocated anew rather than shared, so each block's destructor deletes only
// its own.
KaWarpBloc::KaWarpBloc(const KaWarpBloc& other)
    : m_face(other.m_face), m_x(other.m_x), m_y(other.m_y), m_dataOffset(other.m_dataOffset),
      m_texture(other.m_texture), m_colors(nullptr)
{
    std::memcpy(m_vertices, other.m_vertices, sizeof m_vertices);
    std::memcpy(m_texCoords, other.m_texCoords, sizeof m_texCoords);
    std::memcpy(m_indices, other.m_indices, sizeof m_indices);
    if (other.m_colors) {
        m_colors = new KaColor[4];
        std::copy(other.m_colors, other.m_colors + 4, m_colors);
    }
}

KaWarpBloc::~KaWarpBloc()
{
    delete[] m_colors;
}

// An existing colour array is reused. A source without colours frees this block's array, so both
// end up colourless.
KaWarpBloc& KaWarpBloc::operator=(const KaWarpBloc& other)
{
    if (&other == this)
        return *this;
    m_face = other.m_face;
    m_x = other.m_x;
    m_y = other.m_y;
    m_dataOffset = other.m_dataOffset;
    m_texture = other.m_texture;
    std::memcpy(m_vertices, other.m_vertices, sizeof m_vertices);
    std::memcpy(m_texCoords, other.m_texCoords, sizeof m_texCoords);
    std::memcpy(m_indices, other.m_indices, sizeof m_indices);
    if (other.m_colors) {
        ensureColors();
        std::copy(other.m_colors, other.m_colors + 4, m_colors);
    } else {
        delete[] m_colors;
        m_colors = nullptr;
    }
    return *this;
}

// The texture is compared by pointer; face, cell and data offset are not compared. Two blocks
// without colours count as equal, but a block with colours never equals one without.
bool KaWarpBloc::operator==(const KaWarpBloc& other) const
{
    if (m_texture != other.m_texture || std::memcmp(m_indices, other.m_indices, sizeof m_indices) != 0)
        return false;
    for (unsigned i = 0; i < 4; ++i) {
        if (m_vertices[i] != other.m_vertices[i] || m_texCoords[i][0] != other.m_texCoords[i][0] ||
            m_texCoords[i][1] != other.m_texCoords[i][1])
            return false;
    }
    if (!m_colors || !other.m_colors)
        return !m_colors && !other.m_colors;
    return std::equal(m_colors, m_colors + 4, other.m_colors);
}

// The cube is 1000 wide and centred on the eye, with each face in a plane at ±500. A cell is 1000
// / columns wide: with 4 columns, cell x = 1 runs from u0 = -250 to u1 = 0. A face at or above
// kNoFace returns false and leaves corners untouched; any face from 5 up to kNoFace takes the x =
// -500 plane.
bool warpCellCorners(uint32_t x, uint32_t y, uint32_t face, uint32_t columns, uint32_t rows,
                     KaVector3f32 corners[4])
{
    if (face >= KaWarpFormat::kNoFace)
        return false;
    const float cw = 1000.0f / float(columns);
    const float ch = 1000.0f / float(rows);
    const float u0 = float(x) * cw - 500.0f;
    const float u1 = u0 + cw;
    const float w0 = float(y) * ch - 500.0f;
    const float w1 = w0 + ch;
    switch (face) {
    case 0:
        corners[0] = {-u0, 500.0f, -w0};
        corners[1] = {-u1, 500.0f, -w0};
        corners[2] = {-u1, 500.0f, -w1};
        corners[3] = {-u0, 500.0f, -w1};
        break;
    case 1:
        corners[0] = {-u0, -500.0f, w0};
        corners[1] = {-u1, -500.0f, w0};
        corners[2] = {-u1, -500.0f, w1};
        corners[3] = {-u0, -500.0f, w1};
        break;
    case 2:
        corners[0] = {-u0, w0, 500.0f};
        corners[1] = {-u1, w0, 500.0f};
        corners[2] = {-u1, w1, 500.0f};
        corners[3] = {-u0, w1, 500.0f};
        break;
    case 3:
        corners[0] = {u0, w0, -500.0f};
        corners[1] = {u1, w0, -500.0f};
        corners[2] = {u1, w1, -500.0f};
        corners[3] = {u0, w1, -500.0f};
        break;
    case 4:
        corners[0] = {500.0f, w0, u0};
        corners[1] = {500.0f, w0, u1};
        corners[2] = {500.0f, w1, u1};
        corners[3] = {500.0f, w1, u0};
        break;
    default:
        corners[0] = {-500.0f, w0, -u0};
        corners[1] = {-500.0f, w0, -u1};
        corners[2] = {-500.0f, w1, -u1};
        corners[3] = {-500.0f, w1, -u0};
        break;
    }
    return true;
}

// When the face is out of range, the face and cell are still stored, but the vertices and texture
// coordinates keep their previous values.
void KaWarpBloc::create(uint32_t x, uint32_t y, uint32_t face, uint32_t columns, uint32_t rows)
{
    m_face = face;
    m_x = x;
    m_y = y;
    std::memcpy(m_indices, kStripIndices, sizeof m_indices);
    if (warpCellCorners(x, y, face, columns, rows, m_vertices))
        std::memcpy(m_texCoords, kTexCoords, sizeof m_texCoords);
}

// Fills triangles t and t + 1, so the mesh must have room for both.
void buildPickQuad(uint32_t x, uint32_t y, uint32_t face, unsigned t, KaPickMesh& mesh, uint32_t columns,
                   uint32_t rows)
{
    KaVector3f32 c[4];
    warpCellCorners(x, y, face, columns, rows, c);
    mesh.setTriangle(t, c[0], c[1], c[3]);
    mesh.setTriangle(t + 1, c[1], c[2], c[3]);
}

// The client arrays point into this block, and glDrawElements reads them during the call.
// Texturing and the colour array are switched on only when the block has them, and off again
// afterwards.
void KaWarpBloc::render()
{
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    const bool textured = !m_texture.isNull();
    if (textured) {
        renderer->enableTexture();
        m_texture->bind();
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    if (m_colors)
        glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(KaVector3f32), m_vertices);
    glTexCoordPointer(2, GL_FLOAT, 2 * sizeof(float), m_texCoords);
    if (m_colors)
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(KaColor), m_colors);
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, m_indices);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (m_colors)
        glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (textured)
        renderer->disableTexture();
}

// When the seek fails, or the colour picture and its alpha plane cannot be merged, an empty image
// comes back. Formats other than the two JPEG kinds are loaded by KaImage with the format name
// given as the extension.
KaIntrusivePtr<KaImage> KaWarpBloc::readPicture(KaStream& file, const KaString& formatName) const
{
    KaIntrusivePtr<KaImage> picture(new KaImage);
    if (!file.seek(m_dataOffset)) {
        logMessage("KaWarpBloc::LoadTexture: seek error\n");
        return picture;
    }
    const KaPath extension(formatName);
    if (formatName != KaWarpFormat::kFormatJpeg && formatName != KaWarpFormat::kFormatJpegZlib) {
        picture->load(file, extension);
        return picture;
    }
    KaIntrusivePtr<KaImage> merged = readJpegWithAlphaPlane(file, formatName == KaWarpFormat::kFormatJpegZlib);
    if (merged.isNull()) {
        logMessage("[KaWarpBloc::LoadTexture] The picture at %u is not a colour picture followed by its alpha "
                   "picture of the same size.\n",
                   m_dataOffset);
        return picture;
    }
    return merged;
}

// The texture is built and stored even from an empty picture, so a failed read still sets it.
// False is returned only when the picture has no width or height.
bool KaWarpBloc::LoadTexture(KaStream& file, const KaString& formatName)
{
    if (hasTexture())
        return true;
    KaIntrusivePtr<KaImage> picture = readPicture(file, formatName);
    KaIntrusivePtr<Ka3DTexture> texture(new Ka3DTexture);
    texture->load(*picture);
    m_texture = texture;
    return picture->width() > 0 && picture->height() > 0;
}

void KaWarpBloc::setVertex(unsigned i, float x, float y, float z)
{
    m_vertices[i] = {x, y, z};
}

void KaWarpBloc::setTexCoord(unsigned i, float u, float v)
{
    m_texCoords[i][0] = u;
    m_texCoords[i][1] = v;
}

// New colours start as opaque black.
void KaWarpBloc::ensureColors()
{
    if (m_colors)
        return;
    m_colors = new KaColor[4];
    for (unsigned i = 0; i < 4; ++i)
        m_colors[i] = KaColor(0, 0, 0, 255);
}

// i must be below 4, the number of corners.
void KaWarpBloc::setColor(unsigned i, const KaColor& color)
{
    ensureColors();
    m_colors[i] = color;
}

void KaWarpBloc::setColors(const KaColor& c0, const KaColor& c1, const KaColor& c2, const KaColor& c3)
{
    ensureColors();
    m_colors[0] = c0;
    m_colors[1] = c1;
    m_colors[2] = c2;
    m_colors[3] = c3;
}
