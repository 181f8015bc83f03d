// The sample's panoramic scenes: seven rooms of the islet and the imported scene of twinkling
// stars, each written from its room (Rooms.h) as a scene file (through the scene writer) and
// its scene description (markers and exits), plus the marker pictures. Every face is the
// room's place seen from the eye (Panorama.h); every object and animation frame is drawn by its
// thing over its cells. No picture of a scene holds a word: the texts are the game's. The scene
// scripts are hand-written.
#include "Rooms.h"
#include "SampleData.h"

#include "SceneWriter.h"
#include "media/KaImage.h"
#include "warp/KaWarpBloc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Static faces: 2 × 2 blocks; animations and picks: the 8 × 8 grid of cells.
const int kStaticBlocks = 2;
const int kJpegQuality = 85;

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

// Picks are cut finer than the cells: kPicksPerCell × kPicksPerCell pick cells a cell, fine enough
// that a pick cell's edge lies a few pixels from the picture that takes it.
const int kPicksPerCell = 16;
const int kPickGrid = kGrid * kPicksPerCell;
const int kPickPixels = kCellPixels / kPicksPerCell;

// Where in a pick cell a mark counts: anywhere in it, or only in its middle (the square of half
// its side at its centre), so that a picture merely grazing a pick cell's edge does not take it.
enum class Within { Anywhere, Middle };

// The pick cells of cells, each with whether `marked` holds for any pixel of a face (columns from
// the left, rows from the top) within it, or within its middle; pick rows count from the bottom,
// as cells do.
std::vector<std::pair<Cell, bool>> pickCells(const std::vector<Cell>& cells, const std::function<bool(int, int)>& marked,
                                             Within within)
{
    const int margin = within == Within::Middle ? kPickPixels / 4 : 0;
    std::vector<std::pair<Cell, bool>> picks;
    for (const Cell& cell : cells) {
        for (int py = 0; py < kPicksPerCell; ++py) {
            for (int px = 0; px < kPicksPerCell; ++px) {
                const int x0 = cell.x * kCellPixels + px * kPickPixels;
                const int y0 = (kGrid - 1 - cell.y) * kCellPixels + (kPicksPerCell - 1 - py) * kPickPixels;
                bool any = false;
                for (int y = y0 + margin; y < y0 + kPickPixels - margin && !any; ++y)
                    for (int x = x0 + margin; x < x0 + kPickPixels - margin && !any; ++x)
                        any = marked(x, y);
                picks.push_back({Cell{cell.x * kPicksPerCell + px, cell.y * kPicksPerCell + py}, any});
            }
        }
    }
    return picks;
}

bool opaque(const SamplePicture& picture, int x, int y)
{
    return x >= 0 && y >= 0 && x < picture.width && y < picture.height &&
           picture.pixels[(size_t(y) * size_t(picture.width) + size_t(x)) * 4 + 3] > 0;
}

// What a frame of kPictureSize × kPictureSize covers for clicks (coveredByPicture).
std::vector<uint8_t> clickCover(const SamplePicture& frame)
{
    std::vector<uint8_t> drawn(size_t(frame.width) * size_t(frame.height));
    for (size_t i = 0; i < drawn.size(); ++i)
        drawn[i] = frame.pixels[i * 4 + 3] > 0;
    return coveredByPicture(std::move(drawn), frame.width);
}

// The group of a picture drawn over cells of the wall ahead: a block a cell, and as its pick
// zone the finer pick cells in whose middle the picture of what takes clicks (`clickable`, the
// frame itself unless it carries a piece of what lies round the thing) draws or encloses, so
// that a click reaches the thing on its picture (in a coil's hole too) and not on the empty rest
// of its cells (the doorway behind a shell) nor beside the picture's edge (the ladder's rungs by
// the column).
SceneGroup drawnGroup(const SamplePicture& frame, const SamplePicture& clickable, const std::vector<Cell>& cells)
{
    const std::vector<uint8_t> cover = clickCover(clickable);
    const KaIntrusivePtr<KaImage> whole = toImage(frame);
    SceneGroup group;
    group.face = 3;
    for (const Cell& cell : cells)
        group.blocks.push_back({uint16_t(cell.x), uint16_t(cell.y), cutCell(*whole, uint32_t(cell.x), uint32_t(cell.y), kGrid, kGrid)});
    for (const auto& [pick, drawn] : pickCells(cells, [&cover](int x, int y) { return cover[size_t(y) * size_t(kPictureSize) + size_t(x)] != 0; }, Within::Middle)) {
        if (drawn)
            group.picks.push_back({uint16_t(pick.x), uint16_t(pick.y)});
    }
    return group;
}


