/*
 * Shows queued spoken lines one at a time in a box that slides up and down. PushLine resolves a
 * voice file and queues the line, and ShowNextLine takes the next one, sets its text, voice and
 * avatar and plays the up animation. The voice's finished report, also raised when a permitted
 * click stops it, closes the box. When the down animation ends, a click guard holds the box's
 * place for a moment, the next line is shown and onLineFinished reports the closed line's id.
 * m_state (Idle, Showing, Closing) decides which reports and clicks take effect, and the ids of
 * closed lines are kept as a save section.
 */
#include "screens/Dialog2.h"

#include "foundation/KaCore.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaTimer.h"
#include "media/KaSoundManager.h"
#include "foundation/KaReadingTime.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaInputMgr.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"

#include <tinyxml.h>

#include <cfloat>
#include <cstdio>

namespace {

const char* const kGuiPath = "GUI/dialog.lua";
const char* const kClickSound = "Sounds/SFX/Clic_prec-suiv.wav";

// The GUI object of that name, or null after one log line naming it.
template <class T>
T* required(T* object, const char* name)
{
    if (!object)
        logMessage("[Dialog2::Load] \"%s\" is missing from %s.\n", name, kGuiPath);
    return object;
}

} // namespace

Dialog2::Dialog2()
{
    // The voice, guard and press connections last as long as the object, unlike the GUI
    // connections made in Load and dropped in releaseGuiObjects.
    m_voice.finished.add(this, &Dialog2::OnVoiceFinished, 0.0f);
    m_hurried.onEnded.add(this, &Dialog2::OnGuardEnded, 0.0f);
    KaInputMgrWrapper::instance()->onMouseDown().add(this, &Dialog2::OnAnyPress, FLT_MAX);
}

Dialog2::~Dialog2()
{
    Unload();
    m_voice.finished.remove(this, &Dialog2::OnVoiceFinished);
    m_hurried.onEnded.remove(this, &Dialog2::OnGuardEnded);
    KaInputMgrWrapper::instance()->onMouseDown().remove(this, &Dialog2::OnAnyPress);
}

void Dialog2::Load()
{
    // Reloading also empties the queue and the heard ids and returns the state to Idle.
    if (m_gui.isLoaded())
        Unload();
    setName("dialog2");
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));
    // The voice must play once so that its finished report can close the line.
    m_voice.setRepeat(false);
    m_gui.load(KaPath(kGuiPath));

    m_lockButton = required(m_gui.buttonLayout("dialogLockButton"), "dialogLockButton");
    if (m_lockButton) {
        m_lockButton->setVisible(false);
        addChild(m_lockButton);
    }
    m_box = required(m_gui.buttonLayout("dialog"), "dialog");
    if (m_box) {
        // The box stays enabled, so that it takes the press and the release of every click on
        // it, also one whose press was made before it rose; OnDialogClicked decides what a
        // click does.
        m_box->setEnable(true);
        m_box->onClicked.add(this, &Dialog2::OnDialogClicked, 0.0f);
    }
    // The guard is optional and not logged when missing; every use checks it for null.
    m_guard = m_gui.buttonLayout("dialogGuard");
    if (m_guard)
        m_guard->setVisible(false);
    m_text = required(m_gui.textLayout("text"), "text");
    m_avatar = required(m_gui.spriteLayout("avatar"), "avatar");
    m_animationUp = required(m_gui.layoutAnchorLinearAnimation("dialogAnimationUp"), "dialogAnimationUp");
    if (m_animationUp) {
        // Both animations move the box's anchor, up when a line shows and down when it closes.
        m_animationUp->target = m_box;
        m_animationUp->method = &KaLayout::setAnchor;
        m_animationUp->onFinished.add(this, &Dialog2::OnAnimationUpFinished, 0.0f);
    }
    m_animationDown = required(m_gui.layoutAnchorLinearAnimation("dialogAnimationDown"), "dialogAnimationDown");
    if (m_animationDown) {
        m_animationDown->target = m_box;
        m_animationDown->method = &KaLayout::setAnchor;
        m_animationDown->onFinished.add(this, &Dialog2::OnAnimationDownFinished, 0.0f);
    }
}

