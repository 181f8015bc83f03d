/*
 * Reads and writes PNG pictures through libpng, with KaStream reads and writes as libpng's I/O
 * callbacks. readPng keeps the libpng read and info structures in members, together with the
 * palette and transparency pointers that point into them, until dropRead destroys them; clear runs
 * dropRead and resets the header fields. A load reads the stream or file and then builds the
 * palette from those still-live pointers, so buildPalette has to run before the next dropRead.
 * Save makes its own write structure and frees it before it returns.
 */
#include "media/KaPng.h"

#include "foundation/KaFile.h"
#include "media/KaPictureFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaStream.h"
#include "media/KaImage.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <ctime>

// The maker's web address written into every saved PNG.
static const char kMakerUrl[] = "https://www.velmora-engine.com";

// A short read raises png_error, which does not return but jumps back to the setjmp in readPng.
static void readFromStream(png_structp png, png_bytep destination, png_size_t length)
{
    KaStream* stream = static_cast<KaStream*>(png_get_io_ptr(png));
    if (stream->read(destination, unsigned(length)) != length)
        png_error(png, "Read Error");
}

// A short write likewise jumps to the latest setjmp in Save.
static void writeToStream(png_structp png, png_bytep source, png_size_t length)
{
    KaStream* stream = static_cast<KaStream*>(png_get_io_ptr(png));
    if (stream->write(source, unsigned(length)) != length)
        png_error(png, "Write Error");
}

static void flushStream(png_structp)
{
}

KaPngImplementation::KaPngImplementation()
    : m_width(0), m_height(0), m_bitDepth(0), m_colorType(0), m_interlaceMethod(0), m_compressionMethod(0),
      m_filterMethod(0), m_rowPointers(nullptr), m_paletteCount(0), m_pngPalette(nullptr), m_data(nullptr),
      m_transparencyCount(0), m_transparencyAlphas(nullptr), m_transparencyColor(nullptr), m_png(nullptr),
      m_info(nullptr)
{
}

KaPngImplementation::~KaPngImplementation()
{
    clear();
}

bool KaPngImplementation::load(KaStream& stream)
{
    bool result = LoadFromStream(stream);
    // Runs even after a failed read; clear has nulled m_data by then, so buildPalette returns at
    // once.
    buildPalette();
    return result;
}

bool KaPngImplementation::load(const KaPath& path)
{
    bool result = LoadFromFile(path);
    buildPalette();
    return result;
}

bool KaPngImplementation::LoadFromFile(const KaPath& path)
{
    return loadPictureFile(*this, path, "[KaPngImplementation::LoadFromFile] Le fichier : %s n'existe pas.\n");
}

bool KaPngImplementation::LoadFromStream(KaStream& stream)
{
    if (!readPng(stream)) {
        // The pixels are freed here because clear only nulls m_data.
        std::free(m_data);
        m_data = nullptr;
        clear();
        return false;
    }
    return true;
}

bool KaPngImplementation::readHeader(const KaPath& path)
{
    clear();
    KaFile file;
    if (!file.Open_2(path, 1))
        return false;
    // The libpng structures are destroyed right after, since no pixels are read; a picture of a
    // kind this reader does not decode, or one with a zero side, clears and returns false without
    // a log line.
    const bool read = readPng(file, true);
    file.Close();
    dropRead();
    if (!read || format() == 13 || m_width == 0 || m_height == 0) {
        clear();
        return false;
    }
    return true;
}

void KaPngImplementation::clear()
{
    dropRead();
    m_width = 0;
    m_height = 0;
    m_bitDepth = 0;
    m_colorType = 0;
    m_interlaceMethod = 0;
    m_compressionMethod = 0;
    m_filterMethod = 0;
    m_data = nullptr;
    m_palette = nullptr;
}

void KaPngImplementation::dropRead()
{
    std::free(m_rowPointers);
    m_rowPointers = nullptr;
    if (m_png)
        png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
    m_png = nullptr;
    m_info = nullptr;
    m_paletteCount = 0;
    m_pngPalette = nullptr;
    m_transparencyCount = 0;
    m_transparencyAlphas = nullptr;
    m_transparencyColor = nullptr;
}

