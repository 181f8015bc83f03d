// The sample's panoramic scenes: seven rooms of the islet and the imported scene of twinkling
// stars, each written from one description below as a scene file (through the scene writer)
// and its scene description (markers and exits), plus the marker pictures. Every picture is
// drawn here: a room's walls, floor and ceiling in its own colours with its name on the wall
// ahead, a doorway (with the name of the room it leads to) over each exit, and for every object
// and animation frame a labelled plaque of its own colour. The scene scripts are hand-written.
#include "Painting.h"
#include "SampleData.h"

#include "SceneWriter.h"
#include "media/KaImage.h"
#include "warp/KaWarpBloc.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Static faces: 2 × 2 blocks of 128 pixels. Animations and picks: an 8 × 8 grid, 64-pixel blocks.
const int kFaceSize = 256;
const int kGrid = 8;
const int kFacePixelsPerCell = kFaceSize / kGrid;
const int kBlockSize = 64;
const int kFramePictureSize = kGrid * kBlockSize;
const int kJpegQuality = 85;

Rgb scaled(Rgb c, float factor)
{
    auto channel = [factor](uint8_t x) { return uint8_t(std::min(255.0f, std::round(x * factor))); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

struct Cell {
    int x, y;
};

// A scene object (one frame) or animation, drawn as a labelled plaque over its cells.
struct Thing {
    const char* name;   // at most 4 characters
    const char* label;  // what the plaque says
    int frames;
    std::vector<Cell> cells;
    Rgb colour;
    bool marker;
};

// An exit to a scene under "3D/" through cells of one face, drawn as a doorway on that face.
struct Exit {
    const char* linked;
    int face;
    std::vector<Cell> cells;
};

struct Room {
    Rgb sky;      // ceiling, or the sky outdoors
    Rgb upper;    // top of the walls
    Rgb lower;    // bottom of the walls
    Rgb floor;
    Rgb trim;     // door frames, the baseboard, lettering
};

struct SceneSpec {
    const char* path;  // without ".wp"
    const char* title;
    Room room;
    std::vector<Thing> things;  // on the face straight ahead (face 3)
    std::vector<Exit> exits;
};

// The seven rooms, walked in this order from the jetty to the lantern gallery.
const std::vector<SceneSpec>& scenes()
{
    static const std::vector<SceneSpec> all = {
        {"3D/cs/Warp_0058", "The Jetty",
         {{150, 190, 225}, {170, 205, 230}, {40, 90, 130}, {120, 90, 60}, {245, 240, 225}},
         {{"rope", "Rope", 1, {{2, 3}}, {190, 150, 90}, true},
          {"lock", "Padlock", 1, {{4, 3}}, {120, 120, 130}, true},
          {"bell", "Bell", 3, {{5, 4}}, {220, 180, 60}, true},
          {"flag", "Flag", 4, {{2, 5}}, {200, 50, 50}, false}},
         {{"isle/Warp_0101.wp", 3, {{3, 4}, {4, 4}}}}},
        {"3D/isle/Warp_0101", "The Boathouse",
         {{70, 50, 40}, {130, 95, 65}, {90, 65, 45}, {80, 60, 45}, {235, 215, 170}},
         {{"pim", "Pim", 2, {{2, 3}, {2, 4}}, {90, 130, 170}, true},
          {"radi", "Radio", 1, {{4, 3}}, {150, 110, 80}, true},
          {"ches", "Sea chest", 1, {{5, 3}}, {140, 90, 40}, true}},
         {{"cs/Warp_0058.wp", 4, {{3, 3}, {4, 3}}}, {"isle/Warp_0102.wp", 3, {{3, 4}, {4, 4}}}}},
        {"3D/isle/Warp_0102", "The Walled Garden",
         {{160, 205, 235}, {150, 140, 120}, {110, 100, 85}, {70, 120, 50}, {250, 245, 220}},
         {{"well", "Well", 1, {{2, 3}}, {100, 110, 130}, true},
          {"she1", "Shell", 1, {{3, 3}}, {240, 200, 190}, true},
          {"hive", "Beehive", 1, {{4, 3}}, {230, 180, 50}, true},
          {"she2", "Shell", 1, {{5, 3}}, {235, 190, 200}, true},
          {"wire", "Wire", 1, {{2, 4}}, {200, 110, 60}, true},
          {"gate", "Gate", 4, {{3, 4}, {4, 4}}, {60, 70, 60}, true}},
         {{"isle/Warp_0103.wp", 3, {{3, 4}, {4, 4}}}, {"isle/Warp_0101.wp", 3, {{5, 4}}}}},
        {"3D/isle/Warp_0103", "The Kitchen",
         {{210, 200, 180}, {225, 205, 160}, {170, 120, 80}, {150, 70, 50}, {60, 40, 30}},
         {{"odo", "Odo", 2, {{2, 3}, {2, 4}}, {180, 100, 80}, true},
          {"stov", "Stove", 3, {{3, 3}}, {60, 60, 70}, true},
          {"pot", "Teapot", 1, {{4, 3}}, {90, 150, 120}, true},
          {"pump", "Pump", 1, {{5, 3}}, {80, 110, 160}, true}},
         {{"isle/Warp_0104.wp", 3, {{3, 4}, {4, 4}}}, {"isle/Warp_0102.wp", 3, {{5, 4}}}}},
        {"3D/isle/Warp_0104", "The Chart Room",
         {{90, 80, 70}, {200, 185, 150}, {150, 130, 100}, {100, 70, 50}, {60, 45, 30}},
         {{"shlf", "Shelves", 1, {{2, 3}}, {130, 90, 60}, true},
          {"colm", "Column", 1, {{3, 3}}, {190, 190, 180}, true},
          {"desk", "Desk", 1, {{4, 3}}, {150, 100, 60}, true},
          {"ward", "Wardrobe", 1, {{5, 3}}, {110, 80, 120}, true},
          {"lens", "Lens", 1, {{2, 4}}, {170, 220, 240}, true},
          {"hatc", "Hatch", 6, {{3, 5}, {4, 5}}, {120, 100, 70}, false}},
         {{"isle/Warp_0105.wp", 3, {{3, 5}, {4, 5}}}, {"isle/Warp_0103.wp", 3, {{5, 4}}}}},
        {"3D/isle/Warp_0105", "The Observatory",
         {{15, 20, 50}, {40, 45, 90}, {60, 60, 80}, {50, 50, 60}, {230, 220, 150}},
         {{"orry", "Orrery", 1, {{2, 3}}, {200, 160, 70}, true},
          {"dial", "Sky dial", 1, {{3, 3}}, {90, 120, 200}, true},
          {"tele", "Telescope", 1, {{4, 3}}, {170, 170, 180}, true},
          {"star", "Floor star", 1, {{5, 3}}, {220, 200, 120}, true}},
         {{"isle/Warp_0106.wp", 3, {{3, 4}, {4, 4}}}, {"isle/Warp_0104.wp", 3, {{5, 4}}}}},
        {"3D/isle/Warp_0106", "The Lantern Gallery",
         {{30, 40, 70}, {120, 130, 140}, {80, 85, 95}, {90, 90, 90}, {240, 200, 90}},
         {{"bnch", "Bench", 1, {{2, 3}}, {140, 100, 70}, true},
          {"lamp", "Lamp", 1, {{3, 3}, {4, 3}}, {230, 190, 80}, true},
          {"beam", "Beam", 4, {{3, 4}, {4, 4}}, {255, 240, 150}, false}},
         {{"isle/Warp_0105.wp", 3, {{5, 4}}}}},
    };
    return all;
}

// Draws text with FreeType into pictures, blending its coverage over what is there.
class Lettering {
public:
    Lettering()
    {
        m_ok = FT_Init_FreeType(&m_library) == 0 && FT_New_Face(m_library, kLabelFont, 0, &m_face) == 0;
        if (!m_ok)
            std::fprintf(stderr, "make-sample-data: cannot open the font %s\n", kLabelFont);
    }
    ~Lettering()
    {
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    bool ok() const { return m_ok; }

    // The width in pixels of the text at that size.
    int width(const std::string& text, int pixelSize)
    {
        int pen = 0;
        forEachGlyph(text, pixelSize, [&](FT_GlyphSlot glyph) { pen += int(glyph->advance.x >> 6); });
        return pen;
    }

    // Writes the text with its baseline at row baseline (rows top first), centred on centreX,
    // shrunk until it fits within maxWidth.
    void draw(SamplePicture& picture, const std::string& text, int centreX, int baseline, int pixelSize,
              int maxWidth, Rgb colour)
    {
        while (pixelSize > 6 && width(text, pixelSize) > maxWidth)
            --pixelSize;
        int pen = centreX - width(text, pixelSize) / 2;
        forEachGlyph(text, pixelSize, [&](FT_GlyphSlot glyph) {
            const FT_Bitmap& bitmap = glyph->bitmap;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                for (unsigned column = 0; column < bitmap.width; ++column) {
                    const uint8_t coverage = bitmap.buffer[row * unsigned(bitmap.pitch) + column];
                    blend(picture, pen + glyph->bitmap_left + int(column), baseline - glyph->bitmap_top + int(row),
                          colour, coverage);
                }
            }
            pen += int(glyph->advance.x >> 6);
        });
    }

private:
    template <class Action>
    void forEachGlyph(const std::string& text, int pixelSize, Action action)
    {
        if (!m_ok)
            return;
        FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(pixelSize));
        for (unsigned char code : text) {
            if (FT_Load_Char(m_face, code, FT_LOAD_RENDER) == 0)
                action(m_face->glyph);
        }
    }

    static void blend(SamplePicture& picture, int x, int y, Rgb colour, uint8_t coverage)
    {
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || coverage == 0)
            return;
        const size_t channels = picture.alpha ? 4 : 3;
        uint8_t* pixel = &picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * channels];
        const float t = coverage / 255.0f;
        const Rgb under = {pixel[0], pixel[1], pixel[2]};
        const Rgb over = mix(under, colour, t);
        const uint8_t alpha = picture.alpha ? std::max(pixel[3], coverage) : 255;
        picture.set(x, y, over.r, over.g, over.b, alpha);
    }

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    bool m_ok = false;
};

