#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "media/KaImage.h"
#include "warp/KaWarpFormat.h"

#include <cstdint>
#include <string>
#include <vector>

// A panoramic scene to be written as a ".wp" file, with every picture already in memory as
// an RGBA picture (format 6, rows bottom first).
struct SceneBlock
{
    uint16_t x = 0;
    uint16_t y = 0;
    KaIntrusivePtr<KaImage> picture;
};

struct ScenePickCell
{
    uint16_t x = 0;
    uint16_t y = 0;
};

// Blocks and pick cells on one face. A group without blocks is written empty, so it can hold
// no pick cells.
struct SceneGroup
{
    uint8_t face = 0;
    std::vector<SceneBlock> blocks;
    std::vector<ScenePickCell> picks;
};

struct SceneFrame
{
    std::vector<SceneGroup> groups;
};

// Frames may hold different numbers of groups: every frame is written with as many groups as
// the largest one, the missing ones empty.
struct SceneAnimation
{
    std::string name;
    std::vector<SceneFrame> frames;
};

struct Scene
{
    std::string signature = KaWarpFormat::kSignature;
    // "jpeg" and "jpeg.zlib" store each block as a colour JPEG and its grey alpha JPEG, plain
    // or each in a zlib container; "png" stores one RGBA PNG.
    std::string format = KaWarpFormat::kFormatJpeg;
    int quality = 90;
    uint32_t staticColumns = 1;
    uint32_t staticRows = 1;
    // The six faces, each cut into staticColumns × staticRows blocks.
    KaIntrusivePtr<KaImage> faces[KaWarpFormat::kFaceCount];
    uint32_t animColumns = 1;
    uint32_t animRows = 1;
    uint32_t pickColumns = 1;
    uint32_t pickRows = 1;
    std::vector<SceneAnimation> animations;
};

// The picture of cell (x, y) of a picture cut into columns × rows equal cells: columns counted
// from the left, rows from the bottom, as the block's texture lies on the cube. Null when the
// picture does not divide evenly or the cell lies outside.
KaIntrusivePtr<KaImage> cutCell(const KaImage& picture, uint32_t x, uint32_t y, uint32_t columns, uint32_t rows);

// The picture as RGBA (format 6); null for a format other than RGB, RGBA or grey.
KaIntrusivePtr<KaImage> toRgba(const KaImage& picture);

// The bytes of the scene's file. Identical block pictures are stored once. False, with the
// reason in `error`, for a scene the file cannot describe.
bool encodeScene(const Scene& scene, std::string& bytes, std::string& error);

// Reads a scene description, a Lua file run with only the base, string, table and math
// libraries, into a scene, loading the pictures it names relative to its own folder:
//
//   signature = "KAWARP"         -- six characters, optional
//   format = "jpeg"              -- "jpeg" (default), "jpeg.zlib" or "png"
//   quality = 90                 -- JPEG quality, 1 to 100
//   static = { columns = 2, rows = 2, faces = { "f0.png", "f1.png", "f2.png", "f3.png", "f4.png", "f5.png" } }
//   animation_grid = { columns = 4, rows = 4 }   -- default 1 x 1
//   pick_grid = { columns = 8, rows = 8 }        -- default 1 x 1
//   animations = {
//     { name = "door", frames = {
//         { { face = 2, picture = "door0.png", blocks = { {0, 1}, {x = 1, y = 1, picture = "b.png"} },
//             picks = { {0, 2}, {1, 2} } } },   -- frame 0: its groups
//         {},                                   -- frame 1: nothing
//     } },
//   }
//
// A group's `picture` is a whole face cut on the animation grid for the blocks that name no
// picture of their own; a block's own picture is its whole picture.
bool readSceneDescription(const std::string& path, Scene& scene, std::string& error);

// Reads the description and writes the scene's file at outputPath.
bool makeScene(const std::string& descriptionPath, const std::string& outputPath, std::string& error);
