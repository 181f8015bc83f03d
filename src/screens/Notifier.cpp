#include "screens/Notifier.h"

Notifier::Notifier()
{
    for (NoticeView& view : m_views)
        view.onGone.add(this, &Notifier::OnNoticeGone, 0.0f);
}

Notifier::~Notifier()
{
    for (NoticeView& view : m_views) {
        view.onGone.remove(this, &Notifier::OnNoticeGone);
        view.release();
    }
}

void Notifier::Init()
{
    setName("notifier");
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));
}

void Notifier::Push(const KaString& text, const KaString& imagePath, const KaString& guiPath)
{
    const NotifyData notice{text, imagePath, guiPath};
    const NotifyData* last = m_queue.count() > 0 ? &m_queue[m_queue.count() - 1]
                             : newest().isShowing() && !newest().isFadingOut() ? &newest().notice()
                                                                               : nullptr;
    if (last && last->text == notice.text && last->imagePath == notice.imagePath && last->guiPath == notice.guiPath)
        return;
    if (newest().isShowing() && newest().shownMilliseconds() != m_pushedAt) {
        m_queue.clear();
        if (!newest().isFadingOut()) {
            // The notice on screen makes room: it moves down and keeps a short full view, or,
            // kept to its place, leaves it to the newer one at once.
            earlier().release();
            if (m_keepToStrip) {
                newest().release();
            } else {
                newest().moveDown();
                newest().shortenView(kLeastViewMilliseconds);
                m_newest = 1 - m_newest;
            }
        } else {
            m_pushedAt = newest().shownMilliseconds();
        }
    }
    m_queue.append(notice);
    ShowNext();
}

void Notifier::Clear()
{
    m_queue.clear();
    for (NoticeView& view : m_views)
        view.release();
}

void Notifier::keepToStrip(bool keep)
{
    m_keepToStrip = keep;
    // Told every frame: only a notice moved down before has anything to take away.
    if (keep && earlier().isShowing())
        earlier().release();
}

void Notifier::ShowNext()
{
    if (newest().isShowing())
        return;
    // A notice that cannot be shown leaves the queue and the next one is tried.
    while (m_queue.count() > 0) {
        const bool shown = newest().show(m_queue[0], *this);
        m_queue.removeAt(0);
        if (shown) {
            m_pushedAt = 0.0f;
            return;
        }
    }
}

bool Notifier::OnNoticeGone()
{
    ShowNext();
    return false;
}
