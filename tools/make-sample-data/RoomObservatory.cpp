// The observatory at night: blue stone under a dome open along its slit, a wide window on the
// stars over the glazed door out to the lantern gallery's stair, the door back down to the
// chart room on its right; the brass orrery, the sky dial, the telescope raised to the window
// and the floor star on its plinth; a compass rose inlaid in the floor. Through the glazed door,
// far over the sea, the mainland shore with its observatory's lit window, which the raised
// telescope brings near.
#include "Rooms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const Material kStone{{56, 62, 104}, Pattern::Stone, 0.35f, {40, 44, 78}};
const Material kFloor{{70, 70, 92}, Pattern::Tiles, 0.5f, {52, 52, 72}};
const Material kDome{{44, 48, 84}, Pattern::Stripes, 0.6f, {36, 40, 70}};
const Material kTrim{{200, 180, 110}};
const Material kDoor{{96, 72, 52}, Pattern::Boards, 0.2f, {62, 46, 34}};

const float kFront = 3.5f;
// The eye's height over the floor.
const float kEye = 1.6f;

Place observatoryPlace()
{
    Place place;
    place.backdrop = Backdrop::Night;
    place.seaLevel = -40.0f;
    const float eye = kEye, top = 2.4f, half = 3.5f;
    walls(place, kFront, half, -eye, top, kStone, false);
    place.blocks.push_back(block(-half - 0.3f, -eye - 0.3f, -kFront - 0.3f, half + 0.3f, -eye, half + 0.3f, kFloor));
    // The dome, open along its slit from the window back.
    place.blocks.push_back(block(-half - 0.3f, top, -kFront - 0.3f, -0.8f, top + 0.3f, half + 0.3f, kDome));
    place.blocks.push_back(block(0.8f, top, -kFront - 0.3f, half + 0.3f, top + 0.3f, half + 0.3f, kDome));
    // The wall ahead round the window and the glazed door out to the gallery's stair, whose
    // panes show the night; the telescope looks through both.
    place.blocks.push_back(block(-half, -eye, -kFront - 0.3f, half, -0.1f, -kFront, kStone));
    place.blocks.push_back(block(-half, -0.1f, -kFront - 0.3f, -0.875f, 0.95f, -kFront, kStone));
    place.blocks.push_back(block(0.875f, -0.1f, -kFront - 0.3f, half, 0.95f, -kFront, kStone));
    place.blocks.push_back(block(-half, 0.95f, -kFront - 0.3f, -1.9f, top, -kFront, kStone));
    place.blocks.push_back(block(1.0f, 0.95f, -kFront - 0.3f, half, top, -kFront, kStone));
    place.blocks.push_back(block(-2.0f, 0.88f, -kFront - 0.3f, 1.1f, 0.98f, -kFront + 0.1f, kTrim));
    place.blocks.push_back(block(-0.99f, -eye, -kFront, -0.875f, 0.92f, -kFront + 0.06f, kTrim));
    place.blocks.push_back(block(0.875f, -eye, -kFront, 0.99f, 0.92f, -kFront + 0.06f, kTrim));
    place.blocks.push_back(block(-0.875f, 0.8f, -kFront - 0.3f, 0.875f, 0.95f, -kFront + 0.06f, kTrim));
    place.blocks.push_back(block(-0.875f, -eye, -kFront - 0.3f, 0.875f, -0.1f, -kFront + 0.08f, kDoor));
    place.blocks.push_back(block(-0.875f, -0.14f, -kFront - 0.3f, 0.875f, -0.06f, -kFront + 0.09f, kTrim));
    place.blocks.push_back(block(-0.03f, -0.1f, -kFront - 0.3f, 0.03f, 0.8f, -kFront + 0.04f, kTrim));
    place.blocks.push_back(block(-0.875f, 0.33f, -kFront - 0.3f, 0.875f, 0.37f, -kFront + 0.04f, kTrim));
    door(place, false, kFront, 1.05f, 1.7f, -eye, 0.8f, kTrim, kDoor);
    return place;
}

