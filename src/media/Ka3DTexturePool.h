#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// GL texture names whose storage (a size and an upload format) no texture uses any more, kept
// so that the next texture of that size and format refills one instead of making new storage:
// fresh storage is fresh memory, and touching it for the first time costs more than filling
// it. A name is kept for the context that was current when it came back and handed out only
// while that same context is current; names of any other context are forgotten, never
// deleted, since their context may be gone. The pool holds at most its budget of storage and
// deletes the names that came back first when a new one would pass it.
class Ka3DTexturePool {
public:
    static const size_t kDefaultBudget = size_t(64) << 20;

    explicit Ka3DTexturePool(size_t budgetBytes = kDefaultBudget);
    ~Ka3DTexturePool();
    Ka3DTexturePool(const Ka3DTexturePool&) = delete;
    Ka3DTexturePool& operator=(const Ka3DTexturePool&) = delete;

    // The pool every texture takes from and gives back to, kept for the whole run.
    static Ka3DTexturePool& shared();

    // A kept name of this size and upload format (GL_RGB or GL_RGBA) for the current context,
    // now the caller's; 0 when there is none.
    unsigned take(uint32_t width, uint32_t height, unsigned uploadFormat);
    // Keeps a name whose storage has this size and upload format, made in context `serial`
    // (PlatformGLContext::currentSerial). A name of a context that is not current is only
    // forgotten; one whose storage alone passes the budget is deleted. Older names are
    // deleted to make room.
    void give(unsigned name, uint32_t width, uint32_t height, unsigned uploadFormat, uint64_t serial);
    // Deletes every kept name of the current context and forgets the others.
    void clear();

    size_t bytesHeld() const { return m_bytes; }
    size_t namesHeld() const { return m_kept.size(); }

private:
    struct Kept {
        unsigned name;
        uint32_t width;
        uint32_t height;
        unsigned uploadFormat;
        size_t bytes;
    };

    // Forgets the names of a context that is no longer current.
    void followContext();
    void deleteOldest();

    std::vector<Kept> m_kept; // oldest first
    size_t m_bytes = 0;
    size_t m_budget;
    uint64_t m_serial = 0;
};
