// make-scene <description.lua> <scene.wp>
// Writes a panoramic scene file from a scene description (see SceneWriter.h for its form).
#include "SceneWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-scene <description.lua> <scene.wp>\n");
        return 2;
    }
    std::string error;
    if (!makeScene(argv[1], argv[2], error)) {
        std::fprintf(stderr, "make-scene: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
