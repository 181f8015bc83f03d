#pragma once

class KaStream;

// An object that writes itself to a byte stream and reads itself back. Both return the
// number of bytes they wrote or read; a reader returns 0 when the data is damaged or cut
// short, and then leaves the object in a sound, empty state.
class KaSerialize
{
public:
    virtual ~KaSerialize() {}

    virtual unsigned serialize(KaStream& stream) = 0;
    virtual unsigned deserialize(KaStream& stream) = 0;
};
