#pragma once
#include "support/TempDir.h"

#include <string>

namespace test {

// Copies a file of the sample's data folder, or every file under a folder of it, to the same
// relative path under folder. Lua files bring the shared GUI files of "GUI/Common" with them,
// since a sample GUI file may run them. False when the source does not exist or a file cannot
// be read.
bool copySample(const TempDir& folder, const std::string& relative);

} // namespace test
