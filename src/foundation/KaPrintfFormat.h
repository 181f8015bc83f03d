#pragma once

// Marks a function as taking a printf format at parameter formatIndex with its
// values from parameter firstValue on (0 for a va_list), so that the compiler
// checks every caller's format against its values. Member functions count the
// object as parameter 1.
#if defined(__GNUC__) || defined(__clang__)
#define KA_PRINTF_FORMAT(formatIndex, firstValue) \
    __attribute__((format(printf, formatIndex, firstValue)))
#else
#define KA_PRINTF_FORMAT(formatIndex, firstValue)
#endif
