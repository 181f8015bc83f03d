// Fuzz target of the scene file reader: reads one input as a scene file, then every block's
// picture from it, as a scene does when its blocks come into view.
#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "warp/KaWarpReader.h"

#include <cstddef>
#include <cstdint>

namespace {

unsigned touch(const KaImage& picture)
{
    unsigned sum = 0;
    const unsigned char* pixels = picture.data();
    for (unsigned i = 0; pixels && i < picture.dataSize(); ++i)
        sum += pixels[i];
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (4u << 20))
        return 0;
    KaString file(reinterpret_cast<const char*>(data), unsigned(size));
    file.setTextMode(false);
    KaWarpDescription description;
    if (!KaWarpReader(file, unsigned(size), "fuzz").read(description))
        return 0;
    unsigned sum = 0;
    for (const KaWarpBloc& block : description.staticBlocks)
        sum += touch(*block.readPicture(file, description.formatName));
    for (const KaWarp::AnimData& animation : description.animations) {
        for (const KaWarp::Frame& frame : animation.frames) {
            sum += frame.pickMesh.triangleCount();
            for (const KaWarpBloc& block : frame.blocks)
                sum += touch(*block.readPicture(file, description.formatName));
        }
    }
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
