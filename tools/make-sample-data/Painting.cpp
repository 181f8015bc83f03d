/*
 * Flat painting on a SamplePicture's pixels, row 0 at the top. Every shape ends in per-pixel
 * SamplePicture::set calls, except beam, which lightens the pixel buffer in place. The larger
 * helpers are built from smaller ones: line stamps discs, arrow draws three lines, ring stamps
 * discs along an ellipse, star fills a polygon, and lighthouse uses trapezoids and rects. The
 * scenery helpers take a seed for Dice, so the same seed always gives the same picture. Later
 * calls paint over earlier ones, so callers draw back to front.
 */
#include "Painting.h"

#include <algorithm>
#include <cmath>

Rgb mix(Rgb a, Rgb b, float t)
{
    // The clamp keeps every channel between the two end colours. t = 0.5 between 0 and 200 gives
    // 100.
    t = std::min(1.0f, std::max(0.0f, t));
    return Rgb{uint8_t(a.r + (b.r - a.r) * t), uint8_t(a.g + (b.g - a.g) * t), uint8_t(a.b + (b.b - a.b) * t)};
}

void gradient(SamplePicture& p, Rgb top, Rgb bottom, int y0, int y1)
{
    if (y1 < 0)
        y1 = p.height;
    for (int y = y0; y < y1; ++y) {
        // Dividing by the row count minus one makes the last row exactly `bottom`. With y0 0 and
        // y1 220, row 219 gets t = 219 / 219 = 1. The max(1, …) keeps a one-row band from dividing
        // by zero.
        const Rgb c = mix(top, bottom, float(y - y0) / float(std::max(1, y1 - y0 - 1)));
        for (int x = 0; x < p.width; ++x)
            p.set(x, y, c.r, c.g, c.b);
    }
}

void rect(SamplePicture& p, int x0, int y0, int x1, int y1, Rgb c, uint8_t a)
{
    // The bounds are half-open: x1 and y1 are not painted, so an empty or inverted range paints
    // nothing.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            p.set(x, y, c.r, c.g, c.b, a);
}

void disc(SamplePicture& p, float cx, float cy, float radius, Rgb c, uint8_t a)
{
    // The loops run one pixel past the bounding box to cover the int truncation. A pixel is
    // painted when its centre (x + 0.5, y + 0.5) lies within the radius.
    for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
        for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x)
            if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= radius * radius)
                p.set(x, y, c.r, c.g, c.b, a);
}

void roundedRect(SamplePicture& p, int x0, int y0, int x1, int y1, int radius, Rgb c, uint8_t a)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // dx is the distance to the corner circle's centre column, and 0 along the straight
            // middle. It is symmetric: with x0 0, x1 144 and radius 9, both x 0 and x 143 give 9.
            // Only pixels in the four corner squares can fail the circle test.
            const int dx = x < x0 + radius ? x0 + radius - x : (x >= x1 - radius ? x - (x1 - radius - 1) : 0);
            const int dy = y < y0 + radius ? y0 + radius - y : (y >= y1 - radius ? y - (y1 - radius - 1) : 0);
            if (dx * dx + dy * dy <= radius * radius)
                p.set(x, y, c.r, c.g, c.b, a);
        }
    }
}

// A shape between two rows whose left and right edges move linearly from top to bottom.
void trapezoid(SamplePicture& p, int yTop, int yBottom, float leftTop, float rightTop, float leftBottom,
               float rightBottom, Rgb c, uint8_t a)
{
    for (int y = yTop; y < yBottom; ++y) {
        // Unlike gradient, t reaches only (rows − 1) / rows on the last row. Edges are rounded per
        // row, and a row whose right is not past its left stays empty.
        const float t = float(y - yTop) / float(std::max(1, yBottom - yTop));
        const int left = int(std::lround(leftTop + (leftBottom - leftTop) * t));
        const int right = int(std::lround(rightTop + (rightBottom - rightTop) * t));
        for (int x = left; x < right; ++x)
            p.set(x, y, c.r, c.g, c.b, a);
    }
}

// A straight stroke of the given width.
void line(SamplePicture& p, float x0, float y0, float x1, float y1, float width, Rgb c, uint8_t a)
{
    // The length is at least 1, so a zero-length stroke still stamps a disc at its start. Discs
    // every half pixel leave no gaps for widths of one pixel or more.
    const float length = std::max(1.0f, std::hypot(x1 - x0, y1 - y0));
    for (float s = 0; s <= length; s += 0.5f)
        disc(p, x0 + (x1 - x0) * s / length, y0 + (y1 - y0) * s / length, width / 2, c, a);
}

