// Reads the input as the description beside a scene file (its objects', animations' and
// exits' markers and the exits' cells) into the sample game's boathouse scene, loaded afresh
// from the game's folder: no description may crash the reader or the scene it configures.
#include "../FuzzInput.h"
#include "foundation/KaDeferredDeletion.h"
#include "warp/KaSceneWarp.h"
#include "warp/KaWarp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    enterGameFolder();
    const FuzzInputFile file(data, size, "xml");
    {
        KaWarp scene;
        scene.load(KaString("3D/isle/Warp_0103.wp"));
        if (!scene.isLoaded())
            std::abort();
        KaSceneWarp description;
        description.load(file.path(), &scene);
        scene.setMarkersEnabled(true);
    }
    deleteDeferredObjects();
    return 0;
}
