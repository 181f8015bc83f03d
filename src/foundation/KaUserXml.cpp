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
int utf8CharacterLength(char c)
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

// An element name of the text, quoted for a log line.
std::string quoted(const std::string& name) { return "\"" + logValue(name) + "\""; }

// Walks a null-terminated text as the XML library's parser walks it (elements, end tags,
// attributes quoted or not, comments, CDATA, declarations and the library's "unknown" nodes),
// keeping the names of the open elements, and stops at the first element deeper than the bound
// or at the first place where the library would stop with an error or could read past the
// text's end. It reads characters in the library's mode: byte by byte until a byte-order mark at
// the start or the encoding of a declaration outside the elements says UTF-8, by the lengths of
// UTF-8 then (a declaration of another encoding keeps the bytes). Where the walk could take
// another mode than the library (a mark the UTF-8 mode skips between the parts of a tag, an
// encoding written with entities), the text is taken as broken, so that whatever the library does
// with a whole text, the walk did the same. At a break
// the walk tells what is wrong, where, and where the broken part starts: everything before that
// start is a run of whole parts.
class ShapeWalk {
public:
    ShapeWalk(const char* text, unsigned maxDepth) : m_p(text), m_start(text), m_maxDepth(maxDepth) {}

    Shape run()
    {
        if (std::strncmp(m_p, "\xEF\xBB\xBF", 3) == 0) {
            m_p += 3;
            m_utf8 = true;
        }
        for (;;) {
            if (m_open.empty() && !skipSpace())
                return Shape::Broken;
            m_start = m_p;
            if (*m_p == '\0') {
                if (m_open.empty())
                    return Shape::Whole;
                fail("the element " + quoted(m_open.back()) + " is left open");
                return Shape::Broken;
            }
            if (*m_p != '<') {
                // Text outside every element ends the library's reading: nothing after it is read.
                if (m_open.empty()) {
                    fail("text stands outside the elements");
                    return Shape::Broken;
                }
                if (!skipText('<', "a text"))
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
                // The library takes its mode from the first declaration outside the elements.
                if (m_open.empty() && !m_modeSet) {
                    m_modeSet = true;
                    m_utf8 = m_utf8 || m_encoding.empty() || strncasecmp(m_encoding.c_str(), "UTF-8", 5) == 0 ||
                             strncasecmp(m_encoding.c_str(), "UTF8", 4) == 0;
                }
            } else if (std::strncmp(m_p, "<!--", 4) == 0) {
                if (!skipPast(m_p + 4, "-->", "a comment is not closed"))
                    return Shape::Broken;
            } else if (std::strncmp(m_p, "<![CDATA[", 9) == 0) {
                if (!skipPast(m_p + 9, "]]>", "a CDATA section is not closed"))
                    return Shape::Broken;
            } else if (m_p[1] == '!' || !isNameStart(m_p[1])) {
                if (!skipPast(m_p + 1, ">", "a markup is not closed"))
                    return Shape::Broken;
            } else {
                if (m_open.size() >= m_maxDepth) {
                    m_where = m_p;
                    return Shape::TooDeep;
                }
                if (!startTag())
                    return Shape::Broken;
            }
        }
    }

    // After a break: what is wrong. After a break or an element too deep: the place of the text
    // the walk stopped at.
    const std::string& reason() const { return m_reason; }
    const char* where() const { return m_where; }
    // After a break: where the broken part starts.
    const char* brokenPartStart() const { return m_start; }

private:
    // Keeps the first reason given; false, so that a failing step can return it.
    bool fail(const std::string& reason)
    {
        if (m_reason.empty()) {
            m_reason = reason;
            m_where = m_p;
        }
        return false;
    }

    // Spaces between the parts of markup; false at a mark that only some modes take as space.
    bool skipSpace()
    {
        while (isSpace(*m_p))
            ++m_p;
        return !m_utf8 || !isSkippedMark(m_p) || fail("a byte-order mark stands inside the markup");
    }

    // Characters up to end (not passed), as the library reads a text or a quoted value; false
    // when the text ends first or a character's bytes would run over end or the text's end.
    bool skipText(char end, const char* what)
    {
        while (*m_p != end) {
            if (*m_p == '\0')
                return fail(std::string(what) + " runs to the end of the file");
            const int length = m_utf8 ? utf8CharacterLength(*m_p) : 1;
            for (int i = 1; i < length; ++i) {
                if (m_p[i] == '\0' || m_p[i] == end)
                    return fail(std::string(what) + " holds a character cut short");
            }
            m_p += length;
        }
        return true;
    }

    bool skipPast(const char* from, const char* end, const char* reason)
    {
        const char* found = std::strstr(from, end);
        if (!found)
            return fail(reason);
        m_p = found + std::strlen(end);
        return true;
    }

