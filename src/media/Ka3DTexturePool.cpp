/*
 * Keeps texture names that have been given back, per GL context, in a list ordered oldest first,
 * with a running byte total. Every public call first runs followContext, which drops the list
 * without deleting any name once the context serial changes. take then searches for an exact size
 * and format match, and give appends, deleting entries from the front until the new one fits the
 * budget.
 */
#include "media/Ka3DTexturePool.h"

#include "foundation/KaSingleton.h"
#include "platform/PlatformGLContext.h"

#include <GL/gl.h>

namespace {

size_t storageBytes(uint32_t width, uint32_t height, unsigned uploadFormat)
{
    // Four bytes per pixel for GL_RGBA and three for any other format, so a 256 x 256 RGBA texture
    // counts 262144 bytes.
    return size_t(width) * height * (uploadFormat == GL_RGBA ? 4 : 3);
}

} // namespace

Ka3DTexturePool::Ka3DTexturePool(size_t budgetBytes) : m_budget(budgetBytes)
{
}

Ka3DTexturePool::~Ka3DTexturePool()
{
    clear();
}

Ka3DTexturePool& Ka3DTexturePool::shared()
{
    return *KaSingleton<Ka3DTexturePool>::instance();
}

void Ka3DTexturePool::followContext()
{
    const uint64_t current = PlatformGLContext::currentSerial();
    if (current == m_serial)
        return;
    m_kept.clear();
    m_bytes = 0;
    m_serial = current;
}

unsigned Ka3DTexturePool::take(uint32_t width, uint32_t height, unsigned uploadFormat)
{
    followContext();
    // While the serial is 0 nothing is handed out, and give keeps nothing either, so the list
    // stays empty.
    if (m_serial == 0)
        return 0;
    // The search starts at the back, so the most recently given match is returned.
    for (size_t i = m_kept.size(); i-- > 0;) {
        const Kept& k = m_kept[i];
        if (k.width == width && k.height == height && k.uploadFormat == uploadFormat) {
            const unsigned name = k.name;
            m_bytes -= k.bytes;
            m_kept.erase(m_kept.begin() + std::ptrdiff_t(i));
            return name;
        }
    }
    return 0;
}

void Ka3DTexturePool::give(unsigned name, uint32_t width, uint32_t height, unsigned uploadFormat, uint64_t serial)
{
    followContext();
    if (serial == 0 || serial != m_serial)
        return;
    const size_t bytes = storageBytes(width, height, uploadFormat);
    if (bytes > m_budget) {
        GLuint glName = name;
        glDeleteTextures(1, &glName);
        return;
    }
    while (!m_kept.empty() && m_bytes + bytes > m_budget)
        deleteOldest();
    m_kept.push_back(Kept{name, width, height, uploadFormat, bytes});
    m_bytes += bytes;
}

void Ka3DTexturePool::deleteOldest()
{
    GLuint name = m_kept.front().name;
    glDeleteTextures(1, &name);
    m_bytes -= m_kept.front().bytes;
    m_kept.erase(m_kept.begin());
}

void Ka3DTexturePool::clear()
{
    followContext();
    while (!m_kept.empty())
        deleteOldest();
}
