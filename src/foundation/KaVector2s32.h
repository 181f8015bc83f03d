#pragma once
#include <cstdint>

// Two signed 32-bit integers: window, cursor and pointer coordinates.
// Sums and differences wrap on overflow instead of being undefined.
struct KaVector2s32 {
    int32_t x = 0;
    int32_t y = 0;

    KaVector2s32() = default;
    KaVector2s32(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    bool operator==(const KaVector2s32& o) const { return x == o.x && y == o.y; }
    bool operator!=(const KaVector2s32& o) const { return !(*this == o); }

    KaVector2s32 operator+(const KaVector2s32& o) const { return {wrap(uint32_t(x) + uint32_t(o.x)), wrap(uint32_t(y) + uint32_t(o.y))}; }
    KaVector2s32 operator-(const KaVector2s32& o) const { return {wrap(uint32_t(x) - uint32_t(o.x)), wrap(uint32_t(y) - uint32_t(o.y))}; }
    KaVector2s32& operator+=(const KaVector2s32& o) { return *this = *this + o; }

private:
    static int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }
};
