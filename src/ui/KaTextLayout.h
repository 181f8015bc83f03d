#pragma once

#include "foundation/KaString.h"
#include "ui/KaLayout.h"
#include "ui/KaTextBase.h"

class TiXmlElement;

// A layout showing texture-font text given in the XML text markup, from its top left corner,
// wrapped in the layout's width. Its height follows the text: in pixels, or as a fraction of
// the parent's height for a layout sized in percent. The text takes the layout's world colour.
class KaTextLayout : public KaLayout
{
public:
    // Replaces the text by the markup and resizes the layout to it. An empty markup only
    // empties the text and leaves the size as it was.
    void setText(const KaString& markup);
    // Replaces the text by the markup found below the element (from its first child element).
    void parseMarkup(const TiXmlElement& element);
    void setInterline(float interline);
    // The block the layout draws; its interline and rebuild flag may be written directly.
    KaTextBase2& textBlock() { return m_block; }

    void setColor(const KaColor& color) override;
    bool onParentWorldColorChanged() override;
    // Lays the text out again for the new size and makes the height follow it.
    void updateSize() override;
    bool render() override;

private:
    void readBlock(const TiXmlElement* element);
    void takeWorldColor();

    KaTextBase2 m_block;
};
