// Reads the input as the tag markup of a printed text (a strip's caption, a button's label:
// "t", "p", "f", "c", "a" and "br" tags over words), lays it out and prints it into a paletted
// picture as the text sprites do, in the game's folder where its default bitmap font lies: no
// text may crash the parser or the printer, nor hold them.
#include "../FuzzInput.h"
#include "media/KaImage.h"
#include "ui/KaTextPrinter.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    enterGameFolder();
    // A text comes to the sprites as a C string: it ends at its first null byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const int width : {1, 300}) {
        KaImage picture;
        create(0, picture, width, 60, KaIntrusivePtr<KaPalette>());
        picture.fillBytes(0);
        KaTextPage page;
        page.leftMargin = 4;
        page.rightMargin = 4;
        page.topMargin = 2;
        page.layout(&picture, KaString(text.c_str()));
        page.print();
    }
    return 0;
}
