#include "Panorama.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A number in 0...1 from integers, the same on every run.
float hash(int a, int b = 0, int c = 0)
{
    uint32_t h = uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u ^ uint32_t(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffu) / 65535.0f;
}

float fract(float v) { return v - std::floor(v); }

struct Colour {
    float r, g, b;
};

Colour of(Rgb c) { return {float(c.r), float(c.g), float(c.b)}; }
Colour blend(Colour a, Colour b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Colour times(Colour c, float f) { return {c.r * f, c.g * f, c.b * f}; }

struct Sky {
    Rgb zenith, horizon, seaNear, seaFar, wave;
};

Sky skyOf(Backdrop backdrop)
{
    switch (backdrop) {
    case Backdrop::Dusk:
        return {{60, 50, 100}, {236, 140, 96}, {20, 28, 56}, {70, 70, 108}, {150, 110, 120}};
    case Backdrop::Night:
        return {{4, 8, 26}, {26, 38, 72}, {4, 8, 20}, {18, 28, 52}, {38, 56, 88}};
    default:
        return {{96, 150, 212}, {206, 228, 242}, {26, 66, 104}, {80, 130, 168}, {170, 204, 226}};
    }
}

// What a ray that meets no block sees: the sky above the horizon, the sea below it.
Colour backdrop(const Place& place, const float d[3])
{
    const Sky sky = skyOf(place.backdrop);
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const float up = d[1] / length;
    if (up >= 0) {
        Colour c = blend(of(sky.horizon), of(sky.zenith), std::pow(up, 0.6f));
        if (place.backdrop != Backdrop::Day) {
            const int cx = int(std::floor(d[0] / length * 160)), cy = int(std::floor(up * 160)),
                      cz = int(std::floor(d[2] / length * 160));
            const float star = hash(cx, cy, cz);
            if (up > (place.backdrop == Backdrop::Night ? 0.05f : 0.3f) && star < (place.backdrop == Backdrop::Night ? 0.012f : 0.004f))
                c = blend(c, {250, 248, 230}, 0.4f + 12 * star);
        }
        return c;
    }
    // The sea: rows of lighter dashes closing up towards the horizon.
    const float t = place.seaLevel / d[1];
    const float x = d[0] * t, z = d[2] * t;
    Colour c = blend(of(sky.seaFar), of(sky.seaNear), std::min(1.0f, std::pow(-up, 0.5f) * 1.6f));
    // Rows run round the eye, so that the dashes lie along the horizon whichever way one looks.
    const float r = std::sqrt(x * x + z * z);
    const float row = r * 1.4f;
    const int rowIndex = int(std::floor(row));
    const int dash = int(std::floor((std::atan2(z, x) + hash(rowIndex) * 6.0f) * r * 1.1f));
    if (fract(row) < 0.16f && hash(rowIndex, dash) < 0.35f)
        c = blend(c, of(sky.wave), 0.6f);
    return c;
}

// The colour of a material where a ray meets it, before shading; u runs along the surface and
// v up it (or along z on a floor).
Colour surface(const Material& m, float u, float v, bool floor)
{
    const Colour base = of(m.colour);
    const Colour seam = of(m.seam);
    const float s = m.size;
    switch (m.pattern) {
    case Pattern::Plain:
        return base;
    case Pattern::Boards: {
        const float across = u / s;
        if (fract(across) < 0.06f)
            return seam;
        return times(base, 0.92f + 0.16f * hash(int(std::floor(across))));
    }
    case Pattern::Planks: {
        const float across = (floor ? u : v) / s;
        const int board = int(std::floor(across));
        const float along = (floor ? v : u) / 2.4f + hash(board, 7);
        if (fract(across) < 0.08f || fract(along) < 0.012f)
            return seam;
        return times(base, 0.9f + 0.2f * hash(board, int(std::floor(along))));
    }
    case Pattern::Stone: {
        const float course = v / s;
        const int row = int(std::floor(course));
        const float along = u / (s * 1.7f) + (row % 2 ? 0.5f : 0.0f);
        if (fract(course) < 0.08f || fract(along) < 0.05f)
            return seam;
        return times(base, 0.86f + 0.26f * hash(row, int(std::floor(along))));
    }
    case Pattern::Tiles:
        return (int(std::floor(u / s)) + int(std::floor(v / s))) % 2 ? base : seam;
    case Pattern::Stripes:
        return int(std::floor(v / s)) % 2 ? seam : base;
    }
    return base;
}

// The block the ray from the eye along d meets first, null when it meets none; `nearest` is
// where along d it meets it, `axis` the axis of the face it meets and `sign` which way that face
// looks.
const Block* firstBlock(const Place& place, const float d[3], float& nearest, int& axis, float& sign)
{
    nearest = 1e30f;
    const Block* hit = nullptr;
    axis = 0;
    sign = 1;
    for (const Block& block : place.blocks) {
        const float lo[3] = {block.x0, block.y0, block.z0};
        const float hi[3] = {block.x1, block.y1, block.z1};
        float enter = 0, leave = 1e30f;
        int enterAxis = -1;
        float enterSign = 1;
        bool missed = false;
        for (int k = 0; k < 3 && !missed; ++k) {
            if (std::fabs(d[k]) < 1e-9f) {
                missed = 0 < lo[k] || 0 > hi[k];
                continue;
            }
            float t0 = lo[k] / d[k], t1 = hi[k] / d[k];
            float s = -1;
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1;
            }
            if (t0 > enter) {
                enter = t0;
                enterAxis = k;
                enterSign = s;
            }
            leave = std::min(leave, t1);
            missed = enter > leave;
        }
        if (!missed && enterAxis >= 0 && enter < nearest) {
            nearest = enter;
            hit = &block;
            axis = enterAxis;
            sign = enterSign;
        }
    }
    return hit;
}

