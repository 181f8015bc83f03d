#pragma once

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"

// Opens the path for reading and lets the codec read the picture from it (its LoadFromStream);
// when the file does not open, logs `missingLine` (when not null) with the path and returns
// false. The file layer logs its own line as well.
template <class TCodec>
bool loadPictureFile(TCodec& codec, const KaPath& path, const char* missingLine)
{
    KaFile file;
    if (!file.Open_2(path, 1)) {
        if (missingLine)
            logMessage(missingLine, logValue(path).c_str());
        return false;
    }
    bool result = codec.LoadFromStream(file);
    file.Close();
    return result;
}
