/*
 * Runs the whole program through ProgramEntry and returns its exit code.
 */
#include "game/ProgramEntry.h"

int main(int argc, char** argv)
{
    ProgramEntry program;
    return program.run(argc > 0 ? argv[0] : "");
}
