#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaString.h"
#include "script/KaLuaGUI.h"
#include "ui/KaClickCatcher.h"
#include "ui/KaLayout.h"

// Short on-screen notices shown one after another. Each notice is a small GUI file with a
// text and an optional picture that fades in, stays and fades out; the next queued notice
// follows in the same frame. A notice whose GUI lacks one of the objects the notifier drives
// is dropped with a log line and the next one shows, so the queue never stalls. The notice on
// screen takes the clicks made on it, which reach nothing under it: a click on it starts its
// fade-out at once. The running game owns one; main thread only, the stages advancing from the
// per-frame animation update.
class Notifier : public KaLayout {
public:
    struct NotifyData {
        KaString text;
        KaString imagePath;
        KaString guiPath;
    };

    Notifier();
    ~Notifier() override;

    // Names the layout "notifier" and makes it fill its parent.
    void Init();
    // Queues a notice and shows it at once when nothing is on screen. A notice the same as the
    // last one waiting, or as the one on screen before its fade-out when none waits, is not
    // queued again: a thing clicked over and over says its notice once, not once a click.
    void Push(const KaString& text, const KaString& imagePath, const KaString& guiPath);
    // Drops the queued notices and takes the notice on screen away at once.
    void Clear();

    const KaArray<NotifyData>& queue() const { return m_queue; }
    // Whether a notice is on screen.
    bool isShowing() const { return m_showing; }
    KaLuaGUI& gui() { return m_gui; }

private:
    void ShowNext();
    // Loads the GUI of the first queued notice and puts it on screen; false (logged, GUI
    // unloaded) when the GUI lacks an object the notice needs.
    bool showFirst();
    bool OnFadeInFinished();
    bool OnVisibleFinished();
    bool OnFadeOutFinished();
    bool OnNoticeClicked();
    // Stops following the animations of the notice on screen and unloads its GUI.
    void releaseNotice();

    KaArray<NotifyData> m_queue;
    KaLuaGUI m_gui;
    bool m_showing = false;
    // The notice on screen.
    NotifyData m_shown;

    // The objects of the notice on screen.
    KaLayout* m_sprite = nullptr;
    KaLayout* m_image = nullptr;
    KaLuaGUI::ColorAnimation* m_fadeIn = nullptr;
    KaLuaGUI::ColorAnimation* m_visible = nullptr;
    KaLuaGUI::ColorAnimation* m_fadeOut = nullptr;
    KaLuaGUI::ColorAnimation* m_fadeInImage = nullptr;
    KaLuaGUI::ColorAnimation* m_visibleImage = nullptr;
    KaLuaGUI::ColorAnimation* m_fadeOutImage = nullptr;
    // Over the whole of the notice on screen, nearest of its layouts; hidden while none shows.
    KaClickCatcher m_clicks;
};
