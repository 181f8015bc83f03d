// Whole-file writes cut short, and the hold that tells running copies of the program apart.
#include "platform/PlatformFiles.h"
#include "platform/PlatformFolderLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

// A process that ends in the middle of replaceFile leaves the file it replaces as it was and one
// hidden temporary file beside it, which removeLeftovers takes away, and nothing else: the
// copies a player keeps under names of their own choosing stay.
TEST(PlatformFiles, AWriteCutShortLeavesOneHiddenFileThatIsTheOnlyLeftoverRemoved)
{
    test::TempDir folder;
    folder.write("save.xml", "the previous save");
    for (const char* name : {"save.xml.backup", "3.xml.before", "mine.xml.keep01", "save.xml.Ab12Cd"})
        folder.write(name, "the player's");
    const std::set<std::string> before = namesIn(folder.path());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The disk lets no file grow past 64 bytes, and the process ends at the write that would,
        // as a kill would end it, without a core file.
        std::signal(SIGXFSZ, SIG_DFL);
        const struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const struct rlimit small = {64, 64};
        setrlimit(RLIMIT_FSIZE, &small);
        std::string error;
        PlatformFiles::replaceFile(folder.file("save.xml"), std::string(4096, 'x'), error);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut short: " << status;

    std::vector<std::string> left;
    for (const std::string& name : namesIn(folder.path())) {
        if (!before.count(name))
            left.push_back(name);
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".save.xml.", 0), 0u) << left[0] << ": hidden, and named after the file it replaces";
    EXPECT_EQ(folder.read("save.xml"), "the previous save");
    EXPECT_EQ(PlatformFiles::removeLeftovers(folder.path(), ".xml"), left);
    EXPECT_EQ(namesIn(folder.path()), before);
}

// Every copy holds the folder for its run; one has it alone, for its work at the start, only
// while no other holds it, whatever the others did at their own start; the system lets go of a
// copy's hold when the copy ends, however it ends.
TEST(PlatformFolderLock, ACopyHasTheFolderAloneOnlyWhileNoOtherHoldsIt)
{
    test::TempDir folder;
    std::string why;
    int alone = 0;
    const auto work = [&alone] { ++alone; };
    PlatformFolderLock first, second, third;
    EXPECT_EQ(first.hold(folder.path(), work, why), PlatformFolderLock::Hold::Alone);
    EXPECT_EQ(alone, 1);
    EXPECT_EQ(second.hold(folder.path(), work, why), PlatformFolderLock::Hold::Shared);
    EXPECT_TRUE(second.held());
    first.release();
    EXPECT_EQ(third.hold(folder.path(), work, why), PlatformFolderLock::Hold::Shared)
        << "the second copy holds the folder though it did no work alone";
    EXPECT_EQ(alone, 1);
    second.release();
    third.release();

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlatformFolderLock held;
        std::string childWhy;
        held.hold(folder.path(), nullptr, childWhy);
        const char byte = held.held() ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    EXPECT_EQ(byte, 1);
    EXPECT_EQ(first.hold(folder.path(), work, why), PlatformFolderLock::Hold::Shared) << "the other process holds it";
    first.release();
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(first.hold(folder.path(), work, why), PlatformFolderLock::Hold::Alone) << "a killed copy holds nothing";
    EXPECT_EQ(alone, 2);

    PlatformFolderLock none;
    EXPECT_EQ(none.hold(folder.file("missing"), work, why), PlatformFolderLock::Hold::Failed);
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_FALSE(none.held());
    EXPECT_EQ(alone, 2);
}
