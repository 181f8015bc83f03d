/*
 * Decodes Ogg Vorbis files into 16-bit signed little-endian PCM for the sound code, reading the
 * file through a KaFile. KaOgg is a thin front that holds one reference to a KaCountedOgg and
 * forwards every call to it; KaOggImplementation does the work. open checks the extension, opens
 * the file, hands it to vorbisfile through four static callbacks and records the first link's
 * format. readBuffer then fills one buffer per call, sized from channels, rate and buffer length,
 * and readAll joins such calls into one block. close resets all of this and runs in open and in
 * the destructor.
 */
#include "media/KaOgg.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaReferencesCounter.h"

#include <cstdio>
#include <cstring>
#include <vector>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace {

// Largest sound readAll gathers: a few kilobytes of Vorbis can claim gigabytes
// of samples, and nothing the program plays whole comes near this.
const size_t kMaxReadAllBytes = size_t(256) << 20;

} // namespace

// The Vorbis decoder proper: vorbisfile over a KaFile through four callbacks.
class KaOggImplementation : public KaISound {
public:
    KaOggImplementation();
    ~KaOggImplementation() override;
    KaOggImplementation(const KaOggImplementation&) = delete;
    KaOggImplementation& operator=(const KaOggImplementation&) = delete;

    bool open(const KaString& path) override;
    void close() override;
    uint8_t channels() override { return m_channels; }
    int32_t sampleRate() override { return m_sampleRate; }
    int32_t bitsPerSample() override { return m_bitsPerSample; }
    // The length is clamped at once, but the byte size readBuffer uses is only worked out in open,
    // so a change takes effect at the next open.
    void setBufferLength(int32_t milliseconds) override { m_bufferLength = clampBufferLength(milliseconds); }
    int32_t bufferLength() override { return m_bufferLength; }
    bool readBuffer(unsigned char*& data, uint32_t& count) override;
    unsigned char* readAll(uint32_t& count) override;
    int64_t frameCount() override;

private:
    static size_t readCallback(void* destination, size_t size, size_t count, void* source);
    static int seekCallback(void* source, ogg_int64_t offset, int origin);
    static int closeCallback(void* source);
    static long tellCallback(void* source);
    static ov_callbacks callbacks();

    // Reorders every 6-sample frame from Vorbis order (L, C, R, BL, BR, LFE)
    // to OpenAL order (L, R, C, LFE, BL, BR).
    static void reorder51(unsigned char* bytes, uint32_t count);

    KaFile m_file;
    int32_t m_bufferLength = kDefaultBufferLength;
    uint8_t m_channels = 0;
    int32_t m_sampleRate = 0;
    int32_t m_bitsPerSample = 0;
    ov_callbacks m_callbacks;
    // Valid only while m_vorbisOpen is true. close uses that flag so ov_clear runs on it once per
    // open.
    OggVorbis_File m_vorbis;
    bool m_vorbisOpen = false;
    // Set when a chained link changes the channel count or rate: its samples
    // would not fit the format announced at open, so the stream ends there.
    bool m_formatChanged = false;
    // The link whose format was last checked. -1 makes the first read check the first link.
    int m_link = 0;
    // Bytes filled per readBuffer call, fixed by open; 0 after close.
    uint32_t m_bufferBytes = 0;
    // Holds the samples that readBuffer and readAll hand out; the pointers they return stay valid
    // until the next read or close.
    std::vector<unsigned char> m_buffer;
};

// A Vorbis decoder that can be shared through its reference count.
class KaCountedOgg : public KaOggImplementation, public KaReferencesCounter {
};

KaOggImplementation::KaOggImplementation()
    : m_callbacks(callbacks())
{
}

KaOggImplementation::~KaOggImplementation()
{
    close();
}

ov_callbacks KaOggImplementation::callbacks()
{
    ov_callbacks set;
    set.read_func = &KaOggImplementation::readCallback;
    set.seek_func = &KaOggImplementation::seekCallback;
    set.close_func = &KaOggImplementation::closeCallback;
    set.tell_func = &KaOggImplementation::tellCallback;
    return set;
}

size_t KaOggImplementation::readCallback(void* destination, size_t size, size_t count, void* source)
{
    KaFile* file = static_cast<KaFile*>(source);
    // Refuses a size * count that would not fit KaFile::read's 32-bit length. Example: size 4 with
    // count 0x40000000 is 4 GiB, above 0xFFFFFFFF, so 0 bytes are reported.
    if (size == 0 || count > 0xFFFFFFFFu / size)
        return 0;
    return file->read(destination, uint32_t(size * count));
}

