#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaString.h"
#include "ui/KaFont.h"

#include <vector>

class KaStream;
class KaTextNode;

// One token of the tag markup.
struct KaTextToken {
    enum Kind { Word = 0, StartTag = 1, EndTag = 2, TagEnd = 3, Attribute = 4 };
    Kind kind = Word;
    KaString text;
};

// What one parse of the tag markup works on: the source, its tokens, the font words are
// measured with and the room the text is laid out in (set availableWidth and
// availableHeight before parsing).
struct KaTextParseContext {
    KaString source;
    unsigned scanPosition = 0;
    bool endOfText = false;
    std::vector<KaTextToken> tokens;
    unsigned nextToken = 0;
    KaIntrusivePtr<KaFont> font;
    int availableWidth = 0;
    int availableHeight = 0;
    int wordsInLine = 0;
    int totalHeight = 0;

    // The token being looked at, null past the end.
    const KaTextToken* current() const { return nextToken < tokens.size() ? &tokens[nextToken] : nullptr; }
};

// Reads the whole stream into the context and splits it into tokens: words separated by
// space, CR and LF, and the tags br, f, c, a, t and p with their attributes. Anything else
// between '<' and '>', and a '<' without its '>', comes out as words.
void tokenizeMarkup(KaTextParseContext& context, KaStream& stream);

// Parses the markup into a text laid out in lines for the context's width and height.
// Returns a new tree owned by the caller, or null when the markup does not fit the grammar.
KaTextNode* parseTextTree(KaTextParseContext& context, KaStream& stream);
