#pragma once

#include "foundation/KaString.h"
#include "foundation/KaVector3f32.h"
#include "media/Ka3DObject.h"
#include "ui/KaTextBase.h"

#include <memory>
#include <vector>

class TiXmlElement;

// A flat widget showing texture-font text given in the XML text markup, drawn through the
// global camera in the main window's flat draw list while visible. Its position is the top
// left corner of the text, which wraps in the text size; the text follows the widget's
// moves and its parent's transform.
class KaText2 : public Ka3DObject
{
public:
    KaText2();
    ~KaText2() override;

    // Replaces the text by the markup; an empty markup, or one without any element, shows
    // nothing.
    void setText(const KaString& markup);
    // Replaces the text by the markup found below the element (from its first child element).
    void parseMarkup(const TiXmlElement& element);
    // Reads "visible" and "interline" and the markup of the first child element.
    void loadXML(const TiXmlElement& element);
    // Line spacing added between lines, kept for later texts too.
    void setInterline(float interline);
    void setTextSize(int width, int height);
    // The largest width and height the text takes once laid out, z 0.
    KaVector3f32 textSize();
    // Enters or leaves the main window's flat draw list.
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // Every text run of the markup, joined.
    const KaString& plainText() const { return m_plainText; }

    // Moves the text and files it again in the draw list at its new depth.
    void setPosition(const KaVector3f32& position) override;

private:
    struct Record {
        int alignment = KaTextBase::Left;
        std::unique_ptr<KaTextBase> block;
    };

    // Replaces the blocks by the one the markup below the element gives (none without it).
    void readBlock(const TiXmlElement* element);
    // The draw callback; never consumes the draw list.
    bool render();
    float drawPriority();

    bool m_rebuild = true;
    bool m_visible = false;
    int m_textWidth = 0;
    int m_textHeight = 0;
    float m_interline = 0.0f;
    KaString m_plainText;
    std::vector<Record> m_blocks;
};
