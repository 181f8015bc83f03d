// The generated files of the sample come from tools/make-sample-data: run again into a fresh
// folder, it writes every generated file of data/, and each shows what the shipped one shows
// when the program reads it (the same pixels, samples, glyphs, blocks and frames). Bytes may
// differ where an encoder of another version writes them differently.
#include "SampleFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

std::vector<std::string> filesUnder(const std::string& root)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Where two decoded contents first differ, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b)
{
    const size_t common = std::min(a.size(), b.size());
    size_t at = 0;
    while (at < common && a[at] == b[at])
        ++at;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(at);
}

TEST(RegeneratedSampleData, EveryGeneratedFileShowsWhatTheShippedOneShows)
{
    test::TempDir output;
    const std::string command = std::string("'") + KA_MAKE_SAMPLE_DATA + "' '" + output.path() + "' > '" +
                                output.path() + "/.log' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << sample::fileBytes(output.path() + "/.log");
    std::filesystem::remove(output.path() + "/.log");

    const std::vector<std::string> generated = filesUnder(output.path());
    ASSERT_FALSE(generated.empty());
    for (const std::string& file : generated) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(std::filesystem::is_regular_file(kData + "/" + file)) << "the generator writes a file data/ lacks";
        const sample::DecodedFile fresh = sample::decodeSampleFile(output.file(file));
        const sample::DecodedFile shipped = sample::decodeSampleFile(kData + "/" + file);
        EXPECT_EQ(fresh.problem, "");
        EXPECT_EQ(shipped.problem, "");
        EXPECT_TRUE(fresh.content == shipped.content) << firstDifference(fresh.content, shipped.content);
    }

    // Every picture, sound, font, scene and movie of data/ is one the generator writes, so none
    // drifts from its source.
    const std::set<std::string> made(generated.begin(), generated.end());
    const std::set<std::string> binaryKinds = {"png", "jpg", "jpeg", "wav", "ogg", "tef", "font", "wp", "ogv"};
    for (const std::string& file : filesUnder(kData)) {
        if (binaryKinds.count(sample::extensionOf(file))) {
            EXPECT_TRUE(made.count(file)) << file << " is shipped but not generated";
        }
    }
}

} // namespace