// An arrow from (x0, y0) to (x1, y1) with its head at the end.
void arrow(SamplePicture& p, float x0, float y0, float x1, float y1, Rgb c, float width, float head)
{
    line(p, x0, y0, x1, y1, width, c);
    const float angle = std::atan2(y1 - y0, x1 - x0);
    for (float side : {-1.0f, 1.0f}) {
        // Each head stroke points back along the shaft, turned 0.5 radian to either side. The head
        // strokes use the default opaque alpha.
        const float a = angle + 3.1415927f + side * 0.5f;
        line(p, x1, y1, x1 + head * std::cos(a), y1 + head * std::sin(a), width, c);
    }
}

// Stars scattered over the upper part of a sky.
void stars(SamplePicture& p, uint32_t seed, int count, int maxY)
{
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const int x = dice.below(p.width);
        const int y = dice.below(maxY);
        // Brightness is 150 to 254. Blue is 20 higher, clamped at 255, for a slightly cool tint.
        // Each star is one pixel.
        const uint8_t v = uint8_t(150 + dice.below(105));
        p.set(x, y, v, v, uint8_t(std::min(255, v + 20)));
    }
}

// A lighthouse standing on (baseX, baseY), height pixels tall, with its lamp lit.
void lighthouse(SamplePicture& p, float baseX, int baseY, int height, Rgb body, Rgb stripe)
{
    const int top = baseY - height;
    // The tower tapers from 0.16 to 0.09 of its height per side. For height 120 that is
    // half-widths 19.2 at the base and 10.8 at the top.
    const float halfBase = height * 0.16f;
    const float halfTop = height * 0.09f;
    trapezoid(p, top, baseY, baseX - halfTop, baseX + halfTop, baseX - halfBase, baseX + halfBase, body);
    for (int band = 1; band < 4; ++band) {
        // There are three stripes, at a quarter, a half and three quarters up. Each is height / 10
        // rows tall, with its half-width taken from the taper at its top row.
        const int y = top + height * band / 4;
        const float t = float(y - top) / float(height);
        const float half = halfTop + (halfBase - halfTop) * t;
        trapezoid(p, y, y + height / 10, baseX - half, baseX + half, baseX - half - 1, baseX + half + 1, stripe);
    }
    // The lantern sits above `top`: a dark 4-row gallery, then the lit lamp, then a roof whose top
    // edges meet at baseX. For baseY 200 and height 120, the lamp spans rows 63 to 75 and the roof
    // rows 51 to 62.
    rect(p, int(baseX - halfTop - 3), top - 4, int(baseX + halfTop + 3), top, Rgb{40, 40, 50});
    rect(p, int(baseX - halfTop + 1), top - height / 7, int(baseX + halfTop - 1), top - 4, Rgb{255, 226, 120});
    trapezoid(p, top - height / 7 - height / 10, top - height / 7, baseX, baseX, baseX - halfTop - 2,
              baseX + halfTop + 2, Rgb{40, 40, 50});
}

// The beam of the lamp: a pale wedge from (x, y) towards one side.
void beam(SamplePicture& p, int x, int y, int direction, int length)
{
    for (int i = 0; i < length; ++i) {
        // The wedge widens by one row each way every 6 pixels. The added light fades linearly from
        // 90: with length 220, the pixel at i = 110 gains 45.
        const int half = 2 + i / 6;
        const uint8_t fade = uint8_t(std::max(0, 90 - i * 90 / length));
        for (int dy = -half; dy <= half; ++dy) {
            const int px = x + direction * i;
            const int py = y + dy;
            // Pixels are clipped here because they are written directly instead of through set.
            if (px < 0 || py < 0 || px >= p.width || py >= p.height)
                continue;
            // Pixels are 4 bytes when the picture has alpha and 3 otherwise. Only the colour bytes
            // are lightened, each clamped at 255.
            uint8_t* c = &p.pixels[(size_t(py) * size_t(p.width) + size_t(px)) * (p.alpha ? 4 : 3)];
            for (int k = 0; k < 3; ++k)
                c[k] = uint8_t(std::min(255, c[k] + fade));
        }
    }
}

// Gentle waves: darker and lighter dashes over a sea band.
void waves(SamplePicture& p, int y0, int y1, Rgb light, uint32_t seed)
{
    Dice dice(seed);
    for (int y = y0 + 4; y < y1; y += 6) {
        for (int x = dice.below(20); x < p.width; x += 18 + dice.below(30)) {
            // Dashes lengthen with depth in the band. With y0 220, the dashes on row 304 are 10
            // pixels longer than those on row 224.
            const int length = 6 + dice.below(10) + (y - y0) / 8;
            rect(p, x, y, x + length, y + 1, light);
        }
    }
}

