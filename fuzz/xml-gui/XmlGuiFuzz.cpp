// Reads the input as a screen's XML GUI file, from the sample game's folder as the game does
// (the pictures, sounds and fonts it names are the game's own), then releases what it built:
// no file may crash the reader or hold it.
#include "../FuzzInput.h"
#include "foundation/KaDeferredDeletion.h"
#include "script/KaXMLGUI.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    enterGameFolder();
    const FuzzInputFile file(data, size, "xml");
    {
        KaXMLGUI gui;
        gui.Load(KaPath(file.path()));
        gui.unload();
    }
    deleteDeferredObjects();
    return 0;
}