namespace {

// The largest block libpng may allocate for one chunk other than the image data, and how many
// ancillary chunks it may keep, whatever defaults the installed libpng was built with.
const png_alloc_size_t kMaxPngChunkBytes = 8000000;
const png_uint_32 kMaxPngCachedChunks = 128;

const char* colorTypeName(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
        return "grey";
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return "grey with alpha";
    case PNG_COLOR_TYPE_RGB:
        return "RGB";
    case PNG_COLOR_TYPE_PALETTE:
        return "paletted";
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return "RGBA";
    default:
        return "unknown";
    }
}

} // namespace

// Everything that may be live when libpng jumps back here is a member, never a local.
bool KaPngImplementation::readPng(KaStream& stream, bool headerOnly)
{
    dropRead();
    m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!m_png)
        return false;
    // A CRC mismatch in an ancillary chunk also ends the read with an error instead of being
    // passed over.
    png_set_crc_action(m_png, PNG_CRC_DEFAULT, PNG_CRC_ERROR_QUIT);
    m_info = png_create_info_struct(m_png);
    // The read structure stays alive here; LoadFromStream's clear or readHeader's dropRead
    // destroys it.
    if (!m_info)
        return false;
    // setjmp returns nonzero when png_error jumps back; every libpng error from here on returns
    // false with the partial state left in members for the caller to release.
    if (setjmp(png_jmpbuf(m_png)))
        return false;

    // A width or height above kMaxPictureSide makes png_read_info raise an error.
    png_set_user_limits(m_png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(m_png, kMaxPngChunkBytes);
    png_set_chunk_cache_max(m_png, kMaxPngCachedChunks);
    // Ancillary chunks other than the transparency are passed over unread: libpng would
    // otherwise buffer a text chunk whole, whatever size it declares.
    png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_read_fn(m_png, &stream, readFromStream);
    png_read_info(m_png, m_info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_get_IHDR(m_png, m_info, &width, &height, &m_bitDepth, &m_colorType, &m_interlaceMethod,
                 &m_compressionMethod, &m_filterMethod);
    m_width = width;
    m_height = height;
    if (headerOnly)
        return true;
    // A kind that is not decoded still returns true: the load succeeds with no pixels, and
    // format() keeps giving 13 from the stored bit depth and color type.
    if (format() == 13) {
        logMessage("[KaPngImplementation::LoadFromStream] Only 8-bit RGB, RGBA and paletted PNG pictures are "
                   "decoded; this one is %s with %d bits per sample: it is left empty.\n",
                   colorTypeName(m_colorType), m_bitDepth);
        return true;
    }

    // Only palette, RGB and RGBA pass format(), so 4 covers RGBA alone; a 100 x 50 RGB picture
    // gives 300-byte rows and a 15000-byte buffer.
    const size_t bytesPerPixel = m_colorType == PNG_COLOR_TYPE_PALETTE ? 1 : m_colorType == PNG_COLOR_TYPE_RGB ? 3 : 4;
    const size_t rowSize = size_t(m_width) * bytesPerPixel;
    m_data = static_cast<unsigned char*>(std::malloc(rowSize * m_height));
    m_rowPointers = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * m_height));
    // png_error jumps back to the setjmp; whichever block was allocated is freed by LoadFromStream
    // and clear.
    if (!m_data || !m_rowPointers)
        png_error(m_png, "Out of memory");
    for (uint32_t i = 0; i < m_height; ++i)
        m_rowPointers[i] = m_data + size_t(m_height - 1 - i) * rowSize;
    png_read_image(m_png, m_rowPointers);

    if (png_get_valid(m_png, m_info, PNG_INFO_PLTE))
        png_get_PLTE(m_png, m_info, &m_pngPalette, &m_paletteCount);
    if (png_get_valid(m_png, m_info, PNG_INFO_tRNS))
        png_get_tRNS(m_png, m_info, &m_transparencyAlphas, &m_transparencyCount, &m_transparencyColor);
    // Reads the chunks that follow the image data up to the end of the file.
    png_read_end(m_png, m_info);
    return true;
}

int KaPngImplementation::format()
{
    // 16-bit and sub-byte depths and the grey kinds all give 13.
    if (m_bitDepth != 8)
        return 13;
    switch (m_colorType) {
    case PNG_COLOR_TYPE_RGB:
        return 5;
    case PNG_COLOR_TYPE_PALETTE:
        return 0;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 6;
    default:
        return 13;
    }
}

