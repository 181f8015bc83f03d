#include "game/LoadingMenu.h"

LoadingMenu::LoadingMenu() = default;
LoadingMenu::~LoadingMenu() = default;

void LoadingMenu::Enter() {}
void LoadingMenu::Leave() {}
