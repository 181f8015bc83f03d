/*
 * Keeps each preparation's added ingredients in a map keyed by preparation name and checks them
 * against a set of expected ingredients filled by the script. AskToResetOrAddIngredient loads a
 * question box, connects its three buttons and fills its texts from the application's text table.
 * A click on any button goes through answer, which closes the box before handing the remembered
 * preparation, ingredient and reply to the game script. CloseQuestion disconnects the buttons
 * before unloading the GUI, and opening a box, Clear and Restore all call it first. Save and
 * Restore write and read the map as nested elements.
 */
#include "screens/Cooking.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaVariant.h"
#include "game/Application.h"
#include "script/KaXMLGUI.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaTextLayout.h"

#include <tinyxml.h>

#include <cstring>

const char* const Cooking::kGuiPath = "Cooking/CookingGUI.lua";

namespace {

// The game-script function that answer calls with the preparation, the ingredient and the reply.
const char* const kAnswerEvent = "OnAskToResetOrAddIngredientAnswered";
// The markup of a space between the parts of the box's lines.
const char* const kSpace = "&#32;";

// The GUI object of that name, or null after one log line naming it.
template <class T>
T* required(T* object, const char* name)
{
    if (!object)
        logMessage("[Cooking::AskToResetOrAddIngredient] \"%s\" is missing from %s.\n", name, Cooking::kGuiPath);
    return object;
}

// Null for a key the text table lacks; callers then leave that text out or hide the matching
// button.
const KaString* text(const char* key)
{
    return Application::instance()->texts().value(key);
}

void setText(KaTextLayout* layout, const KaString& markup)
{
    if (layout)
        layout->setText(markup);
}

void hide(KaLayout* layout)
{
    if (layout)
        layout->setVisible(false);
}

} // namespace

Cooking::Cooking() {}

Cooking::~Cooking()
{
    CloseQuestion();
}

void Cooking::AddIngredient(const KaString& preparation, const KaString& ingredient)
{
    // operator[] creates the preparation on its first ingredient; repeats are kept, which is how
    // Check sees an ingredient added twice.
    m_preparations[preparation].push_back(ingredient);
}

void Cooking::ResetIngredients(const KaString& preparation)
{
    auto found = m_preparations.find(preparation);
    // An unknown preparation stays absent rather than being created empty.
    if (found != m_preparations.end())
        found->second.clear();
}

void Cooking::PushIngredientToTest(const KaString& ingredient)
{
    // A set, so an ingredient pushed twice is still expected only once.
    m_ingredientsToTest.insert(ingredient);
}

void Cooking::ResetIngredientsToTest()
{
    m_ingredientsToTest.clear();
}

unsigned Cooking::Check(const KaString& preparation) const
{
    // Works on a copy, and each added ingredient must remove one expected entry. Expecting {egg,
    // salt}: [egg] is Valid, [egg, salt] is Finished, [egg, egg] is Wrong at the second egg, and
    // an unknown preparation with nothing expected is Finished.
    std::set<KaString> remaining = m_ingredientsToTest;
    auto found = m_preparations.find(preparation);
    if (found != m_preparations.end()) {
        for (const KaString& ingredient : found->second) {
            if (remaining.erase(ingredient) == 0)
                return Wrong;
        }
    }
    return remaining.empty() ? Finished : Valid;
}

KaString Cooking::nameOf(const KaString& ingredient) const
{
    // displayName is an empty std::function until set, and calling an empty one throws, so it is
    // tested first.
    return displayName ? displayName(ingredient) : ingredient;
}

KaString Cooking::contentsLine(const KaString& contains, const std::vector<KaString>& ingredients) const
{
    KaString line = contains;
    // Each pass takes the first remaining name and erases all its copies: [egg, salt, egg] appends
    // " egg (x 2)," and then " salt." after the contains text.
    std::vector<KaString> left = ingredients;
    while (!left.empty()) {
        const KaString name = left.front();
        unsigned count = 0;
        for (auto i = left.begin(); i != left.end();) {
            if (*i == name) {
                ++count;
                i = left.erase(i);
            } else
                ++i;
        }
        line += kSpace;
        line += nameOf(name);
        if (count > 1)
            line += kSpace + KaString("(x ") + KaString(int(count)) + ")";
        line += left.empty() ? "." : ",";
    }
    return line;
}

