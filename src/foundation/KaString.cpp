/*
 * Implements KaString as a growable char buffer that reuses KaStream's m_buffer, m_capacity and
 * m_position and adds m_length. Overriding write, read and seek over that buffer makes the string
 * a stream. reserve always allocates capacity + 1 bytes, so a NUL fits after m_length. setText,
 * appendText and write note whether their source lies inside this buffer before reserve can free
 * it, and they re-point it afterwards. Each constructor turns text mode on itself because KaStream
 * starts in binary, and reads and writes share one position.
 */
#include "foundation/KaString.h"

#include "foundation/KaArray.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

KaString::KaString()
{
    m_textMode = true;
}

KaString::KaString(const char* text)
{
    m_textMode = true;
    if (text)
        setText(text, static_cast<unsigned>(std::strlen(text)));
}

KaString::KaString(const char* data, unsigned length)
{
    m_textMode = true;
    if (data)
        setText(data, length);
}

// The copy's buffer is sized to other's length, not to its capacity.
KaString::KaString(const KaString& other)
    : KaObject(other)
{
    m_textMode = true;
    setText(other.c_str(), other.size());
}

// The buffer pointer changes owner, and the source's fields are cleared so its destructor frees
// nothing.
KaString::KaString(KaString&& other) noexcept
    : KaObject(other)
{
    m_position = other.m_position;
    m_textMode = other.m_textMode;
    m_capacity = other.m_capacity;
    m_buffer = other.m_buffer;
    m_length = other.m_length;
    other.m_position = 0;
    other.m_capacity = 0;
    other.m_buffer = nullptr;
    other.m_length = 0;
}

KaString::KaString(int value)
{
    m_textMode = true;
    // format replaces the content and leaves the position after the digits: KaString(42) has size
    // 2 and position 2.
    format("%d", value);
}

KaString::~KaString() = default;

bool KaString::holds(const char* data) const
{
    // std::less gives a total order even for pointers into different arrays, where plain < is
    // unspecified.
    const std::less<const char*> before;
    // The range includes the terminator slot at m_buffer + m_capacity, the last byte allocated.
    return m_buffer && !before(data, m_buffer) && before(data, m_buffer + m_capacity + 1);
}

// Without a buffer, n == 0 allocates nothing but still records capacity 0 and length 0.
void KaString::reserve(unsigned n)
{
    if (!m_buffer) {
        if (n > 0) {
            m_buffer = new char[size_t(n) + 1];
            m_buffer[0] = '\0';
        }
        m_capacity = n;
        m_length = 0;
        return;
    }
    if (m_capacity < n) {
        char* grown = new char[size_t(n) + 1];
        // m_length + 1 bytes are copied so the terminator moves too. The old buffer is then freed,
        // which is why callers resolve pointers into it before calling.
        std::memcpy(grown, m_buffer, size_t(m_length) + 1);
        delete[] m_buffer;
        m_buffer = grown;
        m_capacity = n;
    }
}

void KaString::setText(const char* data, unsigned n)
{
    if (n == 0 && !m_buffer) {
        m_length = 0;
        m_position = 0;
        return;
    }
    const bool inside = holds(data);
    const size_t offset = inside ? size_t(data - m_buffer) : 0;
    reserve(n);
    if (inside)
        data = m_buffer + offset;
    // memmove copes with a source that overlaps the destination, as in assigning part of a string
    // to itself.
    std::memmove(m_buffer, data, n);
    m_buffer[n] = '\0';
    m_length = n;
    m_position = 0;
}

// s += s on "ab" records offset 0, grows the buffer to hold 4 characters and then copies from the
// new buffer, giving "abab".
void KaString::appendText(const char* data, unsigned n)
{
    if (n == 0)
        return;
    const bool inside = holds(data);
    const size_t offset = inside ? size_t(data - m_buffer) : 0;
    reserve(m_length + n);
    if (inside)
        data = m_buffer + offset;
    std::memmove(m_buffer + m_length, data, n);
    m_length += n;
    m_buffer[m_length] = '\0';
}

void KaString::truncate(unsigned n)
{
    if (n >= m_length)
        return;
    m_length = n;
    m_buffer[n] = '\0';
    // The position moves back only when it lay past the new end. No memory is released.
    m_position = std::min(m_position, n);
}

KaString& KaString::assign(const KaArray<unsigned char>& bytes)
{
    return assign(reinterpret_cast<const char*>(bytes.begin()), bytes.count());
}

KaString& KaString::assign(const char* data, unsigned length)
{
    // Forcing length to 0 means no bytes are read from the "" used in place of the null pointer.
    if (!data)
        length = 0;
    setText(data ? data : "", length);
    return *this;
}

KaString& KaString::operator=(const char* text)
{
    if (text)
        setText(text, static_cast<unsigned>(std::strlen(text)));
    return *this;
}

KaString& KaString::operator=(const KaString& other)
{
    if (m_buffer != other.m_buffer)
        setText(other.c_str(), other.size());
    return *this;
}

KaString& KaString::operator+=(char c)
{
    // A string with no buffer gets one here, because reserve allocates whenever n is greater than
    // 0.
    reserve(m_length + 2);
    m_buffer[m_length++] = c;
    m_buffer[m_length] = '\0';
    return *this;
}

