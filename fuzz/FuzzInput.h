#pragma once

#include "foundation/KaString.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// Makes the sample game's folder the working directory once, as the game runs, so that the
// fonts, pictures and texts a file names are read from where the game finds them. The targets
// only read there.
inline void enterGameFolder()
{
    static const bool entered = chdir(KA_FUZZ_GAME_FOLDER) == 0;
    if (!entered)
        std::abort();
}

// Inputs larger than this are skipped: the readers' limits are reached long before.
constexpr size_t kMaxFuzzInput = 16u << 20;

// The fuzz input as a binary byte stream positioned at its start, the way the readers get
// a file's contents.
inline KaString fuzzInputStream(const uint8_t* data, size_t size)
{
    KaString stream(reinterpret_cast<const char*>(data), unsigned(size));
    stream.setTextMode(false);
    return stream;
}

// The fuzz input written whole to a file of this process in $TMPDIR (or /tmp) named with the
// extension given, for the readers that take a path; the file is removed with the object.
class FuzzInputFile {
public:
    FuzzInputFile(const uint8_t* data, size_t size, const char* extension)
    {
        const char* base = std::getenv("TMPDIR");
        m_path = std::string(base && *base ? base : "/tmp") + "/ka-fuzz-" + std::to_string(getpid()) + "."
            + extension;
        std::FILE* file = std::fopen(m_path.c_str(), "wb");
        if (!file)
            std::abort();
        if (size != 0 && std::fwrite(data, 1, size, file) != size)
            std::abort();
        std::fclose(file);
    }
    ~FuzzInputFile() { std::remove(m_path.c_str()); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    KaString path() const { return KaString(m_path.c_str()); }

private:
    std::string m_path;
};
