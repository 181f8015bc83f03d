#pragma once

#include "foundation/KaString.h"

class KaTextBase;
class TiXmlDocument;
class TiXmlElement;

// Reads the XML text markup of the text widgets into a block that holds no text yet. The
// walk starts at the element's first child element and covers it and every sibling after
// it: "br" breaks the line, "font" (attribute "file") and "color" ("r", "g", "b", "a") take
// effect from the current length of the text, "section" ("style": left, right, justify or
// center in any case) sets `alignment`, and text runs are appended to the block (and to
// `plainText` when given). Anything else, and anything inside child elements, is skipped.
// Returns whether the element had a child element.
bool readTextMarkup(const TiXmlElement& element, KaTextBase& block, int& alignment, KaString* plainText);

// Parses markup text into `document` as the children of one "document" element and returns
// that element. Whatever the XML reader builds before a syntax error is kept (the text is read
// up to where its broken part starts). Markup nested deeper or larger than the game's bounds is
// not read at all, with the line "[parseTextMarkup] A text's markup is <reason>; it is not
// read.", and gives null.
const TiXmlElement* parseTextMarkup(const KaString& markup, TiXmlDocument& document);
