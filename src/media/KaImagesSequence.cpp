/*
 * Plays a folder of numbered pictures as a video. open lists the folder, keeps files whose names
 * start with a number, and picks the first frame to measure and read a frame rate from. update
 * finds the frame by number and hands over its shared picture.
 */
#include "media/KaImagesSequence.h"

#include "foundation/KaFolderIterator.h"
#include "media/KaImageVideoCodec.h"

namespace {
// The leading decimal number of a file name; -1 when it has none.
int frameNumberOf(const KaString& name)
{
    KaString text(name);
    text.seek(0);
    int number = -1;
    // Example: "12-25.png" gives 12; "frame.png" gives -1.
    if (text.scanf("%d", &number) != 1 || number < 0)
        return -1;
    return number;
}
} // namespace

bool KaImagesSequence::canHandle(const KaString& path)
{
    return KaPath(path).extension().lower() == "anim";
}

bool KaImagesSequence::open(const KaString& path)
{
    m_frames.clear();
    m_picture = nullptr;
    m_lastFrameNumber = 0;
    m_finished = false;
    m_currentIndex = 0;

    KaList<FolderEntry> listing;
    listFolder(path, listing, false, KaString());
    for (const FolderEntry& entry : listing) {
        const int number = frameNumberOf(entry.relativePath);
        // Files without a leading number are not frames.
        if (number >= 0)
            m_frames.push_back(Frame{number, entry.relativePath, entry.fullPath});
    }
    if (m_frames.empty())
        return false;

    // Frame 0 wins at once; otherwise the smallest number below 65535. Example: numbers 3, 70000
    // and 5 pick 3.
    size_t first = m_frames.size();
    for (size_t k = 0; k < m_frames.size(); ++k) {
        const int number = m_frames[k].number;
        if (number == 0) {
            first = k;
            break;
        }
        if (number < 65535 && (first == m_frames.size() || number < m_frames[first].number))
            first = k;
    }
    if (first == m_frames.size())
        return false;

    // Only the first frame is loaded here, to check that it decodes and to take the video's size.
    m_picture = KaImageVideoCodec::sharedPicture(m_frames[first].fullPath);
    if (!m_picture)
        return false;
    m_currentIndex = first;
    for (const Frame& frame : m_frames) {
        if (frame.number > m_lastFrameNumber)
            m_lastFrameNumber = frame.number;
    }

    KaString firstName(m_frames[first].relativePath);
    firstName.seek(0);
    int unused = 0;
    float rate = 0.0f;
    // Example: "0-12.5.png" gives a rate of 12.5; "0.png" reads only one value and gives 0.
    if (firstName.scanf("%d-%f", &unused, &rate) == 2)
        m_frameRate = rate;
    else
        m_frameRate = 0.0f;

    takeSizeOf(*m_picture);
    return true;
}

bool KaImagesSequence::update(uint32_t frame, KaIntrusivePtr<KaImage>& picture)
{
    // Frame numbers past the highest listed one end the sequence.
    if (frame > static_cast<uint32_t>(m_lastFrameNumber)) {
        m_finished = true;
        return false;
    }
    const size_t count = m_frames.size();
    for (size_t step = 0; step < count; ++step) {
        // The search starts at the last delivered frame and wraps, so sequential requests are
        // found within a step or two.
        const size_t index = (m_currentIndex + step) % count;
        if (m_frames[index].number != static_cast<int>(frame))
            continue;
        // A frame that fails to load returns false and leaves the current index where it was.
        KaIntrusivePtr<KaImage> loaded = KaImageVideoCodec::sharedPicture(m_frames[index].fullPath);
        if (!loaded)
            return false;
        m_currentIndex = index;
        // A frame delivered again after the end (a replay) means the sequence runs once more.
        m_finished = false;
        picture = loaded;
        m_picture = nullptr;
        return true;
    }
    return false;
}
