#include "foundation/KaLog.h"

#include "foundation/KaString.h"
#include "platform/PlatformLogFile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Writes the formatted text as the log's lines, in one write so that a line of another thread
// never comes between the text and its end. The byte past size, where vsnprintf put the text's
// end, takes the added line break.
void writeLines(char* text, size_t size)
{
    if (size == 0)
        return;
    if (text[size - 1] != '\n')
        text[size++] = '\n';
    PlatformLogFile::write(text, size);
}

bool continuesACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

} // namespace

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
        writeLines(line, size_t(length));
    } else if (length >= 0) {
        std::vector<char> longLine(size_t(length) + 1);
        std::vsnprintf(longLine.data(), longLine.size(), format, again);
        writeLines(longLine.data(), size_t(length));
    }
    va_end(again);
    return length;
}

std::string logValue(const char* value, size_t size)
{
    if (!value)
        return std::string();
    if (size <= kLogValueBound)
        return std::string(value, size);
    // A UTF-8 character is at most 4 bytes: past 3 continuation bytes the text is not UTF-8, and
    // is cut where it is.
    const size_t kMaxSteps = 3;
    size_t headEnd = kLogValueBound / 2;
    for (size_t steps = 0; steps < kMaxSteps && continuesACharacter(value[headEnd]); ++steps)
        --headEnd;
    size_t tailStart = size - kLogValueBound / 2;
    for (size_t steps = 0; steps < kMaxSteps && continuesACharacter(value[tailStart]); ++steps)
        ++tailStart;
    return std::string(value, headEnd) + "\xE2\x80\xA6" + std::string(value + tailStart, size - tailStart) + " (" +
           std::to_string(size) + " bytes)";
}

std::string logValue(const char* value) { return logValue(value, value ? std::strlen(value) : 0); }

std::string logValue(const std::string& value) { return logValue(value.data(), value.size()); }

std::string logValue(const KaString& value) { return logValue(value.c_str(), value.size()); }
