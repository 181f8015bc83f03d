#pragma once
#include <cstdint>

class KaFile;
class KaString;

// A sound decoder: turns one sound file into raw little-endian PCM bytes for
// OpenAL, either buffer by buffer or whole. The bytes returned belong to the
// decoder and stay valid until the next read, close or destruction.
class KaISound {
public:
    virtual ~KaISound() = default;

    // Opens the file (closing what was open first). False when the file is not
    // of this decoder's kind or cannot be decoded; every refusal but the
    // extension test is logged.
    virtual bool open(const KaString& path) = 0;
    virtual void close() = 0;

    virtual uint8_t channels() = 0;
    virtual int32_t sampleRate() = 0;
    virtual int32_t bitsPerSample() = 0;

    // Length of one buffer of readBuffer, in milliseconds (1 to 1000; default 250).
    // Takes effect at the next open.
    virtual void setBufferLength(int32_t milliseconds) = 0;
    virtual int32_t bufferLength() = 0;

    // Decodes the next buffer of whole frames. True when at least one byte was read;
    // false (count 0) at the end of the stream or at a decoding error.
    virtual bool readBuffer(unsigned char*& data, uint32_t& count) = 0;

    // Decodes everything left; count is the number of bytes returned (0 when none).
    // Meant as the only read between open and close. The bytes belong to the decoder and
    // stay valid until it is closed.
    virtual unsigned char* readAll(uint32_t& count) = 0;

    // Sample frames the whole stream holds, as the reads deliver them from its start; -1 when
    // the file does not tell. Read from the file's structure, without decoding.
    virtual int64_t frameCount() = 0;

    // Bytes of one buffer of the given length: frame bytes × rate ÷ (1000 div
    // length), cut down to whole frames, at least one frame and at most
    // kMaxBufferBytes (absurd rates in a file must not become huge allocations).
    static uint32_t bufferBytes(uint32_t frameBytes, uint32_t sampleRate, int32_t lengthMs);

    // Opens path for reading into file. On failure one line prefixed by caller says whether the
    // file is missing or exists but cannot be read.
    static bool openFile(KaFile& file, const KaString& path, const char* caller);

    // Keeps a buffer length within 1 to 1000 ms.
    static int32_t clampBufferLength(int32_t milliseconds);

    static const int32_t kDefaultBufferLength = 250;
    static const uint32_t kMaxBufferBytes = 4u << 20;
};
