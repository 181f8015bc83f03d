/*
 * Turns one data file into a byte string of what the program's own readers make of it, plus a
 * problem text that stays empty when the file reads well. decodeSampleFile picks a decoder from
 * extensionOf; each decoder opens the file with the program's class for that kind, rejects results
 * that carry nothing, and appends raw metrics and pixels to DecodedFile::content through put and
 * putPicture. A decoder returns at its first problem with empty content. Kinds without a decoder
 * give back the file's bytes unchanged. fileBytes, scriptsUnder and attributesOf read files and
 * XML attributes for the tests.
 */
#include "SampleFiles.h"

#include "foundation/KaFile.h"
#include "media/KaImage.h"
#include "media/KaSound.h"
#include "media/KaTheora.h"
#include "ui/KaFont2.h"
#include "warp/KaWarpReader.h"

#include <lua.hpp>
#include <tinyxml.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sample {

namespace {

// Appends the raw bytes of a value, so that the content compares exactly.
template <class T>
void put(std::string& content, const T& value)
{
    // Copies the object's bytes as they lie in memory, padding and byte order included, so
    // contents only compare between decodes made by the same build on the same machine.
    content.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Writes format, width and height before the pixels, so two pictures with equal pixel bytes but
// different sizes or formats still differ.
void putPicture(std::string& content, const KaImage& picture)
{
    put(content, picture.format());
    put(content, picture.width());
    put(content, picture.height());
    if (picture.data())
        content.append(reinterpret_cast<const char*>(picture.data()), picture.dataSize());
}

DecodedFile decodePicture(const std::string& path)
{
    KaImage picture;
    if (!picture.load(KaString(path.c_str())))
        return {"no codec for the extension", ""};
    // Only pixel formats 0, 5 and 6 pass; any other is reported with its number, e.g. "decoded to
    // pixel format 3".
    if (picture.format() != 5 && picture.format() != 6 && picture.format() != 0)
        return {"decoded to pixel format " + std::to_string(picture.format()), ""};
    if (picture.width() <= 0 || picture.height() <= 0 || !picture.data())
        return {"no pixels", ""};
    DecodedFile decoded;
    putPicture(decoded.content, picture);
    return decoded;
}

DecodedFile decodeSound(const std::string& path)
{
    KaSound sound;
    if (!sound.open(KaString(path.c_str())))
        return {"no decoder accepts it", ""};
    // The samples belong to the decoder.
    uint32_t bytes = 0;
    const unsigned char* samples = sound.readAll(bytes);
    if (bytes == 0 || !samples)
        return {"no samples", ""};
    DecodedFile decoded;
    // Channels, rate and bit depth go before the samples, so equal sample bytes in different
    // formats do not compare equal.
    put(decoded.content, sound.channels());
    put(decoded.content, sound.sampleRate());
    put(decoded.content, sound.bitsPerSample());
    decoded.content.append(reinterpret_cast<const char*>(samples), bytes);
    return decoded;
}

DecodedFile decodeTextureFont(const std::string& path)
{
    KaFile file;
    if (!file.Open_2(KaString(path.c_str()), KaFile::ModeRead))
        return {"does not open", ""};
    KaFont2 font;
    KaImage atlas;
    // The result of read is not looked at; a file that did not read is caught by the glyph count
    // and atlas checks that follow.
    font.read(file, file.GetFileSize(), atlas, KaString(path.c_str()));
    if (font.glyphCount() != 256)
        return {"not a font of 256 glyphs", ""};
    if (atlas.format() != 6 || atlas.width() <= 0)
        return {"its atlas is not an RGBA picture", ""};
    if (font.glyph('A').advance <= 0.0f)
        return {"'A' has no advance", ""};
    DecodedFile decoded;
    put(decoded.content, font.headerValue1());
    put(decoded.content, font.headerValue2());
    put(decoded.content, font.headerFloat());
    put(decoded.content, font.baseLineOffset());
    put(decoded.content, font.lineHeight());
    put(decoded.content, font.kerningPairCount());
    // For each of the 256 codes: seven floats, the glyph code, then every kerning pair it starts
    // as next code, dx and dy; without kerning the inner loop stops at once.
    for (unsigned c = 0; c < 256; ++c) {
        const KaFontGlyph glyph = font.glyph(static_cast<unsigned char>(c));
        for (float value : {glyph.width, glyph.height, glyph.bearingX, glyph.bearingY, glyph.advance, glyph.atlasX,
                            glyph.atlasY})
            put(decoded.content, value);
        put(decoded.content, font.glyphCode(static_cast<unsigned char>(c)));
        for (unsigned next = 0; next < 256 && font.hasKerning(); ++next) {
            const KaFontKerning pair = font.kerning(c, next);
            // Pairs that move nothing are left out, so only kerning that changes the drawing
            // shapes the content.
            if (pair.dx != 0.0f || pair.dy != 0.0f) {
                put(decoded.content, next);
                put(decoded.content, pair.dx);
                put(decoded.content, pair.dy);
            }
        }
    }
    putPicture(decoded.content, atlas);
    return decoded;
}

// One block: where it lies and its pixels as the scene's texture gets them.
bool putBlock(std::string& content, const KaWarpBloc& block, KaFile& file, const KaString& format)
{
    // The position is written before the picture is checked; on a false return the caller discards
    // the whole content and returns a new problem.
    put(content, block.face());
    put(content, block.x());
    put(content, block.y());
    const KaIntrusivePtr<KaImage> picture = block.readPicture(file, format);
    if (picture.isNull() || picture->width() <= 0 || !picture->data())
        return false;
    putPicture(content, *picture);
    return true;
}

DecodedFile decodeScene(const std::string& path)
{
    KaFile file;
    if (!file.Open_2(KaString(path.c_str()), KaFile::ModeRead))
        return {"does not open", ""};
    KaWarpDescription description;
    KaWarpReader reader(file, file.GetFileSize(), KaString(path.c_str()));
    if (!reader.read(description))
        return {"the scene's description does not read", ""};
    DecodedFile decoded;
    std::string& content = decoded.content;
    // The format name is written as text and also handed to every block's readPicture, which reads
    // the block's pixels in that format.
    content += description.formatName.c_str();
    for (uint32_t value : {description.staticColumns, description.staticRows, description.animColumns,
                           description.animRows, description.pickColumns, description.pickRows,
                           description.animationCount})
        put(content, value);
    // Stops at the first block without a picture and names its index, e.g. "static block 3 has no
    // picture".
    for (unsigned i = 0; i < description.staticBlocks.count(); ++i) {
        if (!putBlock(content, description.staticBlocks[i], file, description.formatName))
            return {"static block " + std::to_string(i) + " has no picture", ""};
    }
    for (unsigned a = 0; a < description.animations.count(); ++a) {
        KaWarp::AnimData& animation = description.animations[a];
        content += animation.name.c_str();
        put(content, animation.frameCount);
        for (unsigned f = 0; f < animation.frames.count(); ++f) {
            const KaWarp::Frame& frame = animation.frames[f];
            // Only the pick mesh's triangle count is recorded for a frame, not its geometry.
            put(content, frame.pickMesh.triangleCount());
            for (unsigned b = 0; b < frame.blocks.count(); ++b) {
                if (!putBlock(content, frame.blocks[b], file, description.formatName))
                    return {std::string("a block of ") + animation.name.c_str() + " has no picture", ""};
            }
        }
    }
    return decoded;
}

DecodedFile decodeMovie(const std::string& path)
{
    KaTheora movie;
    if (!movie.open(KaString(path.c_str())))
        return {"does not open as a movie", ""};
    const uint32_t width = movie.stream().width();
    const uint32_t height = movie.stream().height();
    KaIntrusivePtr<KaImage> picture(new KaImage);
    // Every frame is drawn into this one picture, made once at the stream's size in format 5.
    create(5, *picture, int(width), int(height), KaIntrusivePtr<KaPalette>());
    DecodedFile decoded;
    put(decoded.content, width);
    put(decoded.content, height);
    put(decoded.content, movie.stream().frameRate());
    uint32_t decodedFrames = 0;
    // The counter rises by one for each update call, at most 100000 times; a movie still playing
    // after that fails below.
    for (uint32_t frame = 0; frame < 100000 && !movie.isFinished(); ++frame) {
        movie.update(frame, picture);
        // A picture is appended only when framesDecoded has grown, so updates that show no new
        // frame add nothing.
        if (movie.framesDecoded() != decodedFrames) {
            decodedFrames = movie.framesDecoded();
            putPicture(decoded.content, *picture);
        }
    }
    if (!movie.isFinished() || decodedFrames == 0)
        return {"the movie shows no frame or never ends", ""};
    return decoded;
}

// Lua files are compiled (not run): a file that does not compile would stop its screen or scene.
DecodedFile decodeLua(const std::string& path)
{
    // The content is the script's bytes whether or not it compiles; only problem tells the two
    // cases apart.
    DecodedFile decoded{"", fileBytes(path)};
    lua_State* L = luaL_newstate();
    // The script is compiled without being run; on failure Lua leaves its message, which names the
    // chunk by the path, on top of the stack.
    if (luaL_loadbuffer(L, decoded.content.data(), decoded.content.size(), path.c_str()) != 0)
        decoded.problem = lua_tostring(L, -1);
    // The message was already copied into a std::string, so closing the state here leaves problem
    // intact.
    lua_close(L);
    return decoded;
}

} // namespace

std::string extensionOf(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // "tiles.JPG.zlib" is lowered to "tiles.jpg.zlib", and the dot found before ".zlib" gives
    // "jpg.zlib"; "a.zlib" has no earlier dot and gives "zlib".
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".zlib") == 0) {
        const size_t dot = name.rfind('.', name.size() - 6);
        return dot == std::string::npos ? "zlib" : name.substr(dot + 1);
    }
    // "README" has no dot and gives ""; "map.png" gives "png".
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> scriptsUnder(const std::string& folder)
{
    std::vector<std::string> scripts;
    // Matches only the exact lower-case ".lua" extension, unlike extensionOf, and the scripts come
    // in the walk's order, which the filesystem decides.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".lua")
            scripts.push_back(fileBytes(entry.path().string()));
    }
    return scripts;
}

