/*
 * Reads a rectangle of the current GL framebuffer into bottom-up RGBA bytes, then answers pixel
 * lookups and per-channel tolerance checks; PrintTo lets gtest print Rgba values.
 */
#include "support/Framebuffer.h"

#include <GL/gl.h>

#include <cstdlib>
#include <ostream>

namespace test {

void PrintTo(const Rgba& pixel, std::ostream* out)
{
    *out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a) << ")";
}

Framebuffer::Framebuffer(int x, int y, int width, int height)
{
    read(x, y, width, height);
}

Framebuffer::Framebuffer()
{
    // With no rectangle given, the current viewport is read.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    read(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void Framebuffer::read(int x, int y, int width, int height)
{
    // Negative sizes count as 0, and an empty rectangle skips every GL call.
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    m_bytes.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
    if (m_bytes.empty())
        return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    // The buffer being drawn into: the back one when double buffered.
    glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
    glReadPixels(x, y, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_bytes.data());
}

Rgba Framebuffer::at(int x, int y) const
{
    Rgba pixel;
    // Outside the rectangle the default Rgba comes back; y counts from the bottom row, as
    // glReadPixels fills from the lower left.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return pixel;
    const std::uint8_t* p = &m_bytes[(static_cast<size_t>(y) * m_width + x) * 4];
    pixel.r = p[0];
    pixel.g = p[1];
    pixel.b = p[2];
    pixel.a = p[3];
    return pixel;
}

bool near(const Rgba& a, const Rgba& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

} // namespace test
