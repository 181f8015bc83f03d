#pragma once
#include <cstdint>

// Four bytes r, g, b, a; a new colour is opaque black. Arithmetic wraps
// modulo 256 rather than saturating.
struct KaColor {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    KaColor() = default;
    KaColor(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const KaColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const KaColor& o) const { return !(*this == o); }

    // Every channel, alpha too, times f truncated toward zero; the low 8 bits are kept.
    KaColor operator*(float f) const;
    // Channel-wise sum modulo 256.
    KaColor operator+(const KaColor& o) const;

    // Channel-wise product of two colours as fractions of 255, truncated.
    static KaColor modulate(const KaColor& a, const KaColor& b);

    uint16_t pack565() const { return uint16_t(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3)); }
    uint16_t pack555() const { return uint16_t(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3)); }
};
