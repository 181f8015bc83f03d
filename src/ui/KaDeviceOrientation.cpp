/*
 * Holds the orientation state. The constructor registers the camera's upside-down query, and
 * averagedSample averages the newest samples of the ring.
 */
#include "ui/KaDeviceOrientation.h"

#include "foundation/KaMatrix4x4.h"
#include "foundation/KaSingleton.h"
#include "media/KaCamera.h"

namespace {

bool deviceUpsideDown()
{
    return KaSingleton<KaDeviceOrientation>::instance()->isUpsideDown();
}

} // namespace

KaDeviceOrientation::KaDeviceOrientation()
{
    rotation = KaQuaternion(0.0f, 0.0f, 0.0f, 1.0f);
    reset();
    KaCamera::upsideDownQuery = &deviceUpsideDown;
}

void KaDeviceOrientation::reset()
{
    sampleIndex = 0;
    for (KaVector3f32& s : samples)
        s = KaVector3f32(0.0f, 0.0f, 0.0f);
    upsideDown = false;
}

KaVector3f32 KaDeviceOrientation::averagedSample() const
{
    KaVector3f32 sum;
    for (int k = 0; k < kAveragedCount; ++k) {
        // Wrapped into the ring whatever the index holds.
        const int i = ((sampleIndex - k) % kSampleCount + kSampleCount) % kSampleCount;
        sum += samples[i];
    }
    const KaVector3f32 mean = sum / float(kAveragedCount);
    KaQuaternion r = rotation;
    return r.toMatrix().transform(mean);
}