// What the far mainland shore shows at the pixel (x, y) of the wall ahead, whose horizon lies on
// row `horizon`: low hills rising to a height in the middle (`lightX`), where the mainland
// observatory stands, a tower under a dome with a lit window, and that window's light glimmering
// in broken strokes on the sea under it. False where the shore shows nothing.
bool mainlandAt(float x, float y, float lightX, float horizon, Rgb& colour)
{
    const Rgb land{8, 10, 20}, glow{255, 214, 120};
    const float dx = x - lightX;
    const float height = 13.0f, windowY = horizon - height - 4.5f;
    if (std::fabs(dx) < 1.0f && std::fabs(y - windowY) < 1.0f) {
        colour = glow;
        return true;
    }
    if (y >= horizon) {
        const float below = y - horizon;
        if (std::fabs(dx) >= 1.0f - below * 0.04f || int(below) % 2 == 1)
            return false;
        colour = mix(Rgb{18, 28, 52}, glow, std::max(0.2f, 0.5f - below * 0.05f));
        return true;
    }
    const float towerTop = horizon - height - 7.0f, domeRadius = 3.0f;
    const bool tower = std::fabs(dx) < 3.0f && y >= towerTop;
    const bool dome = std::hypot(dx, y - towerTop) < domeRadius && y < towerTop;
    const float hill = 1.5f + 1.0f * std::sin(x * 0.11f) + height * std::exp(-dx * dx / 500.0f);
    if (!tower && !dome && y < horizon - hill)
        return false;
    // The window's light spreads faintly on the tower round it.
    colour = mix(land, glow, std::max(0.0f, 0.3f - std::hypot(dx, y - windowY) * 0.1f));
    return true;
}

// The mainland shore on the horizon of the wall ahead (face 3), drawn only where the view meets
// no block, through the glazed door; in the right-hand pane, inside the raised telescope's field.
void drawMainland(SamplePicture& p)
{
    float lightX = 0.0f, horizon = 0.0f;
    CameraLook{}.pointed(p.width, lightX, horizon);
    lightX += float(p.width) * 0.03f;
    const std::vector<FacePoint> points = facePoints(observatoryPlace(), 3, p.width);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            Rgb colour;
            if (std::isfinite(points[size_t(y) * size_t(p.width) + size_t(x)].depth) ||
                !mainlandAt(float(x) + 0.5f, float(y) + 0.5f, lightX, horizon, colour))
                continue;
            p.set(x, y, colour.r, colour.g, colour.b);
        }
    }
}

// The compass rose inlaid in the floor under the eye, drawn on the face looking down (face 1):
// a brass ring with its four points, the long red one north, towards the wall ahead that the
// view faces on entering, the white one south. Being on the floor, it turns with the view.
void decorate(SamplePicture& p, int face)
{
    if (face == 3)
        drawMainland(p);
    if (face != 1)
        return;
    // The floor point (x to the right, z towards the back, metres) as a pixel of the face looking
    // down, which shows the floor kEye below the eye from -kEye to kEye either way.
    const float half = float(p.width) / 2.0f, perMetre = half / kEye;
    auto at = [&](float x, float z, float& px, float& py) {
        px = half - x * perMetre;
        py = half - z * perMetre;
    };
    float cx = 0.0f, cy = 0.0f;
    at(0.0f, 0.0f, cx, cy);
    const Rgb brass{200, 170, 96};
    ring(p, cx, cy, 1.05f * perMetre, 1.05f * perMetre, 5.0f, brass);
    ring(p, cx, cy, 0.95f * perMetre, 0.95f * perMetre, 2.0f, brass);
    // A point from the centre out to `length` metres along (dx, dz), `width` metres across at
    // its base.
    auto point = [&](float dx, float dz, float length, float width, Rgb colour) {
        float tipX, tipY, leftX, leftY, rightX, rightY;
        at(dx * length, dz * length, tipX, tipY);
        at(-dz * width / 2, dx * width / 2, leftX, leftY);
        at(dz * width / 2, -dx * width / 2, rightX, rightY);
        polygon(p, {leftX, leftY, rightX, rightY, tipX, tipY}, colour);
    };
    point(1.0f, 0.0f, 0.85f, 0.28f, brass);
    point(-1.0f, 0.0f, 0.85f, 0.28f, brass);
    point(0.0f, 1.0f, 1.3f, 0.34f, Rgb{236, 232, 220});
    point(0.0f, -1.0f, 1.45f, 0.34f, Rgb{210, 44, 40});
    disc(p, cx, cy, 0.08f * perMetre, brass);
}

// The orrery: the sun on its stand, the planets on their rings, scattered, then set in a line.
void drawOrrery(SamplePicture& p, const Box& b, int frame)
{
    const float cx = b.cx(), cy = b.cy() - 2;
    rect(p, int(cx - 12), b.y1 - 6, int(cx + 12), b.y1, Rgb{120, 90, 40});
    rect(p, int(cx - 2), int(cy), int(cx + 2), b.y1 - 6, Rgb{170, 130, 60});
    for (int k = 0; k < 3; ++k)
        ring(p, cx, cy, 10 + 9 * float(k), 4 + 3 * float(k), 1.5f, Rgb{200, 160, 70});
    if (frame == 1) {
        disc(p, cx, cy, 8, Rgb{255, 236, 150});
        disc(p, cx + 10, cy, 2.5f, Rgb{200, 200, 200});
        disc(p, cx + 19, cy, 3, Rgb{120, 170, 230});
        disc(p, cx + 28, cy, 4, Rgb{220, 110, 80});
        return;
    }
    disc(p, cx, cy, 6, Rgb{250, 200, 80});
    disc(p, cx + 19, cy - 1, 3, Rgb{120, 170, 230});
    disc(p, cx - 24, cy + 6, 4, Rgb{220, 110, 80});
    disc(p, cx + 8, cy + 9, 2.5f, Rgb{200, 200, 200});
}