// The rectangle, in a picture of `size` pixels cut into an 8 × 8 grid, covering the cells
// (rows top first; cell y counts from the bottom).
struct Box {
    int x0, y0, x1, y1;
};

Box cellsBox(const std::vector<Cell>& cells, int pixelsPerCell)
{
    Box box{1 << 20, 1 << 20, -1, -1};
    for (const Cell& cell : cells) {
        box.x0 = std::min(box.x0, cell.x * pixelsPerCell);
        box.x1 = std::max(box.x1, (cell.x + 1) * pixelsPerCell);
        box.y0 = std::min(box.y0, (kGrid - 1 - cell.y) * pixelsPerCell);
        box.y1 = std::max(box.y1, (kGrid - cell.y) * pixelsPerCell);
    }
    return box;
}

// A face picture of the room: walls shaded from top to bottom above a baseboard, a few panels
// that differ from wall to wall so that turning shows, a plank floor and a plain ceiling.
SamplePicture drawFace(const SceneSpec& scene, int face, Lettering& lettering)
{
    const Room& room = scene.room;
    SamplePicture picture(kFaceSize, kFaceSize, false);
    if (face == 0) {
        gradient(picture, room.sky, scaled(room.sky, 0.8f));
        return picture;
    }
    if (face == 1) {
        for (int y = 0; y < kFaceSize; ++y) {
            const bool seam = y % 32 == 0;
            rect(picture, 0, y, kFaceSize, y + 1, seam ? scaled(room.floor, 0.6f) : room.floor);
        }
        return picture;
    }
    gradient(picture, room.upper, room.lower);
    rect(picture, 0, kFaceSize - 12, kFaceSize, kFaceSize, scaled(room.floor, 0.8f));
    rect(picture, 0, kFaceSize - 14, kFaceSize, kFaceSize - 12, room.trim);
    // Panels: one, two or three framed rectangles high on the wall, by face.
    const int panels = face == 3 ? 0 : face - 1;
    for (int i = 0; i < panels; ++i) {
        const int width = kFaceSize / (panels + 1);
        const int x0 = (i + 1) * kFaceSize / (panels + 1) - width / 3;
        rect(picture, x0 - 2, 46, x0 + width * 2 / 3 + 2, 100, room.trim);
        rect(picture, x0, 48, x0 + width * 2 / 3, 98, scaled(room.upper, 0.75f));
    }
    // The name, on the wall ahead below the objects.
    if (face == 3)
        lettering.draw(picture, scene.title, kFaceSize / 2, 178, 11, kFaceSize / 2, room.trim);

    // Doorways say where they lead, without the article.
    std::map<std::string, std::string> titles;
    for (const SceneSpec& other : scenes()) {
        std::string name = other.title;
        if (name.compare(0, 4, "The ") == 0)
            name = name.substr(4);
        titles[std::string(other.path).substr(3) + ".wp"] = name;
    }
    for (const Exit& exit : scene.exits) {
        if (exit.face != face)
            continue;
        const Box box = cellsBox(exit.cells, kFacePixelsPerCell);
        rect(picture, box.x0 + 2, box.y0 + 2, box.x1 - 2, box.y1, room.trim);
        rect(picture, box.x0 + 5, box.y0 + 5, box.x1 - 5, box.y1, {25, 20, 20});
        // A wide doorway holds its label; above a narrow one it would run into its neighbours.
        const int width = box.x1 - box.x0;
        if (width >= 2 * kFacePixelsPerCell)
            lettering.draw(picture, titles[exit.linked], (box.x0 + box.x1) / 2, box.y0 + 16, 8, width - 10, room.trim);
        else
            lettering.draw(picture, titles[exit.linked], (box.x0 + box.x1) / 2, box.y0 - 3, 8, 2 * width, room.trim);
    }
    return picture;
}

