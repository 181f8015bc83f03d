/*
 * Implements a tagged value that holds a bool, number or string, with the tag saying which union
 * member is live. Strings are kept as a heap copy the variant owns; every other payload sits
 * inline. copyFrom makes a fresh string for a String tag and copies the raw union otherwise.
 * release frees an owned string and resets to Empty, and both assignment and the destructor rely
 * on it. Getters return zero on a tag mismatch.
 */
#include "foundation/KaVariant.h"

KaVariant::KaVariant()
    : m_tag(Empty)
    , m_owns(false)
{
    // Zeroing the 64-bit member also clears the string pointer, so release on a default variant
    // frees nothing.
    m_payload.i64 = 0;
}

KaVariant::KaVariant(bool value)
    : KaVariant()
{
    m_tag = Bool;
    m_payload.b = value;
}

KaVariant::KaVariant(int32_t value)
    : KaVariant()
{
    m_tag = Int32;
    m_payload.i32 = value;
}

KaVariant::KaVariant(float value)
    : KaVariant()
{
    m_tag = Float;
    m_payload.f = value;
}

KaVariant::KaVariant(double value)
    : KaVariant()
{
    m_tag = Double;
    m_payload.d = value;
}

KaVariant::KaVariant(const KaString& value)
    : KaVariant()
{
    m_tag = String;
    m_payload.s = new KaString(value);
    m_owns = true;
}

KaVariant::KaVariant(const char* value)
    : KaVariant(KaString(value))
{
}

KaVariant::KaVariant(const KaVariant& other)
    : KaVariant()
{
    copyFrom(other);
}

KaVariant& KaVariant::operator=(const KaVariant& other)
{
    // Without this check, release would free the string that copyFrom is about to copy.
    if (this != &other) {
        release();
        copyFrom(other);
    }
    return *this;
}

KaVariant::~KaVariant()
{
    release();
}

void KaVariant::release()
{
    if (m_owns && m_payload.s)
        delete m_payload.s;
    m_payload.i64 = 0;
    m_owns = false;
    m_tag = Empty;
}

void KaVariant::copyFrom(const KaVariant& other)
{
    m_tag = other.m_tag;
    m_owns = other.m_owns;
    if (other.m_tag == String && other.m_payload.s)
        m_payload.s = new KaString(*other.m_payload.s);
    else
        m_payload = other.m_payload;
}

bool KaVariant::toBool() const
{
    return m_tag == Bool ? m_payload.b : false;
}

int32_t KaVariant::toInt32() const
{
    return m_tag == Int32 ? m_payload.i32 : 0;
}

uint32_t KaVariant::toUInt32() const
{
    return m_tag == UInt32 ? static_cast<uint32_t>(m_payload.i32) : 0;
}

int64_t KaVariant::toInt64() const
{
    return m_tag == Int64 ? m_payload.i64 : 0;
}

uint64_t KaVariant::toUInt64() const
{
    return m_tag == UInt64 ? static_cast<uint64_t>(m_payload.i64) : 0;
}

float KaVariant::toFloat() const
{
    return m_tag == Float ? m_payload.f : 0.0f;
}

double KaVariant::toDouble() const
{
    return m_tag == Double ? m_payload.d : 0.0;
}

KaString KaVariant::toString() const
{
    if (m_tag == String && m_payload.s)
        return *m_payload.s;
    return KaString();
}
