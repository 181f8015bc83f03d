#pragma once
#include "foundation/KaPrintfFormat.h"

// Writes the formatted message to standard output (the log file once the program has
// redirected it) and flushes at once, so the text survives a crash. Until a log file opens the
// message is also kept for it (PlatformLogFile::write), so the file holds the whole run.
// Adds nothing of its own: callers end their lines with "\n". Returns the length of the
// message, negative when the format cannot be applied (nothing is written then). Data is never
// passed as the format: logMessage("%s", text).
int logMessage(const char* format, ...) KA_PRINTF_FORMAT(1, 2);
