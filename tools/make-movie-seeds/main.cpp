// make-movie-seeds <fuzz folder>
// Writes small Theora movies, whole and damaged, into the seed corpus of the movie reader's fuzz
// target (<fuzz folder>/theora/corpus/). Run it again after changing the movie encoder; the
// seeds are checked in.
#include "support/VideoFixtures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool writeSeed(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out) && !bytes.empty();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-movie-seeds <fuzz folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "theora" / "corpus";
    const std::vector<test::Rgb> frames = {test::kRed, test::kGreen, test::kBlue};
    const std::string movie = test::encodeTheora(16, 16, 10, frames);
    // The three headers end well before the first frame's page; cut inside the headers and
    // inside the frames.
    struct Seed {
        const char* name;
        std::string bytes;
    };
    const Seed seeds[] = {
        {"good-420-16x16", movie},
        {"good-420-32x16-one-frame", test::encodeTheora(32, 16, 25, {test::kWhite})},
        {"bad-cut-in-frames", movie.substr(0, movie.size() - 40)},
        {"bad-cut-in-headers", movie.substr(0, 120)},
        {"refused-444-16x16", test::encodeTheora(16, 16, 10, frames, test::Chroma::Yuv444)},
        {"refused-422-16x16", test::encodeTheora(16, 16, 10, frames, test::Chroma::Yuv422)},
    };
    bool ok = true;
    for (const Seed& seed : seeds)
        ok = writeSeed(folder, seed.name, seed.bytes) && ok;
    std::printf("make-movie-seeds: %zu seeds written under %s\n", sizeof seeds / sizeof seeds[0], folder.c_str());
    return ok ? 0 : 1;
}
