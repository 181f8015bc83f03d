#pragma once
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace test {

// One RGBA pixel as read back from the framebuffer.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

// Prints as (r, g, b, a) in test failure messages.
void PrintTo(const Rgba& pixel, std::ostream* out);

// The back buffer of the current OpenGL context, read with glReadPixels.
// Read before swapping buffers: afterwards the back buffer is undefined.
// Coordinates are OpenGL's: (0, 0) is the bottom-left pixel.
class Framebuffer {
public:
    // Reads the rectangle width x height whose bottom-left pixel is (x, y).
    Framebuffer(int x, int y, int width, int height);
    // Reads the whole viewport.
    Framebuffer();

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgba at(int x, int y) const;
    // Rows bottom first, 4 bytes a pixel.
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    void read(int x, int y, int width, int height);
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_bytes;
};

// True when every channel of a and b differs by at most tolerance.
bool near(const Rgba& a, const Rgba& b, int tolerance = 2);

} // namespace test