// The marker element of a point of the scene's cube. The scene's camera shows a marker at the
// projection of the opposite of its point, so the element holds the point negated.
std::string markerAt(const double point[3])
{
    char text[128];
    std::snprintf(text, sizeof text, "<marker x=\"%g\" y=\"%g\" z=\"%g\"/>", -point[0] + 0.0, -point[1] + 0.0,
                  -point[2] + 0.0);
    return text;
}

// The marker of an exit: at the centre of its marker cells when it has them, else of its cells
// (not of the rest of its doorway).
std::string exitMarker(const Exit& exit)
{
    const std::vector<Cell>& cells = exit.markerCells.empty() ? exit.cells : exit.markerCells;
    double point[3] = {0, 0, 0};
    for (const Cell& cell : cells) {
        KaVector3f32 corners[4];
        warpCellCorners(uint32_t(cell.x), uint32_t(cell.y), uint32_t(exit.face), kGrid, kGrid, corners);
        for (const KaVector3f32& corner : corners) {
            point[0] += corner.x;
            point[1] += corner.y;
            point[2] += corner.z;
        }
    }
    for (double& coordinate : point)
        coordinate /= 4.0 * double(cells.size());
    return markerAt(point);
}

// A frame of a thing, drawn over its cells on a transparent picture.
SamplePicture thingFrame(const Thing& thing, int frame)
{
    SamplePicture picture(kPictureSize, kPictureSize, true);
    picture.fill(0, 0, 0, 0);
    thing.draw(picture, cellsBox(thing.cells), frame);
    return picture;
}

// What of a frame of a thing takes clicks, drawn as thingFrame draws the frame.
SamplePicture clickableFrame(const Thing& thing, int frame)
{
    if (!thing.drawClickable)
        return thingFrame(thing, frame);
    SamplePicture picture(kPictureSize, kPictureSize, true);
    picture.fill(0, 0, 0, 0);
    thing.drawClickable(picture, cellsBox(thing.cells), frame);
    return picture;
}

// The logical screen the markers show on, and the size of a marker's picture there.
const float kScreenWidth = 480.0f, kScreenHeight = 320.0f, kMarkerSize = 24.0f;

// Whether a marker at the pixel (x, y) of the wall ahead (rows top first) shows whole on the
// screen at the look, with its own size to spare from each edge.
bool showsWhole(const CameraLook& look, int x, int y)
{
    float screenX = 0.0f, screenY = 0.0f;
    return look.shows(float(x) + 0.5f, float(y) + 0.5f, kPictureSize, kScreenWidth, kScreenHeight, screenX, screenY) &&
           screenX >= 1.5f * kMarkerSize && screenX <= kScreenWidth - 1.5f * kMarkerSize &&
           screenY >= 1.5f * kMarkerSize && screenY <= kScreenHeight - 1.5f * kMarkerSize;
}