void KaPngImplementation::buildPalette()
{
    if (m_colorType != PNG_COLOR_TYPE_PALETTE || !m_data || !m_pngPalette)
        return;
    KaIntrusivePtr<KaPalette> palette(new KaPalette);
    // More than 256 entries are cut to 256.
    const int count = m_paletteCount < 256 ? m_paletteCount : 256;
    if (m_transparencyCount > 0) {
        palette->create(3);
        for (int i = 0; i < count; ++i) {
            // Entries past the transparency count are opaque: with 4 palette entries and 2 alphas,
            // entries 2 and 3 get 255.
            unsigned char alpha = i < m_transparencyCount ? m_transparencyAlphas[i] : 255;
            palette->setColor(i, KaColor(m_pngPalette[i].red, m_pngPalette[i].green, m_pngPalette[i].blue, alpha));
        }
    } else {
        palette->create(2);
        for (int i = 0; i < count; ++i)
            palette->setColor(i, KaColor(m_pngPalette[i].red, m_pngPalette[i].green, m_pngPalette[i].blue, 255));
    }
    m_palette = palette;
}

bool KaPngImplementation::Save(const KaImage& picture, const KaPath& path)
{
    KaFile file;
    // A failed open is logged here; the stream overload logs its own failures.
    if (!file.Open_2(path, 2)) {
        logMessage("[KaPngImplementation::Save] File %s could not be opened for writing", path.c_str());
        return false;
    }
    bool result = Save(picture, file);
    file.Close();
    return result;
}

bool KaPngImplementation::Save(const KaImage& picture, KaStream& stream)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        logMessage("[KaPngImplementation::Save] png_create_write_struct failed");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        logMessage("[KaPngImplementation::Save] png_create_info_struct failed");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        logMessage("[KaPngImplementation::Save] Error during init_io");
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &stream, writeToStream, flushStream);

    // This second setjmp replaces the first as the jump target, so every later libpng error, in
    // the rows and in png_write_end as well, lands here.
    if (setjmp(png_jmpbuf(png))) {
        logMessage("[KaPngImplementation::Save] Error during writing header");
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // 9 is zlib's highest compression level.
    png_set_compression_level(png, 9);

    int colorType;
    size_t bytesPerPixel;
    // Only formats 5 and 6 are written; any other returns false without a log line.
    if (picture.format() == 5) {
        colorType = PNG_COLOR_TYPE_RGB;
        bytesPerPixel = 3;
    } else if (picture.format() == 6) {
        colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        bytesPerPixel = 4;
    } else {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (!picture.data()) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const uint32_t width = uint32_t(picture.width());
    const uint32_t height = uint32_t(picture.height());
    png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);

    png_time modificationTime;
    // The time stamp is the time of saving.
    png_convert_from_time_t(&modificationTime, std::time(nullptr));
    png_set_tIME(png, info, &modificationTime);

    // png_text takes non-const char pointers, so keys and values live in writable static arrays;
    // the Author and Url entries get fixed values and the other four stay empty.
    static char keys[6][12] = {"Title", "Author", "Description", "Copyright", "E-mail", "Url"};
    static char empty[] = "";
    static char author[] = "Velmora Engine";
    static char url[sizeof kMakerUrl];
    std::memcpy(url, kMakerUrl, sizeof kMakerUrl);
    char* values[6] = {empty, author, empty, empty, empty, url};
    png_text texts[6];
    std::memset(texts, 0, sizeof texts);
    for (int i = 0; i < 6; ++i) {
        texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
        texts[i].key = keys[i];
        texts[i].text = values[i];
        texts[i].text_length = std::strlen(values[i]);
    }
    png_set_text(png, info, texts, 6);

    png_write_info(png, info);
    const size_t rowSize = size_t(width) * bytesPerPixel;
    const unsigned char* pixels = picture.data();
    // Buffer rows are written from the last to the first, which turns the bottom-first layout back
    // into the file's top-first order.
    for (uint32_t row = height; row-- > 0;)
        png_write_row(png, const_cast<png_bytep>(pixels + size_t(row) * rowSize));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