// The polygon through the points, filled row by row between its edges' crossings (even-odd).
void polygon(SamplePicture& p, const std::vector<float>& points, Rgb c, uint8_t a)
{
    // Points are flat x, y pairs. A trailing odd value is ignored, and fewer than three vertices
    // draw nothing.
    const size_t n = points.size() / 2;
    if (n < 3)
        return;
    float top = points[1], bottom = points[1];
    for (size_t i = 0; i < n; ++i) {
        top = std::min(top, points[2 * i + 1]);
        bottom = std::max(bottom, points[2 * i + 1]);
    }
    std::vector<float> crossings;
    for (int y = std::max(0, int(std::floor(top))); y <= std::min(p.height - 1, int(std::ceil(bottom))); ++y) {
        const float row = float(y) + 0.5f;
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            const float x0 = points[2 * i], y0 = points[2 * i + 1];
            const float x1 = points[(2 * i + 2) % (2 * n)], y1 = points[(2 * i + 3) % (2 * n)];
            // Each edge, including the one from the last point back to the first, is tested
            // against the row's centre. The test counts an edge's lower end but not its upper end,
            // so a vertex shared by two edges adds no extra crossing. A horizontal edge never
            // passes, so the division never sees y1 == y0.
            if ((y0 <= row) != (y1 <= row))
                crossings.push_back(x0 + (row - y0) * (x1 - x0) / (y1 - y0));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up into spans to fill, which gives the even-odd rule.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = int(std::lround(crossings[i])); x < int(std::lround(crossings[i + 1])); ++x)
                p.set(x, y, c.r, c.g, c.b, a);
    }
}

void star(SamplePicture& p, float cx, float cy, float outer, float inner, float squash, Rgb c)
{
    std::vector<float> points;
    for (int k = 0; k < 10; ++k) {
        // The ten vertices alternate outer and inner, 36 degrees apart, starting at −90 degrees.
        // Since y grows downward, that first vertex is the upward point.
        const float a = -1.5708f + 3.14159f * float(k) / 5.0f;
        const float r = k % 2 ? inner : outer;
        points.push_back(cx + r * std::cos(a));
        points.push_back(cy + r * squash * std::sin(a));
    }
    polygon(p, points, c);
}

void ring(SamplePicture& p, float cx, float cy, float rx, float ry, float width, Rgb c, uint8_t a)
{
    // The number of stamps grows with size, at least 12. With rx = ry = 8 that gives 24 discs.
    const int steps = std::max(12, int((rx + ry) * 1.5f));
    for (int i = 0; i < steps; ++i) {
        const float t = 6.2831853f * float(i) / float(steps);
        disc(p, cx + rx * std::cos(t), cy + ry * std::sin(t), width / 2, c, a);
    }
}

void ellipse(SamplePicture& p, float cx, float cy, float rx, float ry, Rgb c, uint8_t a)
{
    // A zero or negative half-axis draws nothing.
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y) {
        const float dy = (float(y) + 0.5f - cy) / ry;
        if (dy * dy > 1)
            continue;
        const float half = rx * std::sqrt(1 - dy * dy);
        for (int x = int(std::lround(cx - half)); x < int(std::lround(cx + half)); ++x)
            p.set(x, y, c.r, c.g, c.b, a);
    }
}

namespace {

// The rows y0 to y1 of the ellipse about (cx, cy), filled: a band across a round body.
void ellipseBand(SamplePicture& p, float cx, float cy, float rx, float ry, float y0, float y1, Rgb c)
{
    // Only rows from y0 up to y1 (not included) that also fall inside the ellipse are filled, one
    // rect per row.
    for (int y = int(y0); y < int(y1); ++y) {
        const float dy = (float(y) + 0.5f - cy) / ry;
        if (dy * dy > 1)
            continue;
        const float half = rx * std::sqrt(1 - dy * dy);
        rect(p, int(std::lround(cx - half)), y, int(std::lround(cx + half)), y + 1, c);
    }
}

} // namespace

