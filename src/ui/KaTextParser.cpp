#include "ui/KaTextParser.h"

#include "ui/KaFrenchSpacing.h"

#include "foundation/KaPath.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaStream.h"
#include "ui/KaTextTree.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char* const kDefaultFont = "Common/Fonts/Typo1.font";

bool isSeparator(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

void addToken(KaTextParseContext& context, KaTextToken::Kind kind, const std::string& text)
{
    KaTextToken token;
    token.kind = kind;
    token.text = KaString(text.data(), unsigned(text.size()));
    context.tokens.push_back(token);
}

// Every run of non-separator bytes becomes a token of the kind.
void splitWords(KaTextParseContext& context, const std::string& text, KaTextToken::Kind kind)
{
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !isSeparator(text[i]))
            ++i;
        if (i == start)
            continue;
        const std::string word = text.substr(start, i - start);
        // A word is kept whole with a French mark set apart from it by a space (a lone "!" after
        // it, a "\xAB" before it): the line never breaks there.
        KaTextToken* before = context.tokens.empty() ? nullptr : &context.tokens.back();
        if (kind == KaTextToken::Word && before && before->kind == KaTextToken::Word && before->text.size() > 0
            && (bindsToWordBefore(static_cast<unsigned char>(word[0]))
                || bindsToWordAfter(static_cast<unsigned char>(before->text.charAt(before->text.size() - 1))))) {
            const std::string joined = std::string(before->text.c_str(), before->text.size()) + " " + word;
            before->text = KaString(joined.data(), unsigned(joined.size()));
        } else {
            addToken(context, kind, word);
        }
    }
}

bool isTagName(const std::string& name)
{
    static const char* const kNames[] = {"br", "f", "c", "a", "t", "p"};
    for (const char* known : kNames)
        if (name == known)
            return true;
    return false;
}

// Tokens of a tag's content (between '<' and '>'); false when it names no known tag.
bool readTag(KaTextParseContext& context, const std::string& content)
{
    const bool end = !content.empty() && content[0] == '/';
    size_t i = end ? 1 : 0;
    const size_t nameStart = i;
    while (i < content.size() && !isSeparator(content[i]))
        ++i;
    const std::string name = content.substr(nameStart, i - nameStart);
    if (!isTagName(name))
        return false;
    addToken(context, end ? KaTextToken::EndTag : KaTextToken::StartTag, name);
    splitWords(context, content.substr(i), KaTextToken::Attribute);
    addToken(context, KaTextToken::TagEnd, std::string());
    return true;
}

bool isStart(const KaTextToken* token, const char* name)
{
    return token && token->kind == KaTextToken::StartTag && std::strcmp(token->text.c_str(), name) == 0;
}

bool isEnd(const KaTextToken* token, const char* name)
{
    return token && token->kind == KaTextToken::EndTag && std::strcmp(token->text.c_str(), name) == 0;
}

// The value after "name=" when the attribute token starts with it.
bool attributeValue(const KaTextToken& token, const char* name, KaString& value)
{
    const size_t length = std::strlen(name);
    if (std::strncmp(token.text.c_str(), name, length) != 0)
        return false;
    value = KaString(token.text.c_str() + length);
    return true;
}

// Optional '-' and decimal digits, low byte kept; anything else leaves the colour as it is.
void readColor(const KaString& value, unsigned char& color)
{
    const char* text = value.c_str();
    bool negative = false;
    if (*text == '-') {
        negative = true;
        ++text;
    }
    if (*text == '\0')
        return;
    unsigned number = 0;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9')
            return;
        number = number * 10 + unsigned(*text - '0');
    }
    color = static_cast<unsigned char>(negative ? 0u - number : number);
}

int hAlignCode(const KaString& value)
{
    const char* text = value.c_str();
    if (std::strcmp(text, "justify") == 0)
        return KaTextNode::Justify;
    if (std::strcmp(text, "center") == 0)
        return KaTextNode::Center;
    if (std::strcmp(text, "right") == 0)
        return KaTextNode::Right;
    return KaTextNode::Left;
}

