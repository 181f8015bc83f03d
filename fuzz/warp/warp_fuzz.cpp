// Fuzz target of the scene file reader: reads one input as a scene file, then every block's
// picture from it, as a scene does when its blocks come into view.
#include "../PictureFuzzTarget.h"
#include "media/KaImage.h"
#include "warp/KaWarpReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    KaString file = fuzzInputStream(data, size);
    KaWarpDescription description;
    if (!KaWarpReader(file, unsigned(size), "fuzz").read(description))
        return 0;
    for (const KaWarpBloc& block : description.staticBlocks)
        touchPixels(*block.readPicture(file, description.formatName));
    for (const KaWarp::AnimData& animation : description.animations) {
        for (const KaWarp::Frame& frame : animation.frames) {
            for (const KaWarpBloc& block : frame.blocks)
                touchPixels(*block.readPicture(file, description.formatName));
        }
    }
    return 0;
}
