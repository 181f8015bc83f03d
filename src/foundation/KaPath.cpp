/*
 * Keeps a KaPath in normal form: each constructor and mutating override first runs the KaString
 * operation, then normalizePath rewrites the text in place. fileName, directory and extension scan
 * the raw characters and build new strings from slices; the new paths are normalised on
 * construction.
 */
#include "foundation/KaPath.h"

#include <cstring>

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

void normalizePath(KaPath& path)
{
    char* text = path.characters();
    if (!text || path.m_length == 0)
        return;
    if (text[0] == '\0') {
        path.truncate(0);
        return;
    }
    // Index 0 is copied as is, so a leading pair survives: "//a" stays "//a", while "a\b//c"
    // becomes "a/b/c".
    unsigned kept = 1;
    bool inRun = false;
    // Stops at the first NUL; truncate then drops everything after it.
    for (unsigned i = 1; i < path.m_length && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (isSeparator(c)) {
            if (!inRun)
                text[kept++] = '/';
            inRun = true;
        } else {
            text[kept++] = c;
            inRun = false;
        }
    }
    path.truncate(kept);
}

KaPath::KaPath(const char* text)
    : KaString(text)
{
    normalizePath(*this);
}

KaPath::KaPath(const char* data, unsigned length)
    : KaString(data, length)
{
    normalizePath(*this);
}

KaPath::KaPath(const KaString& text)
    : KaString(text)
{
    normalizePath(*this);
}

KaPath::KaPath(const KaPath& other)
    : KaString(other)
{
    normalizePath(*this);
}

KaPath& KaPath::operator=(const KaString& text)
{
    KaString::operator=(text);
    normalizePath(*this);
    return *this;
}

KaPath& KaPath::operator=(const KaPath& other)
{
    // Goes through the KaString overload, so the copy is normalised like any other assigned text.
    return *this = static_cast<const KaString&>(other);
}

KaPath& KaPath::assign(const KaArray<unsigned char>& bytes)
{
    KaString::assign(bytes);
    normalizePath(*this);
    return *this;
}

KaPath& KaPath::assign(const char* data, unsigned length)
{
    KaString::assign(data, length);
    normalizePath(*this);
    return *this;
}

KaPath& KaPath::operator+=(char c)
{
    KaString::operator+=(c);
    normalizePath(*this);
    return *this;
}

KaPath& KaPath::operator+=(const char* text)
{
    KaString::operator+=(text);
    normalizePath(*this);
    return *this;
}

KaPath& KaPath::operator+=(const KaString& other)
{
    KaString::operator+=(other);
    normalizePath(*this);
    return *this;
}

unsigned KaPath::write(const void* data, unsigned size)
{
    // Returns the bytes KaString accepted; normalising afterwards can shorten the text, so size()
    // may end up smaller.
    const unsigned written = KaString::write(data, size);
    normalizePath(*this);
    return written;
}

KaPath KaPath::fileName() const
{
    unsigned start = 0;
    // Example: "data/pic.bmp" sets start to 5 and yields "pic.bmp"; with no separator, start stays
    // 0.
    for (unsigned i = 0; i < m_length; ++i) {
        const char c = c_str()[i];
        if (c == '/' || c == ':' || c == '\\')
            start = i + 1;
    }
    return KaPath(c_str() + start, m_length - start);
}

KaPath KaPath::directory() const
{
    // For "data/pic.bmp": 12 - 7 = 5, giving "data/".
    return KaPath(substr(0, m_length - fileName().size()));
}

long KaPath::lastDot() const
{
    for (unsigned i = m_length; i > 0; --i) {
        if (c_str()[i - 1] == '.')
            return long(i - 1);
    }
    return -1;
}

KaString KaPath::extension() const
{
    const long dot = lastDot();
    if (dot < 0)
        return KaString();
    // For "pic.bmp" the dot is at 3, giving the 3 characters from 4: "bmp".
    return substr(unsigned(dot) + 1, m_length - unsigned(dot) - 1);
}

KaPath& KaPath::setExtension(const KaString& extension)
{
    // Each append normalises again: "pic.bmp" with "png" goes "pic", "pic.", "pic.png".
    strip();
    *this += ".";
    *this += extension;
    return *this;
}

KaPath& KaPath::strip()
{
    const long dot = lastDot();
    if (dot >= 0)
        truncate(unsigned(dot));
    return *this;
}
