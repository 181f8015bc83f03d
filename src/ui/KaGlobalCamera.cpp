#include "ui/KaGlobalCamera.h"

KaCamera& globalCamera()
{
    // Never destroyed: widgets may still draw while static objects are torn down.
    static KaCamera* camera = new KaCamera;
    return *camera;
}
