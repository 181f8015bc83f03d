// Fuzz target of the "png" picture reader.
#include "../PictureFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzPictureReader(data, size, "png");
}
