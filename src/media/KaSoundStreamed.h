#pragma once
#include "media/KaSound.h"

// The holder of a sound read buffer by buffer (a music).
class KaSoundStreamed : public KaSoundHolder {
public:
    // Opens the file with the decoder that accepts it; logs when none does.
    bool open(const KaString& path);
    bool readBuffer(unsigned char*& data, uint32_t& count);
};