// The colour seen along direction d from the eye.
Colour trace(const Place& place, const float d[3])
{
    float nearest = 0;
    int axis = 0;
    float sign = 1;
    const Block* hit = firstBlock(place, d, nearest, axis, sign);
    if (!hit)
        return backdrop(place, d);
    const float p[3] = {d[0] * nearest, d[1] * nearest, d[2] * nearest};
    const bool floor = axis == 1;
    const float u = axis == 0 ? p[2] : p[0];
    const float v = axis == 1 ? p[2] : p[1];
    Colour c = surface(hit->material, u, v, floor);
    if (hit->material.light > 1.0f)
        return times(c, hit->material.light);
    static const float kFacing[3][2] = {{0.8f, 0.86f}, {0.6f, 1.0f}, {0.74f, 0.92f}};
    c = times(c, kFacing[axis][sign > 0 ? 1 : 0]);
    if (place.fog > 0) {
        const float distance = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        c = blend(c, of(skyOf(place.backdrop).horizon), place.fog * std::min(1.0f, distance / 40.0f));
    }
    return c;
}

} // namespace

void faceDirection(int face, float a, float b, float d[3])
{
    switch (face) {
    case 0: d[0] = -a; d[1] = 1; d[2] = -b; break;
    case 1: d[0] = -a; d[1] = -1; d[2] = b; break;
    case 2: d[0] = -a; d[1] = b; d[2] = 1; break;
    case 3: d[0] = a; d[1] = b; d[2] = -1; break;
    case 4: d[0] = 1; d[1] = b; d[2] = a; break;
    default: d[0] = -1; d[1] = b; d[2] = -a; break;
    }
}

SamplePicture renderFace(const Place& place, int face, int size)
{
    // One ray through every pixel corner; a pixel is the mean of its four corners.
    const int n = size + 1;
    std::vector<Colour> corners(size_t(n) * size_t(n));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float d[3];
            faceDirection(face, 2.0f * float(x) / float(size) - 1.0f, 1.0f - 2.0f * float(y) / float(size), d);
            corners[size_t(y) * size_t(n) + size_t(x)] = trace(place, d);
        }
    }
    SamplePicture picture(size, size, false);
    auto channel = [](float v) { return uint8_t(std::min(255.0f, std::max(0.0f, v + 0.5f))); };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Colour* row0 = &corners[size_t(y) * size_t(n) + size_t(x)];
            const Colour* row1 = row0 + n;
            const Colour c = {(row0[0].r + row0[1].r + row1[0].r + row1[1].r) / 4,
                              (row0[0].g + row0[1].g + row1[0].g + row1[1].g) / 4,
                              (row0[0].b + row0[1].b + row1[0].b + row1[1].b) / 4};
            picture.set(x, y, channel(c.r), channel(c.g), channel(c.b));
        }
    }
    return picture;
}

std::vector<FacePoint> facePoints(const Place& place, int face, int size)
{
    std::vector<FacePoint> points(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d[3];
            faceDirection(face, (2.0f * float(x) + 1.0f) / float(size) - 1.0f, 1.0f - (2.0f * float(y) + 1.0f) / float(size), d);
            float nearest = 0;
            int axis = 0;
            float sign = 1;
            FacePoint& point = points[size_t(y) * size_t(size) + size_t(x)];
            // The face's own direction is 1 long along its axis, so that the ray's parameter is
            // the depth along it.
            if (firstBlock(place, d, nearest, axis, sign)) {
                point.depth = nearest;
                point.height = d[1] * nearest;
            } else {
                point.depth = std::numeric_limits<float>::infinity();
                point.height = 0;
            }
        }
    }
    return points;
}
