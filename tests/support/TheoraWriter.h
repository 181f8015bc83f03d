#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace test {

// How the colour planes of a movie are sampled against its brightness plane.
enum class Chroma { Yuv420, Yuv422, Yuv444 };

// The three planes of one frame, to be filled by the caller: the brightness plane is width x
// height bytes, each colour plane chromaWidth x chromaHeight, rows without padding.
struct TheoraPlanes {
    int width, height, chromaWidth, chromaHeight;
    uint8_t* luma;
    uint8_t* cb;
    uint8_t* cr;
};

// The movie the encoder asks for, and its look.
struct TheoraMovie {
    int width = 0;  // a multiple of 16
    int height = 0; // a multiple of 16
    int fps = 1;
    int frameCount = 0;
    int quality = 63; // 0 to 63
    Chroma chroma = Chroma::Yuv420;
    int serial = 0; // the Ogg stream's serial number
};

// An Ogg Theora file (as bytes) made with libtheoraenc from frames that fill(frame, planes)
// draws in turn; empty when the encoder refuses the movie.
std::string writeTheora(const TheoraMovie& movie, const std::function<void(int, TheoraPlanes&)>& fill);

} // namespace test
