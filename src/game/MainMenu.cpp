#include "game/MainMenu.h"

MainMenu::MainMenu() = default;
MainMenu::~MainMenu() = default;

void MainMenu::Enter() {}
void MainMenu::Leave() {}