int KaOggImplementation::seekCallback(void* source, ogg_int64_t offset, int origin)
{
    KaFile* file = static_cast<KaFile*>(source);
    int64_t target;
    switch (origin) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = int64_t(file->tell()) + offset;
        break;
    case SEEK_END:
        target = int64_t(file->GetFileSize()) + offset;
        break;
    default:
        return -1;
    }
    // KaFile positions are 32-bit. A target before the start or beyond 0xFFFFFFFF fails with -1
    // instead of wrapping.
    if (target < 0 || target > int64_t(0xFFFFFFFFu))
        return -1;
    return file->seek(uint32_t(target)) ? 0 : -1;
}

int KaOggImplementation::closeCallback(void* source)
{
    // Reached from ov_clear through the callbacks; it always reports success.
    static_cast<KaFile*>(source)->Close();
    return 0;
}

long KaOggImplementation::tellCallback(void* source)
{
    return long(static_cast<KaFile*>(source)->tell());
}

bool KaOggImplementation::open(const KaString& path)
{
    close();
    // Only paths with an .ogg extension, in any letter case, are taken. Other paths fail before
    // anything is opened.
    if (KaPath(path).extension().lower() != "ogg")
        return false;
    if (!openFile(m_file, path, "[KaOggImplementation::open(const KaString& filename)]"))
        return false;
    // m_vorbisOpen is still false here, so close skips ov_clear and only closes the file.
    if (ov_open_callbacks(&m_file, &m_vorbis, nullptr, 0, m_callbacks) != 0) {
        logMessage("[KaOggImplementation::open(const KaString& filename)] ov_open_callbacks error.\n");
        close();
        return false;
    }
    m_vorbisOpen = true;
    vorbis_info* info = ov_info(&m_vorbis, -1);
    // -1 asks for the current link's info, at open the first link. A channel count outside 1 to
    // 255 would not fit m_channels.
    if (info == nullptr || info->channels < 1 || info->channels > 255) {
        logMessage("[KaOggImplementation::open(const KaString& filename)] ov_info error.\n");
        close();
        return false;
    }
    m_channels = uint8_t(info->channels);
    m_sampleRate = int32_t(info->rate);
    // ov_read below is asked for 2-byte words, so the output is always 16-bit whatever the file
    // holds.
    m_bitsPerSample = 16;
    m_link = -1;
    // A frame is channels times two bytes. For example, stereo gives 4 bytes per frame, which
    // bufferBytes scales by the rate and the buffer length.
    m_bufferBytes = bufferBytes(uint32_t(m_channels) * 2, uint32_t(info->rate), m_bufferLength);
    return true;
}

bool KaOggImplementation::readBuffer(unsigned char*& data, uint32_t& count)
{
    data = nullptr;
    count = 0;
    // After a format change the stream stays ended until close resets the flag.
    if (!m_vorbisOpen || m_formatChanged)
        return false;
    // Sized on the first read after open, or after readAll swapped in another size, and reused
    // after that.
    if (m_buffer.size() != m_bufferBytes)
        m_buffer.assign(m_bufferBytes, 0);
    uint32_t filled = 0;
    while (filled < m_bufferBytes) {
        int link = 0;
        // The 0, 2, 1 arguments ask for little-endian, 16-bit, signed samples. One call may return
        // fewer bytes than asked, hence the loop.
        long got = ov_read(&m_vorbis, reinterpret_cast<char*>(m_buffer.data()) + filled,
                           int(m_bufferBytes - filled), 0, 2, 1, &link);
        // 0 is the end of the stream and a negative value an error; both end the fill with what
        // the buffer holds.
        if (got <= 0)
            break;
        // A chained file can switch links mid-stream. A link whose channels or rate differ from
        // open's ends the stream there, and the bytes just read from it are not counted.
        if (link != m_link) {
            vorbis_info* info = ov_info(&m_vorbis, link);
            if (info == nullptr || info->channels != m_channels || info->rate != long(uint32_t(m_sampleRate))) {
                m_formatChanged = true;
                break;
            }
            m_link = link;
        }
        filled += uint32_t(got);
    }
    if (m_channels == 6)
        reorder51(m_buffer.data(), filled);
    data = m_buffer.data();
    count = filled;
    // False only when nothing was read; a short final buffer still counts as true.
    return filled != 0;
}

