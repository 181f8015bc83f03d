#include "media/KaJpegWithAlpha.h"

#include "media/KaJpeg.h"
#include "media/KaJpegZLib.h"

#include <memory>

namespace {

template <class Reader>
KaIntrusivePtr<KaImage> readPair(KaStream& stream)
{
    std::unique_ptr<Reader> reader(new Reader);
    KaIntrusivePtr<KaImage> picture(new KaImage);
    KaJpegDecoder::Target target;
    target.picture = picture.get();
    target.kind = KaJpegDecoder::Target::ColourIntoRgba;
    reader->setTarget(target);
    if (!reader->LoadFromStream(stream))
        return nullptr;
    target.kind = KaJpegDecoder::Target::AlphaIntoRgba;
    reader->setTarget(target);
    if (!reader->LoadFromStream(stream))
        return nullptr;
    return picture;
}

} // namespace

KaIntrusivePtr<KaImage> readJpegWithAlphaPlane(KaStream& stream, bool zlibWrapped)
{
    return zlibWrapped ? readPair<KaJpegZLibImplementation>(stream) : readPair<KaJpegImplementation>(stream);
}