// The marker of a thing: on the thing as its first frame draws it, at the drawn pixel nearest
// the drawing's centre of mass whose surroundings are drawn too (a coil's hole, the gaps between
// a gate's bars or the wall round a padlock are not the thing) and where the marker shows whole
// at the look the room shows the thing at, so that the marker lies on the thing and within its
// cells, where a click reaches it, and in the player's sight. A thing no such pixel of which
// shows whole fails, with a line on stderr.
bool thingMarker(const Thing& thing, std::string& marker)
{
    const SamplePicture frame = clickableFrame(thing, 0);
    int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
    double sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (opaque(frame, x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    const float cx = float(sumX / std::max(count, 1.0)), cy = float(sumY / std::max(count, 1.0));
    int best[2] = {-1, -1};
    // The widest solid patch the drawing has round a pixel, from three pixels each way down to
    // the pixel alone.
    for (int reach = 3; reach >= 0 && best[0] < 0; --reach) {
        float nearest = 1e30f;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float distance = (float(x) - cx) * (float(x) - cx) + (float(y) - cy) * (float(y) - cy);
                if (distance >= nearest || !showsWhole(thing.look, x, y))
                    continue;
                bool solid = true;
                for (int dy = -reach; solid && dy <= reach; ++dy)
                    for (int dx = -reach; solid && dx <= reach; ++dx)
                        solid = opaque(frame, x + dx, y + dy);
                if (solid) {
                    nearest = distance;
                    best[0] = x;
                    best[1] = y;
                }
            }
        }
    }
    if (best[0] < 0) {
        std::fprintf(stderr, "make-sample-data: the marker of %s would show nowhere whole at the look it is seen at\n",
                     thing.name);
        return false;
    }
    // The pixel's centre on the wall ahead (face 3, rows top first) of the 1000-unit cube.
    const double scale = 1000.0 / double(kPictureSize);
    const double point[3] = {(best[0] + 0.5) * scale - 500.0, 500.0 - (best[1] + 0.5) * scale, -500.0};
    marker = markerAt(point);
    return true;
}

// The pick cells of an exit where its doorway is seen (Rooms.h): those of its cells and doorway
// in whose middle something else than the plain wall round the doorway shows, in which no block
// of the place stands more than kStandsOut in front of its wall (a door's frame and leaf stand out
// less; the floor before the doorway stands nowhere) and which no thing
// that stays in the room takes with its last frame (as a thing's pick zone takes a pick cell:
// where its picture draws or encloses the cell's middle); and those of the whole face in which its way is
// shown and which no such thing takes.
std::vector<Cell> exitPicks(const Room& room, const Exit& exit)
{
    const float kStandsOut = 0.15f;
    const float kFlush = 0.01f;
    const std::vector<FacePoint> points = facePoints(room.place, exit.face, kPictureSize);
    // What the last frames of the things that stay cover, as the scene shows them: within their
    // cells.
    std::vector<std::pair<const Thing*, std::vector<uint8_t>>> kept;
    for (const Thing& thing : room.things) {
        // Things stand on the wall ahead.
        if (exit.face == 3 && !thing.leaves)
            kept.emplace_back(&thing, clickCover(clickableFrame(thing, thing.frames - 1)));
    }
    auto thingKept = [&](int x, int y) {
        const Cell at{x / kCellPixels, kGrid - 1 - y / kCellPixels};
        return std::any_of(kept.begin(), kept.end(), [&](const std::pair<const Thing*, std::vector<uint8_t>>& last) {
            const std::vector<Cell>& cells = last.first->cells;
            return last.second[size_t(y) * size_t(kPictureSize) + size_t(x)] != 0 &&
                   std::any_of(cells.begin(), cells.end(), [&at](const Cell& cell) {
                       return cell.x == at.x && cell.y == at.y;
                   });
        });
    };
    auto standsInFront = [&](int x, int y) {
        const FacePoint& point = points[size_t(y) * size_t(kPictureSize) + size_t(x)];
        return point.depth < exit.wall - kStandsOut && point.height > kFloor + 0.01f;
    };
    // The pick cells of cells that no kept thing takes, each with whether `marked` holds anywhere
    // in it.
    auto untaken = [&](const std::vector<Cell>& cells, const std::function<bool(int, int)>& marked) {
        const std::vector<std::pair<Cell, bool>> markedIn = pickCells(cells, marked, Within::Anywhere);
        const std::vector<std::pair<Cell, bool>> taken = pickCells(cells, thingKept, Within::Middle);
        std::vector<std::pair<Cell, bool>> left;
        for (size_t i = 0; i < markedIn.size(); ++i) {
            if (!taken[i].second)
                left.push_back(markedIn[i]);
        }
        return left;
    };
    // The doorway shows where what the eye meets is not the plain wall round it: the door's frame
    // and leaf stand out of it, an opening looks beyond it, the floor lies before it.
    auto doorwaySeen = [&](int x, int y) {
        const FacePoint& point = points[size_t(y) * size_t(kPictureSize) + size_t(x)];
        return std::fabs(point.depth - exit.wall) > kFlush;
    };
    std::vector<Cell> cells = exit.cells;
    cells.insert(cells.end(), exit.doorway.begin(), exit.doorway.end());
    const std::vector<std::pair<Cell, bool>> seen = pickCells(cells, doorwaySeen, Within::Middle);
    const std::vector<std::pair<Cell, bool>> inFront = pickCells(cells, standsInFront, Within::Anywhere);
    const std::vector<std::pair<Cell, bool>> taken = pickCells(cells, thingKept, Within::Middle);
    std::vector<Cell> picks;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].second && !inFront[i].second && !taken[i].second)
            picks.push_back(seen[i].first);
    }
    if (exit.way.empty())
        return picks;
    const std::vector<bool> way = wayShown(room.place, exit, kPictureSize);
    std::vector<Cell> face;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
            face.push_back({x, y});
    for (const auto& [pick, shown] : untaken(face, [&](int x, int y) { return bool(way[size_t(y) * size_t(kPictureSize) + size_t(x)]); })) {
        if (shown && std::none_of(picks.begin(), picks.end(), [&pick = pick](const Cell& c) { return c.x == pick.x && c.y == pick.y; }))
            picks.push_back(pick);
    }
    return picks;
}

