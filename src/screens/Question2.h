#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaObject.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "script/KaLuaGUI.h"

class KaButtonLayout;
class KaListLayout;

// The answers offered to the player during a conversation: each pushed answer becomes a button
// of one list shown over the scene, in the order pushed. Choosing one takes the whole list
// away and then reports the chosen id on onAnswered, so answers pushed while that report runs
// make the next list. The running game owns one; main thread only.
class Question2 {
public:
    // One answer on offer, with a GUI of its own.
    class Answer : public KaObject {
    public:
        Answer();
        ~Answer() override;

        // Loads "GUI/answer.lua", shows the text in its "text" layout and reports a click on its
        // "answer" button through onClicked.
        void Load(const KaString& id, const KaString& text);
        // Unloads the GUI; the answer fires nothing afterwards.
        void Unload();

        // The answer's button; null when its GUI has none.
        KaButtonLayout* answerLayout() const { return m_button; }
        const KaString& id() const { return m_id; }
        KaLuaGUI& gui() { return m_gui; }

        KaSignal1Param<Answer&> onClicked;

    private:
        bool OnClicked();

        KaLuaGUI m_gui;
        KaString m_id;
        KaButtonLayout* m_button = nullptr;
    };

    Question2();
    ~Question2();
    Question2(const Question2&) = delete;
    Question2& operator=(const Question2&) = delete;

    // Loads "GUI/questions.lua" and puts its hidden "lockButton" into the application's root
    // layout, below the screen transition.
    void Load();
    // Takes every answer away, unloads the list screen and takes it out of the root layout.
    void Unload();
    // Adds an answer at the end of the list and shows the list. The first answer of a list
    // holds the presses (see KaInputMgr::holdPresses): a click made before the list could be
    // seen chooses nothing.
    void PushAnswer(const KaString& id, const KaString& text);

    const KaArray<Answer*>& answers() const { return m_answers; }
    KaLuaGUI& gui() { return m_gui; }

    KaSignal1Param<const KaString&> onAnswered;

private:
    bool OnAnswerClicked(Answer& answer);
    // Hides the list and queues every answer for deletion at the end of the frame.
    void ClearAnswers();
    void ShowLock();

    KaArray<Answer*> m_answers;
    KaLuaGUI m_gui;
    KaButtonLayout* m_lockButton = nullptr;
    KaListLayout* m_list = nullptr;
};
