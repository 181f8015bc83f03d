/*
 * Turns an in-memory Scene into the bytes of a scene file and writes them to disk. encodeScene
 * checks the grids and header fields, then builds a head: the signature, a placeholder for the
 * data base, the format name and the grid sizes, followed by the static block records and the
 * animation records. While those records are written, BlockData collects each block's encoded
 * picture in a separate data section, storing each distinct encoding once, and hands back its
 * offset within that section. Once the head is complete, its length is patched into the
 * placeholder, and the file is the head followed by the data. toRgba and cutCell prepare pictures
 * for these steps, and makeScene runs the description reader and then encodeScene.
 */
#include "SceneWriter.h"

#include "foundation/KaFile.h"
#include "foundation/KaString.h"
#include "media/KaIImageCodec.h"
#include "media/KaJpegWriter.h"
#include "media/KaPng.h"
#include "media/KaZlibContainer.h"

#include <cstring>
#include <map>

using namespace KaWarpFormat;

namespace {

// Image format codes as passed to create and returned by format(); channels, toRgba and cutCell
// treat kRgb, kRgba and kGrey pixels as 3, 4 and 1 bytes.
const int kRgb = 5;
const int kRgba = 6;
const int kGrey = 12;

void put8(std::string& out, uint8_t value)
{
    out += char(value);
}

// Appends the value as two bytes in the order writeLittleEndian16 gives; every multi-byte field of
// the head goes through put16 or put32.
void put16(std::string& out, uint16_t value)
{
    unsigned char bytes[2];
    writeLittleEndian16(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), 2);
}

