#include "foundation/KaLog.h"

#include "platform/PlatformLogFile.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

int logMessage(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    va_list again;
    va_copy(again, values);
    char line[512];
    const int length = std::vsnprintf(line, sizeof line, format, values);
    va_end(values);
    if (length >= 0 && size_t(length) < sizeof line) {
        PlatformLogFile::write(line, size_t(length));
    } else if (length >= 0) {
        std::vector<char> longLine(size_t(length) + 1);
        std::vsnprintf(longLine.data(), longLine.size(), format, again);
        PlatformLogFile::write(longLine.data(), size_t(length));
    }
    va_end(again);
    return length;
}
