#include "foundation/KaUserXml.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"

#include <tinyxml.h>

#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// The library's own tests of a byte; every byte from 127 up counts as a letter.
bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isNameStart(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalpha(byte) || c == '_';
}

bool isNameChar(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalnum(byte) || c == '_' || c == '-' || c == '.' || c == ':';
}

// The bytes the library takes as one character of a text or a quoted value in its UTF-8 mode.
int characterLength(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0xC2 && byte <= 0xDF)
        return 2;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 3;
    if (byte >= 0xF0 && byte <= 0xF4)
        return 4;
    return 1;
}

// The three-byte sequences the library's UTF-8 mode skips as if they were spaces, and its other
// modes take as letters.
bool isSkippedMark(const char* p)
{
    return std::strncmp(p, "\xEF\xBB\xBF", 3) == 0 || std::strncmp(p, "\xEF\xBF\xBE", 3) == 0 ||
           std::strncmp(p, "\xEF\xBF\xBF", 3) == 0;
}

enum class Shape { Whole, TooDeep, Broken };

// Walks a null-terminated text as the XML library's parser walks it (elements, end tags,
// attributes quoted or not, comments, CDATA, declarations and the library's "unknown" nodes),
// keeping the names of the open elements, and stops at the first element deeper than the bound
// or at the first place where the library would stop with an error or could read past the
// text's end. Where the library's modes differ (a mark its UTF-8 mode skips between the parts
// of a tag, a character whose bytes would swallow the end of a text), the text is taken as
// broken, so that whatever the library does with a whole text, the walk did the same.
class ShapeWalk {
public:
    explicit ShapeWalk(const char* text) : m_p(text) {}

    Shape run()
    {
        if (std::strncmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
        for (;;) {
            if (m_open.empty() && !skipSpace())
                return Shape::Broken;
            if (*m_p == '\0')
                return m_open.empty() ? Shape::Whole : Shape::Broken;
            if (*m_p != '<') {
                // Text outside every element ends the library's reading: nothing after it is read.
                if (m_open.empty() || !skipText('<'))
                    return Shape::Broken;
                continue;
            }
            if (!m_open.empty() && m_p[1] == '/') {
                if (!endTag())
                    return Shape::Broken;
                continue;
            }
            if (strncasecmp(m_p, "<?xml", 5) == 0) {
                if (!declaration())
                    return Shape::Broken;
            } else if (std::strncmp(m_p, "<!--", 4) == 0) {
                if (!skipPast(m_p + 4, "-->"))
                    return Shape::Broken;
            } else if (std::strncmp(m_p, "<![CDATA[", 9) == 0) {
                if (!skipPast(m_p + 9, "]]>"))
                    return Shape::Broken;
            } else if (m_p[1] == '!' || !isNameStart(m_p[1])) {
                if (!skipPast(m_p + 1, ">"))
                    return Shape::Broken;
            } else {
                if (m_open.size() >= kUserXmlMaxDepth)
                    return Shape::TooDeep;
                if (!startTag())
                    return Shape::Broken;
            }
        }
    }

private:
    // Spaces between the parts of markup; false at a mark that only some modes take as space.
    bool skipSpace()
    {
        while (isSpace(*m_p))
            ++m_p;
        return !isSkippedMark(m_p);
    }

    // Characters up to end (not passed), as the library reads a text or a quoted value; false
    // when the text ends first or a character's bytes would run over end or the text's end.
    bool skipText(char end)
    {
        while (*m_p != end) {
            if (*m_p == '\0')
                return false;
            const int length = characterLength(*m_p);
            for (int i = 1; i < length; ++i) {
                if (m_p[i] == '\0' || m_p[i] == end)
                    return false;
            }
            m_p += length;
        }
        return true;
    }

    bool skipPast(const char* from, const char* end)
    {
        const char* found = std::strstr(from, end);
        if (!found)
            return false;
        m_p = found + std::strlen(end);
        return true;
    }

    bool endTag()
    {
        const std::string& name = m_open.back();
        if (std::strncmp(m_p + 2, name.c_str(), name.size()) != 0 || m_p[2 + name.size()] != '>')
            return false;
        m_p += name.size() + 3;
        m_open.pop_back();
        return true;
    }

    bool startTag()
    {
        const char* name = ++m_p;
        while (isNameChar(*m_p))
            ++m_p;
        const size_t nameLength = size_t(m_p - name);
        for (;;) {
            if (!skipSpace() || *m_p == '\0')
                return false;
            if (*m_p == '/') {
                if (m_p[1] != '>')
                    return false;
                m_p += 2;
                return true;
            }
            if (*m_p == '>') {
                ++m_p;
                m_open.emplace_back(name, nameLength);
                return true;
            }
            if (!attribute() || *m_p == '\0')
                return false;
        }
    }

    bool attribute()
    {
        if (!isNameStart(*m_p))
            return false;
        while (isNameChar(*m_p))
            ++m_p;
        if (!skipSpace() || *m_p != '=')
            return false;
        ++m_p;
        if (!skipSpace() || *m_p == '\0')
            return false;
        if (*m_p == '"' || *m_p == '\'') {
            const char quote = *m_p++;
            if (!skipText(quote))
                return false;
            ++m_p;
            return true;
        }
        while (*m_p != '\0' && !isSpace(*m_p) && *m_p != '/' && *m_p != '>') {
            if (*m_p == '"' || *m_p == '\'')
                return false;
            ++m_p;
        }
        return true;
    }

    bool declaration()
    {
        m_p += 5;
        for (;;) {
            if (*m_p == '\0')
                return false;
            if (*m_p == '>') {
                ++m_p;
                return true;
            }
            if (!skipSpace() || *m_p == '\0')
                return false;
            if (strncasecmp(m_p, "version", 7) == 0 || strncasecmp(m_p, "encoding", 8) == 0 ||
                strncasecmp(m_p, "standalone", 10) == 0) {
                if (!attribute())
                    return false;
            } else {
                while (*m_p != '\0' && *m_p != '>' && !isSpace(*m_p))
                    ++m_p;
            }
        }
    }

    const char* m_p;
    std::vector<std::string> m_open;
};

} // namespace

