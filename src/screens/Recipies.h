#pragma once

#include "screens/Book.h"

// The recipe book: the book of "Recipies/", whose pages the scripts set with SetRecipiesPage.
class Recipies : public Book {
public:
    Recipies();
};
