/*
 * Keeps the one camera the flat widgets draw through, derives from it how wide a logical unit
 * shows, and brackets drawing in its space by pushing both GL matrices on construction and popping
 * them on destruction.
 */
#include "ui/KaGlobalCamera.h"

#include "foundation/KaSingleton.h"
#include "media/KaRenderer.h"

#include <GL/gl.h>

#include <cmath>

KaCamera& globalCamera()
{
    // Never destroyed: widgets may still draw while static objects are torn down.
    static KaCamera* camera = new KaCamera;
    return *camera;
}

float logicalUnitAspect()
{
    const KaCamera& camera = globalCamera();
    const float across = std::fabs(camera.orthoRight - camera.orthoLeft);
    const float up = std::fabs(camera.orthoTop - camera.orthoBottom);
    if (camera.viewportWidth == 0 || camera.viewportHeight == 0 || across == 0.0f || up == 0.0f)
        return 1.0f;
    // A 800 by 600 viewport over planes 800 units across and 300 up gives 1 / 2 = 0.5.
    const float aspect = (float(camera.viewportWidth) / across) / (float(camera.viewportHeight) / up);
    return std::isfinite(aspect) && aspect > 0.0f ? aspect : 1.0f;
}

KaGlobalCameraDraw::KaGlobalCameraDraw()
{
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    renderer->setMatrixMode(KaRenderer::Projection);
    // Pushed before loading identity, so the destructor's pop restores the caller's matrix.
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
