#include "platform/PlatformEventClock.h"

namespace {

constexpr std::uint64_t kWrap = std::uint64_t(1) << 32;

} // namespace

std::uint64_t PlatformEventClock::toLocal(std::uint32_t serverMilliseconds, std::uint64_t readAt)
{
    if (m_started) {
        // A stamp less than half the wrap after the newest one is newer (having wrapped when it
        // is below it); any other is older, from before the wrap when it is above it.
        const bool newer = std::uint32_t(serverMilliseconds - m_lastStamp) < kWrap / 2;
        std::uint64_t wraps = m_wraps;
        if (newer && serverMilliseconds < m_lastStamp)
            ++wraps;
        else if (!newer && serverMilliseconds > m_lastStamp && wraps > 0)
            --wraps;
        const std::int64_t server = std::int64_t((wraps * kWrap + serverMilliseconds) * 1000);
        const std::int64_t latency = std::int64_t(readAt) - (server + m_offset);
        const std::int64_t limit = std::int64_t(kMaxLatency);
        if (latency <= limit && latency >= -limit) {
            if (newer) {
                m_lastStamp = serverMilliseconds;
                m_wraps = wraps;
            }
            // Read sooner after it happened than any event before: the gap was smaller.
            if (latency < 0)
                m_offset += latency;
            return std::uint64_t(server + m_offset);
        }
    }
    // The first stamp, or one of a server clock that jumped: its time is taken as its reading.
    m_started = true;
    m_lastStamp = serverMilliseconds;
    m_wraps = 0;
    m_offset = std::int64_t(readAt) - std::int64_t(std::uint64_t(serverMilliseconds) * 1000);
    return readAt;
}
