// The whole program on the sample data, started as its entry starts it (vertical sync asked
// for, as the player's program does) in a fresh HOME, on SDL's offscreen driver unless a
// display is given (run it under xvfb-run to see the X11 path):
// - BM_IdleFrames: the frames shown a second and the process's processor time while the
//   player does nothing, in the main menu (0) and in the first room of a new game (1), in real
//   time;
// - BM_NewGame: from the click on "New game" in the main menu to the first frame that draws
//   the first room, the game's clock moved 20 ms a loop turn, in real time, frames unpaced so
//   that only the work counts; its counters are the longest turn (the room's loading), the
//   processor time of the whole process and the memory it touched for the first time (minor
//   page faults, in MiB: on a virtual machine a first touch can cost more than the work done
//   in the page).
#include "foundation/KaSingleton.h"
#include "foundation/KaTimer.h"
#include "game/Application.h"
#include "game/GameWarp.h"
#include "game/MainMenu.h"
#include "game/ProgramEntry.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformEvent.h"
#include "platform/PlatformWindow.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "ui/KaMainWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The game's clock: the system's moved on by what the benchmark skips, or standing still and
// moved only by the benchmark; never going backwards.
class BenchClock {
public:
    static uint64_t read()
    {
        if (!s_frozen)
            s_now = std::max(s_now, PlatformClock::nowMicroseconds() + s_ahead);
        return s_now;
    }
    static void freeze()
    {
        read();
        s_frozen = true;
    }
    static void thaw()
    {
        const uint64_t system = PlatformClock::nowMicroseconds();
        s_ahead = s_now > system ? s_now - system : 0;
        s_frozen = false;
    }
    static void advanceMilliseconds(uint64_t milliseconds)
    {
        if (s_frozen)
            s_now += milliseconds * 1000;
        else
            s_ahead += milliseconds * 1000;
    }

private:
    static inline uint64_t s_now = 0;
    static inline uint64_t s_ahead = 0;
    static inline bool s_frozen = false;
};

double processSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// The pages the process has touched for the first time so far, in MiB.
double freshMebibytes()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt) * double(sysconf(_SC_PAGESIZE)) / double(1 << 20);
}

double wallSeconds()
{
    return 1e-6 * double(PlatformClock::nowMicroseconds());
}

// The program from its start to its shutdown, in a HOME of its own with a 960 x 640 window.
class Program {
public:
    // paced: frames wait for the display's time as the player's program does.
    explicit Program(bool paced)
    {
        if (!std::getenv("DISPLAY"))
            m_environment.set("SDL_VIDEODRIVER", "offscreen");
        if (!std::getenv("ALSOFT_DRIVERS"))
            m_environment.set("ALSOFT_DRIVERS", "null");
        m_environment.set("HOME", m_home.path());
        m_environment.unset("XDG_CONFIG_HOME");
        m_home.write("Documents/Orvendel Part 3/options.xml",
                     "<?xml version=\"1.0\" ?>\n<GameVersion major=\"1\" minor=\"0\" />\n"
                     "<WindowResolution x=\"960\" y=\"640\" />\n<FullScreen value=\"0\" />\n"
                     "<Language value=\"en\" />\n<MusicOn value=\"1\" />\n");
        KaTimer::setClockSource(&BenchClock::read);
        m_entry.redirectLog = false;
        m_entry.vsync = paced;
        m_started = m_entry.start("", KaString(KA_BINARY_DIR "/orvendel"));
    }
    ~Program()
    {
        if (m_started)
            m_entry.shutdown();
        KaTimer::setClockSource(nullptr);
        std::filesystem::current_path(m_workingDirectory);
    }

    bool started() const { return m_started && Application::existingInstance(); }
    Application& application() { return *Application::existingInstance(); }
    bool turn() { return m_entry.turn(); }

    // Turns, the clock moved on 100 ms each, until the main menu's buttons answer; false when
    // they do not within a minute of the game's time.
    bool reachMainMenu()
    {
        for (int i = 0; i < 600; ++i) {
            if (application().mainMenu().isShown() && !application().transition().isVisible())
                return true;
            BenchClock::advanceMilliseconds(100);
            turn();
        }
        return false;
    }

