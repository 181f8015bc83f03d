#pragma once
#include "support/TempDir.h"

#include <string>

namespace test {

// Copies a file of the sample's data folder, or every file under a folder of it, to the same
// relative path under folder. Lua files bring the shared GUI files of "GUI/Common" with them,
// since a sample GUI file may run them. A file the sample keeps only in its language folders
// ("GUI/MainMenu.lua" as "GUI/en/MainMenu.lua", "GUI/fr/MainMenu.lua") is copied as those, where
// the program finds it. False when the source does not exist or a file cannot be read.
bool copySample(const TempDir& folder, const std::string& relative);

} // namespace test
