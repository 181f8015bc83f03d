#include "game/OptionsMenu.h"

OptionsMenu::OptionsMenu() = default;
OptionsMenu::~OptionsMenu() = default;

void OptionsMenu::Enter() {}
void OptionsMenu::Leave() {}