// The sky dial: a round plate of the heavens on its foot, a pointer across it; set, its rim
// glows and the pointer stands upright.
void drawDial(SamplePicture& p, const Box& b, int frame)
{
    const float cx = b.cx(), cy = b.cy() - 4;
    trapezoid(p, b.y1 - 12, b.y1, cx - 6, cx + 6, cx - 14, cx + 14, Rgb{150, 120, 60});
    if (frame == 1)
        disc(p, cx, cy, 25, Rgb{250, 230, 150});
    disc(p, cx, cy, 22, Rgb{200, 170, 80});
    disc(p, cx, cy, 18, Rgb{40, 60, 130});
    Dice dice(9);
    for (int k = 0; k < 12; ++k)
        disc(p, cx - 14 + float(dice.below(28)), cy - 14 + float(dice.below(28)), 1.2f, Rgb{240, 240, 220});
    if (frame == 1)
        line(p, cx, cy + 16, cx, cy - 16, 2, Rgb{250, 230, 150});
    else
        line(p, cx - 14, cy + 10, cx + 12, cy - 12, 2, Rgb{230, 200, 110});
    disc(p, cx, cy, 2.5f, Rgb{230, 200, 110});
}

// The telescope on its tripod, raised towards the window.
void drawTelescope(SamplePicture& p, const Box& b, int)
{
    const float cx = b.cx(), joint = float(b.y1) - 24;
    for (float dx : {-16.0f, 0.0f, 16.0f})
        line(p, cx, joint, cx + dx, float(b.y1) - 1, 3, Rgb{100, 72, 48});
    line(p, cx + 16, joint + 10, cx - 22, joint - 32, 9, Rgb{190, 150, 70});
    line(p, cx - 14, joint - 23, cx - 24, joint - 34, 12, Rgb{170, 130, 60});
    line(p, cx + 16, joint + 10, cx + 21, joint + 15, 5, Rgb{60, 50, 40});
    disc(p, cx, joint, 4, Rgb{80, 70, 60});
}

// The view through the raised telescope, over the whole wall ahead: its round field, where the
// raised telescope looks (over the mainland shore under the stars), in a brass rim, and the dark of its tube all round. Every pixel of it
// is drawn, so that a click anywhere on the raised view reaches it. The scene of the stars
// imported over the observatory shows it too, over this one: the dark of the two together
// leaves the room faintly seen round the field. The rim stays below the strip along the top of
// the screen where the notice telling how to lower the telescope shows.
void drawEyepiece(SamplePicture& p, const Box& b, int)
{
    float cx = 0.0f, cy = 0.0f;
    raisedTelescopeLook().value_or(CameraLook{}).pointed(kPictureSize, cx, cy);
    const float field = 44.0f, rim = 3.0f;
    const Rgb brass{190, 150, 70}, dark{6, 8, 18};
    const float darkAlpha = 168.0f;
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            // Each edge blends over a pixel: the field into the rim, the rim into the dark.
            const float inRim = std::clamp(d - field + 0.5f, 0.0f, 1.0f);
            const float inDark = std::clamp(d - field - rim + 0.5f, 0.0f, 1.0f);
            if (inRim <= 0.0f)
                continue;
            const Rgb c = mix(brass, dark, inDark);
            const float alpha = inRim * (255.0f + (darkAlpha - 255.0f) * inDark);
            p.set(x, y, c.r, c.g, c.b, uint8_t(std::lround(alpha)));
        }
    }
}

// The floor star: a five-pointed star inlaid on a round plinth; set, the star shines.
void drawFloorStar(SamplePicture& p, const Box& b, int frame)
{
    const float cx = b.cx(), cy = float(b.y1) - 18;
    rect(p, int(cx - 26), int(cy), int(cx + 26), b.y1 - 2, Rgb{90, 90, 110});
    for (int y = 0; y < 28; ++y)
        for (int x = -28; x <= 28; ++x)
            if (float(x * x) / (28.0f * 28.0f) + float((y - 14) * (y - 14)) / (14.0f * 14.0f) <= 1.0f)
                p.set(int(cx) + x, int(cy) - 14 + y, 150, 150, 170);
    star(p, cx, cy, 22, 9, 0.5f, frame == 1 ? Rgb{255, 244, 170} : Rgb{230, 206, 120});
    if (frame == 1)
        ring(p, cx, cy, 24, 12, 2, Rgb{255, 244, 170});
}

