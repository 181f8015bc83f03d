/*
 * Converts script variants to numbers and clamped integers for the puzzles, and builds rotations
 * about Z from degrees.
 */
#include "puzzles/PuzzleNumbers.h"

#include <climits>
#include <cmath>

double puzzleNumber(const KaVariant& value)
{
    double number = 0.0;
    switch (value.type()) {
    case KaVariant::Int32:
    case KaVariant::UInt32:
        number = value.toInt32();
        break;
    case KaVariant::Int64:
    case KaVariant::UInt64:
        number = double(value.toInt64());
        break;
    case KaVariant::Float:
        number = value.toFloat();
        break;
    case KaVariant::Double:
        number = value.toDouble();
        break;
    default:
        break;
    }
    // A NaN from a float or double reads as 0, like a non-number.
    return std::isnan(number) ? 0.0 : number;
}

int truncatedToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamps before the cast: 3e9 gives INT_MAX, and -2.7 truncates to -2.
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

int puzzleInteger(const KaVariant& value)
{
    return truncatedToInt(puzzleNumber(value));
}

KaQuaternion zRotation(float degrees)
{
    // Degrees go to radians with pi at float precision. The quaternion holds the half angle, so 90
    // degrees gives (0, 0, 0.7071, 0.7071).
    const float t = degrees * 3.1415927f / 180.0f;
    return KaQuaternion(0.0f, 0.0f, std::sin(t / 2.0f), std::cos(t / 2.0f));
}
