// Reads the input as the texts file of the objects, tools or documents and looks up texts in it
// as the slot screens do: no file may crash the reader or hold it.
#include "../FuzzInput.h"
#include "screens/ItemTexts.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    const FuzzInputFile file(data, size, "xml");
    const KaString path = file.path();
    ItemTexts texts;
    texts.Load({path.c_str()});
    for (const char* id : {"oilcan", "", "tide_table"}) {
        texts.text(KaString(id), "name");
        texts.text(KaString(id), "description", "Document");
        texts.knows(KaString(id));
    }
    return 0;
}
