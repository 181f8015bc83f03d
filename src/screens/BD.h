#pragma once

#include "foundation/KaList.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "media/Ka3DObject.h"
#include "media/KaMusic.h"
#include "ui/KaButton.h"
#include "ui/KaDrawnWait.h"
#include "ui/KaHurriedClickGuard.h"
#include "ui/KaMovement2.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"
#include "ui/KaTextSprite.h"

// Comic-strip sequences: each strip is a series of full-screen pages, each with a caption and a
// narration. A page fades in as its narration starts, its caption written over it once it is whole,
// and the next page follows when the narration ends, once the page has also been shown whole for
// the time its caption takes to read (readingMicroseconds, at least kLeastPageMicroseconds),
// counted in time the frames really showed (KaDrawnWait) with nothing laid over the page
// (setCovered): a slow machine, a long frame or a notice over the page takes none of it. The next
// button shows from the time a strip's first page is whole to the strip's end, never over the scene
// alone, and cuts a page short: a click begun once the page is whole and could be seen, as
// KaInputMgr::holdPresses has it. A page that came by itself (the one before turned without the
// player's click) is whole for kHurriedClickMicroseconds before its next button answers: a hand
// already on its way to the button was aimed at the page before. Pages stack up, or cross-fade one
// into the other: the new page fades in over the one before, which goes once the new one is whole,
// so that nothing of what lies below shows between two pages. Strips asked for while one plays wait
// their turn. While a sequence runs, a blocker keeps clicks from what lies below and the
// application's music is paused; at its end the pages fade out together, the blocker staying until
// they have gone, and the music plays again. A sequence that ends by itself keeps the blocker for
// kHurriedClickMicroseconds more: a hand already on its way to the next button, or to the page to
// hurry it on, clicks nothing of the scene beneath. A page stays as long as its narration lasts,
// also where nothing can sound (the narration then plays silently); a page whose narration cannot
// be played stays while its caption is read. The pages, their caption and the next button lie on
// the stage, a screen of 480 x 320 logical units that the running game fits into the window keeping
// its shape; black bands over the whole window lie under the pages, fading in with a strip's first
// page and out with its pages, and the blocker covers the whole window. The running game owns one;
// main thread only.
class BD : public Ka3DObject {
public:
    struct Request {
        KaString name;
        int pageCount = 0;
        bool crossFade = false;
    };

    static const int kMaxPages = 12;
    // The fades, in milliseconds.
    static constexpr double kFadeMilliseconds = 500.0;
    // The least time a page stays once whole, in microseconds: a newcomer reads the caption and
    // takes in the picture; a caption too long for that keeps it longer (readingMicroseconds),
    // and the next button cuts it short for a quick reader.
    static const uint64_t kLeastPageMicroseconds = 7000000;
    // How long, after a sequence that ended by itself has gone, a press on the next button's
    // place is held from the scene beneath, and how long a page that came by itself is whole
    // before its next button answers, in microseconds.
    static const uint64_t kHurriedClickMicroseconds = 1000000;

    BD();
    ~BD() override;

    // Queues strip name with pageCount pages (held to 0..12); starts the sequence, pausing the
    // application's music, when none runs.
    void Display(const KaString& name, int pageCount, bool crossFade);
    // Ends any sequence at once and releases the pages: nothing of it is shown or reported
    // afterwards, and a music it paused plays on.
    void Unload();
    // Brings the running fades to their ends at once, with what their ends do: a strip waiting
    // for the pages shown to fade out shows its page at once, whole. A strip started behind a
    // covered screen is thus whole when the screen is uncovered.
    void EndFades();
    // Whether something covers the strip (the closed boards of a screen transition, a notice or a
    // spoken line's box over its page). A page is read only while uncovered: its time whole on
    // screen counts nothing while it is covered, from before it is whole or from any moment after.
    void setCovered(bool covered);
    bool isCovered() const { return m_covered; }
    // Fades all the page sprites together; the object's own opacity stays as it is.
    void setOpacity(float opacity) override;
    // Puts the strip's pieces in front of depth z: the blocker, the pages in page order, the
    // caption, then the next button.
    void placeAt(float z);

    // The picture and narration of page i of strip name: the language's, else the English one.
    static KaString picturePath(const KaString& name, int page);
    static KaString narrationPath(const KaString& name, int page);

