#include "game/Credits.h"

Credits::Credits() = default;
Credits::~Credits() = default;

void Credits::Enter() {}
void Credits::Leave() {}
