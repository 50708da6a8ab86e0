#pragma once

// The process from its entry to a running game view: shell preparation, the
// run-time services, and the two boot phases the application delegate runs
// (the engine without graphics at launch, the graphics device, global
// managers and first level on the first activation). A failed boot step
// prints one line and ends the process with status 1.

#include <string>

namespace platform::uikit
{
class GlSurface;
}

namespace Orvex
{
// Each is true when the running system is at least that version.
struct OSVersionFlags
{
    bool v4_2 = false, v4_3 = false, v5_0 = false, v6_0 = false;
    bool v7_0 = false, v8_0 = false, v8_1 = false, v8_2 = false;
};
const OSVersionFlags& GetOSVersionFlags();
// Sets the flags from a version string such as "8.1.3".
void SetOSVersionFlags(const std::string& systemVersion);

// Numeric comparison of dotted versions: negative, 0 or positive.
int CompareSystemVersions(const std::string& a, const std::string& b);

// Uncaught exceptions are logged; the OS-version flags, the console's
// system-log routing and the configuration and cache homes are set.
void PrepareShellEnvironment();
void InstallUncaughtExceptionHandler();
void PreInitializeEngine(int argc, const char* const* argv);
void InitializeRuntimeServices();
void CleanupRuntimeServices();
// The exit handler InitializeRuntimeServices registers: clears the flag and
// leaves everything else, since exit() can come while other threads still run.
void CleanupRuntimeServicesAtExit();
bool AreRuntimeServicesInitialized();

// The application folder holds "Data" with "mainData" and "Managed".
std::string GetDataFolder(const std::string& applicationFolder);
void BootEngineWithoutGraphics(const std::string& applicationFolder);
// A game whose settings allow its screen only one shape (landscape or
// portrait) turns a main surface size of the other shape on its side, as a
// device held the other way shows such a game, and says so. Square sizes and
// games that allow both shapes, or neither, keep the size. Reads the screen
// manager's allowed orientations, so it runs after the boot above.
void TurnSizeToAllowedOrientations(int& width, int& height);
// The game's name, as its window shows it: the product name of its player
// settings, or the application folder's name when the game gives none.
std::string GameName(const std::string& applicationFolder);

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder);
void MapBuiltinResourceFiles(const std::string& applicationFolder);

// The main display's surface; the graphics device is created on its context.
void SetMainDisplaySurface(platform::uikit::GlSurface* surface);
// callbackGfxInited runs once the device exists, before the global managers load.
void BootEngineGraphics(void (*callbackGfxInited)());
bool CreatePlatformGfxDevice();
void RequestMainRenderingResolution(unsigned width, unsigned height);
bool PlayerInitEngineGraphics();
// Loads the first level ("mainData" with "sharedassets0.assets") while the main thread waits.
void LoadFirstLevel();
// Shuts the player down and the run-time services after it.
void TerminateEngine();

// Cleans up the run-time services and ends the process with the status.
[[noreturn]] void ExitPlayer(int status);

} // namespace Orvex