// Adds to a scene description the element of a thing, an object or an animation, with its
// marker; false when its marker fails.
bool addThingElement(const Thing& thing, std::string& xml)
{
    std::string marker;
    if (thing.marker && !thingMarker(thing, marker))
        return false;
    if (thing.frames == 1)
        xml += "<object name=\"" + std::string(thing.name) + "\">" + marker + "</object>\n";
    else
        xml += "<animation name=\"" + std::string(thing.name) + "\" fps=\"15\">" + marker + "</animation>\n";
    return true;
}

// The scene description of a room; false when a thing's marker fails.
bool sceneDescription(const Room& scene, std::string& xml)
{
    xml = "<?xml version=\"1.0\" ?>\n";
    bool ok = true;
    for (const Thing& thing : scene.things)
        ok = addThingElement(thing, xml) && ok;
    for (const Exit& exit : scene.exits) {
        xml += "<exit linkedWarp=\"" + std::string(exit.linked) + "\" nbWarpBlock=\"" + std::to_string(kPickGrid) + "\">\n";
        xml += "  " + exitMarker(exit) + "\n";
        xml += "  <camera angleX=\"0\" angleY=\"0\"/>\n";
        for (const Cell& pick : exitPicks(scene, exit))
            xml += "  <block face=\"" + std::to_string(exit.face) + "\" offsetX=\"" + std::to_string(pick.x) +
                   "\" offsetY=\"" + std::to_string(pick.y) + "\"/>\n";
        xml += "</exit>\n";
    }
    return ok;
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
    scene.pickColumns = kPickGrid;
    scene.pickRows = kPickGrid;
    return scene;
}

bool writeRoom(SampleOutput& output, const Room& room)
{
    Scene scene = emptyScene();
    scene.staticColumns = kStaticBlocks;
    scene.staticRows = kStaticBlocks;
    for (int face = 0; face < 6; ++face) {
        SamplePicture picture = renderFace(room.place, face, kPictureSize);
        if (room.decorate)
            room.decorate(picture, face);
        scene.faces[face] = toImage(picture);
    }
    for (const Thing& thing : room.things) {
        SceneAnimation animation;
        animation.name = thing.name;
        for (int frame = 0; frame < thing.frames; ++frame)
            animation.frames.push_back(
                SceneFrame{{drawnGroup(thingFrame(thing, frame), clickableFrame(thing, frame), thing.cells)}});
        scene.animations.push_back(animation);
    }
    const std::string base = room.path;
    std::string description;
    return sceneDescription(room, description) && writeSceneFile(output, base + ".wp", scene) &&
           output.writeFile(base + ".xml", description);
}

