// Fuzz target of the "pvr" picture reader.
#include "../PictureFuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzPictureReader(data, size, "pvr");
}
