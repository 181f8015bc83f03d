#include "media/KaJpegWithAlpha.h"

#include "media/KaJpeg.h"
#include "media/KaJpegZLib.h"
#include "media/KaZlibContainer.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct FreeBytes {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
};

KaJpegDecoder::Target colourTarget(KaImage& picture)
{
    KaJpegDecoder::Target target;
    target.picture = &picture;
    target.kind = KaJpegDecoder::Target::ColourIntoRgba;
    return target;
}

// A plain JPEG ends where its decode ends: the colour picture is decoded first, with opaque
// alpha, and the alpha plane then into its fourth bytes.
KaIntrusivePtr<KaImage> readPlainPair(KaStream& stream)
{
    std::unique_ptr<KaJpegImplementation> reader(new KaJpegImplementation);
    KaIntrusivePtr<KaImage> picture(new KaImage);
    KaJpegDecoder::Target target = colourTarget(*picture);
    reader->setTarget(target);
    if (!reader->LoadFromStream(stream))
        return nullptr;
    target.kind = KaJpegDecoder::Target::AlphaIntoRgba;
    reader->setTarget(target);
    if (!reader->LoadFromStream(stream))
        return nullptr;
    return picture;
}

// Both containers are inflated first; the alpha plane is decoded, then the colour picture into
// the RGBA pixels, each row taking its alpha while it is still in the cache.
KaIntrusivePtr<KaImage> readZlibPair(KaStream& stream)
{
    std::vector<unsigned char> colour;
    std::vector<unsigned char> alpha;
    if (!readZlibContainer(stream, colour, "KaJpeg::LoadFromStream")
        || !readZlibContainer(stream, alpha, "KaJpeg::LoadFromStream"))
        return nullptr;
    std::unique_ptr<KaJpegZLibImplementation> reader(new KaJpegZLibImplementation);
    KaJpegDecoder::Target alphaTarget;
    alphaTarget.kind = KaJpegDecoder::Target::GreyBuffer;
    reader->setTarget(alphaTarget);
    if (!reader->LoadFromMemory(alpha.data(), uint32_t(alpha.size())))
        return nullptr;
    const std::unique_ptr<unsigned char, FreeBytes> plane(reader->data());
    KaIntrusivePtr<KaImage> picture(new KaImage);
    KaJpegDecoder::Target target = colourTarget(*picture);
    target.alpha = plane.get();
    target.alphaWidth = reader->width();
    target.alphaHeight = reader->height();
    reader->setTarget(target);
    if (!reader->LoadFromMemory(colour.data(), uint32_t(colour.size())))
        return nullptr;
    return picture;
}

} // namespace

KaIntrusivePtr<KaImage> readJpegWithAlphaPlane(KaStream& stream, bool zlibWrapped)
{
    return zlibWrapped ? readZlibPair(stream) : readPlainPair(stream);
}