std::map<std::string, std::string> attributesOf(const std::string& path, bool nested, const char* key,
                                                const char* value)
{
    std::map<std::string, std::string> found;
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()))
        return found;
    // With nested the walk covers the root element's children, and a file without a root gives an
    // empty map; otherwise it covers the document's top-level elements.
    const TiXmlNode* parent = nested ? static_cast<const TiXmlNode*>(document.RootElement()) : &document;
    for (const TiXmlElement* element = parent ? parent->FirstChildElement() : nullptr; element;
         element = element->NextSiblingElement()) {
        // When two elements share a key, the later one's value overwrites the earlier one.
        if (element->Attribute(key) && element->Attribute(value))
            found[element->Attribute(key)] = element->Attribute(value);
    }
    return found;
}

DecodedFile decodeSampleFile(const std::string& path)
{
    // The extension is lower-cased, so "Title.PNG" goes to the picture decoder.
    const std::string extension = extensionOf(path);
    if (extension == "png" || extension == "jpg" || extension == "jpeg" || extension == "jpg.zlib" ||
        extension == "jpeg.zlib" || extension == "bmp" || extension == "tga")
        return decodePicture(path);
    if (extension == "wav" || extension == "ogg")
        return decodeSound(path);
    if (extension == "tef")
        return decodeTextureFont(path);
    if (extension == "wp")
        return decodeScene(path);
    if (extension == "ogv")
        return decodeMovie(path);
    if (extension == "lua")
        return decodeLua(path);
    // XML, bitmap fonts and unknown kinds always come back with an empty problem, so only their
    // own readers elsewhere can reject them.
    return {"", fileBytes(path)};
}

} // namespace sample
