#pragma once
#include "foundation/KaPrintfFormat.h"

#include <cstddef>
#include <string>

class KaString;

// Writes the formatted message to standard output (the log file once the program has
// redirected it) and flushes at once, so the text survives a crash. Until a log file opens the
// message is also kept for it (PlatformLogFile::write), so the file holds the whole run.
// A message is one or more whole lines: its last line ends with exactly one "\n", added when
// the text lacks it, never doubled when it has one; the line breaks inside it are kept, and an
// empty message writes nothing. So each call is a line of its own: a line is never built from
// several calls. Returns the length of the formatted message (without an added "\n"), negative
// when the format cannot be applied (nothing is written then). Data is never passed as the
// format: logMessage("%s", text).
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