    bool isSequenceActive() const { return m_sequenceActive; }
    const KaString& stripName() const { return m_stripName; }
    int pageCount() const { return m_pageCount; }
    int pageIndex() const { return m_pageIndex; }
    unsigned queuedStripCount() const { return m_requests.count(); }
    KaSprite& pageSprite(int i) { return m_pageSprites[i]; }
    KaTextSprite& caption() { return m_caption; }
    KaMusic& pageSound() { return m_pageSound; }
    KaButton& blocker() { return m_blocker; }
    KaSpriteButton& nextButton() { return m_nextButton; }
    KaMovement2& fade() { return m_fade; }
    // What the pages, the caption and the next button lie on, in its own 480 x 320 units.
    Ka3DObject& stage() { return m_stage; }
    KaSprite& bands() { return m_bands; }

    // Called as a sequence starts, as it ends (its pages begin to fade out) and when Unload cuts
    // one short; isSequenceActive tells which.
    KaSignal0Param sequenceChanged;
    // Called as a sequence comes to its end, by itself or at the player's click (its pages begin
    // to fade out), after sequenceChanged; stripName is then the last strip's. An Unload that cuts
    // a sequence short calls nothing.
    KaSignal0Param sequenceEnded;

private:
    enum Fade { FadeIn, FadeOut };

    void ShowNextPage();
    // The page shown has been told: the next one follows.
    void turnPage();
    void showPage(int i);
    void StartFade(Fade direction);
    // Loads movement as a fade of target over kFadeMilliseconds, held at depth z.
    static void loadFade(KaMovement2& movement, KaI3DObject* target, float z, Fade direction);
    // Brings a running fade to its end at once, with what its end does; false when none ran.
    static bool endFade(KaMovement2& fade);
    void endSequence();
    void releasePages();
    bool OnPageSoundFinished();
    bool OnNextClicked();
    bool OnFadeFinished();
    bool OnPageRead();
    // The page shown is whole: its reading time starts, held while the strip is covered.
    void startReading();
    // What a fade has just shown, a page whole or the scene once the strip has gone, takes the
    // player's clicks at once when it came at the player's click (answerClicks), a moment later
    // when it came by itself (holdHurriedClicks): OnFadeFinished decides, for pages and strips.
    // answerClicks: the next button of the page shown answers, or the scene beneath.
    void answerClicks();
    // Holds every press on the strip's place for kHurriedClickMicroseconds, the blocker staying
    // over the scene and the next button of the page shown waiting; then answerClicks.
    void holdHurriedClicks();
    bool OnGuardEnded();

    KaButton m_blocker;
    Ka3DObject m_stage;
    // Black over the whole window, under the pages, and its fade.
    KaSprite m_bands;
    KaMovement2 m_bandsFade;
    KaSprite m_pageSprites[kMaxPages];
    KaTextSprite m_caption;
    KaMusic m_pageSound;
    KaList<Request> m_requests;
    KaString m_stripName;
    int m_pageCount = 0;
    bool m_crossFade = false;
    int m_pageIndex = 0;
    bool m_fadePending = false;
    KaMovement2 m_fade;
    KaSpriteButton m_nextButton;
    // Stands while a page that came by itself, or a sequence that ended by itself, has just been
    // shown whole or gone (holdHurriedClicks).
    KaHurriedClickGuard m_guard;

    // The page shown is read: its time whole on screen, and whether it has run out.
    KaDrawnWait m_reading;
    double m_readingMilliseconds = 0.0;
    bool m_pageRead = false;
    // Something covers the strip: the page shown is not read meanwhile.
    bool m_covered = false;
    // The narration of the page shown has ended, by itself or cut by the next button.
    bool m_narrationOver = false;
    // The next button was clicked on the page shown.
    bool m_turnAsked = false;
    // The last page to turn, the one before the page shown or the sequence's last, turned by
    // itself, not at the player's click.
    bool m_turnedByItself = false;

    // A sequence runs: from the Display that starts it to the end of its last strip.
    bool m_sequenceActive = false;
    // The application's music was paused by this sequence.
    bool m_pausedMusic = false;
    float m_depth = 0.0f;
};
