#include "game/SplashScreens.h"

SplashScreens::SplashScreens() = default;
SplashScreens::~SplashScreens() = default;

void SplashScreens::Start() {}
void SplashScreens::ShowNext() {}