    bool endTag()
    {
        const std::string& name = m_open.back();
        if (std::strncmp(m_p + 2, name.c_str(), name.size()) != 0 || m_p[2 + name.size()] != '>')
            return fail("an end tag does not close the open element " + quoted(name));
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
            if (!skipSpace())
                return false;
            if (*m_p == '\0')
                return fail("a tag is cut off");
            if (*m_p == '/') {
                if (m_p[1] != '>')
                    return fail("a tag is not closed by \">\" or \"/>\"");
                m_p += 2;
                return true;
            }
            if (*m_p == '>') {
                ++m_p;
                m_open.emplace_back(name, nameLength);
                return true;
            }
            if (!attribute())
                return false;
            if (*m_p == '\0')
                return fail("a tag is cut off");
        }
    }

    bool attribute()
    {
        if (!isNameStart(*m_p))
            return fail("an attribute has no name");
        while (isNameChar(*m_p))
            ++m_p;
        if (!skipSpace())
            return false;
        if (*m_p == '\0')
            return fail("a tag is cut off");
        if (*m_p != '=')
            return fail("an attribute has no value");
        ++m_p;
        if (!skipSpace())
            return false;
        if (*m_p == '\0')
            return fail("a tag is cut off");
        if (*m_p == '"' || *m_p == '\'') {
            const char quote = *m_p++;
            m_value = m_p;
            if (!skipText(quote, "a quoted value"))
                return false;
            m_valueLength = size_t(m_p - m_value);
            ++m_p;
            return true;
        }
        m_value = m_p;
        while (*m_p != '\0' && !isSpace(*m_p) && *m_p != '/' && *m_p != '>') {
            if (*m_p == '"' || *m_p == '\'')
                return fail("a quote stands inside an unquoted value");
            ++m_p;
        }
        m_valueLength = size_t(m_p - m_value);
        return true;
    }

    bool declaration()
    {
        m_p += 5;
        m_encoding.clear();
        for (;;) {
            if (*m_p == '\0')
                return fail("a declaration is cut off");
            if (*m_p == '>') {
                ++m_p;
                return true;
            }
            if (!skipSpace())
                return false;
            if (*m_p == '\0')
                return fail("a declaration is cut off");
            const bool encoding = strncasecmp(m_p, "encoding", 8) == 0;
            if (encoding || strncasecmp(m_p, "version", 7) == 0 || strncasecmp(m_p, "standalone", 10) == 0) {
                if (!attribute())
                    return false;
                if (encoding) {
                    m_encoding.assign(m_value, m_valueLength);
                    if (m_encoding.find('&') != std::string::npos)
                        return fail("an encoding is written with entities");
                }
            } else {
                while (*m_p != '\0' && *m_p != '>' && !isSpace(*m_p))
                    ++m_p;
            }
        }
    }

    const char* m_p;
    const char* m_start;
    const char* m_where = nullptr;
    std::string m_reason;
    const unsigned m_maxDepth;
    std::vector<std::string> m_open;
    // The library's mode, and whether a declaration set it.
    bool m_utf8 = false;
    bool m_modeSet = false;
    // The value of the last attribute read, and the encoding of the last declaration.
    const char* m_value = nullptr;
    size_t m_valueLength = 0;
    std::string m_encoding;
};

struct Bounds {
    unsigned maxDepth;
    size_t maxBytes;
    // Whether a null byte, where the library's file reader ends the text, makes the text damaged:
    // a user file read only up to it would be written back without the rest.
    bool wholeText;
};

const Bounds kUserBounds = {kUserXmlMaxDepth, kUserXmlMaxBytes, true};
const Bounds kGameBounds = {kGameXmlMaxDepth, kGameXmlMaxBytes, false};

void setPlace(KaXmlProblem& problem, const char* text, const char* at)
{
    problem.row = 1;
    problem.column = 1;
    for (const char* p = text; p < at; ++p) {
        if (*p == '\n') {
            ++problem.row;
            problem.column = 1;
        } else {
            ++problem.column;
        }
    }
}

// False, with the problem, when size bytes are more than the bounds take.
bool tooLarge(size_t size, const Bounds& bounds, KaXmlProblem& problem)
{
    if (size <= bounds.maxBytes)
        return false;
    problem.kind = KaXmlProblem::TooLarge;
    problem.what = "larger than " + std::to_string(bounds.maxBytes) + " bytes";
    return true;
}

// Checks text (null-terminated, its line ends already read) against the bounds and hands it to
// the library when it is whole; a broken text is cut where its broken part starts and that
// much is handed over when keepUpToBreak is set.
bool parseChecked(const std::string& text, const Bounds& bounds, bool keepUpToBreak, TiXmlDocument& document,
                  KaXmlProblem& problem)
{
    ShapeWalk walk(text.c_str(), bounds.maxDepth);
    switch (walk.run()) {
    case Shape::TooDeep:
        problem.kind = KaXmlProblem::TooDeep;
        problem.what = "nested deeper than " + std::to_string(bounds.maxDepth) + " elements";
        setPlace(problem, text.c_str(), walk.where());
        return false;
    case Shape::Broken:
        problem.kind = KaXmlProblem::Broken;
        problem.what = walk.reason();
        setPlace(problem, text.c_str(), walk.where());
        if (keepUpToBreak) {
            const std::string whole(text.c_str(), size_t(walk.brokenPartStart() - text.c_str()));
            document.Parse(whole.c_str());
        }
        return false;
    case Shape::Whole:
        break;
    }
    document.Parse(text.c_str());
    if (!document.Error())
        return true;
    problem.kind = KaXmlProblem::Broken;
    // The library's own words, without their closing full stop, to sit inside the callers' lines.
    problem.what = document.ErrorDesc();
    if (!problem.what.empty() && problem.what.back() == '.')
        problem.what.pop_back();
    problem.row = document.ErrorRow();
    problem.column = document.ErrorCol();
    return false;
}