void teapot(SamplePicture& p, float cx, float base, float s, Rgb china, Rgb glaze, Rgb outline, float rim)
{
    // Drawn twice when outlined: grown by the rim in the outline's colour, then in its own.
    for (int pass = rim > 0 ? 0 : 1; pass < 2; ++pass) {
        // Pass 0 runs only when rim > 0. It draws every part grown by the rim in the outline
        // colour, and pass 1 paints the real parts over it.
        const float g = pass == 0 ? rim : 0.0f;
        const Rgb body = pass == 0 ? outline : china;
        const Rgb trim = pass == 0 ? outline : glaze;
        // The spout leaves the body low on its left and curves up, thinning to its tip.
        const float sx[3] = {-12, -27, -29}, sy[3] = {-9, -11, -31};
        for (int i = 0; i <= 40; ++i) {
            const float t = float(i) / 40.0f, u = 1 - t;
            // The spout is a quadratic Bézier through the three control points. Its disc radius
            // thins from 3.8·s to 2·s at the tip.
            const float x = u * u * sx[0] + 2 * u * t * sx[1] + t * t * sx[2];
            const float y = u * u * sy[0] + 2 * u * t * sy[1] + t * t * sy[2];
            disc(p, cx + s * x, base + s * y, s * (3.8f - 1.8f * t) + g, body);
        }
        // Ring widths are full stroke widths, so the outline adds 2·g to keep g on each side.
        ring(p, cx + 17 * s, base - 16 * s, 7 * s, 8 * s, 3 * s + 2 * g, trim);
        ellipse(p, cx, base - 15 * s, 17 * s + g, 14 * s + g, body);
        rect(p, int(cx - 11 * s - g), int(base - 4 * s), int(cx + 11 * s + g), int(base + g), body);
        ellipse(p, cx, base - 28 * s, 10 * s + g, 4 * s + g, body);
        disc(p, cx, base - 33 * s, 3 * s + g, trim);
    }
    // These glaze details come after both passes so the outline never covers them.
    ellipseBand(p, cx, base - 15 * s, 17 * s, 14 * s, base - 19 * s, base - 14 * s, glaze);
    rect(p, int(cx - 9 * s), int(base - 29 * s), int(cx + 9 * s), int(base - 28 * s + 1), glaze);
}

void teacup(SamplePicture& p, float cx, float base, float s, Rgb china, Rgb glaze, Rgb tea, Rgb outline, float rim)
{
    for (int pass = rim > 0 ? 0 : 1; pass < 2; ++pass) {
        const float g = pass == 0 ? rim : 0.0f;
        const Rgb body = pass == 0 ? outline : china;
        const Rgb trim = pass == 0 ? outline : glaze;
        // The handle ring is drawn first so the body ellipses cover its inner half.
        ring(p, cx + 12 * s, base - 12 * s, 4 * s, 4 * s, 2.2f * s + 2 * g, trim);
        ellipse(p, cx, base - 3 * s, 16 * s + g, 3 * s + g, body);
        // The bowl: straight sides narrowing to a round foot.
        trapezoid(p, int(base - 17 * s - g), int(base - 8 * s), cx - 12 * s - g, cx + 12 * s + g, cx - 9 * s - g,
                  cx + 9 * s + g, body);
        ellipse(p, cx, base - 8 * s, 9 * s + g, 4 * s + g, body);
        ellipse(p, cx, base - 17 * s, 12 * s + g, 3 * s + g, body);
    }
    // The tea and the glaze stripe go on last, over the grown outline and the china.
    ellipse(p, cx, base - 17 * s, 10 * s, 2 * s, tea);
    rect(p, int(cx - 11 * s), int(base - 13 * s), int(cx + 11 * s), int(base - 11 * s), glaze);
}

void steam(SamplePicture& p, float cx, float bottom, float height, float width, Rgb c)
{
    for (int wisp = -1; wisp <= 1; ++wisp) {
        // The three wisps stand 0.35·height apart. Each sways sideways by up to 0.08·height, and
        // the wisp index shifts its phase so they do not move in step.
        const float x = cx + float(wisp) * height * 0.35f;
        for (int i = 0; i < 24; ++i) {
            const float t0 = float(i) / 24.0f, t1 = float(i + 1) / 24.0f;
            const float sway = height * 0.08f;
            line(p, x + sway * std::sin(t0 * 9.4f + float(wisp)), bottom - height * t0,
                 x + sway * std::sin(t1 * 9.4f + float(wisp)), bottom - height * t1, width, c);
        }
    }
}

void questionMark(SamplePicture& p, float cx, float cy, float s, Rgb ink)
{
    const float kPi = 3.14159265f;
    // The hook is a 270-degree arc of radius 6·s about a point 5·s above cy, drawn as short
    // chords. With y downward it starts at the left, passes over the top and ends below the right,
    // at 70 degrees.
    for (int a = -200; a <= 60; a += 10) {
        const float from = float(a) * kPi / 180.0f;
        const float to = float(a + 10) * kPi / 180.0f;
        line(p, cx + s * 6 * std::cos(from), cy + s * (-5 + 6 * std::sin(from)), cx + s * 6 * std::cos(to),
             cy + s * (-5 + 6 * std::sin(to)), 2.5f * s, ink);
    }
    // The stem runs from s to 5·s below the centre, and the dot sits at 9·s below it.
    line(p, cx, cy + s, cx, cy + 5 * s, 2.5f * s, ink);
    disc(p, cx, cy + 9 * s, 1.8f * s, ink);
}
