#pragma once
#include "foundation/KaString.h"

#include <cstdint>

// Tagged value passed to script functions and read back from script globals:
// a bool, an integer, a float, a double or an owned string. Copies never share
// the string. Getters answer only for their own tag, with no conversion.
class KaVariant {
public:
    enum Type : int32_t {
        Empty = 0,
        Bool = 1,
        Int32 = 2,
        UInt32 = 3, // no constructor makes it; read like Int32
        Int64 = 4,  // no constructor makes it
        UInt64 = 5, // no constructor makes it; read like Int64
        Float = 6,
        Double = 7,
        String = 9,
    };

    KaVariant();
    KaVariant(bool value);
    KaVariant(int32_t value);
    KaVariant(float value);
    KaVariant(double value);
    KaVariant(const KaString& value);
    // A string, not a bool; a null pointer gives the empty string.
    KaVariant(const char* value);
    KaVariant(const KaVariant& other);
    KaVariant& operator=(const KaVariant& other);
    ~KaVariant();

    int32_t type() const { return m_tag; }

    // The payload when the tag matches, else the zero value.
    bool toBool() const;
    int32_t toInt32() const;
    uint32_t toUInt32() const;
    int64_t toInt64() const;
    uint64_t toUInt64() const;
    float toFloat() const;
    double toDouble() const;
    KaString toString() const;

private:
    void release();
    void copyFrom(const KaVariant& other);

    union Payload {
        bool b;
        int32_t i32;
        int64_t i64;
        float f;
        double d;
        KaString* s;
    } m_payload;
    int32_t m_tag;
    bool m_owns;
};
