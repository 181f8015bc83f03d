#include "game/RotationAnim.h"

RotationAnim::RotationAnim() = default;
RotationAnim::~RotationAnim() = default;

void RotationAnim::Load() {}
void RotationAnim::LandscapeClose() {}
void RotationAnim::PortraitClose() {}
