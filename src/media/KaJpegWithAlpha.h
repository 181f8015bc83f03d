#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "media/KaImage.h"

class KaStream;

// Reads a colour JPEG followed by its alpha plane, a grey JPEG of the same size (both plain or
// both in zlib containers), from the stream's position into one RGBA picture (format 6): the
// colour picture is decoded straight into the RGBA pixels and the alpha plane into their fourth
// bytes, with no picture in between. Null when the stream holds no such pair; the only line
// written is libjpeg's own message, if any, so the caller says what it expected.
KaIntrusivePtr<KaImage> readJpegWithAlphaPlane(KaStream& stream, bool zlibWrapped);
