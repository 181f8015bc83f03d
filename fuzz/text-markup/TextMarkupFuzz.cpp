// Reads the input as the XML markup of a text widget (a text of the texts table or a script,
// with its "font", "color", "section" and "br" elements) into a text block whose first font is
// one of the game's, and lays it out at a few widths: no text may crash the reader or the
// layout, nor hold them, and no markup the reader lets through is parsed deeper than its bound.
#include "../FuzzInput.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaUserXml.h"
#include "ui/KaFont2.h"
#include "ui/KaTextBase.h"
#include "ui/KaTextMarkup.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxFuzzInput)
        return 0;
    enterGameFolder();
    // A text comes to the widgets as a C string: it ends at its first null byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument document;
    const TiXmlElement* markup = parseTextMarkup(KaString(text.c_str()), document);
    if (deepestElement(document) > kGameXmlMaxDepth)
        std::abort();
    // Held for the whole run, so that the resource manager reads it once.
    static const KaIntrusivePtr<KaFont2> font =
        KaResourceManager::instance()->getResource<KaFont2>(KaString("Common/Fonts/Arial_r_16.tef"));
    KaTextBase2 block;
    block.setFontAt(0, font);
    int alignment = KaTextBase::Left;
    KaString plain;
    if (markup)
        readTextMarkup(*markup, block, alignment, &plain);
    block.setAlignment(alignment);
    for (const int width : {0, 1, 120, 4000}) {
        block.setLayoutSize(width, 100);
        int measuredWidth = 0;
        int measuredHeight = 0;
        block.size(measuredWidth, measuredHeight);
    }
    return 0;
}
