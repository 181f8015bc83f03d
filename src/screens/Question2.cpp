#include "screens/Question2.h"

#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "game/Application.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaListLayout.h"
#include "ui/KaTextLayout.h"

#include <utility>

namespace {

const char* const kListGuiPath = "GUI/questions.lua";
const char* const kAnswerGuiPath = "GUI/answer.lua";

void logMissing(const char* name, const char* guiPath)
{
    logMessage("[Question2::Load] \"%s\" is missing from %s.\n", name, guiPath);
}

} // namespace

Question2::Answer::Answer() = default;

Question2::Answer::~Answer()
{
    Unload();
}

void Question2::Answer::Load(const KaString& id, const KaString& text)
{
    Unload();
    m_id = id;
    m_gui.load(KaPath(kAnswerGuiPath));
    if (KaTextLayout* label = m_gui.textLayout("text"))
        label->setText(text);
    else
        logMissing("text", kAnswerGuiPath);
    m_button = m_gui.buttonLayout("answer");
    if (m_button)
        m_button->onClicked.add(this, &Answer::OnClicked, 0.0f);
    else
        logMissing("answer", kAnswerGuiPath);
}

void Question2::Answer::Unload()
{
    if (m_button) {
        m_button->onClicked.remove(this, &Answer::OnClicked);
        if (KaI3DObject2* list = m_button->parent())
            list->removeChild(m_button);
    }
    m_button = nullptr;
    m_gui.unload();
}

bool Question2::Answer::OnClicked()
{
    onClicked.call(*this);
    return false;
}

Question2::Question2() = default;

Question2::~Question2()
{
    // No click is being handled now: the answers can go at once.
    for (Answer* answer : m_answers)
        delete answer;
    m_answers.clear();
    Unload();
}

void Question2::Load()
{
    if (m_gui.isLoaded())
        Unload();
    m_gui.load(KaPath(kListGuiPath));
    m_lockButton = m_gui.buttonLayout("lockButton");
    if (m_lockButton) {
        m_lockButton->setVisible(false);
        Application::instance()->insertScreen(m_lockButton);
    } else {
        logMissing("lockButton", kListGuiPath);
    }
    m_list = m_gui.listLayout("questionList");
    if (!m_list)
        logMissing("questionList", kListGuiPath);
}

void Question2::Unload()
{
    ClearAnswers();
    if (m_lockButton) {
        if (KaI3DObject2* root = m_lockButton->parent())
            root->removeChild(m_lockButton);
    }
    m_lockButton = nullptr;
    m_list = nullptr;
    m_gui.unload();
}

void Question2::PushAnswer(const KaString& id, const KaString& text)
{
    // A list that opens takes nothing of the click that led to it: the rest of a double click
    // (on a person, on the line's box, on the answer before) chooses no answer unseen.
    if (m_answers.isEmpty())
        KaInputMgr::instance()->holdPresses();
    Answer* answer = new Answer;
    answer->Load(id, text);
    answer->onClicked.add(this, &Question2::OnAnswerClicked, 0.0f);
    m_answers.append(answer);
    if (m_list && answer->answerLayout()) {
        m_list->addChild(answer->answerLayout());
        // Adding a child leaves the arrangement as it was: the list places its children
        // again only once its own size is marked stale.
        m_list->onParentSizeChanged();
    }
    ShowLock();
}

bool Question2::OnAnswerClicked(Answer& answer)
{
    const KaString id = answer.id();
    ClearAnswers();
    onAnswered.call(id);
    return false;
}

void Question2::ClearAnswers()
{
    // The answers go: what was pressed on them reaches nothing under them.
    if (m_answers.count() != 0)
        KaInputMgr::instance()->holdPresses();
    if (m_lockButton)
        m_lockButton->setVisible(false);
    if (m_list)
        m_list->removeChildren();
    for (Answer* answer : std::as_const(m_answers)) {
        answer->onClicked.remove(this, &Question2::OnAnswerClicked);
        answer->Unload();
        queueDeferredDeletion(answer);
    }
    m_answers.clear();
}

void Question2::ShowLock()
{
    if (m_lockButton)
        m_lockButton->setVisible(true);
}
