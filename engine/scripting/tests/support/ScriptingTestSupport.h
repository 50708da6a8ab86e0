#pragma once

// The test executable boots the script runtime once (it can start only once
// per process) and loads the test player's assemblies once; every test runs
// against that runtime.

#include "engine/scripting/MonoManager.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <functional>
#include <string>

namespace Orvex
{
namespace scripting_test
{

// Script tests collect the log entries with the console text, stack traces included.
using engine_test::CapturedLogEntry;
using engine_test::ConsoleCapture;
using engine_test::LogEntries;

// What the start-up printed before the tests ran.
const std::string& BootOutput();
const std::string& LoadOutput();

// The temporary player data folder ("<tmp>/Data", with "Managed" inside),
// set by the test program's main.
void SetDataFolder(const std::string& folder);
const std::string& DataFolder();
std::string ManagedFolder();

// Runs body in a process of its own: the test program started again for this
// case alone. The runtime compiles a method and runs a static constructor once
// per process, so a case about first compiles cannot share a process. Its
// failures come back on the process's error output.
void InOwnProcess(const std::function<void()>& body);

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

} // namespace Orvex