// The imported scene: tiny static faces (never drawn) and four frames of stars over the
// observatory's window. Every call on a thing reaches both scenes, and a scene without the thing
// (or without the marker a call hides) logs it missing: the observatory holds still stars of its
// own named as these, and as the story sets the observatory's clock parts while this scene is
// imported over it, this scene carries each part as set too, the last frame of the observatory's
// own drawn over the same cells, with the observatory's marker, which the story only hides. A
// thing the story shows and takes away again while this scene is imported (the view through the
// raised telescope) is held here too as the observatory holds it, and shows over it: what it draws
// over the stars hides them.
bool writeStars(SampleOutput& output)
{
    Scene scene = emptyScene();
    for (int face = 0; face < 6; ++face) {
        SamplePicture tiny(8, 8, false);
        tiny.fill(0, 0, 0);
        scene.faces[face] = toImage(tiny);
    }
    const std::vector<Cell> cells = observatoryWindowCells();
    SceneAnimation twinkle;
    twinkle.name = "twnk";
    for (int frame = 0; frame < 4; ++frame) {
        SamplePicture picture(kPictureSize, kPictureSize, true);
        picture.fill(0, 0, 0, 0);
        const std::vector<Cell> stars = observatorySkyStars(18, 4, {37, 23});
        for (int star = 0; star < int(stars.size()); ++star) {
            const int x = stars[size_t(star)].x, y = stars[size_t(star)].y;
            const int size = 1 + (star + frame) % 4;
            const uint8_t glow = uint8_t(120 + 45 * ((star + frame) % 4));
            rect(picture, x - size, y, x + size + 1, y + 1, {255, 250, glow});
            rect(picture, x, y - size, x + 1, y + size + 1, {255, 250, glow});
        }
        twinkle.frames.push_back(SceneFrame{{drawnGroup(picture, picture, cells)}});
    }
    scene.animations.push_back(twinkle);
    std::string xml = "<?xml version=\"1.0\" ?>\n<animation name=\"twnk\" fps=\"15\"/>\n";
    for (const Thing& thing : observatoryRoom().things) {
        if (thing.frames < 2 && !thing.leaves)
            continue;
        SceneAnimation set;
        set.name = thing.name;
        set.frames.push_back(SceneFrame{
            {drawnGroup(thingFrame(thing, thing.frames - 1), clickableFrame(thing, thing.frames - 1), thing.cells)}});
        scene.animations.push_back(set);
        if (!addThingElement(thing, xml))
            return false;
    }
    return writeSceneFile(output, "3D/isle/Anim_0201.wp", scene) && output.writeFile("3D/isle/Anim_0201.xml", xml);
}

// Marker pictures: Marker_<n>.png holds 8 frames of 24 × 24 stacked in one column, frame 0 at
// the top (the marker plays them reversed); Marker_<n>_over.png is one frame, the pressed look.
// 0 marks exits (a ring), 1 objects (a dot), 2 places to look at (a diamond). A dark rim runs
// round each light figure, so that a marker reads on a lit wall as on a dark one.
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
        // Whether (x, y) lies outside the figure but touches it.
        auto rim = [&inside, size](int x, int y, float grow) {
            if (inside(x, y, grow))
                return false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < size && ny < size && inside(nx, ny, grow))
                        return true;
                }
            return false;
        };
        SamplePicture strip(size, size * 8, true);
        strip.fill(0, 0, 0, 0);
        for (int frame = 0; frame < 8; ++frame) {
            const float grow = 3.0f * std::sin(3.14159265f * float(frame) / 8.0f);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (inside(x, y, grow))
                        strip.set(x, frame * size + y, colours[kind].r, colours[kind].g, colours[kind].b, 230);
                    else if (rim(x, y, grow))
                        strip.set(x, frame * size + y, 40, 30, 20, 200);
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
    // The observatory's raised view follows the look its script sets.
    bool ok = writeMarkers(output) && raisedTelescopeLook().has_value();
    for (Room (*room)() : {jettyRoom, boathouseRoom, gardenRoom, kitchenRoom, chartRoom, observatoryRoom, galleryRoom})
        ok = writeRoom(output, room()) && ok;
    return writeStars(output) && ok;
}
