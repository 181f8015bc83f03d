/*
 * Drives a Theora movie in time: open loads the stream and makes a black picture of its size, play
 * and pause run a timer, and advance decodes into that picture the frame the elapsed time asks
 * for.
 */
#include "media/KaTheoraPlayback.h"

#include <cstdio>

bool KaTheoraPlayback::open(const KaString& path, const char* openPrefix, const char* headersPrefix, int format)
{
    m_playing = false;
    m_timer.reset();
    m_atStart = true;
    if (!m_stream.open(path, openPrefix, headersPrefix))
        return false;
    create(format, m_picture, int(m_stream.width()), int(m_stream.height()), KaIntrusivePtr<KaPalette>());
    m_picture.fill(0, 0, 0, 255);
    // The counter makes each opened movie's picture name distinct, even for the same path:
    // movie1:, movie2: and so on.
    static unsigned serial = 0;
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "movie%u:", ++serial);
    KaString name(prefix);
    name += path;
    m_picture.setName(name);
    return true;
}

void KaTheoraPlayback::close()
{
    m_playing = false;
    m_timer.reset();
    m_stream.close();
}

void KaTheoraPlayback::play()
{
    m_playing = true;
    m_timer.start();
}

void KaTheoraPlayback::pause()
{
    m_playing = false;
    m_timer.pause();
}

void KaTheoraPlayback::rewind()
{
    m_playing = false;
    // A stream that no longer reads is closed by the rewind and plays nothing more.
    if (m_stream.isOpen() && !m_atStart)
        m_stream.rewind();
    m_atStart = true;
    m_timer.reset();
}

KaTheoraPlayback::Outcome KaTheoraPlayback::decodeFirstFrame(float alphaThreshold)
{
    if (!m_stream.isOpen() || !m_atStart)
        return Nothing;
    return convertStep(m_stream.stepTo(0, true), alphaThreshold);
}

KaTheoraPlayback::Outcome KaTheoraPlayback::convertStep(const KaTheoraStream::Step& step, float alphaThreshold)
{
    // Once a step is not ahead the stream has left its start, so a later rewind has work to do.
    if (!step.ahead)
        m_atStart = false;
    if (step.gotFrame && !step.ahead)
        return m_stream.convertInto(m_picture, alphaThreshold) ? NewFrame : Nothing;
    return step.ended ? Ended : Nothing;
}

KaTheoraPlayback::Outcome KaTheoraPlayback::advance(bool inclusive, float alphaThreshold)
{
    if (!m_playing || !m_stream.isOpen())
        return Nothing;
    // Elapsed microseconds become seconds times frame rate: 2500000 at 24 frames per second gives
    // frame 60.
    const double due = double(m_timer.timeElapsed()) / 1000000.0 * m_stream.frameRate();
    // Negative time goes to 0 and very large values stop at UINT32_MAX before the cast.
    const uint32_t target = due <= 0.0 ? 0u : (due >= 4294967295.0 ? UINT32_MAX : uint32_t(due));
    return convertStep(m_stream.stepTo(target, inclusive), alphaThreshold);
}