void put32(std::string& out, uint32_t value)
{
    unsigned char bytes[4];
    writeLittleEndian32(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

// Copies exactly size() bytes, so PNG and JPEG streams keep any zero bytes they contain.
std::string bytesOf(const KaString& stream)
{
    return std::string(stream.c_str(), stream.size());
}

// One channel set of an RGBA picture as a new picture: the colour (RGB) or the alpha (grey).
KaImage channels(const KaImage& rgba, bool alpha)
{
    KaImage out;
    create(alpha ? kGrey : kRgb, out, rgba.width(), rgba.height(), KaIntrusivePtr<KaPalette>());
    // Widened to size_t before multiplying so large pictures do not overflow int; source pixel i
    // starts at byte 4 × i, with alpha at 4 × i + 3.
    const size_t pixels = size_t(rgba.width()) * size_t(rgba.height());
    const unsigned char* in = rgba.data();
    unsigned char* o = out.data();
    for (size_t i = 0; i < pixels; ++i) {
        if (alpha) {
            o[i] = in[4 * i + 3];
        } else {
            o[3 * i] = in[4 * i];
            o[3 * i + 1] = in[4 * i + 1];
            o[3 * i + 2] = in[4 * i + 2];
        }
    }
    return out;
}

// The bytes the reader decodes for one block in the scene's format.
bool encodeBlock(const Scene& scene, const KaImage& rgba, std::string& bytes, std::string& error)
{
    // Cleared because the JPEG path appends with +=; after a failure midway, bytes may still hold
    // the colour stream.
    bytes.clear();
    if (rgba.format() != kRgba || !rgba.data()) {
        error = "a block picture is not an RGBA picture";
        return false;
    }
    // Every format name other than the two JPEG ones lands here, and only "png" succeeds; any
    // other name fails with that name in the message.
    if (scene.format != kFormatJpeg && scene.format != kFormatJpegZlib) {
        KaString stream;
        stream.setTextMode(false);
        KaPng png;
        if (scene.format != "png" || !png.Save(rgba, stream)) {
            error = "blocks cannot be written in the format \"" + scene.format + "\"";
            return false;
        }
        bytes = bytesOf(stream);
        return true;
    }
    // Colour pass first, then alpha: the block's bytes are the colour stream directly followed by
    // the alpha stream, each raw for kFormatJpeg or zlib-wrapped otherwise, with no length written
    // between them.
    for (bool alpha : {false, true}) {
        KaString jpeg;
        jpeg.setTextMode(false);
        if (!writeJpeg(channels(rgba, alpha), jpeg, scene.quality)) {
            error = "a block picture could not be written as JPEG";
            return false;
        }
        if (scene.format == kFormatJpeg) {
            bytes += bytesOf(jpeg);
            continue;
        }
        KaString wrapped;
        wrapped.setTextMode(false);
        if (!writeZlibContainer(wrapped, reinterpret_cast<const unsigned char*>(jpeg.c_str()), jpeg.size())) {
            error = "a block picture could not be compressed";
            return false;
        }
        bytes += bytesOf(wrapped);
    }
    return true;
}

// Gathers the pictures of the data section, each distinct one once.
class BlockData
{
public:
    // Keeps a reference, so the Scene must outlive this object.
    explicit BlockData(const Scene& scene) : m_scene(scene) {}

    // The offset of the picture's bytes from the data base.
    bool offsetOf(const KaImage& picture, uint32_t& offset, std::string& error)
    {
        std::string bytes;
        if (!encodeBlock(m_scene, picture, bytes, error))
            return false;
        // Keyed by the encoded bytes, so any pictures whose encodings are equal share one offset,
        // whichever objects they come from.
        auto found = m_offsets.find(bytes);
        if (found != m_offsets.end()) {
            offset = found->second;
            return true;
        }
        // Offsets are 32-bit, so the whole section must stay within 0xFFFFFFFF bytes; for example,
        // with 100 bytes stored, a 50-byte block gets offset 100 and the section grows to 150.
        if (m_data.size() + bytes.size() > 0xFFFFFFFFu) {
            error = "the block pictures do not fit in a scene file";
            return false;
        }
        offset = uint32_t(m_data.size());
        m_data += bytes;
        m_offsets.emplace(std::move(bytes), offset);
        return true;
    }

    const std::string& data() const { return m_data; }

private:
    const Scene& m_scene;
    std::string m_data;
    // Maps each stored encoding to its offset in m_data; the keys hold a second copy of every
    // stored block.
    std::map<std::string, uint32_t> m_offsets;
};

bool checkGrid(uint32_t columns, uint32_t rows, const char* what, std::string& error)
{
    // Zero is rejected so that cutCell's divisions, the static record loops and inGrid all see
    // nonzero counts.
    if (columns == 0 || rows == 0 || columns > kMaxGridSide || rows > kMaxGridSide) {
        error = std::string("the ") + what + " grid must be 1 to " + std::to_string(kMaxGridSide) + " cells a side";
        return false;
    }
    return true;
}

bool inGrid(uint32_t x, uint32_t y, uint32_t columns, uint32_t rows)
{
    // Coordinates count from 0, so a grid 4 columns wide allows x from 0 to 3.
    return x < columns && y < rows;
}

bool writeStaticBlocks(const Scene& scene, BlockData& data, std::string& head, std::string& error)
{
    // The number of entries repeated in each static record; a 2 × 2 grid gives 4 entries of 8
    // bytes after the face byte, so each record is 33 bytes.
    const uint32_t cells = scene.staticColumns * scene.staticRows;
    // Records go face by face in index order, and within a face row by row from y = 0, x varying
    // fastest.
    for (unsigned face = 0; face < kFaceCount; ++face) {
        if (scene.faces[face].isNull()) {
            error = "face " + std::to_string(face) + " has no picture";
            return false;
        }
        for (uint32_t y = 0; y < scene.staticRows; ++y) {
            for (uint32_t x = 0; x < scene.staticColumns; ++x) {
                KaIntrusivePtr<KaImage> cell = cutCell(*scene.faces[face], x, y, scene.staticColumns, scene.staticRows);
                uint32_t offset = 0;
                if (cell.isNull()) {
                    error = "the picture of face " + std::to_string(face) + " does not divide into " +
                            std::to_string(scene.staticColumns) + " x " + std::to_string(scene.staticRows) + " blocks";
                    return false;
                }
                if (!data.offsetOf(*cell, offset, error))
                    return false;
                // The record carries one entry per cell; the last one places the block, so
                // every entry names the same cell.
                put8(head, uint8_t(face));
                for (uint32_t e = 0; e < cells; ++e) {
                    put16(head, uint16_t(x));
                    put16(head, uint16_t(y));
                    put32(head, offset);
                }
            }
        }
    }
    return true;
}

bool writeGroup(const Scene& scene, const SceneAnimation& animation, const SceneGroup& group, BlockData& data,
                std::string& head, std::string& error)
{
    // Layout: the block count, then the face byte, then x, y (16 bits each) and a 32-bit offset
    // per block, then the pick count and a 16-bit x, y pair per pick. An empty group is only this
    // zero count.
    put32(head, uint32_t(group.blocks.size()));
    if (group.blocks.empty()) {
        if (!group.picks.empty()) {
            error = "animation \"" + animation.name + "\" has pick cells in a group without blocks";
            return false;
        }
        return true;
    }
    // The face is range-checked only when the group has blocks, because an empty group never
    // writes its face.
    if (group.face >= kFaceCount) {
        error = "animation \"" + animation.name + "\" has a group on face " + std::to_string(group.face);
        return false;
    }
    put8(head, group.face);
    for (const SceneBlock& block : group.blocks) {
        uint32_t offset = 0;
        if (!inGrid(block.x, block.y, scene.animColumns, scene.animRows) || block.picture.isNull()) {
            error = "animation \"" + animation.name + "\" has a block outside the animation grid or without picture";
            return false;
        }
        // Checked first, so that a block outside the grid or without a picture is never encoded
        // into the data section.
        if (!data.offsetOf(*block.picture, offset, error))
            return false;
        put16(head, block.x);
        put16(head, block.y);
        put32(head, offset);
    }
    put32(head, uint32_t(group.picks.size()));
    for (const ScenePickCell& cell : group.picks) {
        if (!inGrid(cell.x, cell.y, scene.pickColumns, scene.pickRows)) {
            error = "animation \"" + animation.name + "\" has a pick cell outside the pick grid";
            return false;
        }
        put16(head, cell.x);
        put16(head, cell.y);
    }
    return true;
}

bool writeAnimations(const Scene& scene, BlockData& data, std::string& head, std::string& error)
{
    for (const SceneAnimation& animation : scene.animations) {
        // Every frame is written with this many groups, so it is the largest group count over all
        // frames.
        size_t groupCount = 0;
        for (const SceneFrame& frame : animation.frames)
            groupCount = std::max(groupCount, frame.groups.size());
        if (animation.name.size() > kAnimationNameSize || animation.name.find('\0') != std::string::npos ||
            groupCount > 255) {
            error = "animation \"" + animation.name + "\" needs a name of at most 4 characters and at most 255 groups";
            return false;
        }
        // The name field is always kAnimationNameSize bytes, and shorter names are padded with
        // zero bytes.
        char name[kAnimationNameSize] = {};
        std::memcpy(name, animation.name.data(), animation.name.size());
        head.append(name, kAnimationNameSize);
        // Per animation: the padded name, the frame count, the one-byte group count, then each
        // frame's groups in order.
        put32(head, uint32_t(animation.frames.size()));
        put8(head, uint8_t(groupCount));
        for (const SceneFrame& frame : animation.frames) {
            for (const SceneGroup& group : frame.groups) {
                if (!writeGroup(scene, animation, group, data, head, error))
                    return false;
            }
            // Each padding group is a single zero count, the same bytes writeGroup writes for an
            // empty group; frames with 2 and 0 groups give the second frame two 4-byte zeros.
            for (size_t g = frame.groups.size(); g < groupCount; ++g)
                put32(head, 0);
        }
    }
    return true;
}

} // namespace

KaIntrusivePtr<KaImage> toRgba(const KaImage& picture)
{
    const int format = picture.format();
    if ((format != kRgb && format != kRgba && format != kGrey) || !picture.data())
        return nullptr;
    KaIntrusivePtr<KaImage> out(new KaImage);
    create(kRgba, *out, picture.width(), picture.height(), KaIntrusivePtr<KaPalette>());
    const size_t pixels = size_t(picture.width()) * size_t(picture.height());
    const unsigned char* in = picture.data();
    unsigned char* o = out->data();
    for (size_t i = 0; i < pixels; ++i) {
        if (format == kGrey) {
            o[4 * i] = o[4 * i + 1] = o[4 * i + 2] = in[i];
            o[4 * i + 3] = 255;
        } else {
            // Source pixel stride: 4 for RGBA and 3 for RGB. The colour bytes are copied, and
            // alpha is kept from RGBA or set to 255.
            const size_t step = format == kRgba ? 4 : 3;
            std::memcpy(o + 4 * i, in + step * i, 3);
            o[4 * i + 3] = format == kRgba ? in[4 * i + 3] : 255;
        }
    }
    return out;
}

KaIntrusivePtr<KaImage> cutCell(const KaImage& picture, uint32_t x, uint32_t y, uint32_t columns, uint32_t rows)
{
    // Null also for non-RGBA input, so callers pass pictures through toRgba first.
    if (picture.format() != kRgba || !picture.data() || columns == 0 || rows == 0 || x >= columns || y >= rows ||
        uint32_t(picture.width()) % columns != 0 || uint32_t(picture.height()) % rows != 0)
        return nullptr;
    // For example, a 512 × 256 picture on a 2 × 2 grid gives 256 × 128 cells.
    const uint32_t width = uint32_t(picture.width()) / columns;
    const uint32_t height = uint32_t(picture.height()) / rows;
    KaIntrusivePtr<KaImage> cell(new KaImage);
    create(kRgba, *cell, int(width), int(height), KaIntrusivePtr<KaPalette>());
    // Rows are stored bottom first, so cell row y starts at picture row y × height.
    for (uint32_t row = 0; row < height; ++row) {
        // Cell (1, 0) of that 512-wide picture reads row r from byte (r × 512 + 256) × 4; the
        // products are taken in uint32_t before widening.
        const unsigned char* from = picture.data() + (size_t(y * height + row) * picture.width() + x * width) * 4;
        std::memcpy(cell->data() + size_t(row) * width * 4, from, size_t(width) * 4);
    }
    return cell;
}

bool encodeScene(const Scene& scene, std::string& bytes, std::string& error)
{
    bytes.clear();
    if (!checkGrid(scene.staticColumns, scene.staticRows, "static", error) ||
        !checkGrid(scene.animColumns, scene.animRows, "animation", error) ||
        !checkGrid(scene.pickColumns, scene.pickRows, "pick", error))
        return false;
    // Fields are checked before any output is built, so a failure leaves bytes empty.
    if (scene.signature.size() != kSignatureSize || scene.format.empty() || scene.format.size() > 255 ||
        scene.quality < 1 || scene.quality > 100) {
        error = "the signature must have 6 characters, the format 1 to 255 and the quality lie in 1 to 100";
        return false;
    }
    std::string head = scene.signature;
    put32(head, 0); // the data base, known once the description is written
    put8(head, uint8_t(scene.format.size()));
    head += scene.format;
    // Seven 32-bit values in this order, with the animation count between the static and animation
    // grids.
    for (uint32_t value : {scene.staticColumns, scene.staticRows, uint32_t(scene.animations.size()), scene.animColumns,
                           scene.animRows, scene.pickColumns, scene.pickRows})
        put32(head, value);
    BlockData data(scene);
    // Static records come before animation records in the head, so their blocks take the lowest
    // data offsets.
    if (!writeStaticBlocks(scene, data, head, error) || !writeAnimations(scene, data, head, error))
        return false;
    // The data base is stored as 32 bits, so head plus data must fit in 0xFFFFFFFF bytes.
    if (head.size() + data.data().size() > 0xFFFFFFFFu) {
        error = "the scene does not fit in a scene file";
        return false;
    }
    unsigned char dataBase[4];
    writeLittleEndian32(dataBase, uint32_t(head.size()));
    // Overwrites the four placeholder bytes that follow the signature, which is why the signature
    // size was checked to be exactly kSignatureSize.
    head.replace(kSignatureSize, 4, reinterpret_cast<const char*>(dataBase), 4);
    bytes = head + data.data();
    return true;
}

bool makeScene(const std::string& descriptionPath, const std::string& outputPath, std::string& error)
{
    Scene scene;
    std::string bytes;
    if (!readSceneDescription(descriptionPath, scene, error) || !encodeScene(scene, bytes, error))
        return false;
    KaFile file;
    // A short write counts as failure; the write's result is compared with the full byte count.
    if (!file.Open_2(KaString(outputPath.c_str()), KaFile::ModeWrite) ||
        file.write(bytes.data(), unsigned(bytes.size())) != bytes.size()) {
        error = "cannot write " + outputPath;
        return false;
    }
    file.Close();
    return true;
}
