#include "foundation/KaSingleton.h"
#include "media/KaOpenGLContext.h"
#include "media/KaSoundManager.h"
#include "platform/PlatformVideo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Ends what the tests left open the way the program ends: the sound manager stops what still
// sounds and closes the OpenAL device, the OpenGL context goes, and video ends with the windows
// still open, so no sound or driver thread is left when the process exits. Each step does
// nothing when no test opened what it closes.
void closeDevices()
{
    KaSingleton<KaSoundManager>::deleteInstance();
    KaOpenGLContext::deleteContext();
    PlatformVideo::stop();
}

} // namespace

// The main of every test program: the devices are closed once the tests have run, and at exit
// when a test ends the process itself (a test run in a fresh copy of the program does).
int main(int argc, char** argv)
{
    std::atexit(&closeDevices);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    closeDevices();
    return result;
}