// One frame of a thing as a picture of the whole animation grid (transparent elsewhere): a
// plaque over its cells with its label; frames differ in shade, in the offset of a band and in
// a row of dots that counts the frame.
SamplePicture drawThingFrame(const Thing& thing, int frame, Lettering& lettering)
{
    SamplePicture picture(kFramePictureSize, kFramePictureSize, true);
    picture.fill(0, 0, 0, 0);
    const Box box = cellsBox(thing.cells, kBlockSize);
    const float shade = thing.frames > 1 ? 0.75f + 0.5f * float(frame) / float(thing.frames - 1) : 1.0f;
    const Rgb fill = scaled(thing.colour, shade);
    const Rgb border = scaled(thing.colour, 0.45f);
    const int inset = 4;
    rect(picture, box.x0 + inset, box.y0 + inset, box.x1 - inset, box.y1 - inset, border);
    rect(picture, box.x0 + inset + 3, box.y0 + inset + 3, box.x1 - inset - 3, box.y1 - inset - 3, fill);
    if (thing.frames > 1) {
        const int bandHeight = 6;
        const int travel = box.y1 - box.y0 - 2 * inset - 6 - bandHeight;
        const int bandY = box.y0 + inset + 3 + travel * frame / (thing.frames - 1);
        rect(picture, box.x0 + inset + 3, bandY, box.x1 - inset - 3, bandY + bandHeight, scaled(fill, 0.7f));
        for (int dot = 0; dot <= frame; ++dot) {
            const int x = box.x0 + inset + 8 + dot * 8;
            rect(picture, x, box.y1 - inset - 12, x + 5, box.y1 - inset - 7, border);
        }
    }
    const float brightness = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    const Rgb ink = brightness > 140.0f ? Rgb{25, 20, 20} : Rgb{250, 245, 235};
    lettering.draw(picture, thing.label, (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2 + 6, 17,
                   box.x1 - box.x0 - 2 * inset - 8, ink);
    return picture;
}

// The picture as the scene writer takes it: RGBA, rows bottom first.
KaIntrusivePtr<KaImage> toImage(const SamplePicture& picture)
{
    KaIntrusivePtr<KaImage> image(new KaImage);
    create(6, *image, picture.width, picture.height, KaIntrusivePtr<KaPalette>());
    const size_t channels = picture.alpha ? 4 : 3;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* from = &picture.pixels[size_t(picture.height - 1 - y) * size_t(picture.width) * channels];
        uint8_t* to = image->data() + size_t(y) * size_t(picture.width) * 4;
        for (int x = 0; x < picture.width; ++x) {
            to[4 * x] = from[channels * x];
            to[4 * x + 1] = from[channels * x + 1];
            to[4 * x + 2] = from[channels * x + 2];
            to[4 * x + 3] = picture.alpha ? from[channels * x + 3] : 255;
        }
    }
    return image;
}

