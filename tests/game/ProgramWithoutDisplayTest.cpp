#include "support/PictureFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// How a run of the program ended.
struct Ending {
    bool ended = false; // false when it still ran at the guard's time and was killed
    int status = -1;    // its exit status when it exited
    std::string output;
    std::string errors;
};

// Runs the built program as a user would from a shell with no display: the variables that name
// one are unset, as is SDL_VIDEODRIVER, and HOME is home. A hang guard kills it should it never
// end.
Ending runWithoutDisplay(const test::TempDir& home)
{
    const char* const kUnset[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "HOME=", "XDG_CONFIG_HOME="};
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        bool kept = true;
        for (const char* unset : kUnset)
            kept = kept && std::strncmp(*variable, unset, std::strlen(unset)) != 0;
        if (kept)
            variables.push_back(*variable);
    }
    variables.push_back("HOME=" + home.path());
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    const std::string output = home.path() + "/stdout.txt";
    const std::string errors = home.path() + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char program[] = KA_PROGRAM;
    char* arguments[] = {program, nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    Ending ending;
    if (spawned != 0) {
        ending.errors = std::string("cannot start the program: ") + std::strerror(spawned);
        return ending;
    }

    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waited == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } else {
        ending.ended = WIFEXITED(status);
        ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ending.output = test::readFileBytes(output);
    ending.errors = test::readFileBytes(errors);
    return ending;
}

} // namespace

// Started where there is no display (over a remote shell, from a console, in a service), the
// game does not fall back on a driver whose window no one sees and wait there for ever: it ends
// at once with a failing status and one line on standard error, which its log holds too, and
// reads or writes nothing else of the user folder.
TEST(ProgramWithoutDisplay, EndsAtOnceWithOneLineOnStandardErrorAndInTheLog)
{
    test::TempDir home;
    const Ending ending = runWithoutDisplay(home);
    ASSERT_TRUE(ending.ended) << "still running, killed; standard error: " << ending.errors;
    EXPECT_NE(ending.status, 0);
    const std::string said = "No display was found: the game has no window to show (";
    EXPECT_EQ(ending.errors.rfind(said, 0), 0u) << ending.errors;
    ASSERT_FALSE(ending.errors.empty());
    EXPECT_EQ(ending.errors.find('\n'), ending.errors.size() - 1) << "one line: " << ending.errors;

    const std::string userFolder = home.path() + "/Documents/Orvendel Part 3";
    const std::string log = test::readFileBytes(userFolder + "/logs.txt");
    EXPECT_NE(log.find(ending.errors), std::string::npos) << log;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(userFolder))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"logs.txt"});
}
