#pragma once
// Flat drawing on sample pictures (top row first, x to the right): colours, shapes and the
// sample's recurring scenery, shared by the areas that draw pictures.
#include "SampleData.h"

#include <cstdint>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
};

// The colour t of the way from a to b (t clamped to 0...1).
Rgb mix(Rgb a, Rgb b, float t);

// Deterministic pseudo-random numbers (a linear congruential generator).
class Dice {
public:
    explicit Dice(uint32_t seed) : m_state(seed) {}
    uint32_t next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int below(int n) { return int(next() % uint32_t(n)); }
    float unit() { return float(next() % 65536u) / 65535.0f; }

private:
    uint32_t m_state;
};

// Rows y0 to y1 (the whole picture when y1 is -1) shaded from top to bottom.
void gradient(SamplePicture& p, Rgb top, Rgb bottom, int y0 = 0, int y1 = -1);
// The rectangle [x0, x1) x [y0, y1).
void rect(SamplePicture& p, int x0, int y0, int x1, int y1, Rgb c, uint8_t a = 255);
void disc(SamplePicture& p, float cx, float cy, float radius, Rgb c, uint8_t a = 255);
void roundedRect(SamplePicture& p, int x0, int y0, int x1, int y1, int radius, Rgb c, uint8_t a = 255);
// A shape between two rows whose left and right edges move linearly from top to bottom.
void trapezoid(SamplePicture& p, int yTop, int yBottom, float leftTop, float rightTop, float leftBottom,
               float rightBottom, Rgb c, uint8_t a = 255);
// A straight stroke of the given width.
void line(SamplePicture& p, float x0, float y0, float x1, float y1, float width, Rgb c, uint8_t a = 255);
// An arrow from (x0, y0) to (x1, y1) with its head at the end: strokes of the given width, the
// head's two as long as head.
void arrow(SamplePicture& p, float x0, float y0, float x1, float y1, Rgb c, float width = 8, float head = 26);
// Stars scattered over the rows above maxY.
void stars(SamplePicture& p, uint32_t seed, int count, int maxY);
// A lighthouse standing on (baseX, baseY), height pixels tall, with its lamp lit.
void lighthouse(SamplePicture& p, float baseX, int baseY, int height, Rgb body, Rgb stripe);
// The beam of the lamp: a pale wedge from (x, y) towards one side (direction -1 or 1).
void beam(SamplePicture& p, int x, int y, int direction, int length);
// Gentle waves: lighter dashes over the sea band between rows y0 and y1.
void waves(SamplePicture& p, int y0, int y1, Rgb light, uint32_t seed);
// The polygon through the points (x, y pairs), filled by the even-odd rule.
void polygon(SamplePicture& p, const std::vector<float>& points, Rgb c, uint8_t a = 255);
// A five-pointed star about (cx, cy), a point upward: its points `outer` from the centre, the
// corners between them `inner`; its height squashed by `squash` (1 upright, below 1 seen at a slant).
void star(SamplePicture& p, float cx, float cy, float outer, float inner, float squash, Rgb c);
// An elliptic ring of the given stroke width about (cx, cy).
void ring(SamplePicture& p, float cx, float cy, float rx, float ry, float width, Rgb c, uint8_t a = 255);
// The ellipse about (cx, cy) with half-axes rx and ry, filled.
void ellipse(SamplePicture& p, float cx, float cy, float rx, float ry, Rgb c, uint8_t a = 255);
// The islet's china: white with a blue glaze.
const Rgb kChina{236, 238, 244};
const Rgb kChinaGlaze{60, 90, 150};
// The islet's china teapot standing on `base` about cx, `scale` times its shelf size (34 pixels
// across its body): a squat body with a glazed band, a lid with its knob, the spout curving up to
// the left and the looped handle at the right. With rim > 0 an outline of that width runs round it
// so that it reads on a light ground.
void teapot(SamplePicture& p, float cx, float base, float scale, Rgb china, Rgb glaze, Rgb outline = Rgb{},
            float rim = 0);
// A cup of tea on its saucer, standing on `base` about cx, of the teapot's china and glaze: the tea
// shows at its brim. Its saucer is 32 pixels across at scale 1; the rim as for the teapot.
void teacup(SamplePicture& p, float cx, float base, float scale, Rgb china, Rgb glaze, Rgb tea, Rgb outline = Rgb{},
            float rim = 0);
// Three wisps of steam rising from (cx, bottom), each `height` tall.
void steam(SamplePicture& p, float cx, float bottom, float height, float width, Rgb c);
// The help button's question mark about (cx, cy), 18 pixels tall at scale 1: an open ring, a
// stem and a dot.
void questionMark(SamplePicture& p, float cx, float cy, float scale, Rgb ink);
// The garden gate's four rings about the middle of its 480 x 320 screen, outermost first: their
// radii, colours, and where each one's mark stands once the gate is solved, in sixths of a turn
// clockwise from the top. The game turns a pair of rings by how far from the middle a click falls
// (below 81, below 115, below 150), and each ring lies within its band; the outer ring and the
// stone door under the rings end below the notice strip along the top of the screen and its free
// border at every window size.
struct GateRing {
    float inner, outer;
    Rgb body, mark;
    int solvedSixths;
    // The radius of its mark, in the middle of the ring: a thin ring's mark stands out of it.
    float markRadius() const { return (outer - inner) / 2.0f - 1.0f > 5.0f ? (outer - inner) / 2.0f - 1.0f : 5.0f; }
};
extern const GateRing kGateRings[4];
// The radius of the stone door the rings lie on.
const float kGateDoorRadius = 125.0f;
