#pragma once
#include "foundation/KaPrintfFormat.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class KaString;

// One destination of KaStream::scanf. It records what the pointer it was made
// from points to, so that a conversion meeting a destination of another type
// stops the scan instead of writing through the wrong type.
class KaScanTarget {
public:
    enum Kind { Int32, UInt32, Float, Char, CharBuffer, String };

    KaScanTarget(int32_t* value) : m_kind(Int32), m_pointer(value) {}
    KaScanTarget(uint32_t* value) : m_kind(UInt32), m_pointer(value) {}
    KaScanTarget(float* value) : m_kind(Float), m_pointer(value) {}
    KaScanTarget(char* value) : m_kind(Char), m_pointer(value) {}
    KaScanTarget(KaString* value) : m_kind(String), m_pointer(value) {}
    // A buffer of size bytes (terminator included) for "%s"; a char array
    // passed to KaStream::scanf becomes one of these by itself.
    static KaScanTarget buffer(char* data, size_t size)
    {
        KaScanTarget target(data);
        target.m_kind = CharBuffer;
        target.m_size = size;
        return target;
    }

    Kind kind() const { return m_kind; }
    void* pointer() const { return m_pointer; }
    size_t size() const { return m_size; }

private:
    Kind m_kind;
    void* m_pointer;
    size_t m_size = 0;
};

// Abstract byte stream with a text-mode switch: in text mode numbers are written
// as decimal text (C locale) and read back by the decimal scanners; otherwise
// they travel as raw little-endian bytes. Memory streams keep their bytes in the
// fields below; file streams keep their own state.
class KaStream {
public:
    KaStream() = default;
    KaStream(const KaStream&) = delete;
    KaStream& operator=(const KaStream&) = delete;
    virtual ~KaStream();

    // Bytes written.
    virtual unsigned write(const void* data, unsigned size) = 0;
    // Bytes read, fewer at the end of the stream.
    virtual unsigned read(void* destination, unsigned size) = 0;
    // Absolute positioning; false when refused.
    virtual bool seek(unsigned position) = 0;
    virtual unsigned tell() const = 0;
    // True when nothing is left to read.
    virtual bool eof() const = 0;

    void setTextMode(bool on) { m_textMode = on; }
    bool isTextMode() const { return m_textMode; }

    // Writers return the byte count write() returned. The put() forms do the
    // same and return the stream, so that calls can be chained.
    unsigned operator<<(int32_t value);
    unsigned operator<<(uint32_t value);
    unsigned operator<<(double value);
    unsigned operator<<(char value);
    unsigned operator<<(const char* text);
    template <class Value>
    KaStream& put(Value value)
    {
        *this << value;
        return *this;
    }

    // Readers return the bytes consumed and store the value only when a whole
    // value was read (text mode: when the scanner moved the position). A char
    // is one raw byte in either mode. The get() forms return the stream.
    unsigned operator>>(uint32_t& value);
    unsigned operator>>(uint16_t& value);
    unsigned operator>>(int32_t& value);
    unsigned operator>>(float& value);
    unsigned operator>>(double& value);
    unsigned operator>>(char& value);
    template <class Value>
    KaStream& get(Value& value)
    {
        *this >> value;
        return *this;
    }

    // Decimal scanners, whatever the mode. None skips blanks; each pushes back
    // the byte that stopped it. Overflow wraps silently.
    uint32_t readUnsigned();
    uint16_t readUnsignedShort();
    int32_t readInt();
    float readFloat();
    double readDouble();

    // Skips separators, collects the next run of non-separators, skips the
    // separators after it; empty when only separators or nothing remained.
    KaString readToken(const char* separators);

    // Reads "%d", "%u", "%f", "%c", "%s" and "%%" conversions and literal
    // characters (a carriage return in the input is skipped where a literal is
    // expected). The character after "%s" is the token's delimiter; "%s" fills
    // a KaString or a char array (or KaScanTarget::buffer), cut to fit and
    // always terminated. Returns the number of conversions met before the
    // format ended or a literal (or a destination of the wrong type) stopped
    // the scan.
    template <class... Targets>
    int scanf(const char* format, Targets&&... targets)
    {
        const KaScanTarget list[] = {scanTarget(targets)..., KaScanTarget(static_cast<char*>(nullptr))};
        return scanTargets(format, list, sizeof...(Targets));
    }
    int scanTargets(const char* format, const KaScanTarget* targets, size_t count);

    // Formats at most maximum characters and writes them at the current
    // position; returns the bytes written.
    unsigned printf(const char* format, unsigned maximum, ...) KA_PRINTF_FORMAT(2, 4);
    // Makes the memory content exactly the formatted text, whatever its length.
    void format(const char* format, ...) KA_PRINTF_FORMAT(2, 3);
    void vformat(const char* format, va_list values) KA_PRINTF_FORMAT(2, 0);

protected:
    // Steps back over the byte just read.
    void pushBack();
    // Releases the memory buffer and empties the memory stream's fields.
    void resetMemory();

    unsigned m_position = 0;
    bool m_textMode = false;
    unsigned m_capacity = 0;
    char* m_buffer = nullptr;

private:
    template <class T>
    static KaScanTarget scanTarget(T&& target)
    {
        using Type = std::remove_reference_t<T>;
        if constexpr (std::is_array_v<Type> && std::is_same_v<std::remove_extent_t<Type>, char>)
            return KaScanTarget::buffer(target, std::extent_v<Type>);
        else
            return KaScanTarget(target);
    }

    // Consumes a leading '-' and reports it; any other byte is pushed back.
    bool readMinusSign();
    template <class Unsigned> Unsigned readUnsignedDigits();
    template <class Value> Value readDecimal();
    template <class Raw> unsigned writeBinary(Raw raw);
    template <class Integer> unsigned writeInteger(Integer value);
    template <class Value> unsigned readBinary(Value& value);
    template <class Value, class Scanner> unsigned readText(Value& value, Scanner scan);
};