bool parseUserXml(const char* text, size_t size, const char* name, TiXmlDocument& document)
{
    document.Clear();
    if (size > kUserXmlMaxBytes) {
        logMessage("[loadUserXml] \"%s\" is larger than %zu bytes; it is not read.\n", name, kUserXmlMaxBytes);
        return false;
    }
    // As the library's file reader: the text ends at its first null byte, and a carriage return,
    // alone or before a line feed, becomes one line feed.
    std::string normal;
    normal.reserve(size);
    for (size_t i = 0; i < size && text[i] != '\0'; ++i) {
        if (text[i] != '\r')
            normal += text[i];
        else if (i + 1 >= size || text[i + 1] != '\n')
            normal += '\n';
    }
    ShapeWalk walk(normal.c_str());
    switch (walk.run()) {
    case Shape::TooDeep:
        logMessage("[loadUserXml] \"%s\" is nested deeper than %u elements; it is not read.\n", name,
                   kUserXmlMaxDepth);
        return false;
    case Shape::Broken:
        // Damaged as any unreadable file is, and reported by the caller as such.
        return false;
    case Shape::Whole:
        break;
    }
    document.SetValue(name);
    document.Parse(normal.c_str());
    return !document.Error();
}

bool loadUserXml(const KaString& path, TiXmlDocument& document)
{
    document.Clear();
    KaFile file;
    uint32_t size = 0;
    if (!file.Open_2(path, KaFile::ModeRead) || !file.fileSize(size))
        return false;
    // One byte past the bound is enough to refuse a larger file.
    const uint32_t wanted = size > kUserXmlMaxBytes ? uint32_t(kUserXmlMaxBytes + 1) : size;
    std::string text(wanted, '\0');
    if (file.read(&text[0], wanted) != wanted)
        return false;
    return parseUserXml(text.data(), text.size(), KaFile::RealPath(path, KaString("")).c_str(), document);
}

unsigned deepestElement(const TiXmlNode& node)
{
    unsigned deepest = 0;
    unsigned depth = 0;
    const TiXmlNode* at = node.FirstChild();
    while (at) {
        if (at->ToElement() && depth + 1 > deepest)
            deepest = depth + 1;
        if (at->FirstChild()) {
            at = at->FirstChild();
            ++depth;
            continue;
        }
        while (at != &node && !at->NextSibling()) {
            at = at->Parent();
            --depth;
        }
        at = at == &node ? nullptr : at->NextSibling();
    }
    return deepest;
}
