#pragma once
#include "foundation/KaObject.h"
#include "foundation/KaStream.h"

template <class T> class KaArray;

// Owned, NUL-terminated 8-bit text with deep copies; bytes are bytes and only
// ASCII letters have a case. A string is also a text-mode stream over its own
// characters: writes overwrite or extend the text at the stream position,
// reads scan it. Storage grows to exactly the size needed and never shrinks.
class KaString : public KaObject, public KaStream {
public:
    KaString();
    // A null pointer gives the empty string; an empty text allocates nothing.
    KaString(const char* text);
    // Exactly length bytes, terminated; a null pointer gives the empty string.
    KaString(const char* data, unsigned length);
    // The copy starts its stream afresh: position 0, text mode on.
    KaString(const KaString& other);
    // Takes the other's text and stream state, leaving it empty.
    KaString(KaString&& other) noexcept;
    // The decimal text of value, with the position at its end.
    explicit KaString(int value);
    ~KaString() override;

    // Both put the position at 0.
    virtual KaString& assign(const KaArray<unsigned char>& bytes);
    virtual KaString& assign(const char* data, unsigned length);

    // A null pointer leaves the string unchanged; the position goes to 0.
    KaString& operator=(const char* text);
    // Nothing happens when both hold the same buffer (itself, or two empty
    // strings), not even to the position; otherwise the position goes to 0.
    KaString& operator=(const KaString& other);

    // Appends leave the position where it was; a null text is ignored.
    virtual KaString& operator+=(char c);
    virtual KaString& operator+=(const char* text);
    virtual KaString& operator+=(const KaString& other);

    // Case mapping of 'a'..'z' and 'A'..'Z' only, up to the first NUL.
    void makeLower();
    void makeUpper();
    KaString lower() const;
    KaString upper() const;

    const char* c_str() const { return m_buffer ? m_buffer : ""; }
    unsigned size() const { return m_length; }
    // Characters the buffer holds without the terminator.
    unsigned capacity() const { return m_capacity; }
    // NUL beyond the end.
    char charAt(unsigned index) const { return index < m_length ? m_buffer[index] : '\0'; }

    // Byte-wise, unsigned comparisons. == against a string compares the texts up
    // to their first NUL only, while != also tells strings of other lengths
    // apart, so both can hold for a text with an embedded NUL.
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const;
    bool operator==(const KaString& other) const;
    bool operator!=(const KaString& other) const;
    // strncmp of the two texts over at most n characters.
    int compare(const KaString& other, unsigned n) const;

    // Characters first..last inclusive, cut at the end of the text.
    KaString slice(unsigned first, unsigned last) const;
    // At most count characters from start (empty when start is at or beyond
    // the end); the result's position stands at its end.
    KaString substr(unsigned start, unsigned count) const;
    // The pieces between occurrences of separator; an empty separator gives the
    // whole text as one piece, a string that never held text gives none.
    KaArray<KaString> split(const KaString& separator) const;

    // Grows the buffer to hold n characters; never shrinks it.
    void reserve(unsigned n);

    unsigned write(const void* data, unsigned size) override;
    unsigned read(void* destination, unsigned size) override;
    // Refuses positions beyond the length.
    bool seek(unsigned position) override;
    unsigned tell() const override { return m_position; }
    bool eof() const override { return m_position >= m_length; }

protected:
    // Replaces the text with n bytes (which may lie inside this string); the
    // position goes to 0.
    void setText(const char* data, unsigned n);
    void appendText(const char* data, unsigned n);
    // Cuts the text to n characters when it is longer.
    void truncate(unsigned n);
    // Writable characters, null while the string never held text.
    char* characters() { return m_buffer; }

    unsigned m_length = 0;

private:
    bool holds(const char* data) const;
};

// Byte order of the texts (strcmp); the order of ordered string-keyed maps.
bool operator<(const KaString& left, const KaString& right);

KaString operator+(const KaString& left, const KaString& right);
KaString operator+(const KaString& left, const char* right);
KaString operator+(const char* left, const KaString& right);