int vAlignCode(const KaString& value)
{
    if (std::strcmp(value.c_str(), "center") == 0)
        return KaTextNode::Middle;
    if (std::strcmp(value.c_str(), "down") == 0)
        return KaTextNode::Down;
    return KaTextNode::Top;
}

// Settings an opening tag may carry; each attribute pointer is null when the tag lacks it.
struct TagSettings {
    unsigned char* color = nullptr;
    unsigned char* backgroundColor = nullptr;
    KaString* font = nullptr;
    int* vAlign = nullptr;
    int* hAlign = nullptr;
    KaString* href = nullptr;
};

// Consumes the attributes of the tag just consumed, and its tag end.
void readAttributes(KaTextParseContext& context, const TagSettings& settings)
{
    while (const KaTextToken* token = context.current()) {
        if (token->kind == KaTextToken::TagEnd) {
            ++context.nextToken;
            return;
        }
        if (token->kind != KaTextToken::Attribute)
            return;
        KaString value;
        if (settings.color && attributeValue(*token, "color=", value))
            readColor(value, *settings.color);
        else if (settings.backgroundColor && attributeValue(*token, "bColor=", value))
            readColor(value, *settings.backgroundColor);
        else if (settings.font && attributeValue(*token, "font=", value))
            *settings.font = value;
        else if (settings.vAlign && attributeValue(*token, "vAlign=", value))
            *settings.vAlign = vAlignCode(value);
        else if (settings.hAlign && attributeValue(*token, "hAlign=", value))
            *settings.hAlign = hAlignCode(value);
        else if (settings.href && attributeValue(*token, "href=", value))
            *settings.href = value;
        ++context.nextToken;
    }
}

KaIntrusivePtr<KaFont> fetchFont(const KaString& path)
{
    return KaResourceManager::instance()->getResource<KaFont>(KaPath(path));
}

// Metrics of the measuring font; a font that could not be had measures as an empty one.
struct Metrics {
    const KaFont* font;
    bool empty() const { return !font || font->glyphCount() == 0; }
    int height() const { return empty() ? 0 : font->height(); }
    int lineSpacing() const { return empty() ? 0 : font->lineSpacing(); }
    int spacing() const { return empty() ? 0 : font->characterSpacing(); }
    int glyphWidth(unsigned char c) const { return empty() ? 0 : font->glyphWidth(c); }
};

class Parser {
public:
    Parser(KaTextParseContext& context) : m_context(context) {}

    KaTextNode* parse()
    {
        if (!m_context.current())
            return nullptr;
        m_context.wordsInLine = 0;
        m_context.totalHeight = 0;
        std::unique_ptr<KaTextNode> text(new KaTextNode);
        text->fontPath = kDefaultFont;
        const KaTextToken* first = m_context.current();
        const bool explicitText = isStart(first, "t");
        if (explicitText) {
            ++m_context.nextToken;
            TagSettings settings;
            settings.color = &text->color;
            settings.backgroundColor = &text->backgroundColor;
            settings.font = &text->fontPath;
            settings.vAlign = &text->vAlign;
            settings.hAlign = &text->hAlign;
            readAttributes(m_context, settings);
        } else if (first->kind != KaTextToken::Word && first->kind != KaTextToken::StartTag) {
            return nullptr;
        }
        while (KaParagraphNode* paragraph = parseParagraph(*text))
            text->paragraphs.emplace_back(paragraph);
        if (explicitText) {
            if (!isEnd(m_context.current(), "t"))
                return nullptr;
            ++m_context.nextToken;
            if (!m_context.current() || m_context.current()->kind != KaTextToken::TagEnd)
                return nullptr;
            ++m_context.nextToken;
        }
        if (m_context.current())
            return nullptr;
        text->textHeight = m_context.totalHeight;
        const int room = m_context.availableHeight - text->textHeight;
        int offset = 0;
        if (text->vAlign == KaTextNode::Middle)
            offset = room / 2;
        else if (text->vAlign == KaTextNode::Down)
            offset = room;
        text->yOffset = std::max(offset, 0);
        return text.release();
    }

private:
    KaParagraphNode* parseParagraph(const KaTextNode& text)
    {
        const KaTextToken* token = m_context.current();
        if (!token || token->kind == KaTextToken::EndTag || token->kind == KaTextToken::Attribute
            || token->kind == KaTextToken::TagEnd || isStart(token, "t"))
            return nullptr;
        std::unique_ptr<KaParagraphNode> paragraph(new KaParagraphNode);
        paragraph->color = text.color;
        paragraph->backgroundColor = text.backgroundColor;
        paragraph->fontPath = text.fontPath;
        paragraph->hAlign = text.hAlign;
        const bool explicitParagraph = isStart(token, "p");
        if (explicitParagraph) {
            ++m_context.nextToken;
            TagSettings settings;
            settings.color = &paragraph->color;
            settings.backgroundColor = &paragraph->backgroundColor;
            settings.font = &paragraph->fontPath;
            settings.hAlign = &paragraph->hAlign;
            readAttributes(m_context, settings);
        }
        m_paragraphFont = fetchFont(paragraph->fontPath);
        m_context.font = m_paragraphFont;
        parseLines(*paragraph);
        if (explicitParagraph) {
            if (!isEnd(m_context.current(), "p"))
                return nullptr;
            ++m_context.nextToken;
            if (!m_context.current() || m_context.current()->kind != KaTextToken::TagEnd)
                return nullptr;
            ++m_context.nextToken;
        }
        return paragraph.release();
    }

