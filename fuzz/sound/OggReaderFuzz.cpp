/*
 * Decodes each input, saved as an "ogg" file, through the shared sound decoder harness.
 */
#include "SoundFuzz.h"
#include "media/KaOgg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KaOgg ogg;
    fuzzSoundDecoder(ogg, data, size, "ogg");
    return 0;
}
