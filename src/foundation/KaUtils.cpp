/*
 * Small free helpers: a fixed sleep, a non-negative modulo, flag-word updates and number
 * conversions.
 */
#include "foundation/KaUtils.h"

#include "platform/PlatformClock.h"

#include <cmath>
#include <cstdlib>

void sleep50ms()
{
    PlatformClock::sleepMilliseconds(50);
}

int positiveModulo(int a, int b)
{
    // The % operator truncates toward zero, so -7 % 3 is -1, and adding b gives 2.
    const int r = a % b;
    return r < 0 ? r + b : r;
}

void setFlag(uint32_t& flags, uint32_t flag)
{
    flags |= flag;
}

void clearFlag(uint32_t& flags, uint32_t flag)
{
    flags &= ~flag;
}

void assignFlags(uint32_t& flags, uint32_t value)
{
    flags = value;
}

float absoluteValue(float x)
{
    return std::fabs(x);
}

int32_t truncateToInt32(double value)
{
    // The range is checked before the cast, since converting an out-of-range double is undefined;
    // 3e9 gives INT32_MAX.
    if (std::isnan(value))
        return 0;
    if (value <= -2147483648.0)
        return INT32_MIN;
    if (value >= 2147483647.0)
        return INT32_MAX;
    return int32_t(value);
}

bool textFlag(const char* text)
{
    return text && std::atoi(text) > 0;
}
