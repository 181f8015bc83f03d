#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaString.h"
#include "screens/NoticeView.h"
#include "script/KaLuaGUI.h"
#include "ui/KaLayout.h"

// Short on-screen notices. Each notice is a small GUI file with a text and an optional picture
// that fades in, stays and fades out (NoticeView); the next queued notice follows in the same
// frame. Notices tell what has just happened: those pushed together show one after another in
// full, while a notice pushed later, once the one on screen has begun to show, goes on screen
// at once and takes the place of every notice still waiting. The one it finds on screen moves
// down by its own height and stays there, both showing, until it has been in full view
// kLeastViewMilliseconds; a notice already moved down then leaves at once. While a screen lies
// under the notices (keepToStrip), they keep to their own place along the top, clear of it: a
// later notice takes the place of the one it finds at once, and none moves down. A notice whose
// GUI lacks one of the objects the notifier drives is dropped with a log line and the next one
// shows, so the queue never stalls. A notice on screen takes the clicks made on it, which reach
// nothing under it: a click on it starts its fade-out at once. The running game owns one; main
// thread only, the stages advancing from the per-frame animation update.
class Notifier : public KaLayout {
public:
    // How long a notice on screen stays in full view at least when a later one comes.
    static constexpr float kLeastViewMilliseconds = 2000.0f;

    using NotifyData = NoticeView::Notice;

    Notifier();
    ~Notifier() override;

    // Names the layout "notifier" and makes it fill its parent.
    void Init();
    // Queues a notice and shows it at once when nothing is on screen. A notice the same as the
    // last one waiting, or as the newest on screen before its fade-out when none waits, is not
    // queued again: a thing clicked over and over says its notice once, not once a click. A
    // notice pushed in a later frame than the last push, after the newest on screen began to
    // show, drops the notices waiting and shows at once, the one it finds moved down and kept
    // in full view kLeastViewMilliseconds at most; one already fading out is let finish first.
    void Push(const KaString& text, const KaString& imagePath, const KaString& guiPath);
    // Drops the queued notices and takes every notice on screen away at once.
    void Clear();
    // Whether notices keep to their own place: while keep holds, a notice moved down before is
    // taken away at once and a later notice moves none down. The running game tells it every
    // frame, keep while a puzzle or the tool box is open.
    void keepToStrip(bool keep);

    const KaArray<NotifyData>& queue() const { return m_queue; }
    // Whether a notice is on screen.
    bool isShowing() const { return newest().isShowing() || earlier().isShowing(); }
    // The GUI of the newest notice on screen (unloaded when none shows).
    KaLuaGUI& gui() { return (newest().isShowing() || !earlier().isShowing() ? newest() : earlier()).gui(); }
    // The GUI of the notice moved down under a newer one (unloaded when there is none).
    KaLuaGUI& earlierGui() { return earlier().gui(); }

private:
    // Shows the first queued notice that can be shown when the newest place is free.
    void ShowNext();
    bool OnNoticeGone();

    NoticeView& newest() { return m_views[m_newest]; }
    const NoticeView& newest() const { return m_views[m_newest]; }
    NoticeView& earlier() { return m_views[1 - m_newest]; }
    const NoticeView& earlier() const { return m_views[1 - m_newest]; }

    KaArray<NotifyData> m_queue;
    // The newest notice on screen and the one moved down under it; m_newest tells which is which.
    NoticeView m_views[2];
    unsigned m_newest = 0;
    // The newest notice's shownMilliseconds() at the last push, or when it went up: a push that
    // finds it the same belongs with the notices pushed then.
    float m_pushedAt = 0.0f;
    bool m_keepToStrip = false;
};
