#pragma once
#include "foundation/KaString.h"

// A file path kept in one normal form: backslashes become '/', runs of
// separators after the first character collapse to one '/'. Appends, writes,
// the assigns and the path's own assignment normalise; a C string assigned
// through the KaString interface is copied as it comes. Never touches the disk.
class KaPath : public KaString {
public:
    KaPath() = default;
    KaPath(const char* text);
    KaPath(const char* data, unsigned length);
    KaPath(const KaString& text);
    KaPath(const KaPath& other);
    KaPath(KaPath&& other) noexcept = default;

    // operator=(const char*) copies without normalising, as every assignment
    // made through a KaString reference does.
    using KaString::operator=;
    KaPath& operator=(const KaString& text);
    KaPath& operator=(const KaPath& other);

    KaPath& assign(const KaArray<unsigned char>& bytes) override;
    KaPath& assign(const char* data, unsigned length) override;
    KaPath& operator+=(char c) override;
    KaPath& operator+=(const char* text) override;
    KaPath& operator+=(const KaString& other) override;
    unsigned write(const void* data, unsigned size) override;

    // The characters after the last '/', ':' or '\\' (the whole path when none).
    KaPath fileName() const;
    // Everything before fileName(), trailing separator included.
    KaPath directory() const;
    // The characters after the last '.' anywhere in the path; empty without one.
    KaString extension() const;
    // Cuts at the last '.' (when there is one) and appends "." and extension.
    KaPath& setExtension(const KaString& extension);
    // Cuts at the last '.', when there is one.
    KaPath& strip();

    friend void normalizePath(KaPath& path);

private:
    // Index of the last '.', or -1.
    long lastDot() const;
};

// Puts the path in its normal form, in place; characters after an embedded
// NUL are dropped.
void normalizePath(KaPath& path);
