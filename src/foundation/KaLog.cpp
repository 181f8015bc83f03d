#include "foundation/KaLog.h"

#include <cstdarg>
#include <cstdio>

int logMessage(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    const int written = std::vprintf(format, values);
    va_end(values);
    std::fflush(stdout);
    return written;
}
