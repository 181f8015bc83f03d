/*
 * Decodes each input, saved as a "wav" file, through the shared sound decoder harness.
 */
#include "SoundFuzz.h"
#include "media/KaWav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KaWav wav;
    fuzzSoundDecoder(wav, data, size, "wav");
    return 0;
}
