#pragma once

#include "foundation/KaString.h"
#include "script/KaLuaGUI.h"
#include "ui/KaLayout.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

class KaButtonLayout;
class TiXmlElement;
class TiXmlNode;

// The preparations the player is cooking: for each one the ingredients put in so far, in the
// order added, checked against the set of ingredients the scene script expects. A small question
// box lists what a preparation holds and asks whether to add an ingredient, empty the
// preparation or cancel; the answer goes to the script's "OnAskToResetOrAddIngredientAnswered"
// and the box changes no list itself. The preparations are a section of the save; the expected
// set and the open box are not. The running game owns one. Main thread only.
class Cooking : public KaLayout {
public:
    // What Check answers.
    enum Result : unsigned { Wrong = 0, Valid = 1, Finished = 2 };

    static const char* const kGuiPath;

    Cooking();
    ~Cooking() override;

    void AddIngredient(const KaString& preparation, const KaString& ingredient);
    // Empties the preparation's list; the preparation itself stays (and is saved empty).
    void ResetIngredients(const KaString& preparation);
    void PushIngredientToTest(const KaString& ingredient);
    void ResetIngredientsToTest();
    // Wrong when an ingredient was added that is not expected (or an expected one more than once),
    // Finished when the preparation holds exactly the expected ingredients, Valid otherwise. A
    // preparation never filled checks as an empty one.
    unsigned Check(const KaString& preparation) const;

    // Opens the question box over the screen for the preparation (replacing an open box). The
    // add prompt names the ingredient; without an ingredient "add" is hidden, and with an empty
    // preparation "reset" is hidden.
    void AskToResetOrAddIngredient(const KaString& preparation, const KaString& ingredient);
    // Takes the box away and forgets what it asked.
    void CloseQuestion();
    bool isAsking() const { return m_gui.isLoaded(); }

    // Forgets every preparation, the expected set and an open box: a new game starts empty.
    void Clear();

    // Appends the "Cooking" element: one inner "Cooking" per preparation in name order, each with
    // its "Ingredient" elements in list order.
    void Save(TiXmlNode* parent) const;
    // Replaces the preparations with those of a "Cooking" element and forgets the expected set.
    void Restore(const TiXmlElement* element);

    // The name shown for an ingredient; the ingredient itself until the owner sets one.
    std::function<KaString(const KaString&)> displayName;

    const std::map<KaString, std::vector<KaString>>& preparations() const { return m_preparations; }
    const std::set<KaString>& ingredientsToTest() const { return m_ingredientsToTest; }
    const KaString& askedPreparation() const { return m_askedPreparation; }
    const KaString& askedIngredient() const { return m_askedIngredient; }
    KaLuaGUI& gui() { return m_gui; }

    // The contents line of the box for a list: the "CookingContains" text, then each name once,
    // in the order of its first addition, with its count when above one, and a full stop.
    KaString contentsLine(const KaString& contains, const std::vector<KaString>& ingredients) const;

private:
    bool OnAddClicked();
    bool OnCancelClicked();
    bool OnResetClicked();
    // Closes the box and reports the answer with what the box asked.
    void answer(const char* reply);
    KaString nameOf(const KaString& ingredient) const;

    KaLuaGUI m_gui;
    std::map<KaString, std::vector<KaString>> m_preparations;
    KaString m_askedPreparation;
    KaString m_askedIngredient;
    std::set<KaString> m_ingredientsToTest;
    KaButtonLayout* m_add = nullptr;
    KaButtonLayout* m_cancel = nullptr;
    KaButtonLayout* m_reset = nullptr;
};
