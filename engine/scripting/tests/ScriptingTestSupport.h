#pragma once

// The test executable boots the script runtime once (it can start only once
// per process) and loads the test player's assemblies once; every test runs
// against that runtime.

#include "engine/scripting/MonoManager.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <string>
#include <vector>

namespace scripting_test
{

// Everything the console printed (log entries included), and the log entries
// the script log hook saw, since the capture was made.
class LogCapture
{
public:
    struct Entry
    {
        std::string message;
        std::string stackTrace;
        int type;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const { return m_Console.Text(); }
    std::vector<Entry> Entries() const;
    bool Contains(const std::string& text) const { return m_Console.Contains(text); }

private:
    engine_test::ConsoleCapture m_Console;
    size_t m_EntriesStart;
};

// What the start-up printed before the tests ran.
const std::string& BootOutput();
const std::string& LoadOutput();

// The temporary player data folder ("<tmp>/Data", with "Managed" inside).
const std::string& DataFolder();
std::string ManagedFolder();

// The test scripts' image and classes (namespace "ScriptTests").
ScriptingImagePtr TestScriptsImage();
ScriptingClassPtr TestClass(const char* name);

// Assembly list of the test player.
enum TestAssemblyIndex
{
    kEngineAssembly = 0,
    kNeverLoadedAssembly = 1,
    kTestScriptsAssembly = 2,
    kMissingAssembly = 3,
    kCorruptAssembly = 4,
};

} // namespace scripting_test