// Reads size bytes at text as the library's file reader reads a file (the text ends at its first
// null byte, and a carriage return, alone or before a line feed, becomes one line feed) and
// parses them within the bounds; bounds that want the whole text refuse one a null byte ends
// early. A false result leaves document empty.
bool parseFileText(const char* text, size_t size, const char* name, const Bounds& bounds, TiXmlDocument& document,
                   KaXmlProblem& problem)
{
    document.Clear();
    problem = KaXmlProblem();
    if (tooLarge(size, bounds, problem))
        return false;
    std::string normal;
    normal.reserve(size);
    size_t i = 0;
    for (; i < size && text[i] != '\0'; ++i) {
        if (text[i] != '\r')
            normal += text[i];
        else if (i + 1 >= size || text[i + 1] != '\n')
            normal += '\n';
    }
    if (i < size && bounds.wholeText) {
        problem.kind = KaXmlProblem::Broken;
        problem.what = "a null byte stands in the text";
        setPlace(problem, normal.c_str(), normal.c_str() + normal.size());
        return false;
    }
    document.SetValue(name);
    if (parseChecked(normal, bounds, false, document, problem))
        return true;
    document.Clear();
    return false;
}

// Reads the file at path within the bounds; a file that cannot be opened or read is Unreadable.
bool loadFile(const KaString& path, const Bounds& bounds, TiXmlDocument& document, KaXmlProblem& problem)
{
    document.Clear();
    problem = KaXmlProblem();
    KaFile file;
    uint32_t size = 0;
    if (!file.Open_2(path, KaFile::ModeRead) || !file.fileSize(size)) {
        problem.kind = KaXmlProblem::Unreadable;
        problem.what = "Failed to open file";
        return false;
    }
    // One byte past the bound is enough to refuse a larger file.
    const uint32_t wanted = size > bounds.maxBytes ? uint32_t(bounds.maxBytes + 1) : size;
    std::string text(wanted, '\0');
    if (file.read(&text[0], wanted) != wanted) {
        problem.kind = KaXmlProblem::Unreadable;
        problem.what = "Failed to read file";
        return false;
    }
    return parseFileText(text.data(), text.size(), KaFile::RealPath(path, KaString("")).c_str(), bounds, document,
                         problem);
}

// The user readers' line for a text they refuse; an unreadable file is the caller's to report.
void logUserProblem(const char* name, const KaXmlProblem& problem)
{
    switch (problem.kind) {
    case KaXmlProblem::TooLarge:
    case KaXmlProblem::TooDeep:
        logMessage("[loadUserXml] \"%s\" is %s; it is not read.\n", name, problem.what.c_str());
        break;
    case KaXmlProblem::Broken:
        if (problem.row > 0)
            logMessage("[loadUserXml] \"%s\" is damaged: %s (row %d, column %d); it is not read.\n", name,
                       problem.what.c_str(), problem.row, problem.column);
        else
            logMessage("[loadUserXml] \"%s\" is damaged: %s; it is not read.\n", name, problem.what.c_str());
        break;
    case KaXmlProblem::None:
    case KaXmlProblem::Unreadable:
        break;
    }
}

} // namespace

bool parseUserXml(const char* text, size_t size, const char* name, TiXmlDocument& document)
{
    KaXmlProblem problem;
    if (parseFileText(text, size, name, kUserBounds, document, problem))
        return true;
    logUserProblem(name, problem);
    return false;
}

bool loadUserXml(const KaString& path, TiXmlDocument& document)
{
    KaXmlProblem problem;
    if (loadFile(path, kUserBounds, document, problem))
        return true;
    logUserProblem(KaFile::RealPath(path, KaString("")).c_str(), problem);
    return false;
}

bool loadGameXml(const KaString& path, TiXmlDocument& document, KaXmlProblem& problem)
{
    return loadFile(path, kGameBounds, document, problem);
}

bool parseGameXmlUpToBreak(const char* text, TiXmlDocument& document, KaXmlProblem& problem)
{
    document.Clear();
    problem = KaXmlProblem();
    const size_t size = std::strlen(text);
    if (tooLarge(size, kGameBounds, problem))
        return false;
    return parseChecked(std::string(text, size), kGameBounds, true, document, problem);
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
