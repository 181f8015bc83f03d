#pragma once

#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "script/KaLuaGUI.h"
#include "ui/KaClickCatcher.h"
#include "ui/KaLayout.h"

// One notice on screen: a small GUI file whose "sprite" (holding the "text") and "image" fade
// in, stay in full view and fade out, as its colour animations say, the full view made longer
// when the text takes longer to read (readingMicroseconds) from the start of the fade-in. The
// view takes the clicks made on the notice, which reach nothing under it and start its fade-out
// at once; when the fade-out ends the view lets the notice go (its GUI unloaded) and then calls
// onGone. The notifier owns two; main thread only, the stages advancing from the per-frame
// animation update.
class NoticeView {
public:
    struct Notice {
        KaString text;
        KaString imagePath;
        KaString guiPath;
    };

    NoticeView();
    ~NoticeView();
    NoticeView(const NoticeView&) = delete;
    NoticeView& operator=(const NoticeView&) = delete;

    // Loads the notice's GUI and puts it on screen in parent, in its own place, fading in; false
    // (logged, GUI unloaded, nothing shown) when the GUI lacks an object the view drives.
    bool show(const Notice& notice, KaLayout& parent);
    // Takes the notice away at once, leaving the parent, without calling onGone.
    void release();
    // Moves the notice down by its own height, out of the place where a newer one shows.
    void moveDown();

    bool isShowing() const { return m_showing; }
    bool isFadingOut() const;
    const Notice& notice() const { return m_shown; }
    KaLuaGUI& gui() { return m_gui; }
    // How far the notice has come through its stages, in milliseconds; it grows only as frames
    // pass.
    float shownMilliseconds() const;
    // Ends the full view once it has lasted leastMilliseconds: at once when it is in full view
    // (or at its time so far when that is more), else as soon as its fade-in ends.
    void shortenView(float leastMilliseconds);

    KaSignal0Param onGone;

private:
    bool OnFadeInFinished();
    bool OnVisibleFinished();
    bool OnFadeOutFinished();
    bool OnClicked();
    // Cuts the full-view stages to their time so far, or m_leastView if that is more.
    void endViewAtLeast();

    KaLuaGUI m_gui;
    bool m_showing = false;
    Notice m_shown;
    // The full view to keep once the fade-in ends, when a shortening came during it; 0 for none.
    float m_leastView = 0.0f;
    // The notice's own place in the parent, which moveDown shifts.
    KaLayout m_place;
    KaLayout* m_notify = nullptr;
    KaLayout* m_sprite = nullptr;
    KaLayout* m_image = nullptr;
    KaLuaGUI::ColorAnimation* m_fadeIn = nullptr;
    KaLuaGUI::ColorAnimation* m_visible = nullptr;
    KaLuaGUI::ColorAnimation* m_fadeOut = nullptr;
    KaLuaGUI::ColorAnimation* m_fadeInImage = nullptr;
    KaLuaGUI::ColorAnimation* m_visibleImage = nullptr;
    KaLuaGUI::ColorAnimation* m_fadeOutImage = nullptr;
    // Over the whole of the notice, nearest of its layouts; hidden while none shows.
    KaClickCatcher m_clicks;
};
