#pragma once
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A picture decoded from bytes in memory with the codec the extension names.
inline KaIntrusivePtr<KaImage> decodePicture(const std::string& bytes, const char* extension)
{
    KaIntrusivePtr<KaImage> picture(new KaImage);
    KaString stream(bytes.data(), unsigned(bytes.size()));
    picture->load(stream, KaString(extension));
    return picture;
}

// Decodes the bytes and checks that the picture is left empty with exactly the log line given.
inline void expectRefused(const std::string& bytes, const char* extension, const std::string& logged)
{
    KaIntrusivePtr<KaImage> picture;
    std::string text;
    {
        LogCapture log;
        picture = decodePicture(bytes, extension);
        text = log.text();
    }
    EXPECT_EQ(text, logged);
    EXPECT_EQ(picture->format(), 13);
    EXPECT_EQ(picture->data(), nullptr);
}

// The picture's pixel bytes (dataSize of them).
inline std::vector<std::uint8_t> pixelsOf(const KaImage& picture)
{
    const std::uint8_t* data = picture.data();
    return data ? std::vector<std::uint8_t>(data, data + picture.dataSize()) : std::vector<std::uint8_t>();
}

inline std::string corpusFile(const std::string& relative)
{
    return std::string(KA_CORPUS_DIR) + "/" + relative;
}

} // namespace test