    Metrics metrics() const { return Metrics{m_context.font.get()}; }

    void startLine()
    {
        m_line.reset(new KaLineNode);
        m_line->height = metrics().height() + metrics().lineSpacing();
    }

    void finishLine(KaParagraphNode& paragraph)
    {
        const int d = m_context.availableWidth - m_line->width;
        switch (paragraph.hAlign) {
        case KaTextNode::Center: m_line->xOffset = d / 2; break;
        case KaTextNode::Right: m_line->xOffset = d; break;
        case KaTextNode::Justify:
            if (m_context.wordsInLine >= 2) {
                m_line->gapExtra = d / (m_context.wordsInLine - 1);
                m_line->gapRemainder = d % (m_context.wordsInLine - 1);
            }
            break;
        default: break;
        }
        m_context.totalHeight += m_line->height;
        m_context.wordsInLine = 0;
        paragraph.lines.push_back(std::move(m_line));
    }

    void trimLine() { m_line->width = std::max(0, m_line->width - m_previousSpace); }

    // Appends a marker node and keeps it open.
    void openMarker(KaWordNode* node)
    {
        m_line->words.emplace_back(node);
        m_markers.push_back(node);
    }

    void parseLines(KaParagraphNode& paragraph)
    {
        m_markers.clear();
        m_previousSpace = 0;
        startLine();
        while (const KaTextToken* token = m_context.current()) {
            if (token->kind == KaTextToken::Word) {
                addWord(paragraph, token->text);
                ++m_context.nextToken;
            } else if (token->kind == KaTextToken::Attribute || token->kind == KaTextToken::TagEnd) {
                ++m_context.nextToken;
            } else if (isStart(token, "c")) {
                ++m_context.nextToken;
                KaColorNode* node = new KaColorNode;
                TagSettings settings;
                settings.color = &node->color;
                settings.backgroundColor = &node->backgroundColor;
                readAttributes(m_context, settings);
                openMarker(node);
            } else if (isStart(token, "f")) {
                ++m_context.nextToken;
                KaFontNode* node = new KaFontNode;
                node->text = kDefaultFont;
                TagSettings settings;
                settings.font = &node->text;
                readAttributes(m_context, settings);
                m_context.font = fetchFont(node->text);
                m_line->height = std::max(m_line->height, metrics().height());
                openMarker(node);
            } else if (isStart(token, "a")) {
                ++m_context.nextToken;
                KaRefNode* node = new KaRefNode;
                TagSettings settings;
                settings.href = &node->text;
                readAttributes(m_context, settings);
                openMarker(node);
            } else if (isStart(token, "br")) {
                m_context.nextToken += 2;
                trimLine();
                finishLine(paragraph);
                startLine();
            } else if (isEnd(token, "c") || isEnd(token, "f") || isEnd(token, "a")) {
                const bool endFont = isEnd(token, "f");
                KaWordNode* node = isEnd(token, "c") ? static_cast<KaWordNode*>(new KaEndColorNode)
                                   : endFont          ? static_cast<KaWordNode*>(new KaEndFontNode)
                                                      : static_cast<KaWordNode*>(new KaEndRefNode);
                ++m_context.nextToken;
                if (m_context.current() && m_context.current()->kind == KaTextToken::TagEnd)
                    ++m_context.nextToken;
                m_line->words.emplace_back(node);
                if (!m_markers.empty())
                    m_markers.pop_back();
                if (endFont)
                    restoreFont();
            } else {
                break;
            }
        }
        if (!m_line->words.empty()) {
            trimLine();
            finishLine(paragraph);
        }
        m_line.reset();
    }