SceneGroup thingGroup(const Thing& thing, const SamplePicture& frame)
{
    const KaIntrusivePtr<KaImage> whole = toImage(frame);
    SceneGroup group;
    group.face = 3;
    for (const Cell& cell : thing.cells) {
        group.blocks.push_back({uint16_t(cell.x), uint16_t(cell.y), cutCell(*whole, uint32_t(cell.x), uint32_t(cell.y), kGrid, kGrid)});
        group.picks.push_back({uint16_t(cell.x), uint16_t(cell.y)});
    }
    return group;
}

// The point a marker is written at: the negation of the centre of the cells, which the scene's
// camera projects onto the cells themselves.
std::string markerElement(int face, const std::vector<Cell>& cells)
{
    double sum[3] = {0, 0, 0};
    for (const Cell& cell : cells) {
        KaVector3f32 corners[4];
        warpCellCorners(uint32_t(cell.x), uint32_t(cell.y), uint32_t(face), kGrid, kGrid, corners);
        for (const KaVector3f32& corner : corners) {
            sum[0] += corner.x;
            sum[1] += corner.y;
            sum[2] += corner.z;
        }
    }
    const double n = 4.0 * double(cells.size());
    char text[128];
    std::snprintf(text, sizeof text, "<marker x=\"%g\" y=\"%g\" z=\"%g\"/>", -sum[0] / n + 0.0, -sum[1] / n + 0.0,
                  -sum[2] / n + 0.0);
    return text;
}

