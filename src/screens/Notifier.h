#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaString.h"
#include "script/KaLuaGUI.h"
#include "ui/KaClickCatcher.h"
#include "ui/KaLayout.h"

// Short on-screen notices shown one after another. Each notice is a small GUI file with a
// text and an optional picture that fades in, stays and fades out; the next queued notice
// follows in the same frame. Notices tell what has just happened: those pushed together show
// one after another in full, while a notice pushed later, once the one on screen has begun to
// show, takes the place of every notice still waiting and the one on screen stays only until
// it has been in full view kLeastViewMilliseconds. A notice whose GUI lacks one of the objects
// the notifier drives is dropped with a log line and the next one shows, so the queue never
// stalls. The notice on screen takes the clicks made on it, which reach nothing under it: a
// click on it starts its fade-out at once. The running game owns one; main thread only, the
// stages advancing from the per-frame animation update.
class Notifier : public KaLayout {
public:
    // How long a notice on screen stays in full view at least when a later one comes.
    static constexpr float kLeastViewMilliseconds = 2000.0f;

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
    // queued again: a thing clicked over and over says its notice once, not once a click. A
    // notice pushed in a later frame than the last push, after the one on screen began to show,
    // drops the notices waiting and cuts the full view of the one on screen to
    // kLeastViewMilliseconds.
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
    // How far the notice on screen has come through its stages, in milliseconds; it grows only
    // as frames pass.
    float shownMilliseconds() const;
    // Ends the full view of the notice on screen once it has lasted kLeastViewMilliseconds, at
    // once when it is in full view, else as soon as its fade-in ends.
    void shortenView();
    // Cuts the full-view stages to their time so far, or kLeastViewMilliseconds if that is more.
    void endViewAtLeast();
    // Stops following the animations of the notice on screen and unloads its GUI.
    void releaseNotice();

    KaArray<NotifyData> m_queue;
    KaLuaGUI m_gui;
    bool m_showing = false;
    // The notice on screen.
    NotifyData m_shown;
    // shownMilliseconds() at the last push, or when the notice on screen went up: a push that
    // finds it the same belongs with the notices pushed then.
    float m_pushedAt = 0.0f;
    // A later notice came while the notice on screen was fading in.
    bool m_giveWay = false;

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
