#pragma once

// Set-up that must not run inside a static initialiser (it needs the memory
// manager) registers here from one, and the engine start-up runs it:
//
//   static RegisterRuntimeInitializeAndCleanup sPools(InitPools, CleanupPools);
//
// Plus the process's command line, two stored flags and the GUI copy buffer.

#include <string>
#include <vector>

namespace Orvex
{
typedef void (*RuntimeCallback)();

struct RegisterRuntimeInitializeAndCleanup;

// Appends a record; called from static initialisers only. At most 40.
void RegisterInitCleanupCallbacks(RegisterRuntimeInitializeAndCleanup* handle, RuntimeCallback initialize,
                                  RuntimeCallback cleanup, int order);
// Sorts the records by order and runs their initialisers (engine start-up).
void RunRuntimeInitializers();
// Runs the clean-ups in exactly the reverse order (engine shutdown).
void RunRuntimeCleanups();

struct RegisterRuntimeInitializeAndCleanup
{
    RegisterRuntimeInitializeAndCleanup(RuntimeCallback initialize, RuntimeCallback cleanup, int order = 0)
    {
        RegisterInitCleanupCallbacks(this, initialize, cleanup, order);
    }
};

// Command line: "-batchmode" and "-automated" in any letter case.
void ParseEngineCommandLine(int argc, const char* const* argv);
bool HasCommandLineArgument(const char* name);
// The arguments after "-name" up to the next one that begins with '-'.
std::vector<std::string> GetCommandLineArgumentValues(const char* name);
std::string GetFirstCommandLineArgumentValue(const char* name);
bool IsBatchMode();
bool IsAutomatedRun();
// Neither batch mode nor automated.
bool IsInteractiveRun();

// Texts kept in the player preferences (the player module installs them as
// the store). Until a store is installed they live in memory for the run.
struct StoredStringBackend
{
    bool (*get)(const std::string& key, std::string& value);
    void (*set)(const std::string& key, const std::string& value);
};
void SetStoredStringBackend(const StoredStringBackend* backend);
std::string GetStoredString(const std::string& key);
void SetStoredString(const std::string& key, const std::string& value);
// "yes" is true, "no" false, anything else the default.
bool GetStoredFlag(const std::string& key, bool defaultValue);
void SetStoredFlag(const std::string& key, bool value);

// The GUI's copy buffer (not the system pasteboard).
std::string GetCopyBuffer();
void SetCopyBuffer(const std::string& text);

} // namespace Orvex