// The brightest stars in the window, which hold still: the scene imported over the observatory
// twinkles the others over the same cells, and the story starts both scenes' "twnk" together.
void drawStillStars(SamplePicture& p, const Box&, int)
{
    for (const Cell& star : observatorySkyStars(5, 3, {53, 31})) {
        rect(p, star.x - 2, star.y, star.x + 3, star.y + 1, Rgb{250, 248, 230});
        rect(p, star.x, star.y - 2, star.x + 1, star.y + 3, Rgb{250, 248, 230});
    }
}

// Whether each pixel of the wall ahead (rows top first) shows the open sky.
const std::vector<bool>& observatorySky()
{
    static const std::vector<bool> sky = [] {
        const int size = kPictureSize;
        float lightX = 0.0f, horizon = 0.0f;
        CameraLook{}.pointed(size, lightX, horizon);
        lightX += float(size) * 0.03f;
        const std::vector<FacePoint> points = facePoints(observatoryPlace(), 3, size);
        std::vector<bool> open(points.size(), false);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                Rgb colour;
                const size_t at = size_t(y) * size_t(size) + size_t(x);
                open[at] = !std::isfinite(points[at].depth) &&
                           !mainlandAt(float(x) + 0.5f, float(y) + 0.5f, lightX, horizon, colour);
            }
        }
        return open;
    }();
    return sky;
}

// Every cell of the wall ahead.
std::vector<Cell> wholeWall()
{
    std::vector<Cell> cells;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
            cells.push_back({x, y});
    return cells;
}

} // namespace

const std::optional<CameraLook>& raisedTelescopeLook()
{
    static const std::optional<CameraLook> look =
        CameraLook::fromScriptFunction(KA_SAMPLE_SOURCE_DATA "/3D/isle/Warp_0105.lua", "RaiseTelescope");
    return look;
}

std::vector<Cell> observatoryWindowCells()
{
    return {{2, 5}, {3, 5}, {4, 5}};
}

std::vector<Cell> observatorySkyStars(int count, int reach, Cell step)
{
    const std::vector<bool>& sky = observatorySky();
    const Box box = cellsBox(observatoryWindowCells());
    const int across = box.x1 - box.x0 - 2 * reach, up = box.y1 - box.y0 - 2 * reach;
    // The cross of a star: its centre pixel and `reach` pixels each way.
    auto inSky = [&](int cx, int cy) {
        for (int d = -reach; d <= reach; ++d) {
            for (const Cell& at : {Cell{cx + d, cy}, Cell{cx, cy + d}}) {
                if (at.x < 0 || at.y < 0 || at.x >= kPictureSize || at.y >= kPictureSize ||
                    !sky[size_t(at.y) * size_t(kPictureSize) + size_t(at.x)])
                    return false;
            }
        }
        return true;
    };
    // Two stars' crosses stand apart by their reach at least, so that none runs into another.
    auto apart = [&](const std::vector<Cell>& stars, const Cell& star) {
        for (const Cell& other : stars)
            if (std::abs(other.x - star.x) <= 3 * reach && std::abs(other.y - star.y) <= 3 * reach)
                return false;
        return true;
    };
    std::vector<Cell> stars;
    for (int k = 0; k < count * 40 && int(stars.size()) < count && across > 0 && up > 0; ++k) {
        const Cell star{box.x0 + reach + (k * step.x) % across, box.y0 + reach + (k * step.y) % up};
        if (inSky(star.x, star.y) && apart(stars, star))
            stars.push_back(star);
    }
    if (int(stars.size()) < count)
        std::fprintf(stderr, "make-sample-data: only %d of %d stars fit in the observatory's sky\n",
                     int(stars.size()), count);
    return stars;
}

Room observatoryRoom()
{
    Room room;
    room.path = "3D/isle/Warp_0105";
    room.place = observatoryPlace();
    room.things = {{"orry", 2, {{2, 3}}, true, drawOrrery},
                   {"dial", 2, {{3, 3}}, true, drawDial},
                   {"tele", 1, {{4, 3}}, true, drawTelescope},
                   {"star", 2, {{5, 3}}, true, drawFloorStar},
                   {"twnk", 1, observatoryWindowCells(), false, drawStillStars},
                   // A click anywhere on the screen reaches the view: no marker could show where.
                   {"view", 1, wholeWall(), false, drawEyepiece, true, nullptr,
                    raisedTelescopeLook().value_or(CameraLook{})}};
    room.decorate = decorate;
    room.exits = {{"isle/Warp_0106.wp", 3, kFront, {{3, 4}, {4, 4}}}, {"isle/Warp_0104.wp", 3, kFront, {{5, 4}}, {{5, 3}, {5, 2}}}};
    return room;
}
