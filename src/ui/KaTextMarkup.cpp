#include "ui/KaTextMarkup.h"

#include "foundation/KaPath.h"
#include "foundation/KaLog.h"
#include "foundation/KaUserXml.h"
#include "ui/KaFont2.h"
#include "ui/KaTextBase.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// The low byte of a decimal attribute, or `fallback` when the attribute is missing.
uint8_t colorByte(const TiXmlElement& element, const char* name, int fallback)
{
    const char* value = element.Attribute(name);
    return uint8_t((value ? std::atoi(value) : fallback) & 0xFF);
}

void readSection(const TiXmlElement& element, int& alignment)
{
    static const struct {
        const char* style;
        int alignment;
    } kStyles[] = {
        {"left", KaTextBase::Left},
        {"right", KaTextBase::Right},
        {"justify", KaTextBase::Justify},
        {"center", KaTextBase::Center},
    };
    const char* style = element.Attribute("style");
    if (!style)
        return;
    for (const auto& entry : kStyles) {
        if (strcasecmp(style, entry.style) == 0)
            alignment = entry.alignment;
    }
}

void readElement(const TiXmlElement& element, KaTextBase& block, int& alignment)
{
    const unsigned position = block.text().size();
    const char* name = element.Value();
    if (std::strcmp(name, "br") == 0) {
        block.addForcedBreak(position);
    } else if (std::strcmp(name, "font") == 0) {
        const char* file = element.Attribute("file");
        const KaPath path(file ? file : "");
        block.setFontAt(position, KaFont2::shared(path));
    } else if (std::strcmp(name, "color") == 0) {
        block.setColorAt(position, KaColor(colorByte(element, "r", 0), colorByte(element, "g", 0),
                                           colorByte(element, "b", 0), colorByte(element, "a", 255)));
    } else if (std::strcmp(name, "section") == 0) {
        readSection(element, alignment);
    }
}

} // namespace

bool readTextMarkup(const TiXmlElement& element, KaTextBase& block, int& alignment, KaString* plainText)
{
    const TiXmlElement* first = element.FirstChildElement();
    for (const TiXmlNode* node = first; node; node = node->NextSibling()) {
        if (const TiXmlElement* child = node->ToElement()) {
            readElement(*child, block, alignment);
        } else if (const TiXmlText* run = node->ToText()) {
            block.setText(block.text() + run->Value());
            if (plainText)
                *plainText += run->Value();
        }
    }
    return first != nullptr;
}

const TiXmlElement* parseTextMarkup(const KaString& markup, TiXmlDocument& document)
{
    const KaString wrapped = KaString("<document>") + markup + "</document>";
    KaXmlProblem problem;
    if (!parseGameXmlUpToBreak(wrapped.c_str(), document, problem) && problem.kind != KaXmlProblem::Broken)
        logMessage("[parseTextMarkup] A text's markup is %s; it is not read.\n", problem.what.c_str());
    return document.FirstChildElement();
}
