#include "game/HowTo.h"

HowTo::HowTo() = default;
HowTo::~HowTo() = default;

void HowTo::Enter() {}
void HowTo::Leave() {}
