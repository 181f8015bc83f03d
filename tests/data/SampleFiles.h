#pragma once
// The files of the sample's data folder as the program reads them. decodeSampleFile reads one
// file through the program's reader of its kind and gives what the program gets from it: a
// picture's size, format and pixels, a sound's format and samples, a texture font's metrics
// and atlas pixels, a scene's grids with every block's pixels, a movie's frames. Two files that
// decode alike show the same thing, whatever bytes the encoders wrote.
#include <map>
#include <string>
#include <vector>

namespace sample {

struct DecodedFile {
    // Empty when the reader took the file; else what went wrong.
    std::string problem;
    // What the reader made of the file; for a kind the program takes as it stands (Lua, XML,
    // bitmap fonts, anything else) the file's bytes.
    std::string content;
};

// The lower-cased extension after the last dot of the file name ("jpg.zlib" keeps both parts).
std::string extensionOf(const std::string& path);

DecodedFile decodeSampleFile(const std::string& path);

// The whole file's bytes; empty when it cannot be read.
std::string fileBytes(const std::string& path);

// The text of every Lua script under a folder (the sample's scenes, story, GUI and book scripts).
std::vector<std::string> scriptsUnder(const std::string& folder);

// The attribute `value` of the top-level elements (or the children of the root, `nested`) of an
// XML file, by their attribute `key`; elements lacking either are left out. Empty when the file
// cannot be read.
std::map<std::string, std::string> attributesOf(const std::string& path, bool nested, const char* key,
                                                const char* value);

} // namespace sample
