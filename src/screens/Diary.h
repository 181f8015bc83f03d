#pragma once

#include "screens/Book.h"

// The diary: the book of "Diary/", whose pages the scripts set with SetDiaryPage.
class Diary : public Book {
public:
    Diary();
};