void Cooking::AskToResetOrAddIngredient(const KaString& preparation, const KaString& ingredient)
{
    setName("cooking");
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));

    // Any earlier box is disconnected and unloaded first, so only one set of button handlers is
    // ever connected.
    CloseQuestion();
    // The box opens under the pointer that clicked the object: a press made before it could be
    // seen answers nothing.
    KaInputMgr::instance()->holdPresses();
    m_gui.load(KaPath(kGuiPath));
    // Only the box becomes a child; its buttons are found inside the loaded GUI.
    if (KaLayout* box = required(m_gui.layout("cooking"), "cooking"))
        addChild(box);
    m_add = required(m_gui.buttonLayout("add"), "add");
    m_cancel = required(m_gui.buttonLayout("cancel"), "cancel");
    m_reset = required(m_gui.buttonLayout("reset"), "reset");
    if (m_add)
        m_add->onClicked.add(this, &Cooking::OnAddClicked, 0.0f);
    if (m_cancel)
        m_cancel->onClicked.add(this, &Cooking::OnCancelClicked, 0.0f);
    if (m_reset)
        m_reset->onClicked.add(this, &Cooking::OnResetClicked, 0.0f);
    // Kept for answer, since the button handlers carry no arguments.
    m_askedPreparation = preparation;
    m_askedIngredient = ingredient;

    KaTextLayout* contains = required(m_gui.textLayout("textContains"), "textContains");
    auto found = m_preparations.find(preparation);
    // A preparation emptied by ResetIngredients shows as holding nothing, like an unknown one, and
    // loses its reset button.
    if (found != m_preparations.end() && !found->second.empty()) {
        const KaString* start = text("CookingContains");
        setText(contains, contentsLine(start ? *start : KaString(), found->second));
        if (const KaString* reset = text("CookingReset"))
            setText(required(m_gui.textLayout("textReset"), "textReset"), *reset);
    } else {
        if (const KaString* nothing = text("CookingContainsNothing"))
            setText(contains, *nothing);
        hide(m_reset);
    }

    const KaString* beginning = text("CookingAskAddBegining");
    const KaString* ending = text("CookingAskAddEnding");
    // The add prompt needs both texts and a non-empty ingredient; without any of them the add
    // button is hidden.
    if (beginning && ending && ingredient.size() != 0) {
        setText(required(m_gui.textLayout("textAdd"), "textAdd"),
                *beginning + kSpace + nameOf(ingredient) + kSpace + *ending);
    } else
        hide(m_add);
}

void Cooking::CloseQuestion()
{
    if (m_add)
        m_add->onClicked.remove(this, &Cooking::OnAddClicked);
    if (m_cancel)
        m_cancel->onClicked.remove(this, &Cooking::OnCancelClicked);
    if (m_reset)
        m_reset->onClicked.remove(this, &Cooking::OnResetClicked);
    m_add = nullptr;
    m_cancel = nullptr;
    m_reset = nullptr;
    // Unloads only after the disconnections, while the buttons still exist.
    m_gui.unload();
    m_askedPreparation = KaString();
    m_askedIngredient = KaString();
}

void Cooking::answer(const char* reply)
{
    // Copied before CloseQuestion clears the members they are read from.
    const KaString preparation = m_askedPreparation;
    const KaString ingredient = m_askedIngredient;
    CloseQuestion();
    // The presses made on the box before its closing could be seen reach nothing under it.
    KaInputMgr::instance()->holdPresses();
    // The script is called after the box is gone, so a new box it opens is not closed by this
    // answer.
    Application::instance()->game().script().Execute(kAnswerEvent, KaVariant(preparation), KaVariant(ingredient),
                                                     KaVariant(reply));
}

bool Cooking::OnAddClicked()
{
    answer("add");
    return false;
}

bool Cooking::OnCancelClicked()
{
    answer("cancel");
    return false;
}

bool Cooking::OnResetClicked()
{
    answer("reset");
    return false;
}

void Cooking::Clear()
{
    CloseQuestion();
    m_preparations.clear();
    m_ingredientsToTest.clear();
}

void Cooking::Save(TiXmlNode* parent) const
{
    // The outer and inner elements share the name "Cooking"; Restore reads inner ones only as
    // children of the element it is given.
    TiXmlElement cooking("Cooking");
    for (const auto& entry : m_preparations) {
        TiXmlElement preparation("Cooking");
        preparation.SetAttribute("name", entry.first.c_str());
        for (const KaString& ingredient : entry.second) {
            TiXmlElement element("Ingredient");
            element.SetAttribute("name", ingredient.c_str());
            preparation.InsertEndChild(element);
        }
        cooking.InsertEndChild(preparation);
    }
    parent->InsertEndChild(cooking);
}

void Cooking::Restore(const TiXmlElement* element)
{
    CloseQuestion();
    m_preparations.clear();
    m_ingredientsToTest.clear();
    // A preparation element with no Ingredient children adds nothing, so a preparation saved empty
    // does not come back.
    for (const TiXmlElement* preparation = element->FirstChildElement("Cooking"); preparation;
         preparation = preparation->NextSiblingElement("Cooking")) {
        const char* name = preparation->Attribute("name");
        for (const TiXmlElement* ingredient = preparation->FirstChildElement("Ingredient"); ingredient;
             ingredient = ingredient->NextSiblingElement("Ingredient")) {
            const char* ingredientName = ingredient->Attribute("name");
            m_preparations[KaString(name)].push_back(KaString(ingredientName));
        }
    }
}
