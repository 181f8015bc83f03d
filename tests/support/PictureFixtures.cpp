/*
 * Builds picture files byte by byte from generated pixels for loader tests. Small helpers write
 * little-endian fields, generate pixel patterns, flip rows, swap red and blue, and patch bytes in
 * copies. The zlib, PVR, BMP and TGA encoders lay out headers straight from struct fields without
 * checking them, so inconsistent fields produce the malformed files damagedPictureFiles needs.
 * goodPictureFiles pairs each file with the bottom-first buffer and tolerance a reader should
 * give, and damagedPictureFiles truncates those files and patches new ones.
 */
#include "support/PictureFixtures.h"

#include "support/ImageFiles.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace test {

namespace {

void appendLittleEndian16(std::string& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Low half first, so 0x12345678 is written as bytes 78 56 34 12.
void appendLittleEndian32(std::string& out, std::uint32_t value)
{
    appendLittleEndian16(out, value & 0xFFFF);
    appendLittleEndian16(out, value >> 16);
}

// Each byte is offset + x*xStep + y*yStep + c*channelStep, truncated to 8 bits; e.g. in
// patternPixels(3, 2, 3), pixel (1, 1) channel 2 is 7 + 13 + 100 = 120.
std::vector<std::uint8_t> pixelsOf(int width, int height, int channels, int xStep, int yStep, int channelStep,
                                   int offset)
{
    std::vector<std::uint8_t> pixels(size_t(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                pixels[(size_t(y) * width + x) * channels + c] =
                    static_cast<std::uint8_t>(offset + x * xStep + y * yStep + c * channelStep);
    return pixels;
}

// Swaps bytes 0 and 2 of every pixel (BGR <-> RGB).
std::vector<std::uint8_t> swapRedBlue(std::vector<std::uint8_t> pixels, size_t bytesPerPixel)
{
    // The i + 2 bound keeps the swap inside the buffer when the length is not a whole number of
    // pixels.
    for (size_t i = 0; i + 2 < pixels.size(); i += bytesPerPixel)
        std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

std::string withByte(std::string bytes, size_t offset, char value)
{
    bytes.replace(offset, 1, 1, value);
    return bytes;
}

// Patches a copy in place; offset + 4 must not exceed its size, since operator[] checks no bounds.
std::string withLittleEndian32(std::string bytes, size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

std::vector<std::uint8_t> gradientPixels(int width, int height, int channels)
{
    // For 16 x 16 pixels of 3 channels the largest byte is 20 + 90 + 75 + 60 = 245, so no byte
    // wraps.
    return pixelsOf(width, height, channels, 6, 5, 30, 20);
}

std::vector<std::uint8_t> patternPixels(int width, int height, int channels)
{
    return pixelsOf(width, height, channels, 7, 13, 50, 0);
}

std::vector<std::uint8_t> flipRows(const std::vector<std::uint8_t>& pixels, size_t rowBytes)
{
    std::vector<std::uint8_t> out(pixels.size());
    // A zero rowBytes gives an all-zero buffer of the input size instead of dividing by zero;
    // bytes after the last whole row also stay zero.
    const size_t rows = rowBytes ? pixels.size() / rowBytes : 0;
    for (size_t r = 0; r < rows; ++r)
        std::memcpy(out.data() + r * rowBytes, pixels.data() + (rows - 1 - r) * rowBytes, rowBytes);
    return out;
}

std::string wrapZlib(const std::string& payload)
{
    // compressBound gives the worst-case size; compress2 then lowers compressedSize to the real
    // length, which the header records and the append below keeps.
    uLongf compressedSize = compressBound(uLong(payload.size()));
    std::string compressed(compressedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&compressed[0]), &compressedSize,
                  reinterpret_cast<const Bytef*>(payload.data()), uLong(payload.size()), 9) != Z_OK)
        throw std::runtime_error("wrapZlib: zlib refused the data");
    std::string out;
    appendLittleEndian32(out, std::uint32_t(compressedSize));
    appendLittleEndian32(out, std::uint32_t(payload.size()));
    out.append(compressed, 0, compressedSize);
    return out;
}

std::string encodePvrPayload(const PvrFile& file)
{
    std::string out;
    // The header length is 52 bytes, the thirteen 32-bit fields written here; height comes before
    // width.
    appendLittleEndian32(out, 52);
    appendLittleEndian32(out, file.height);
    appendLittleEndian32(out, file.width);
    appendLittleEndian32(out, 0);
    appendLittleEndian32(out, file.flags);
    // The data-size field follows pixels.size() rather than width x height x bitsPerPixel, so a
    // short pixels string disagrees only with the dimensions.
    appendLittleEndian32(out, std::uint32_t(file.pixels.size()));
    appendLittleEndian32(out, file.bitsPerPixel);
    for (int i = 0; i < 3; ++i)
        appendLittleEndian32(out, 0);
    appendLittleEndian32(out, file.alphaMask);
    appendLittleEndian32(out, 0x21525650);  // "PVR!"
    appendLittleEndian32(out, 1);
    return out + file.pixels;
}

std::string encodeBmp(const BmpFile& file)
{
    // Unpadded row bytes; e.g. width 3 at 24 bits is 9, padded to 12. A width of zero or less
    // gives 0.
    const size_t rowBytes = file.width > 0 ? size_t(file.width) * file.bitCount / 8 : 0;
    const size_t paddedRow = (rowBytes + 3) & ~size_t(3);
    // The row count is |height|, computed in 64 bits so that INT32_MIN negates without overflow.
    const std::uint32_t rowCount = std::uint32_t(file.height < 0 ? -std::int64_t(file.height) : file.height);
    const size_t extraHeader = file.headerSize > 40 ? file.headerSize - 40 : 0;
    // 54 is the 14-byte file header plus the 40-byte info header. Room is added for the palette
    // and for any headerSize beyond 40; the resize below fills that extra with zeros after the
    // palette.
    const std::uint32_t pixelOffset = std::uint32_t(54 + file.palette.size() + extraHeader);
    std::string out = "BM";
    // File size field; e.g. the 3 x 2 24-bit picture gives 54 + 12 * 2 = 78.
    appendLittleEndian32(out, std::uint32_t(pixelOffset + paddedRow * rowCount));
    appendLittleEndian32(out, 0);
    appendLittleEndian32(out, pixelOffset);
    appendLittleEndian32(out, file.headerSize);
    appendLittleEndian32(out, std::uint32_t(file.width));
    appendLittleEndian32(out, std::uint32_t(file.height));
    appendLittleEndian16(out, 1);
    appendLittleEndian16(out, file.bitCount);
    appendLittleEndian32(out, file.compression);
    // Image size, both resolutions and both colour counts are left zero.
    for (int i = 0; i < 5; ++i)
        appendLittleEndian32(out, 0);
    out.append(file.palette.begin(), file.palette.end());
    out.resize(pixelOffset, '\0');
    // Writes at most rowCount rows and stops at the first row that rows cannot fill, so short data
    // gives a file shorter than its header says.
    for (size_t row = 0; row < rowCount && (row + 1) * rowBytes <= file.rows.size(); ++row) {
        out.append(reinterpret_cast<const char*>(file.rows.data() + row * rowBytes), rowBytes);
        out.append(paddedRow - rowBytes, '\0');
    }
    return out;
}

std::string encodeTga(const TgaFile& file)
{
    std::string out;
    // The ID length byte; the id itself follows the 18-byte header.
    out.push_back(static_cast<char>(file.id.size()));
    out.push_back(static_cast<char>(file.colorMapType));
    out.push_back(static_cast<char>(file.imageType));
    appendLittleEndian16(out, 0);
    appendLittleEndian16(out, file.colorMapLength);
    out.push_back(static_cast<char>(file.colorMapEntrySize));
    appendLittleEndian16(out, 0);
    appendLittleEndian16(out, 0);
    appendLittleEndian16(out, file.width);
    appendLittleEndian16(out, file.height);
    out.push_back(static_cast<char>(file.pixelDepth));
    // Descriptor 0 declares no alpha bits and a bottom-left origin.
    out.push_back('\0');
    out += file.id;
    // colorMap and pixels are written as given, whatever lengths the header fields declare.
    out.append(file.colorMap.begin(), file.colorMap.end());
    out.append(file.pixels.begin(), file.pixels.end());
    return out;
}

std::string readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("readFileBytes: cannot open " + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each entry gives name, extension, bytes, width, height, the format code the loader should
// report, the expected bottom-first buffer and a tolerance, which is nonzero only for JPEG.
std::vector<GoodPictureFile> goodPictureFiles()
{
    std::vector<GoodPictureFile> files;

    PngImage rgb;
    rgb.width = 3;
    rgb.height = 2;
    rgb.color = PngImage::Rgb;
    rgb.pixels = patternPixels(3, 2, 3);
    // Rows are 9 bytes (3 pixels x 3), and flipRows turns the PNG's top-first rows into the
    // bottom-first buffer.
    files.push_back({"png rgb", "png", encodePng(rgb), 3, 2, 5, flipRows(rgb.pixels, 9), 0});

    PngImage rgba;
    rgba.width = 7;
    rgba.height = 5;
    rgba.color = PngImage::Rgba;
    rgba.interlaced = true;
    rgba.pixels = patternPixels(7, 5, 4);
    files.push_back({"png rgba interlaced", "PNG", encodePng(rgba), 7, 5, 6, flipRows(rgba.pixels, 28), 0});

    PngImage paletted;
    paletted.width = 4;
    paletted.height = 3;
    paletted.color = PngImage::Palette;
    paletted.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    paletted.pixels = {0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 2, 2};
    // The expected buffer holds the index bytes themselves, with format 0, not the colours.
    files.push_back({"png palette", "png", encodePng(paletted), 4, 3, 0, flipRows(paletted.pixels, 4), 0});

    const std::vector<std::uint8_t> grey = {200, 200, 200, 200, 40, 40, 40, 40};
    files.push_back({"jpeg grey", "jpg", encodeJpeg(4, 2, 1, grey, 100), 4, 2, 12, flipRows(grey, 4), 12});

    const std::vector<std::uint8_t> colour = gradientPixels(16, 8, 3);
    const std::string jpeg = encodeJpeg(16, 8, 3, colour, 100);
    files.push_back({"jpeg rgb", "jpeg", jpeg, 16, 8, 5, flipRows(colour, 48), 12});
    // The same JPEG, zlib-wrapped, must decode to the same pixels under both spellings of the
    // extension.
    files.push_back({"zlib jpeg rgb", "jpg.zlib", wrapZlib(jpeg), 16, 8, 5, flipRows(colour, 48), 12});
    files.push_back({"zlib jpeg long name", "JPEG.ZLIB", wrapZlib(jpeg), 16, 8, 5, flipRows(colour, 48), 12});

    PvrFile pvr;
    // 32 bytes: 8 x 8 pixels at 4 bits each, and the expected buffer is these stored bytes
    // unchanged.
    const std::vector<std::uint8_t> pvrPixels = patternPixels(32, 1, 1);
    pvr.pixels.assign(pvrPixels.begin(), pvrPixels.end());
    files.push_back({"pvr 4 bits", "pvr", wrapZlib(encodePvrPayload(pvr)), 8, 8, 10, pvrPixels, 0});

    // BMP rows are stored bottom row first: the file's first row is the picture's first row.
    const std::vector<std::uint8_t> bgr = patternPixels(3, 2, 3);
    // The stored bytes are BGR, so the expected RGB buffer swaps bytes 0 and 2; bottom-first rows
    // need no flip.
    BmpFile bmp24;
    bmp24.width = 3;
    bmp24.rows = bgr;
    files.push_back({"bmp 24", "bmp", encodeBmp(bmp24), 3, 2, 5, swapRedBlue(bgr, 3), 0});

    BmpFile topDown = bmp24;
    // A negative height stores the rows top first, so the expected bottom-first buffer is flipped.
    topDown.height = -2;
    files.push_back({"bmp 24 top-down", "bmp", encodeBmp(topDown), 3, 2, 5,
                     flipRows(swapRedBlue(bgr, 3), 9), 0});

    BmpFile bmp8;
    bmp8.width = 3;
    bmp8.bitCount = 8;
    bmp8.rows = {0, 1, 2, 250, 251, 255};
    // 256 palette entries of 4 identical bytes each; the expected buffer is the indices, with
    // format 0.
    bmp8.palette.assign(256 * 4, 7);
    files.push_back({"bmp 8", "bmp", encodeBmp(bmp8), 3, 2, 0, bmp8.rows, 0});

    BmpFile bmp16;
    bmp16.width = 3;
    bmp16.bitCount = 16;
    bmp16.rows = patternPixels(3, 2, 2);
    // 16-bit pixels are expected exactly as stored, with no channel swap.
    files.push_back({"bmp 16", "bmp", encodeBmp(bmp16), 3, 2, 4, bmp16.rows, 0});

    BmpFile bmp32;
    bmp32.bitCount = 32;
    bmp32.rows = patternPixels(2, 2, 4);
    files.push_back({"bmp 32", "Bmp", encodeBmp(bmp32), 2, 2, 6, swapRedBlue(bmp32.rows, 4), 0});

    TgaFile tga24;
    tga24.width = 3;
    tga24.pixels = patternPixels(3, 2, 3);
    files.push_back({"tga 24", "tga", encodeTga(tga24), 3, 2, 5, swapRedBlue(tga24.pixels, 3), 0});

    TgaFile tga32;
    tga32.pixelDepth = 32;
    // The 14-byte id sits between the header and the pixels, so a reader must skip it.
    tga32.id = "made in a test";
    tga32.pixels = patternPixels(2, 2, 4);
    files.push_back({"tga 32 with id", "tga", encodeTga(tga32), 2, 2, 6, swapRedBlue(tga32.pixels, 4), 0});

    TgaFile tga16;
    tga16.pixelDepth = 16;
    tga16.pixels = patternPixels(2, 2, 2);
    files.push_back({"tga 16", "tga", encodeTga(tga16), 2, 2, 3, tga16.pixels, 0});

    TgaFile tga8;
    tga8.width = 3;
    tga8.pixelDepth = 8;
    // Image type 1 with a colour map of 4 entries of 24 bits (12 bytes); the pixels are indices,
    // expected as stored with format 0.
    tga8.imageType = 1;
    tga8.colorMapType = 1;
    tga8.colorMapEntrySize = 24;
    tga8.colorMapLength = 4;
    tga8.colorMap = patternPixels(4, 1, 3);
    tga8.pixels = {0, 1, 2, 3, 2, 1};
    files.push_back({"tga 8 colour-mapped", "tga", encodeTga(tga8), 3, 2, 0, tga8.pixels, 0});
    return files;
}

std::string pngDeclaringHugeChunk(const std::string& type)
{
    PngImage pixel;
    pixel.width = 1;
    pixel.height = 1;
    pixel.color = PngImage::Rgb;
    pixel.pixels = {1, 2, 3};
    // An 8-byte signature plus the IHDR chunk: 4 bytes of length, 4 of type, 13 of data and 4 of
    // CRC, making 25.
    const size_t signatureAndHeader = 8 + 25;
    // Appends a length field, the type and 4 data bytes with no CRC: 33 + 4 + 4 + 4 = 45 bytes for
    // a four-letter type.
    return encodePng(pixel).substr(0, signatureAndHeader) + std::string("\x7F\xFF\xFF\xF0", 4) + type + std::string("k\0\0x", 4);
}

std::string jpegWithFrameSize(std::string jpeg, std::uint16_t width, std::uint16_t height)
{
    // Takes the first baseline frame marker, and the first progressive one only when there is
    // none.
    size_t frame = jpeg.find("\xFF\xC0");
    if (frame == std::string::npos)
        frame = jpeg.find("\xFF\xC2");
    if (frame == std::string::npos)
        throw std::runtime_error("jpegWithFrameSize: no frame header");
    // In a frame segment the marker (2 bytes), length (2) and precision (1) come before big-endian
    // height then width, so these sit at offsets 5 to 8.
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

std::string jpegWithLastScanRepeated(const std::string& jpeg, int copies)
{
    // rfind picks the last start-of-scan and the last end marker; each copy runs from that marker
    // up to just before the end marker.
    const size_t lastScan = jpeg.rfind("\xFF\xDA");
    const size_t end = jpeg.rfind("\xFF\xD9");
    if (lastScan == std::string::npos || end == std::string::npos || end < lastScan)
        throw std::runtime_error("jpegWithLastScanRepeated: no scan before the end marker");
    std::string out = jpeg.substr(0, lastScan);
    for (int i = 0; i < copies; ++i)
        out += jpeg.substr(lastScan, end - lastScan);
    return out + jpeg.substr(end);
}

std::vector<DamagedPictureFile> damagedPictureFiles()
{
    std::vector<DamagedPictureFile> files;
    // Every good file cut short at several points.
    for (const GoodPictureFile& good : goodPictureFiles())
        for (size_t cut : {size_t(0), size_t(1), size_t(9), good.bytes.size() / 2, good.bytes.size() - 1})
            files.push_back({good.name + " cut at " + std::to_string(cut), good.extension, good.bytes.substr(0, cut)});

    PngImage rgb;
    rgb.width = 4;
    rgb.height = 4;
    rgb.color = PngImage::Rgb;
    rgb.pixels = patternPixels(4, 4, 3);
    const std::string png = encodePng(rgb);
    files.push_back({"png wrong signature", "png", withByte(png, 0, char(0x88))});
    // Byte 19 lies inside the IHDR data, which starts at 16, so flipping a bit there breaks the
    // chunk's CRC.
    files.push_back({"png IHDR checksum", "png", withByte(png, 19, char(png[19] ^ 0x40))});
    // 20 bytes from the end falls inside the image data, before the data chunk's 4-byte CRC and
    // the 12-byte IEND chunk.
    files.push_back({"png damaged image data", "png", withByte(png, png.size() - 20, char(png[png.size() - 20] ^ 0x55))});
    PngImage wide;
    wide.width = 20000;
    wide.height = 1;
    wide.color = PngImage::Rgb;
    wide.pixels.assign(20000 * 3, 1);
    // A well-formed 20000 x 1 file whose only fault is its width.
    files.push_back({"png wider than the limit", "png", encodePng(wide)});
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT"})
        files.push_back({std::string("png ") + type + " declaring 2 GB", "png", pngDeclaringHugeChunk(type)});

    const std::string jpeg = encodeJpeg(16, 8, 3, gradientPixels(16, 8, 3), 90);
    files.push_back({"jpeg without start marker", "jpg", withByte(jpeg, 1, 0)});
    files.push_back({"jpeg wider than the limit", "jpg", jpegWithFrameSize(jpeg, 20000, 8)});
    files.push_back({"jpeg declaring 16384 x 16384", "jpg", jpegWithFrameSize(jpeg, 16384, 16384)});
    files.push_back({"jpeg data cut before its end marker", "jpg", jpeg.substr(0, jpeg.size() / 2) + "\xFF\xD9"});
    const std::string progressive = encodeJpeg(16, 8, 3, gradientPixels(16, 8, 3), 90, true);
    files.push_back({"jpeg progressive of 150 scans", "jpg", jpegWithLastScanRepeated(progressive, 141)});

    const std::string zlibJpeg = wrapZlib(jpeg);
    // Offset 4 is the inflated-size field; offset 0 is the compressed size.
    files.push_back({"zlib jpeg absurd inflated size", "jpg.zlib", withLittleEndian32(zlibJpeg, 4, 0xFFFFFFFFu)});
    files.push_back({"zlib jpeg inflated size too large", "jpg.zlib",
                     withLittleEndian32(zlibJpeg, 4, std::uint32_t(jpeg.size() + 10))});
    files.push_back({"zlib jpeg inflated size too small", "jpg.zlib",
                     withLittleEndian32(zlibJpeg, 4, std::uint32_t(jpeg.size() - 10))});
    // The compressed size is set to the whole container's length, which with the 8-byte header
    // runs past the end.
    files.push_back({"zlib jpeg compressed size past the end", "jpg.zlib",
                     withLittleEndian32(zlibJpeg, 0, std::uint32_t(zlibJpeg.size()))});
    // Byte 20 lies inside the zlib stream, which starts at offset 8.
    files.push_back({"zlib jpeg damaged stream", "jpg.zlib", withByte(zlibJpeg, 20, char(zlibJpeg[20] ^ 0x5A))});
    files.push_back({"zlib container of something else", "jpg.zlib", wrapZlib("not a picture at all")});

    PvrFile pvr;
    pvr.pixels.assign(32, 'p');
    files.push_back({"pvr header cut short", "pvr", wrapZlib(encodePvrPayload(pvr).substr(0, 40))});
    PvrFile hugePvr = pvr;
    hugePvr.width = 1u << 30;
    files.push_back({"pvr wider than the limit", "pvr", wrapZlib(encodePvrPayload(hugePvr))});
    PvrFile shortPvr = pvr;
    shortPvr.pixels.resize(10);
    files.push_back({"pvr pixels shorter than announced", "pvr", wrapZlib(encodePvrPayload(shortPvr))});
    files.push_back({"pvr not zlib", "pvr", encodePvrPayload(pvr)});

    BmpFile bmp;
    bmp.width = 3;
    bmp.rows = patternPixels(3, 2, 3);
    const std::string bmpBytes = encodeBmp(bmp);
    files.push_back({"bmp wrong signature", "bmp", withByte(bmpBytes, 0, 'X')});
    // BMP offsets used here: 10 pixel offset, 14 info header size, 18 width, 22 height, 28 bit
    // count.
    files.push_back({"bmp unsupported header size", "bmp", withLittleEndian32(bmpBytes, 14, 108)});
    files.push_back({"bmp width 0", "bmp", withLittleEndian32(bmpBytes, 18, 0)});
    files.push_back({"bmp negative width", "bmp", withLittleEndian32(bmpBytes, 18, std::uint32_t(-3))});
    files.push_back({"bmp huge", "bmp",
                     withLittleEndian32(withLittleEndian32(bmpBytes, 18, 1u << 20), 22, 1u << 20)});
    // INT32_MIN height, the one value whose negation overflows 32 bits.
    files.push_back({"bmp lowest negative height", "bmp", withLittleEndian32(bmpBytes, 22, 0x80000000u)});
    files.push_back({"bmp pixel offset past the end", "bmp", withLittleEndian32(bmpBytes, 10, 0xFFFFFF00u)});
    std::string badBitCount = bmpBytes;
    // Overwrites the 16-bit bit count at offset 28 with the value the entry's name gives.
    badBitCount.replace(28, 2, "\x30\x75");
    files.push_back({"bmp bit count 30000", "bmp", badBitCount});
    BmpFile bitFields = bmp;
    bitFields.bitCount = 16;
    // Compression 3 with no masks written after the 40-byte header.
    bitFields.compression = 3;
    bitFields.rows = patternPixels(3, 2, 2);
    files.push_back({"bmp 16-bit bit fields", "bmp", encodeBmp(bitFields)});
    BmpFile rle4 = bmp;
    rle4.bitCount = 4;
    rle4.compression = 2;
    rle4.palette.assign(16 * 4, 0);
    rle4.rows.clear();
    // With rows empty, the file ends at the pixel offset, after 64 zero palette bytes.
    files.push_back({"bmp 4-bit run-length", "bmp", encodeBmp(rle4)});

    TgaFile tga;
    tga.pixels = patternPixels(2, 2, 3);
    // In the TGA header, offset 16 is the pixel depth and offsets 12 and 13 are the width.
    files.push_back({"tga depth 7", "tga", withByte(encodeTga(tga), 16, 7)});
    files.push_back({"tga width 0", "tga", withByte(withByte(encodeTga(tga), 12, 0), 13, 0)});
    TgaFile hugeTga = tga;
    hugeTga.width = 65535;
    hugeTga.height = 65535;
    hugeTga.pixelDepth = 32;
    // The header claims 65535 x 65535 at 32 bits, but only 12 pixel bytes follow.
    files.push_back({"tga huge", "tga", encodeTga(hugeTga)});
    TgaFile cutMap = tga;
    cutMap.pixelDepth = 8;
    cutMap.colorMapType = 1;
    cutMap.colorMapEntrySize = 24;
    cutMap.colorMapLength = 256;
    cutMap.colorMap.assign(10, 1);
    cutMap.pixels.clear();
    // 256 map entries of 3 bytes are declared, but only 10 map bytes and no pixels follow.
    files.push_back({"tga colour map cut short", "tga", encodeTga(cutMap)});
    return files;
}

} // namespace test
