/*
 * Builds the diary as a Book from its fixed names and paths.
 */
#include "screens/Diary.h"

namespace {

const Book::Names kDiaryNames = {
    "Diary", "Diary/DiaryGUI.lua", "diary", "Diary/Pages/", "Diary/Diary.lua", "OnDiaryPageButtonValidated", "Diary",
};

} // namespace

Diary::Diary() : Book(kDiaryNames) {}
