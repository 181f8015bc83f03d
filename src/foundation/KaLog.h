#pragma once
#include "foundation/KaPrintfFormat.h"

#include <cstddef>
#include <string>

class KaString;

// Writes the formatted message to standard output (the log file once the program has
// redirected it) and flushes at once, so the text survives a crash. Until a log file opens the
// message is also kept for it (PlatformLogFile::write), so the file holds the whole run.
// Adds nothing of its own: callers end their lines with "\n". Returns the length of the
// message, negative when the format cannot be applied (nothing is written then). Data is never
// passed as the format: logMessage("%s", text).
int logMessage(const char* format, ...) KA_PRINTF_FORMAT(1, 2);

// A value read from a file, as a log line quotes it: unchanged up to kLogValueBound bytes; a
// longer one keeps its first and last kLogValueBound / 2 bytes around "…", followed by its
// length, as in `abc…xyz (1000000 bytes)`. A cut never splits a UTF-8 character. A null text
// gives "".
constexpr size_t kLogValueBound = 200;
std::string logValue(const char* value, size_t size);
std::string logValue(const char* value);
std::string logValue(const std::string& value);
std::string logValue(const KaString& value);
