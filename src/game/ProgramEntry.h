#pragma once

#include "foundation/KaString.h"
#include "platform/PlatformFramePacer.h"
#include "platform/PlatformLogFile.h"

#include <cstdint>

// Makes the OpenGL context current, runs one application frame, shows it and releases the
// context. The window runs it for a paint request once it exists.
void paintApplicationFrame();

// The program from start to end: starts the engine and the application in their fixed order,
// refuses the system's software OpenGL driver, runs one window turn then one frame until the
// window asks to quit, and tears everything down again. Main thread only.
class ProgramEntry {
public:
    // What the driver check reads; the renderer's strings unless a test gives its own.
    using DriverQuery = KaString (*)();

    // The folder beside the program that holds the game's files.
    static constexpr const char* kDataFolder = "data";
    static constexpr const char* kLogFile = "Backup/logs.txt";
    // Where the log goes once it has passed kLogFileBound bytes at start-up.
    static constexpr const char* kOlderLogFile = "Backup/logs-old.txt";
    static constexpr uintmax_t kLogFileBound = uintmax_t(1) << 20;
    static constexpr const char* kRefusedVendor = "Microsoft Corporation";
    static constexpr const char* kRefusedRenderer = "GDI Generic";

    ProgramEntry() = default;
    ~ProgramEntry() = default;
    ProgramEntry(const ProgramEntry&) = delete;
    ProgramEntry& operator=(const ProgramEntry&) = delete;

    // Start-up, the loop and the shutdown; the process's exit code (1 when no display is found or
    // the driver is refused).
    int run(const char* argv0);

    // Start-up up to a created application. programPath names the program's file: the system's
    // own path of the running program when empty. The working directory becomes the data folder
    // beside it (the program's folder when there is none). False when no display is found (one
    // line says so on standard error and in the log, which is then closed; no application is made
    // and nothing of the user folder but the log is touched) or when the driver is refused (the
    // window is then closed and the warning shown).
    bool start(const char* argv0, const KaString& programPath = KaString());
    // One turn of the loop: the window's messages, then a frame unless the window asks to quit,
    // paced to the display's refresh rate under vsync. False once the window asks to quit.
    bool turn();
    // Turns until the window asks to quit.
    void loop();
    // Destroys the application (which writes the options), closes the sound device, the
    // context and the window, ends video, destroys the core and closes the log; 0, or 1 when the
    // application quit on a fault of its data (standard error then says where the log is).
    int shutdown();
    // The first part of the shutdown: destroys the application (which writes the options),
    // releases what its screens queued for deletion while the context still exists, then
    // closes the sound device.
    static void endApplication();

    // Appends standard output and standard error to the log file in the user folder from
    // start-up on (on unless a test turns it off). A log that has passed its bound is first kept
    // once as the older log, replacing the one before, and the run starts a new one.
    bool redirectLog = true;
    // Frames come no faster than the display shows them: vertical sync is asked of the driver,
    // and where a frame is still shown before its time the turn waits for the next one
    // (PlatformFramePacer). Off, frames follow each other as fast as they are drawn.
    bool vsync = true;
    DriverQuery vendorQuery = nullptr;
    DriverQuery rendererQuery = nullptr;

    // True for the system's software driver, which the program refuses: the vendor and then
    // the renderer compared byte for byte (the renderer is read only when the vendor matches).
    static bool isRefusedDriver(DriverQuery vendor, DriverQuery renderer);

private:
    void openLog();
    // Says on standard error, and in the log, that no display was found, and closes the log.
    void sayNoDisplay();

    PlatformLogFile m_log;
    KaString m_logPath;
    PlatformFramePacer m_pacer;
};
