#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "media/KaImage.h"

class KaStream;

// Reads a colour JPEG followed by its alpha plane, a grey JPEG of the same size (both plain or
// both in zlib containers), from the stream's position into one RGBA picture (format 6), and
// leaves the stream after the pair. The colour picture is decoded straight into the RGBA
// pixels, with no RGB picture in between; from zlib containers the alpha plane is decoded
// first and each RGBA row takes its alpha as soon as its colour is decoded, from plain JPEGs
// (which end only where their decode ends) the alpha plane follows into the fourth bytes. Null
// when the stream holds no such pair; the only line written is the reading's own (libjpeg's
// message, a damaged container), if any, so the caller says what it expected.
KaIntrusivePtr<KaImage> readJpegWithAlphaPlane(KaStream& stream, bool zlibWrapped);
