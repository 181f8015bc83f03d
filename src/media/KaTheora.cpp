/*
 * Plays a Theora file through a KaTheoraStream, decoding forward to the asked frame and converting
 * it into the caller's picture.
 */
#include "media/KaTheora.h"

#include "foundation/KaPath.h"
#include "media/KaImage.h"

bool KaTheora::canHandle(const KaString& path)
{
    return KaPath(path).extension().lower() == "ogv";
}

bool KaTheora::open(const KaString& path)
{
    m_finished = false;
    if (!m_stream.open(path, "[KaTheora::open]", "[KaTheora::ReadHeaders]"))
        return false;
    m_width = m_stream.width();
    m_height = m_stream.height();
    m_borderWidth = 0;
    m_borderHeight = 0;
    m_frameRate = static_cast<float>(m_stream.frameRate());
    return true;
}

bool KaTheora::update(uint32_t frame, KaIntrusivePtr<KaImage>& picture)
{
    // A frame before the newest one decoded (a rewind or a replay) starts over.
    const uint32_t decoded = m_stream.framesDecoded();
    // With 10 frames decoded, asking for frame 8 starts over but frame 9, the newest, does not;
    // once finished, any frame below 10 replays.
    if (m_stream.isOpen() && (frame + 1 < decoded || (m_finished && frame < decoded))) {
        m_finished = false;
        if (!m_stream.rewind()) {
            // A rewind that fails ends the movie.
            m_finished = true;
            return true;
        }
    }
    const KaTheoraStream::Step step = m_stream.stepTo(frame, true);
    if (step.gotFrame && !step.ahead) {
        if (picture)
            m_stream.convertInto(*picture);
    } else if (step.ended) {
        m_finished = true;
    }
    return true;
}
