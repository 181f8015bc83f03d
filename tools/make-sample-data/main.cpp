// make-sample-data [--short-speech] DATA_FOLDER [AREA...]
//
// Writes the generated files of the sample game into DATA_FOLDER (normally data/): every area,
// or only the areas named. Hand-written Lua and XML files are not touched. --short-speech makes
// every voice and strip narration a fraction of a second long, for the copy the tests play.
#include "Lettering.h"
#include "SampleData.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool shortSpeech = argc > 1 && std::strcmp(argv[1], "--short-speech") == 0;
    if (shortSpeech) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-sample-data [--short-speech] DATA_FOLDER [AREA...]\nareas:");
        for (const SampleArea& area : sampleAreas())
            std::fprintf(stderr, " %s", area.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    SampleOutput output(argv[1]);
    output.shortSpeech = shortSpeech;
    int failures = 0;
    int written = 0;
    for (const SampleArea& area : sampleAreas()) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i)
            wanted = wanted || std::strcmp(argv[i], area.name) == 0;
        if (!wanted)
            continue;
        ++written;
        if (!area.write(output)) {
            std::fprintf(stderr, "make-sample-data: the area \"%s\" failed\n", area.name);
            ++failures;
        }
    }
    if (written == 0) {
        std::fprintf(stderr, "make-sample-data: no such area\n");
        return 2;
    }
    if (typographyFaults() > 0) {
        std::fprintf(stderr, "make-sample-data: %d lettered texts break their typography\n", typographyFaults());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
