#pragma once
#include "foundation/KaQuaternion.h"
#include "foundation/KaVector3f32.h"

// What the engine knows of the display's physical orientation: a ring of
// three-axis samples with an averaged reading, an upside-down flag and the
// rotation the screen transition applies to the screen. Nothing on this platform
// delivers samples or sets the flag. Reached through KaSingleton<KaDeviceOrientation>.
class KaDeviceOrientation {
public:
    static constexpr int kSampleCount = 100;
    static constexpr int kAveragedCount = 20;

    // Identity rotation, then reset; also tells the camera where to ask whether
    // the display is upside down.
    KaDeviceOrientation();

    // Clears the samples and the flag.
    void reset();
    bool isUpsideDown() const { return upsideDown; }
    // Mean of the 20 newest samples (always divided by 20), turned by rotation.
    KaVector3f32 averagedSample() const;

    bool upsideDown = false;
    KaVector3f32 samples[kSampleCount];
    int sampleIndex = 0;
    KaQuaternion rotation;
};