std::string sceneDescription(const SceneSpec& scene)
{
    std::string xml = "<?xml version=\"1.0\" ?>\n";
    for (const Thing& thing : scene.things) {
        const std::string marker = thing.marker ? markerElement(3, thing.cells) : "";
        if (thing.frames == 1)
            xml += "<object name=\"" + std::string(thing.name) + "\">" + marker + "</object>\n";
        else
            xml += "<animation name=\"" + std::string(thing.name) + "\" fps=\"15\">" + marker + "</animation>\n";
    }
    for (const Exit& exit : scene.exits) {
        xml += "<exit linkedWarp=\"" + std::string(exit.linked) + "\" nbWarpBlock=\"8\">\n";
        xml += "  " + markerElement(exit.face, exit.cells) + "\n";
        xml += "  <camera angleX=\"0\" angleY=\"0\"/>\n";
        for (const Cell& cell : exit.cells)
            xml += "  <block face=\"" + std::to_string(exit.face) + "\" offsetX=\"" + std::to_string(cell.x) +
                   "\" offsetY=\"" + std::to_string(cell.y) + "\"/>\n";
        xml += "</exit>\n";
    }
    return xml;
}

bool writeSceneFile(SampleOutput& output, const std::string& path, const Scene& scene)
{
    std::string bytes;
    std::string error;
    if (!encodeScene(scene, bytes, error)) {
        std::fprintf(stderr, "make-sample-data: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return output.writeFile(path, bytes);
}

Scene emptyScene()
{
    Scene scene;
    scene.format = "jpeg";
    scene.quality = kJpegQuality;
    scene.animColumns = kGrid;
    scene.animRows = kGrid;
    scene.pickColumns = kGrid;
    scene.pickRows = kGrid;
    return scene;
}

bool writeRoom(SampleOutput& output, const SceneSpec& spec, Lettering& lettering)
{
    Scene scene = emptyScene();
    scene.staticColumns = 2;
    scene.staticRows = 2;
    for (int face = 0; face < 6; ++face)
        scene.faces[face] = toImage(drawFace(spec, face, lettering));
    for (const Thing& thing : spec.things) {
        SceneAnimation animation;
        animation.name = thing.name;
        for (int frame = 0; frame < thing.frames; ++frame)
            animation.frames.push_back(SceneFrame{{thingGroup(thing, drawThingFrame(thing, frame, lettering))}});
        scene.animations.push_back(animation);
    }
    const std::string base = spec.path;
    return writeSceneFile(output, base + ".wp", scene) && output.writeFile(base + ".xml", sceneDescription(spec));
}

// The imported scene: tiny static faces (never drawn) and four frames of stars over three
// cells high on the wall ahead.
bool writeStars(SampleOutput& output)
{
    Scene scene = emptyScene();
    for (int face = 0; face < 6; ++face) {
        SamplePicture tiny(8, 8, false);
        tiny.fill(0, 0, 0);
        scene.faces[face] = toImage(tiny);
    }
    const std::vector<Cell> cells = {{2, 5}, {3, 5}, {4, 5}};
    SceneAnimation twinkle;
    twinkle.name = "twnk";
    for (int frame = 0; frame < 4; ++frame) {
        SamplePicture picture(kFramePictureSize, kFramePictureSize, true);
        picture.fill(0, 0, 0, 0);
        const Box box = cellsBox(cells, kBlockSize);
        for (int star = 0; star < 18; ++star) {
            const int x = box.x0 + 6 + (star * 37) % (box.x1 - box.x0 - 12);
            const int y = box.y0 + 6 + (star * 23) % (box.y1 - box.y0 - 12);
            const int size = 1 + (star + frame) % 4;
            const uint8_t glow = uint8_t(120 + 45 * ((star + frame) % 4));
            rect(picture, x - size, y, x + size + 1, y + 1, {255, 250, glow});
            rect(picture, x, y - size, x + 1, y + size + 1, {255, 250, glow});
        }
        const KaIntrusivePtr<KaImage> whole = toImage(picture);
        SceneGroup group;
        group.face = 3;
        for (const Cell& cell : cells) {
            group.blocks.push_back({uint16_t(cell.x), uint16_t(cell.y), cutCell(*whole, uint32_t(cell.x), uint32_t(cell.y), kGrid, kGrid)});
            group.picks.push_back({uint16_t(cell.x), uint16_t(cell.y)});
        }
        twinkle.frames.push_back(SceneFrame{{group}});
    }
    scene.animations.push_back(twinkle);
    return writeSceneFile(output, "3D/isle/Anim_0201.wp", scene) &&
           output.writeFile("3D/isle/Anim_0201.xml", "<?xml version=\"1.0\" ?>\n<animation name=\"twnk\" fps=\"15\"/>\n");
}

// Marker pictures: Marker_<n>.png holds 8 frames of 24 × 24 stacked in one column, frame 0 at
// the top (the marker plays them reversed); Marker_<n>_over.png is one frame, the pressed look.
// 0 marks exits (a ring), 1 objects (a dot), 2 places to look at (a diamond).
bool writeMarkers(SampleOutput& output)
{
    const int size = 24;
    const Rgb colours[3] = {{250, 230, 120}, {120, 230, 250}, {250, 140, 200}};
    bool ok = true;
    for (int kind = 0; kind < 3; ++kind) {
        auto inside = [kind, size](int x, int y, float grow) {
            const float cx = x - (size - 1) / 2.0f;
            const float cy = y - (size - 1) / 2.0f;
            const float r = std::sqrt(cx * cx + cy * cy);
            const float outer = 7.0f + grow;
            if (kind == 0)
                return r <= outer && r >= outer - 3.0f;
            if (kind == 1)
                return r <= outer - 2.0f;
            return std::fabs(cx) + std::fabs(cy) <= outer;
        };
        SamplePicture strip(size, size * 8, true);
        strip.fill(0, 0, 0, 0);
        for (int frame = 0; frame < 8; ++frame) {
            const float grow = 3.0f * std::sin(3.14159265f * float(frame) / 8.0f);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (inside(x, y, grow))
                        strip.set(x, frame * size + y, colours[kind].r, colours[kind].g, colours[kind].b, 230);
        }
        SamplePicture over(size, size, true);
        over.fill(0, 0, 0, 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (inside(x, y, 3.0f))
                    over.set(x, y, 255, 255, 255, 255);
        const std::string base = "2D/Menus/InGame/Marker_" + std::to_string(kind);
        ok = output.writePng(base + ".png", strip) && output.writePng(base + "_over.png", over) && ok;
    }
    return ok;
}

} // namespace

bool writeScenes(SampleOutput& output)
{
    Lettering lettering;
    if (!lettering.ok())
        return false;
    bool ok = writeMarkers(output);
    for (const SceneSpec& spec : scenes())
        ok = writeRoom(output, spec, lettering) && ok;
    return writeStars(output) && ok;
}