void KaOggImplementation::reorder51(unsigned char* bytes, uint32_t count)
{
    // kFrom[i] is the Vorbis channel that goes to OpenAL slot i. For example, slot 1 (right) takes
    // Vorbis channel 2, and slot 3 (LFE) takes channel 5.
    static const int kFrom[6] = {0, 2, 1, 5, 3, 4};
    // Each frame is six 2-byte samples, 12 bytes; bytes past the last whole frame stay as they
    // are.
    const uint32_t frames = count / 12;
    for (uint32_t f = 0; f < frames; ++f, bytes += 12) {
        unsigned char frame[12];
        std::memcpy(frame, bytes, 12);
        for (int i = 0; i < 6; ++i) {
            bytes[2 * i] = frame[2 * kFrom[i]];
            bytes[2 * i + 1] = frame[2 * kFrom[i] + 1];
        }
    }
}

unsigned char* KaOggImplementation::readAll(uint32_t& count)
{
    std::vector<unsigned char> all;
    unsigned char* data = nullptr;
    uint32_t got = 0;
    // Stops at the end of the stream or once kMaxReadAllBytes are gathered. The last buffer can
    // take the total past the cap by up to one buffer.
    while (all.size() < kMaxReadAllBytes && readBuffer(data, got))
        all.insert(all.end(), data, data + got);
    // The gathered samples become m_buffer, so they live until the next read or close. A later
    // readBuffer resizes it back to m_bufferBytes.
    m_buffer.swap(all);
    m_buffer.shrink_to_fit();
    count = uint32_t(m_buffer.size());
    // count is 0 and the result null when nothing could be read.
    return count != 0 ? m_buffer.data() : nullptr;
}

int64_t KaOggImplementation::frameCount()
{
    if (!m_vorbisOpen)
        return -1;
    // The links that keep the format announced at open, as readBuffer plays them.
    int64_t frames = 0;
    // Stops at the first link whose format differs, where readBuffer ends the stream. Returns -1
    // when any counted link's length is unknown, as ov_pcm_total fails on an unseekable stream.
    for (long link = 0; link < ov_streams(&m_vorbis); ++link) {
        vorbis_info* info = ov_info(&m_vorbis, int(link));
        if (info == nullptr || info->channels != m_channels || info->rate != long(uint32_t(m_sampleRate)))
            break;
        const ogg_int64_t linkFrames = ov_pcm_total(&m_vorbis, int(link));
        if (linkFrames < 0)
            return -1;
        frames += linkFrames;
    }
    return frames;
}

void KaOggImplementation::close()
{
    if (m_vorbisOpen) {
        ov_clear(&m_vorbis);
        m_vorbisOpen = false;
    }
    m_file.Close();
    // Swapping with an empty vector frees the memory, which clear would keep.
    std::vector<unsigned char>().swap(m_buffer);
    m_channels = 0;
    m_sampleRate = 0;
    m_bitsPerSample = 0;
    m_bufferBytes = 0;
    m_formatChanged = false;
    m_link = -1;
    m_callbacks = callbacks();
}

KaOgg::KaOgg()
    : m_impl(new KaCountedOgg)
{
    // The front holds one reference, which its destructor gives back.
    m_impl->incrementReferences();
}

KaOgg::~KaOgg()
{
    kaReleaseReference(m_impl);
}

// Every call goes straight to the shared decoder.
bool KaOgg::open(const KaString& path) { return m_impl->open(path); }
void KaOgg::close() { m_impl->close(); }
uint8_t KaOgg::channels() { return m_impl->channels(); }
int32_t KaOgg::sampleRate() { return m_impl->sampleRate(); }
int32_t KaOgg::bitsPerSample() { return m_impl->bitsPerSample(); }
void KaOgg::setBufferLength(int32_t milliseconds) { m_impl->setBufferLength(milliseconds); }
int32_t KaOgg::bufferLength() { return m_impl->bufferLength(); }
bool KaOgg::readBuffer(unsigned char*& data, uint32_t& count) { return m_impl->readBuffer(data, count); }
unsigned char* KaOgg::readAll(uint32_t& count) { return m_impl->readAll(count); }
int64_t KaOgg::frameCount() { return m_impl->frameCount(); }