    void restoreFont()
    {
        for (auto marker = m_markers.rbegin(); marker != m_markers.rend(); ++marker) {
            if ((*marker)->type() == KaWordNode::FontType) {
                m_context.font = fetchFont(static_cast<KaFontNode*>(*marker)->text);
                return;
            }
        }
        m_context.font = m_paragraphFont;
    }

    void addWord(KaParagraphNode& paragraph, const KaString& word)
    {
        const Metrics font = metrics();
        int width = 0;
        for (unsigned i = 0; i < word.size(); ++i)
            width += font.glyphWidth(static_cast<unsigned char>(word.charAt(i))) + font.spacing();
        width = std::max(0, width - font.spacing());
        const int space = font.glyphWidth(' ');
        if (m_line->width + width > m_context.availableWidth) {
            trimLine();
            finishLine(paragraph);
            startLine();
            m_line->width = width + space;
        } else {
            m_line->width += width + space;
        }
        KaStringNode* node = new KaStringNode;
        node->text = word;
        m_line->words.emplace_back(node);
        ++m_context.wordsInLine;
        m_previousSpace = space;
    }

    KaTextParseContext& m_context;
    KaIntrusivePtr<KaFont> m_paragraphFont;
    std::unique_ptr<KaLineNode> m_line;
    std::vector<KaWordNode*> m_markers;
    int m_previousSpace = 0;
};

} // namespace

void tokenizeMarkup(KaTextParseContext& context, KaStream& stream)
{
    std::string source;
    char chunk[1024];
    for (;;) {
        const unsigned got = stream.read(chunk, sizeof chunk);
        source.append(chunk, got);
        if (got < sizeof chunk)
            break;
    }
    context.source = KaString(source.data(), unsigned(source.size()));
    context.scanPosition = 0;
    context.endOfText = false;
    context.nextToken = 0;
    context.tokens.clear();

    const size_t length = source.size();
    size_t position = 0;
    while (!context.endOfText) {
        // Text up to '<' or the end.
        const size_t textEnd = std::min(source.find('<', position), length);
        splitWords(context, source.substr(position, textEnd - position), KaTextToken::Word);
        if (textEnd >= length) {
            context.endOfText = true;
            break;
        }
        const size_t open = textEnd;
        position = open + 1;
        // A tag up to '>'; a '<' or the end first makes the bytes read so far words.
        size_t stop = position;
        while (stop < length && source[stop] != '>' && source[stop] != '<')
            ++stop;
        if (stop >= length || source[stop] == '<') {
            splitWords(context, source.substr(open, stop - open), KaTextToken::Word);
            position = stop;
            continue;
        }
        if (!readTag(context, source.substr(position, stop - position)))
            splitWords(context, source.substr(open, stop + 1 - open), KaTextToken::Word);
        position = stop + 1;
    }
    context.scanPosition = unsigned(position);
}

KaTextNode* parseTextTree(KaTextParseContext& context, KaStream& stream)
{
    tokenizeMarkup(context, stream);
    return Parser(context).parse();
}