void Dialog2::Unload()
{
    // The state goes first, so that the stopped voice's report finds nothing to close.
    m_state = Idle;
    m_lines.clear();
    m_currentLine = Line();
    m_closingId = KaString();
    m_reportPending = false;
    m_voice.stop();
    m_hurried.stop();
    // Disconnects while the GUI objects still exist, then unloads them.
    releaseGuiObjects();
    m_gui.unload();
    // Heard ids are forgotten too, so no line can be cut short until heard again or restored.
    m_playedLines.clear();
}

void Dialog2::releaseGuiObjects()
{
    if (m_box)
        m_box->onClicked.remove(this, &Dialog2::OnDialogClicked);
    if (m_animationUp)
        m_animationUp->onFinished.remove(this, &Dialog2::OnAnimationUpFinished);
    if (m_animationDown)
        m_animationDown->onFinished.remove(this, &Dialog2::OnAnimationDownFinished);
    if (m_lockButton && m_lockButton->parent() == this)
        removeChild(m_lockButton);
    m_box = nullptr;
    m_guard = nullptr;
    m_lockButton = nullptr;
    m_text = nullptr;
    m_avatar = nullptr;
    m_animationUp = nullptr;
    m_animationDown = nullptr;
}

KaString Dialog2::voicePathFor(const KaString& voiceName)
{
    // Falls back from the current language's file to the English one, then to a silent file in
    // English and finally to one in the dialogs folder; an empty name goes straight to the
    // silences.
    const bool unnamed = voiceName.size() == 0;
    KaString path = KaString("Sounds/Dialogs/") + KaCore::instance()->language() + "/" + voiceName;
    if (!KaFile::Exists(path))
        path = KaString("Sounds/Dialogs/en/") + voiceName;
    if (unnamed || !KaFile::Exists(path))
        path = "Sounds/Dialogs/en/silence5s.ogg";
    if (unnamed || !KaFile::Exists(path))
        path = "Sounds/Dialogs/silence5s.ogg";
    return path;
}

void Dialog2::PushLine(const KaString& id, const KaString& text, const KaString& voiceName, int character)
{
    Line line;
    line.id = id;
    line.text = text;
    line.voicePath = voicePathFor(voiceName);
    line.character = character;
    m_lines.pushBack(line);
    ++m_pushedLines;
    // A line up or closing is followed by the next one when its box is down.
    if (m_state == Idle)
        ShowNextLine();
}

void Dialog2::ShowNextLine()
{
    // An empty queue ends the run of lines; presses are held and the quiet time taken only when a
    // box was up or closing.
    if (m_lines.isEmpty()) {
        // The lock button carries the guard, which may still hold the box's place.
        if (m_lockButton && !m_hurried.isStanding())
            m_lockButton->setVisible(false);
        // The box is down: what was pressed on it reaches nothing under it.
        if (m_state != Idle) {
            KaInputMgr::instance()->holdPresses();
            m_quietSince = KaTimer::now();
        }
        m_state = Idle;
        return;
    }
    // With the box's anchor at 1.0 or more the line is not taken yet: closeBox plays the down
    // animation, whose end calls back here, with no report pending.
    if (m_box && m_box->anchor().y >= 1.0f) {
        closeBox();
        return;
    }
    // The line leaves the queue before it shows, so a PushLine meanwhile only queues.
    m_currentLine = *m_lines.begin();
    m_lines.erase(m_lines.begin());
    m_state = Showing;

    if (m_text)
        m_text->setText(m_currentLine.text);
    m_voice.load(KaPath(m_currentLine.voicePath));
    if (!m_voice.playOrStandIn(readingMicroseconds(m_currentLine.text, kSilentLineMicroseconds)))
        logMessage("[Dialog2::ShowNextLine] The voice %s cannot be played; the line stays while it is read.\n",
                   logValue(m_currentLine.voicePath).c_str());
    if (m_lockButton)
        m_lockButton->setVisible(true);
    if (m_avatar) {
        // The fixed prefix, any int and ".png" always fit the 64 bytes.
        char path[64];
        std::snprintf(path, sizeof path, "2D/Dialogs/Character_%d.png", m_currentLine.character);
        m_avatar->load(KaPath(path));
    }
    if (m_animationUp)
        m_animationUp->play();
}

bool Dialog2::mayCutShort() const
{
    // A line may be clicked short once it was closed before, or whenever a screen such as the book
    // is open under the box.
    return m_screensUnder > 0 || m_playedLines.count(m_currentLine.id) != 0;
}

