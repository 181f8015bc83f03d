#pragma once

#include "foundation/KaColor.h"
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaVector3f32.h"
#include "media/Ka3DTexture.h"
#include "media/KaImage.h"

#include <cstdint>

class KaPickMesh;
class KaStream;
class KaString;

// One cell of a cube face of a panoramic scene: a textured quad on the inside of the cube of
// side 1000 centred on the eye. Held by value in arrays; copies share the texture and own
// their colour array. The picture is read from the open scene file only when first needed.
class KaWarpBloc final
{
public:
    KaWarpBloc();
    KaWarpBloc(const KaWarpBloc& other);
    ~KaWarpBloc();

    virtual void render();
    virtual KaWarpBloc& operator=(const KaWarpBloc& other);
    // Same texture object and equal geometry and colours; face, cell and offset are not compared.
    virtual bool operator==(const KaWarpBloc& other) const;
    bool operator!=(const KaWarpBloc& other) const { return !(*this == other); }

    // Places the block on cell (x, y) of a face cut into columns × rows. A face of 6 or more
    // stores face, cell and indices only and leaves the corners as they were.
    void create(uint32_t x, uint32_t y, uint32_t face, uint32_t columns, uint32_t rows);

    // Reads the block's picture from the stream at its data offset and makes its texture;
    // a block that holds a texture already reads nothing. A picture that cannot be read
    // gives the texture of the empty picture, so the block is not read again, and false.
    bool LoadTexture(KaStream& file, const KaString& formatName);
    // The picture of the block at the stream's data offset, as LoadTexture makes its texture
    // of it: an RGBA merge of the colour and alpha pictures for "jpeg" and "jpeg.zlib", the
    // one picture otherwise, the empty picture (format 13) for anything unreadable.
    KaIntrusivePtr<KaImage> readPicture(KaStream& file, const KaString& formatName) const;

    void setVertex(unsigned i, float x, float y, float z);
    const KaVector3f32& vertex(unsigned i) const { return m_vertices[i]; }
    void setTexCoord(unsigned i, float u, float v);
    float texCoordU(unsigned i) const { return m_texCoords[i][0]; }
    float texCoordV(unsigned i) const { return m_texCoords[i][1]; }
    void setIndex(unsigned i, uint16_t value) { m_indices[i] = value; }
    uint16_t index(unsigned i) const { return m_indices[i]; }
    // The first colour set creates the array with (0, 0, 0, 255) in each entry.
    void setColor(unsigned i, const KaColor& color);
    void setColors(const KaColor& c0, const KaColor& c1, const KaColor& c2, const KaColor& c3);
    // Null until a colour is set.
    const KaColor* colors() const { return m_colors; }

    bool hasTexture() const { return !m_texture.isNull(); }
    const KaIntrusivePtr<Ka3DTexture>& texture() const { return m_texture; }
    void setTexture(const KaIntrusivePtr<Ka3DTexture>& texture) { m_texture = texture; }
    void releaseTexture() { m_texture = nullptr; }

    uint32_t face() const { return m_face; }
    uint32_t x() const { return m_x; }
    uint32_t y() const { return m_y; }
    uint32_t dataOffset() const { return m_dataOffset; }
    void setDataOffset(uint32_t offset) { m_dataOffset = offset; }

private:
    void ensureColors();

    uint32_t m_face;
    uint32_t m_x;
    uint32_t m_y;
    uint32_t m_dataOffset;
    KaIntrusivePtr<Ka3DTexture> m_texture;
    KaVector3f32 m_vertices[4];
    float m_texCoords[4][2];
    KaColor* m_colors;
    uint16_t m_indices[4];
};

// The four corners of cell (x, y) of a face cut into columns × rows, in the order the block
// stores them; false, with the corners untouched, for a face of 6 or more.
bool warpCellCorners(uint32_t x, uint32_t y, uint32_t face, uint32_t columns, uint32_t rows,
                     KaVector3f32 corners[4]);

// Writes triangles t (corners 0, 1, 3) and t + 1 (corners 1, 2, 3) of the cell into the pick
// mesh, which must already hold them; a face of 6 or more gives six points at the origin.
void buildPickQuad(uint32_t x, uint32_t y, uint32_t face, unsigned t, KaPickMesh& mesh,
                   uint32_t columns, uint32_t rows);
