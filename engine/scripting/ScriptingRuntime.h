#pragma once

// Start-up and shutdown of the embedded script runtime, the platform
// assembly test and the attachment of foreign threads.
//
//   InitializeScriptRuntime({"Data/Managed"}, "Data/Managed");   // once per process
//   void* token = AttachCurrentThreadToScriptRuntime(GetScriptingRootDomain());
//   ...call scripts...
//   DetachCurrentThreadFromScriptRuntime();

#include "engine/scripting/ScriptingTypes.h"

#include <string>
#include <vector>

namespace Orvex
{
// Sets the environment variables the runtime reads at its start (its thread
// suspension, the collector's young generation and evacuation), an explicit
// setting kept.
// InitializeScriptRuntime calls it too; a caller that starts threads which
// read the environment before it calls it first: setenv beside a getenv on
// another thread is not safe.
void SetScriptRuntimeEnvironment();

// Starts the runtime with the root domain "Orvex Root Domain" and registers
// every internal call. Returns false when the runtime refuses to start.
bool InitializeScriptRuntime(const std::vector<std::string>& assemblyFolders, const std::string& configFolder);
// kRelease frees the runtime (it waits for the runtime's threads to park,
// which takes seconds); kProcessExit stops handing out the runtime and leaves
// its memory and threads to the process's exit, which follows at once.
enum class ScriptRuntimeShutdown
{
    kRelease,
    kProcessExit,
};
void ShutdownScriptRuntime(ScriptRuntimeShutdown how = ScriptRuntimeShutdown::kRelease);
bool IsScriptRuntimeInitialized();
MonoDomain* GetScriptingRootDomain();
// A collection of every generation of the script heap (its large objects
// among them), on the calling thread, which must be attached; nothing while
// the runtime is not running.
void CollectWholeScriptHeap();

// True when a method's code came from an ahead-of-time image (a shared
// object beside its assembly or in the runtime root's cache) rather than
// from a compile in this process.
bool IsAheadOfTimeCode(const void* codeStart);

// The folders passed to InitializeScriptRuntime.
const std::vector<std::string>& GetPlatformAssemblyFolders();
// True when the assembly's folder is one of the platform assembly folders.
bool IsPlatformAssembly(const char* imageName);
// The loaded assemblies of the platform assembly folders: the scripts' and
// the ones they reference there, which no assembly list names.
std::vector<ScriptingImagePtr> GetLoadedPlatformAssemblyImages();
void InstallScriptRuntimeHooks();

// The 4-slot thread-attachment table. Attach returns the calling thread's ID,
// or null when the table is full; a thread that attaches twice holds one slot.
constexpr int kMaxAttachedScriptThreads = 4;
void* AttachCurrentThreadToScriptRuntime(MonoDomain* domain);
bool DetachCurrentThreadFromScriptRuntime();
// True when the calling thread may call into the runtime.
bool IsCurrentThreadAttachedToScriptRuntime();
// Runs wait(context), a thread's wait for work with no script object on its
// stack, detached from the runtime: collections neither stop the thread nor
// scan its stack meanwhile. The thread attaches again to its domain (in its
// slot of the table) before this returns, which waits for a collection under
// way to end. A thread that is not attached just waits.
void WaitOutsideScriptRuntime(void (*wait)(void* context), void* context);
template <class Wait>
void WaitOutsideScriptRuntime(Wait& wait)
{
    WaitOutsideScriptRuntime([](void* context) { (*static_cast<Wait*>(context))(); }, &wait);
}
// Reports "Thread is not attached to scripting runtime" and answers false
// when the calling thread may not call into the runtime.
bool CheckCurrentThreadAttachedToScriptRuntime();

} // namespace Orvex