    // A click at a logical point (480 x 320, y up) as a hand makes it: the pointer moves there,
    // presses and lets go, each in a turn of its own.
    void click(float x, float y)
    {
        KaMainWindow* window = KaSingleton<KaMainWindow>::instance();
        const int px = int(std::lround(x * window->xSize() / 480.0f));
        const int py = int(std::lround(window->ySize() - y * window->ySize() / 320.0f));
        window->platformWindow().postMouseMove(px, py);
        turn();
        window->platformWindow().postButton(PlatformEvent::Left, true, px, py);
        turn();
        window->platformWindow().postButton(PlatformEvent::Left, false, px, py);
        turn();
    }

    // Clicks "New game" and turns, the clock moved on `stepMilliseconds` each, up to the first
    // turn that draws the first room; false when it is not drawn within a minute of the game's
    // time. `slowest` := the real time of the longest turn.
    bool newGame(int stepMilliseconds, double* slowest = nullptr)
    {
        click(240, 210);
        for (int i = 0; i < 60000 / stepMilliseconds; ++i) {
            const bool entered = application().game().isRunning() && application().game().currentWarp();
            BenchClock::advanceMilliseconds(uint64_t(stepMilliseconds));
            const double start = wallSeconds();
            turn();
            if (slowest)
                *slowest = std::max(*slowest, wallSeconds() - start);
            if (entered)
                return true;
        }
        return false;
    }

private:
    std::filesystem::path m_workingDirectory = std::filesystem::current_path();
    test::TempDir m_home;
    test::ScopedEnvironment m_environment;
    ProgramEntry m_entry;
    bool m_started = false;
};

void BM_IdleFrames(benchmark::State& state)
{
    Program program(true);
    if (!program.started() || !program.reachMainMenu()) {
        state.SkipWithError("the main menu did not show");
        return;
    }
    if (state.range(0) == 1 && !program.newGame(20)) {
        state.SkipWithError("the first room was not drawn");
        return;
    }
    // The game's own animations (the boards opening, the opening strip) end before counting.
    for (int i = 0; i < 200; ++i) {
        BenchClock::advanceMilliseconds(100);
        program.turn();
    }
    long frames = 0;
    double processor = 0;
    double wall = 0;
    for (auto _ : state) {
        const double startWall = wallSeconds();
        const double startProcessor = processSeconds();
        long turns = 0;
        while (wallSeconds() - startWall < 1.0) {
            program.turn();
            ++turns;
        }
        const double seconds = wallSeconds() - startWall;
        processor += processSeconds() - startProcessor;
        wall += seconds;
        frames += turns;
        state.SetIterationTime(seconds);
    }
    state.counters["frames_per_s"] = double(frames) / wall;
    state.counters["cpu_percent"] = 100.0 * processor / wall;
}
BENCHMARK(BM_IdleFrames)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

void BM_NewGame(benchmark::State& state)
{
    double slowest = 0;
    double processor = 0;
    double fresh = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Program> program(new Program(false));
        if (!program->started() || !program->reachMainMenu()) {
            state.SkipWithError("the main menu did not show");
            return;
        }
        BenchClock::freeze();
        state.ResumeTiming();
        const double start = wallSeconds();
        const double startProcessor = processSeconds();
        const double startFresh = freshMebibytes();
        const bool drawn = program->newGame(20, &slowest);
        state.SetIterationTime(wallSeconds() - start);
        processor += processSeconds() - startProcessor;
        fresh += freshMebibytes() - startFresh;
        state.PauseTiming();
        BenchClock::thaw();
        program.reset();
        state.ResumeTiming();
        if (!drawn) {
            state.SkipWithError("the first room was not drawn after a click on \"New game\"");
            return;
        }
    }
    state.counters["slowest_turn_ms"] = 1000 * slowest;
    state.counters["process_cpu_ms"] = 1000 * processor / double(state.iterations());
    state.counters["fresh_mib"] = fresh / double(state.iterations());
}
BENCHMARK(BM_NewGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

} // namespace

BENCHMARK_MAIN();
