#pragma once

#include "foundation/KaList.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "media/KaMusic.h"
#include "script/KaLuaGUI.h"
#include "ui/KaHurriedClickGuard.h"
#include "ui/KaLayout.h"

#include <cstdint>
#include <set>

class KaButtonLayout;
class KaSpriteLayout;
class KaTextLayout;
class TiXmlElement;
class TiXmlNode;

// Spoken lines shown one at a time: a box slides up with the speaker's picture and the text,
// the line's voice plays, and when the voice has stopped the box slides down, the next queued
// line goes up and the closed line is reported once, with its own id, on onLineFinished. Lines
// whose voice has ended once are remembered (and saved); only those can be cut short by a
// click on the box (or on the scene, which the running game passes on), except while a screen
// the player is using lies under the box (an open puzzle): then a click on the box cuts any
// line short, so that the box hides the screen's buttons for no longer than the player wants. No part of a click on the box, its press or its
// release, reaches what lies under it, whatever the line, nor does a click where the box was
// while it slides down. Once down, the box keeps its place for kBoxPlaceMicroseconds more,
// counted from when what comes up there is on screen (a long frame drawing it takes none of
// it), or until a press elsewhere shows the player's hand was not on its way there: a click
// meant for the box, on its way as the line ended by itself, or a second click on a box a click
// has just sent down, reaches nothing that came up or lay under it (the answers that follow the
// line, an open puzzle's buttons, the scene). A line stays as long as its voice lasts, also
// where nothing can sound (the voice then plays silently); a line whose voice cannot be played
// stays while it is read, so the queue always moves on. The running game owns one; everything
// runs on the main thread, the voice's end arriving from the sound manager's frame update.
class Dialog2 : public KaLayout {
public:
    struct Line {
        KaString id;
        KaString text;
        KaString voicePath;
        int character = 0;
    };

    // The least time a line whose voice cannot be played stays up, in microseconds; a long line
    // stays longer (readingMicroseconds).
    static const uint64_t kSilentLineMicroseconds = 2000000;
    // How long the place of a box that has gone down stays held, in microseconds: long enough
    // for a click already on its way, too short for one aimed at what the place now shows.
    static const uint64_t kBoxPlaceMicroseconds = KaHurriedClickGuard::kSecondClickMicroseconds;

    Dialog2();
    ~Dialog2() override;

    // Loads "GUI/dialog.lua" and takes its box, lock button, text, avatar and the two box
    // animations; each missing one is logged once and its step is skipped from then on.
    void Load();
    // Queues a line whose voice is a file name under "Sounds/Dialogs/" (the language folder,
    // then "en", then the silence files); puts it up at once when no line is up or closing.
    void PushLine(const KaString& id, const KaString& text, const KaString& voiceName, int character);
    // Stops the voice, drops the queue, the line shown and the heard lines, and unloads the
    // GUI: nothing of the stopped line is reported afterwards.
    void Unload();

    // Appends a "Dialog" element listing the heard lines in byte order.
    void Save(TiXmlNode* parent) const;
    // Replaces the heard lines with those of a "Dialog" element.
    void Restore(const TiXmlElement* element);

    // Ends the line up as the end of its voice would: its box goes down, it is reported and the
    // next queued line follows. Nothing when no line is up.
    void endLine();
    // A click meant for the line up, on its box or on the scene while it is spoken: cuts the
    // line short, with the click sound, when a click may (see the class comment) and the box
    // is not sliding; nothing otherwise.
    void clickLine();

    // A screen the player uses (a puzzle) has opened, or closed again, under the box: while one
    // is open, a click on the box cuts short every line, the one up included. Each opening is
    // matched by one closing.
    void screenOpenedUnder();
    void screenClosedUnder();

    // The path a voice name resolves to (see PushLine).
    static KaString voicePathFor(const KaString& voiceName);

    // Ids of the lines whose voice has stopped at least once, in byte order.
    const std::set<KaString>& playedLines() const { return m_playedLines; }
    const Line& currentLine() const { return m_currentLine; }
    unsigned queuedLineCount() const { return m_lines.count(); }
    // How many lines PushLine has taken since the dialog was made.
    uint64_t pushedLineCount() const { return m_pushedLines; }
    // No line up, none closing and none waiting.
    bool isIdle() const { return m_state == Idle && m_lines.isEmpty(); }
    // Whether a line has been up, or its box going down, at any moment from time (the timers'
    // clock) to now: a press made then was made while a line was spoken.
    bool lineUpSince(uint64_t time) const { return !isIdle() || time < m_quietSince; }
    // The place of a box that has gone down is still held (see the class comment).
    bool holdsBoxPlace() const { return m_hurried.isStanding(); }
    KaLuaGUI& gui() { return m_gui; }
    KaMusic& voice() { return m_voice; }

    KaSignal1Param<const KaString&> onLineFinished;

private:
    enum State { Idle, Showing, Closing };

    void ShowNextLine();
    // Starts the box's way down, or ends the closing at once without a down animation.
    void closeBox();
    // Whether a click on the box may cut the line up short.
    bool mayCutShort() const;
    bool OnVoiceFinished();
    bool OnDialogClicked();
    bool OnAnimationUpFinished();
    bool OnAnimationDownFinished();
    bool OnGuardEnded();
    // Sees every press first: one outside the guard ends m_hurried.
    bool OnAnyPress(unsigned pointer);
    // Detaches from the GUI's objects and forgets them.
    void releaseGuiObjects();

    KaLuaGUI m_gui;
    KaMusic m_voice;
    KaList<Line> m_lines;
    uint64_t m_pushedLines = 0;
    Line m_currentLine;
    std::set<KaString> m_playedLines;

    State m_state = Idle;
    // When the last box that went down was down (the timers' clock).
    uint64_t m_quietSince = 0;
    // The id of the line that is closing, reported when the box is down.
    KaString m_closingId;
    bool m_reportPending = false;
    // The screens open under the box (see screenOpenedUnder).
    unsigned m_screensUnder = 0;

    KaButtonLayout* m_box = nullptr;
    // Over the box's place while the box slides down, and while m_hurried stands once it is
    // down: a click made where the box was a moment ago reaches nothing under it. Optional in
    // the GUI file.
    KaButtonLayout* m_guard = nullptr;
    KaHurriedClickGuard m_hurried;
    KaButtonLayout* m_lockButton = nullptr;
    KaTextLayout* m_text = nullptr;
    KaSpriteLayout* m_avatar = nullptr;
    KaLuaGUI::AnchorAnimation* m_animationUp = nullptr;
    KaLuaGUI::AnchorAnimation* m_animationDown = nullptr;
};
