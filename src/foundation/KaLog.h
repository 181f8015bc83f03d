#pragma once
#include "foundation/KaPrintfFormat.h"

// Writes the formatted message to standard output (the log file once the
// program has redirected it) and flushes at once, so the text survives a crash.
// Adds nothing of its own: callers end their lines with "\n". Returns vprintf's
// result. Data is never passed as the format: logMessage("%s", text).
int logMessage(const char* format, ...) KA_PRINTF_FORMAT(1, 2);
