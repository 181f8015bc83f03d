#include "ui/KaGlobalCamera.h"

#include "foundation/KaSingleton.h"
#include "media/KaRenderer.h"

#include <GL/gl.h>

KaCamera& globalCamera()
{
    // Never destroyed: widgets may still draw while static objects are torn down.
    static KaCamera* camera = new KaCamera;
    return *camera;
}

KaGlobalCameraDraw::KaGlobalCameraDraw()
{
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    renderer->setMatrixMode(KaRenderer::Projection);
    glPushMatrix();
    renderer->loadIdentity();
    renderer->setMatrixMode(KaRenderer::ModelView);
    glPushMatrix();
    renderer->loadIdentity();
    KaCamera& camera = globalCamera();
    camera.applyProjection();
    camera.applyTransformation();
}

KaGlobalCameraDraw::~KaGlobalCameraDraw()
{
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    renderer->color(1.0f, 1.0f, 1.0f, 1.0f);
    renderer->setMatrixMode(KaRenderer::Projection);
    glPopMatrix();
    renderer->setMatrixMode(KaRenderer::ModelView);
    glPopMatrix();
}
