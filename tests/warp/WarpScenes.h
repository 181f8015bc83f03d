#pragma once

#include "SceneWriter.h"
#include "foundation/KaColor.h"
#include "media/KaImage.h"
#include "support/ImageFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Scenes for the scene tests, made with the scene writer from pictures drawn here.
namespace warptest {

// The colour of pixel (x, y) of a picture cut into cells of cellSize pixels: one flat colour
// per cell, told apart by `tag`, with an alpha that differs between cells.
inline KaColor cellColour(int tag, int cellX, int cellY)
{
    return KaColor(uint8_t(40 + 50 * cellX), uint8_t(40 + 50 * cellY), uint8_t(30 * tag + 20),
                   uint8_t(255 - 60 * ((cellX + cellY) % 3)));
}

// A width × height RGBA picture of flat cells of cellSize pixels (rows bottom first).
inline KaIntrusivePtr<KaImage> cellPicture(int tag, int width, int height, int cellSize)
{
    KaIntrusivePtr<KaImage> picture(new KaImage);
    create(6, *picture, width, height, KaIntrusivePtr<KaPalette>());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const KaColor c = cellColour(tag, x / cellSize, y / cellSize);
            unsigned char* p = picture->data() + (size_t(y) * width + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return picture;
}

// A cell picture with every alpha at 255, so it draws the same over any background.
inline KaIntrusivePtr<KaImage> opaqueCellPicture(int tag, int width, int height, int cellSize)
{
    KaIntrusivePtr<KaImage> picture = cellPicture(tag, width, height, cellSize);
    for (size_t i = 3; i < size_t(width) * height * 4; i += 4)
        picture->data()[i] = 255;
    return picture;
}

// The same picture as a PNG file (PNG stores rows top first).
inline std::string cellPng(int tag, int width, int height, int cellSize)
{
    KaIntrusivePtr<KaImage> picture = cellPicture(tag, width, height, cellSize);
    std::vector<std::uint8_t> rows(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::copy(picture->data() + size_t(height - 1 - y) * width * 4,
                  picture->data() + size_t(height - y) * width * 4, rows.begin() + size_t(y) * width * 4);
    return test::encodePngRgba(width, height, rows);
}

// The sample scene's description: faces of 16 × 16 pixels cut 2 × 2 (tags 0 to 5), an
// animation grid of 4 × 4, a pick grid of 8 × 8, the two-frame animation "door" (two groups
// in its first frame, none in its second) and the object "ab".
inline std::string sampleDescription(const std::string& format)
{
    return "format = '" + format + "'\n"
           "quality = 95\n"
           "static = { columns = 2, rows = 2, faces = { 'f0.png', 'f1.png', 'f2.png', 'f3.png', 'f4.png', 'f5.png' } }\n"
           "animation_grid = { columns = 4, rows = 4 }\n"
           "pick_grid = { 8, 8 }\n"
           "animations = {\n"
           "  { name = 'door', frames = {\n"
           "      { { face = 2, picture = 'door.png', blocks = { {0, 1}, {1, 1} }, picks = { {0, 2}, {1, 2}, {0, 3} } },\n"
           "        { face = 3, blocks = { {x = 3, y = 3, picture = 'knob.png'} } } },\n"
           "      {},\n"
           "  } },\n"
           "  { name = 'ab', frames = { { { face = 0, blocks = { {2, 2, picture = 'knob.png'} }, picks = { {4, 4} } } } } },\n"
           "}\n";
}

// Tags of the sample's other pictures.
const int kDoorTag = 6;
const int kKnobTag = 7;

// Writes the sample description and its pictures into the folder and makes the scene file;
// returns its path.
inline std::string makeSampleScene(const test::TempDir& folder, const std::string& format,
                                   const std::string& name = "scene.wp")
{
    for (int face = 0; face < 6; ++face)
        folder.write("f" + std::to_string(face) + ".png", cellPng(face, 16, 16, 8));
    folder.write("door.png", cellPng(kDoorTag, 32, 32, 8));
    folder.write("knob.png", cellPng(kKnobTag, 8, 8, 8));
    const std::string description = folder.write("scene.lua", sampleDescription(format));
    std::string error;
    EXPECT_TRUE(makeScene(description, folder.file(name), error)) << error;
    return folder.file(name);
}

// A small scene built in code: 1 × 1 static grid, one animation "anim" of one frame with one
// group of one block and one pick cell.
inline Scene smallScene(const std::string& format = "png")
{
    Scene scene;
    scene.format = format;
    for (int face = 0; face < 6; ++face)
        scene.faces[face] = cellPicture(face, 8, 8, 8);
    SceneGroup group;
    group.face = 1;
    group.blocks.push_back({0, 0, cellPicture(kKnobTag, 8, 8, 8)});
    group.picks.push_back({0, 0});
    SceneFrame frame;
    frame.groups.push_back(group);
    scene.animations.push_back({"anim", {frame}});
    return scene;
}

// One group of blocks on a face, each block a flat picture of its own tag, with pick cells.
inline SceneGroup group(uint8_t face, std::vector<std::pair<uint16_t, uint16_t>> cells, int tag,
                        std::vector<std::pair<uint16_t, uint16_t>> picks)
{
    SceneGroup g;
    g.face = face;
    for (const auto& cell : cells)
        g.blocks.push_back({cell.first, cell.second, opaqueCellPicture(tag, 8, 8, 8)});
    for (const auto& pick : picks)
        g.picks.push_back({pick.first, pick.second});
    return g;
}

// A scene to look around in: opaque faces of 16 × 16 pixels cut 2 × 2 (block (x, y) of face f
// shows cellColour(f, x, y)), with animation and pick grids of 2 × 2 and no animations yet.
inline Scene viewScene()
{
    Scene scene;
    scene.format = "png";
    scene.staticColumns = 2;
    scene.staticRows = 2;
    for (int face = 0; face < 6; ++face)
        scene.faces[face] = opaqueCellPicture(face, 16, 16, 8);
    scene.animColumns = 2;
    scene.animRows = 2;
    scene.pickColumns = 2;
    scene.pickRows = 2;
    return scene;
}

inline std::string encode(const Scene& scene)
{
    std::string bytes;
    std::string error;
    EXPECT_TRUE(encodeScene(scene, bytes, error)) << error;
    return bytes;
}

} // namespace warptest
