// The movie reader that every video player decodes through, on an arbitrary file: headers,
// a few frames converted to RGB and to RGBA, and a rewind to the first frame.
#include "../FuzzInput.h"
#include "media/KaImage.h"
#include "media/KaTheoraStream.h"

namespace {

// Frames decoded per input: enough to pass the key frame into the frames that refer to it.
const uint32_t kMaxFrames = 12;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    const FuzzInputFile file(data, size, "ogv");
    KaTheoraStream stream;
    if (!stream.open(file.path(), "[fuzz]", "[fuzz]"))
        return 0;
    KaImage rgb;
    KaImage rgba;
    create(5, rgb, int(stream.width()), int(stream.height()), KaIntrusivePtr<KaPalette>());
    create(6, rgba, int(stream.width()), int(stream.height()), KaIntrusivePtr<KaPalette>());
    for (uint32_t frame = 0; frame < kMaxFrames; ++frame) {
        const KaTheoraStream::Step step = stream.stepTo(frame, true);
        if (step.ended)
            break;
        if (step.gotFrame)
            stream.convertInto(frame % 2 ? rgba : rgb, 0.25f);
    }
    if (stream.rewind() && stream.stepTo(0, true).gotFrame)
        stream.convertInto(rgb);
    stream.close();
    return 0;
}