KaString& KaString::operator+=(const char* text)
{
    if (text)
        appendText(text, static_cast<unsigned>(std::strlen(text)));
    return *this;
}

KaString& KaString::operator+=(const KaString& other)
{
    appendText(other.c_str(), other.size());
    return *this;
}

void KaString::makeLower()
{
    for (unsigned i = 0; i < m_length && m_buffer[i] != '\0'; ++i) {
        if (m_buffer[i] >= 'A' && m_buffer[i] <= 'Z')
            m_buffer[i] = static_cast<char>(m_buffer[i] - 'A' + 'a');
    }
}

void KaString::makeUpper()
{
    for (unsigned i = 0; i < m_length && m_buffer[i] != '\0'; ++i) {
        if (m_buffer[i] >= 'a' && m_buffer[i] <= 'z')
            m_buffer[i] = static_cast<char>(m_buffer[i] - 'a' + 'A');
    }
}

KaString KaString::lower() const
{
    KaString copy;
    // Assignment sets the copy's position to 0.
    copy = *this;
    copy.makeLower();
    return copy;
}

KaString KaString::upper() const
{
    KaString copy;
    copy = *this;
    copy.makeUpper();
    return copy;
}

bool KaString::operator==(const char* text) const
{
    // text is passed straight to strcmp, so it must not be null.
    return std::strcmp(c_str(), text) == 0;
}

bool KaString::operator!=(const char* text) const
{
    return std::strcmp(c_str(), text) != 0;
}

bool KaString::operator==(const KaString& other) const
{
    return std::strcmp(c_str(), other.c_str()) == 0;
}

bool KaString::operator!=(const KaString& other) const
{
    return size() != other.size() || std::strcmp(c_str(), other.c_str()) != 0;
}

int KaString::compare(const KaString& other, unsigned n) const
{
    return std::strncmp(c_str(), other.c_str(), n);
}

KaString KaString::slice(unsigned first, unsigned last) const
{
    // On "hello", slice(1, 99) gives "ello" and slice(3, 1) gives the empty string.
    if (first >= m_length || last < first)
        return KaString();
    const unsigned end = std::min(last, m_length - 1);
    return KaString(m_buffer + first, end - first + 1);
}

KaString KaString::substr(unsigned start, unsigned count) const
{
    KaString piece;
    // substr(1, 3) of "hello" writes "ell".
    if (start < m_length)
        piece.write(m_buffer + start, std::min(count, m_length - start));
    return piece;
}

// strstr stops at the first NUL, so text after an embedded NUL is ignored. "a,,b" split by ","
// gives "a", "" and "b", and a trailing separator adds a final empty piece.
KaArray<KaString> KaString::split(const KaString& separator) const
{
    KaArray<KaString> pieces;
    if (!m_buffer)
        return pieces;
    const char* point = m_buffer;
    const size_t step = std::strlen(separator.c_str());
    if (step > 0) {
        while (const char* found = std::strstr(point, separator.c_str())) {
            pieces.append(KaString(point, static_cast<unsigned>(found - point)));
            point = found + step;
        }
    }
    pieces.append(KaString(point));
    return pieces;
}

unsigned KaString::write(const void* data, unsigned size)
{
    // A write is refused when its end position would overflow unsigned.
    if (!data || size > UINT_MAX - m_position)
        return 0;
    const char* bytes = static_cast<const char*>(data);
    if (!m_buffer) {
        reserve(size);
        m_position = 0;
        m_length = size;
    } else if (m_position + size > m_capacity) {
        const bool inside = holds(bytes);
        const size_t offset = inside ? size_t(bytes - m_buffer) : 0;
        reserve(m_position + size);
        if (inside)
            bytes = m_buffer + offset;
    }
    // A zero-size write into a string with no buffer leaves it unallocated and returns 0.
    if (!m_buffer)
        return 0;
    m_length = std::max(m_length, m_position + size);
    std::memmove(m_buffer + m_position, bytes, size);
    m_position += size;
    m_buffer[m_length] = '\0';
    return size;
}

unsigned KaString::read(void* destination, unsigned size)
{
    // At or past m_length this reads 0 bytes, which the scanners take as the end of input.
    const unsigned available = m_position < m_length ? m_length - m_position : 0;
    const unsigned count = std::min(size, available);
    if (count > 0)
        std::memcpy(destination, m_buffer + m_position, count);
    m_position += count;
    return count;
}

bool KaString::seek(unsigned position)
{
    // m_length itself is an accepted position, so pushBack after reading the last byte works and
    // eof() then becomes true.
    if (position > m_length)
        return false;
    m_position = position;
    return true;
}

bool operator<(const KaString& left, const KaString& right)
{
    return std::strcmp(left.c_str(), right.c_str()) < 0;
}

KaString operator+(const KaString& left, const KaString& right)
{
    KaString joined;
    // Reserving the combined length first means the two appends need no further allocation.
    joined.reserve(left.size() + right.size());
    joined += left;
    joined += right;
    return joined;
}

KaString operator+(const KaString& left, const char* right)
{
    KaString joined;
    joined += left;
    joined += right;
    return joined;
}

KaString operator+(const char* left, const KaString& right)
{
    KaString joined;
    joined += left;
    joined += right;
    return joined;
}
