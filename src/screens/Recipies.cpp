/*
 * Makes the recipe book a Book driven entirely by the fixed set of names below.
 */
#include "screens/Recipies.h"

namespace {

const Book::Names kRecipiesNames = {
    "Recipies",        "Recipies/RecipiesGUI.lua",      "recipies", "Recipies/Pages/",
    "Recipies/Recipies.lua", "OnRecipiesPageButtonValidated", "Recipies",
};

} // namespace

Recipies::Recipies() : Book(kRecipiesNames) {}