void Dialog2::screenOpenedUnder()
{
    ++m_screensUnder;
}

void Dialog2::screenClosedUnder()
{
    // An unmatched close is logged and ignored, so the count never wraps below zero.
    if (m_screensUnder == 0) {
        logMessage("[Dialog2::screenClosedUnder] No screen is open under the box; nothing changes.\n");
        return;
    }
    --m_screensUnder;
}

void Dialog2::closeBox()
{
    // Closing is set before the animation, so voice reports and clicks are ignored meanwhile;
    // without a down animation the close completes at once.
    m_state = Closing;
    m_hurried.stop();
    if (m_guard)
        m_guard->setVisible(true);
    if (m_animationDown)
        m_animationDown->play();
    else
        OnAnimationDownFinished();
}

bool Dialog2::OnVoiceFinished()
{
    // Only the voice of the line up closes it: a report after an unload, or a second one for
    // the same line, finds no line showing.
    if (m_state != Showing)
        return false;
    // The id counts as heard, and is saved, whether the voice ended by itself or a click stopped
    // it; the report waits until the box is down.
    m_playedLines.insert(m_currentLine.id);
    m_closingId = m_currentLine.id;
    m_reportPending = true;
    closeBox();
    return false;
}

bool Dialog2::OnDialogClicked()
{
    clickLine();
    return false;
}

void Dialog2::clickLine()
{
    if (m_state != Showing || !mayCutShort())
        return;
    // Clicks during either animation are ignored, so a line is not cut while the box still moves.
    if ((m_animationUp && m_animationUp->isRunning()) || (m_animationDown && m_animationDown->isRunning()))
        return;
    // Stopping the voice raises its finished report, which closes the line through
    // OnVoiceFinished.
    m_voice.stop();
    KaSingleton<KaSoundManager>::instance()->playSound(kClickSound);
}

void Dialog2::endLine()
{
    // Unlike a click, this ends a showing line whatever mayCutShort says and even while an
    // animation runs.
    if (m_state == Showing)
        m_voice.stop();
}

bool Dialog2::OnAnimationUpFinished()
{
    return false;
}

bool Dialog2::OnAnimationDownFinished()
{
    // A down animation not started by closeBox only hides the guard, unless the guard's hold still
    // stands.
    if (m_state != Closing) {
        if (m_guard && !m_hurried.isStanding())
            m_guard->setVisible(false);
        return false;
    }
    // A click may still be on its way to the box: its place stays held a moment, counted from
    // when what comes up there (the answers the line leads to) is on screen.
    m_hurried.start(kBoxPlaceMicroseconds, KaHurriedClickGuard::ShownByThisFrame);
    // Taken and cleared before ShowNextLine, which may start the next line; the report goes out
    // only after that line is up.
    const KaString id = m_closingId;
    const bool report = m_reportPending;
    m_closingId = KaString();
    m_reportPending = false;
    ShowNextLine();
    if (report)
        onLineFinished.call(id);
    return false;
}

bool Dialog2::OnGuardEnded()
{
    if (m_guard)
        m_guard->setVisible(false);
    // The lock button stays while a line is showing or closing; ShowNextLine hides it once the
    // queue is empty.
    if (m_lockButton && m_state == Idle)
        m_lockButton->setVisible(false);
    return false;
}

bool Dialog2::OnAnyPress(unsigned pointer)
{
    // A press outside the guard ends the hold at once; the guard only catches a press that lands
    // on the box's place.
    if (m_hurried.isStanding() && m_guard && !m_guard->isPointerInside(pointer)) {
        m_hurried.stop();
        OnGuardEnded();
    }
    return false;
}

void Dialog2::Save(TiXmlNode* parent) const
{
    if (!parent)
        return;
    TiXmlElement dialog("Dialog");
    for (const KaString& id : m_playedLines) {
        TiXmlElement played("Played");
        played.SetAttribute("id", id.c_str());
        dialog.InsertEndChild(played);
    }
    parent->InsertEndChild(dialog);
}

void Dialog2::Restore(const TiXmlElement* element)
{
    m_playedLines.clear();
    if (!element)
        return;
    // Children other than Played are skipped, and a Played without an id adds an empty id.
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() != "Played")
            continue;
        const char* id = child->Attribute("id");
        m_playedLines.insert(KaString(id ? id : ""));
    }
}
