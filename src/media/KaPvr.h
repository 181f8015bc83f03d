#pragma once

#include "media/KaPictureReader.h"

// Reader of zlib-wrapped PVR version 2 textures holding PVRTC pixels (formats 8 to 11, with
// the border the file announces). The pixel data is taken as stored. A container that does
// not inflate whole, a header cut short or pixel data shorter than announced fails the load.
class KaPvr : public KaPictureReader
{
public:
    KaPvr();

    bool LoadFromStream(KaStream& stream) override;
};
