/*
 * Implements KaStream's number I/O, decimal scanners, token reader, scanf-style parser and
 * printf-style formatters on top of the virtual write, read, seek and tell that subclasses supply.
 * In binary mode numbers pass through encodeLittleEndian and decodeLittleEndian as fixed-width
 * little-endian bytes. In text mode output goes through std::to_chars, and input goes through
 * scanners that read one byte at a time. The scanners read one byte past the number and hand it
 * back with pushBack, so the stream's seek must accept the position just before the current one.
 * scanTargets drives the scanners and readToken from a format string, and vformat empties the
 * memory fields through resetMemory before it writes.
 */
#include "foundation/KaStream.h"

#include "foundation/KaString.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Only ASCII '0'..'9' count, and no locale is consulted.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Stores value least significant byte first whatever the host order: 0x1234 as uint16_t gives
// bytes[0] = 0x34 and bytes[1] = 0x12. bytes must hold sizeof(Value) bytes.
template <class Value>
void encodeLittleEndian(Value value, unsigned char* bytes)
{
    static_assert(std::is_unsigned_v<Value>);
    for (size_t i = 0; i < sizeof(Value); ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Inverse of encodeLittleEndian: byte i is shifted left by 8*i and OR'd in. The inner cast widens
// the byte before the shift, so a shift of 56 for a uint64_t is not done in int.
template <class Value>
Value decodeLittleEndian(const unsigned char* bytes)
{
    static_assert(std::is_unsigned_v<Value>);
    Value value = 0;
    for (size_t i = 0; i < sizeof(Value); ++i)
        value |= static_cast<Value>(static_cast<Value>(bytes[i]) << (8 * i));
    return value;
}

// The unsigned integer holding the same bytes as Value.
template <class Value> struct RawOf;
template <> struct RawOf<uint16_t> { using Type = uint16_t; };
template <> struct RawOf<uint32_t> { using Type = uint32_t; };
// Signed values travel as their unsigned bit pattern, and memcpy turns the pattern back into the
// signed value: bytes FF FF FF FF read as int32_t give -1.
template <> struct RawOf<int32_t> { using Type = uint32_t; };
template <> struct RawOf<float> { using Type = uint32_t; };
template <> struct RawOf<double> { using Type = uint64_t; };

} // namespace

// Frees m_buffer even for a subclass that never used it; delete[] on the initial null pointer does
// nothing.
KaStream::~KaStream()
{
    resetMemory();
}

void KaStream::resetMemory()
{
    delete[] m_buffer;
    m_buffer = nullptr;
    m_position = 0;
    m_capacity = 0;
}

// Every call in this file follows a one-byte read that succeeded, so tell() is at least 1 and the
// subtraction cannot wrap.
void KaStream::pushBack()
{
    seek(tell() - 1);
}

// Returns what write reports, which can be less than sizeof(Raw).
template <class Raw>
unsigned KaStream::writeBinary(Raw raw)
{
    unsigned char bytes[sizeof(Raw)];
    encodeLittleEndian(raw, bytes);
    return write(bytes, sizeof bytes);
}

// In binary mode int32_t and uint32_t produce the same four bytes, and a negative value goes out
// as its two's-complement pattern. In text mode the longest output, "-2147483648", takes 11 of the
// 16 chars, and only the digits are written, with no terminator.
template <class Integer>
unsigned KaStream::writeInteger(Integer value)
{
    if (!m_textMode)
        return writeBinary(static_cast<uint32_t>(value));
    char text[16];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return write(text, static_cast<unsigned>(end.ptr - text));
}

unsigned KaStream::operator<<(int32_t value)
{
    return writeInteger(value);
}

unsigned KaStream::operator<<(uint32_t value)
{
    return writeInteger(value);
}

unsigned KaStream::operator<<(double value)
{
    // The 64 bits of the double are copied unchanged, so the stream holds its bit pattern least
    // significant byte first.
    if (!m_textMode) {
        uint64_t raw;
        std::memcpy(&raw, &value, sizeof raw);
        return writeBinary(raw);
    }
    // Fixed notation with six decimals, as "%f" in the C locale; the largest
    // double takes 309 integer digits.
    char text[400];
    // 1.5 is written as "1.500000".
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return write(text, static_cast<unsigned>(end.ptr - text));
}

// One raw byte in either mode, matching operator>>(char&).
unsigned KaStream::operator<<(char value)
{
    return write(&value, 1);
}

unsigned KaStream::operator<<(const char* text)
{
    // A null pointer writes nothing and returns 0; the terminating NUL is never written.
    if (!text)
        return 0;
    return write(text, static_cast<unsigned>(std::strlen(text)));
}

// On a short read the bytes that arrived stay consumed, value is left untouched and the smaller
// count tells the caller. For example, float bytes 00 00 80 3F decode to 0x3F800000, which memcpy
// turns into 1.0f.
template <class Value>
unsigned KaStream::readBinary(Value& value)
{
    using Raw = typename RawOf<Value>::Type;
    unsigned char bytes[sizeof(Value)];
    const unsigned got = read(bytes, sizeof bytes);
    if (got == sizeof bytes) {
        const Raw raw = decodeLittleEndian<Raw>(bytes);
        std::memcpy(&value, &raw, sizeof value);
    }
    return got;
}

// Progress is measured by how far the position moved. A scanner that met no number has pushed its
// byte back, so consumed is 0 and value keeps its old content. A lone '-' still counts: "-x" read
// as int32_t stores 0 with consumed 1.
template <class Value, class Scanner>
unsigned KaStream::readText(Value& value, Scanner scan)
{
    const unsigned start = tell();
    const Value scanned = (this->*scan)();
    const unsigned consumed = tell() - start;
    if (consumed != 0)
        value = scanned;
    return consumed;
}

unsigned KaStream::operator>>(uint32_t& value)
{
    // Each operator checks m_textMode at the moment of the call, so changing the mode mid-stream
    // changes how the following bytes are read.
    return m_textMode ? readText(value, &KaStream::readUnsigned) : readBinary(value);
}

unsigned KaStream::operator>>(uint16_t& value)
{
    return m_textMode ? readText(value, &KaStream::readUnsignedShort) : readBinary(value);
}

unsigned KaStream::operator>>(int32_t& value)
{
    return m_textMode ? readText(value, &KaStream::readInt) : readBinary(value);
}

unsigned KaStream::operator>>(float& value)
{
    return m_textMode ? readText(value, &KaStream::readFloat) : readBinary(value);
}

unsigned KaStream::operator>>(double& value)
{
    return m_textMode ? readText(value, &KaStream::readDouble) : readBinary(value);
}

unsigned KaStream::operator>>(char& value)
{
    char byte;
    const unsigned got = read(&byte, 1);
    if (got == 1)
        value = byte;
    return got;
}

// No digits gives 0 with nothing consumed. The sum is kept in unsigned and cast back to Unsigned,
// so "70000" read as uint16_t wraps to 70000 - 65536 = 4464.
template <class Unsigned>
Unsigned KaStream::readUnsignedDigits()
{
    Unsigned value = 0;
    char c;
    while (read(&c, 1) == 1) {
        if (!isDigit(c)) {
            pushBack();
            break;
        }
        value = static_cast<Unsigned>(value * 10u + static_cast<unsigned>(c - '0'));
    }
    return value;
}

uint32_t KaStream::readUnsigned()
{
    return readUnsignedDigits<uint32_t>();
}

uint16_t KaStream::readUnsignedShort()
{
    return readUnsignedDigits<uint16_t>();
}

bool KaStream::readMinusSign()
{
    char c;
    if (read(&c, 1) != 1)
        return false;
    if (c == '-')
        return true;
    pushBack();
    return false;
}

// The magnitude is summed in uint32_t and negated with 0u - value before the cast. "-2147483648"
// therefore gives the smallest int32_t, because the magnitude 2147483648 fits in uint32_t.
int32_t KaStream::readInt()
{
    const bool negative = readMinusSign();
    char c;
    uint32_t value = 0;
    // With nothing after an optional '-' the result is 0, and the '-' stays consumed.
    if (read(&c, 1) != 1)
        return 0;
    while (isDigit(c)) {
        value = value * 10u + static_cast<unsigned>(c - '0');
        // When the input ends inside the digits the function returns at once, since no byte was
        // read past the number and there is nothing to push back.
        if (read(&c, 1) != 1)
            return static_cast<int32_t>(negative ? 0u - value : value);
    }
    pushBack();
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// Accepts an optional '-', digits, and an optional '.' followed by digits; there is no exponent.
// "-2.5" gives sign -1, integer part 2 and fraction 0.5, so the result is -2.5. A lone "." gives 0
// and stays consumed.
template <class Value>
Value KaStream::readDecimal()
{
    const bool negative = readMinusSign();
    char c;
    if (read(&c, 1) != 1)
        return 0;
    const Value sign = negative ? Value(-1) : Value(1);
    Value integer = 0;
    while (isDigit(c)) {
        integer = integer * 10 + static_cast<Value>(c - '0');
        if (read(&c, 1) != 1)
            return sign * integer;
    }
    if (c != '.') {
        pushBack();
        return sign * integer;
    }
    // The fraction is summed in single precision for both widths.
    float fraction = 0.0f;
    float divisor = 10.0f;
    while (read(&c, 1) == 1) {
        if (!isDigit(c)) {
            pushBack();
            break;
        }
        fraction += static_cast<float>(c - '0') / divisor;
        divisor *= 10.0f;
    }
    // The fraction is widened to Value only here, so the digits after the point carry float
    // precision even in readDouble.
    return sign * (integer + static_cast<Value>(fraction));
}

float KaStream::readFloat()
{
    return readDecimal<float>();
}

double KaStream::readDouble()
{
    return readDecimal<double>();
}

KaString KaStream::readToken(const char* separators)
{
    // A null separators means no separators, so the whole rest of the input becomes one token.
    if (!separators)
        separators = "";
    const auto isSeparator = [separators](char c) {
        // '\0' is excluded because strchr also finds the terminator of separators, which would
        // otherwise make every NUL byte a separator.
        return c != '\0' && std::strchr(separators, c) != nullptr;
    };

    char c;
    while (read(&c, 1) == 1) {
        if (!isSeparator(c)) {
            pushBack();
            break;
        }
    }

    // Collected in chunks, so that a long token is not grown byte by byte.
    KaString token;
    char chunk[256];
    unsigned used = 0;
    // The separator that ends the token is consumed by this condition, and the trailing loop skips
    // any more that follow.
    while (read(&c, 1) == 1 && !isSeparator(c)) {
        chunk[used++] = c;
        if (used == sizeof chunk) {
            token.write(chunk, used);
            used = 0;
        }
    }
    token.write(chunk, used);
    // write left the token's position at its end. Rewinding it lets a caller scan the token from
    // its start.
    token.seek(0);

    while (read(&c, 1) == 1) {
        if (!isSeparator(c)) {
            pushBack();
            break;
        }
    }
    return token;
}

// Walks format once and pairs each conversion with the next target. It returns the count so far as
// soon as the input, the targets or a kind check runs out or fails. A conversion is counted even
// when the stream operator consumed nothing: "%d" against "abc" counts 1 and leaves the int
// unchanged.
int KaStream::scanTargets(const char* format, const KaScanTarget* targets, size_t count)
{
    if (!format)
        return 0;
    int converted = 0;
    size_t next = 0;
    const char* f = format;
    while (*f) {
        // A '%' followed by any other character, or ending the format, is matched as a literal
        // character.
        if (f[0] == '%' && f[1] != '\0' && std::strchr("%dufcs", f[1])) {
            const char letter = f[1];
            f += 2;
            // "%%" consumes the next input byte, whatever it is, and is not counted.
            if (letter == '%') {
                char discarded;
                read(&discarded, 1);
                continue;
            }
            if (next >= count)
                return converted;
            const KaScanTarget& target = targets[next++];
            const KaScanTarget::Kind kind = target.kind();
            // The numeric cases go through operator>>, so they follow the stream's mode: in binary
            // mode "%d" reads four raw bytes.
            switch (letter) {
            case 'd':
                if (kind != KaScanTarget::Int32)
                    return converted;
                *this >> *static_cast<int32_t*>(target.pointer());
                break;
            case 'u':
                if (kind != KaScanTarget::UInt32)
                    return converted;
                *this >> *static_cast<uint32_t*>(target.pointer());
                break;
            case 'f':
                if (kind != KaScanTarget::Float)
                    return converted;
                *this >> *static_cast<float*>(target.pointer());
                break;
            case 'c':
                // A char buffer of nonzero size takes "%c" into its first byte, with no terminator
                // added.
                if (kind != KaScanTarget::Char && !(kind == KaScanTarget::CharBuffer && target.size() > 0))
                    return converted;
                *this >> *static_cast<char*>(target.pointer());
                break;
            case 's': {
                if (kind != KaScanTarget::String && kind != KaScanTarget::CharBuffer)
                    return converted;
                // The format character right after "%s" becomes the only delimiter and is stepped
                // over, so readToken consumes it instead of the literal matcher. In "%s,%d" the
                // token ends at ','. At the end of the format the delimiter set is empty, and the
                // token runs to the end of the input.
                const char delimiter[2] = {*f, '\0'};
                if (*f)
                    ++f;
                const KaString token = readToken(delimiter);
                if (kind == KaScanTarget::String) {
                    *static_cast<KaString*>(target.pointer()) = token;
                } else if (target.size() > 0) {
                    // The copy is cut to size - 1 bytes so the terminator always fits: a 4-byte
                    // buffer given "hello" gets "hel" and a NUL.
                    const size_t length = std::min<size_t>(token.size(), target.size() - 1);
                    char* destination = static_cast<char*>(target.pointer());
                    std::memcpy(destination, token.c_str(), length);
                    destination[length] = '\0';
                }
                break;
            }
            }
            ++converted;
            continue;
        }

        // A literal: carriage returns in the input are skipped while it is expected.
        char c;
        // "a\n" in the format matches "a\r\n" in the input, while a '\r' in the format still
        // matches a '\r'.
        do {
            if (read(&c, 1) != 1)
                return converted;
        } while (c == '\r' && *f != '\r');
        // The mismatching byte stays consumed and is not pushed back.
        if (c != *f)
            return converted;
        ++f;
    }
    return converted;
}

unsigned KaStream::printf(const char* format, unsigned maximum, ...)
{
    va_list values;
    va_start(values, maximum);
    char small[1025];
    // The first pass is limited to min(maximum, 1024) characters. With maximum 10 and a longer
    // result, small holds exactly 10 characters, and that is the length written.
    const size_t firstSize = std::min<size_t>(maximum, 1024) + 1;
    va_list attempt;
    // A va_list is used up by vsnprintf, so each pass gets its own copy.
    va_copy(attempt, values);
    const int needed = std::vsnprintf(small, firstSize, format, attempt);
    va_end(attempt);

    char* text = small;
    std::unique_ptr<char[]> large;
    unsigned length = 0;
    // A negative return (an encoding error) or empty output writes zero bytes.
    if (needed > 0) {
        length = static_cast<unsigned>(std::min<long long>(needed, maximum));
        // A second pass runs only when the clipped length did not fit. With maximum 2000 and a
        // 1500-character result, firstSize is 1025 and length is 1500, so the text is formatted
        // again into a heap buffer.
        if (length >= firstSize) {
            large.reset(new char[size_t(length) + 1]);
            va_copy(attempt, values);
            std::vsnprintf(large.get(), size_t(length) + 1, format, attempt);
            va_end(attempt);
            text = large.get();
        }
        // strnlen stops at an embedded NUL, such as one produced by "%c" given 0, so only the
        // bytes before it are written.
        length = static_cast<unsigned>(strnlen(text, length));
    }
    va_end(values);
    return write(text, length);
}

void KaStream::format(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    vformat(format, values);
    va_end(values);
}

void KaStream::vformat(const char* format, va_list values)
{
    // The memory is released first, so the formatted text becomes the whole content instead of
    // overwriting from the old position.
    resetMemory();
    char small[1024];
    va_list attempt;
    va_copy(attempt, values);
    const int needed = std::vsnprintf(small, sizeof small, format, attempt);
    va_end(attempt);
    if (needed < 0) {
        // A formatting error leaves the content empty.
        write(small, 0);
        return;
    }
    if (static_cast<size_t>(needed) < sizeof small) {
        write(small, static_cast<unsigned>(needed));
        return;
    }
    // Output of 1024 characters or more is formatted again into a heap buffer of exactly needed +
    // 1 bytes.
    std::unique_ptr<char[]> large(new char[size_t(needed) + 1]);
    va_copy(attempt, values);
    std::vsnprintf(large.get(), size_t(needed) + 1, format, attempt);
    va_end(attempt);
    write(large.get(), static_cast<unsigned>(needed));
}
