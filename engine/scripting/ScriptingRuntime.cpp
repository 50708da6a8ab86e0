#include "engine/scripting/ScriptingRuntime.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/base/Thread.h"
#include "engine/scripting/AssemblyDigests.h"
#include "engine/scripting/AssemblyRuntimeVersion.h"
#include "engine/scripting/FinalizerNativeCalls.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/RuntimeInternals.h"
#include "engine/scripting/ScriptMethodWarmUp.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/internal/NativeCrashReport.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mono/jit/jit.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/mono-gc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Orvex
{

namespace
{

const char kRootDomainName[] = "Orvex Root Domain";
const char kRequestedRuntimeVersion[] = "v2.0.50727";

MonoDomain* s_RootDomain = nullptr;
std::vector<std::string>* s_PlatformAssemblyFolders = nullptr;

struct AttachedThread
{
    ThreadId threadID{};
    MonoThread* thread = nullptr;
    int count = 0;
};

Mutex s_AttachMutex;
AttachedThread s_AttachedThreads[kMaxAttachedScriptThreads];

std::string JoinFolders(const std::vector<std::string>& folders)
{
    std::string joined;
    for (const std::string& folder : folders)
    {
        if (!joined.empty())
            joined += ':';
        joined += folder;
    }
    return joined;
}

// stat, not open: a FIFO in a file's place would block an open.
bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool FolderHoldsClassLibrary(const std::string& folder)
{
    return FileExists(folder + "/mscorlib.dll");
}

// The data build lays out a runtime root in the assemblies' folder: the class
// library under mono/4.5 and its ahead-of-time images in mono/aot-cache, where
// the runtime looks for them. The installation's own cache holds images made
// for the other collector, which the runtime finds first and cannot use.
bool FolderIsRuntimeRoot(const std::string& folder)
{
    return FileExists(folder + "/mono/4.5/mscorlib.dll");
}

// The runtime maps an image's code as it finds it: with one that does not
// match its digest, the runtime runs no ahead-of-time code and compiles the
// scripts' methods as they run. True when one was found. A folder without
// a list is named, as its files load unchecked; one whose list cannot be
// read has none of its images mapped (and its assemblies refused).
bool SetAsideDamagedImages(const std::vector<std::string>& assemblyFolders)
{
    bool setAside = false;
    for (const std::string& folder : assemblyFolders)
    {
        const std::string label = std::filesystem::path(folder).filename().string();
        const AssemblyDigestListState list = GetAssemblyDigestListState(folder);
        if (list == AssemblyDigestListState::kMissing)
            PrintConsole("Assembly folder %s has no %s: its assemblies and ahead-of-time images load unchecked\n",
                         folder.c_str(), kAssemblyDigestListName);
        if (list == AssemblyDigestListState::kUnreadable)
        {
            ErrorString(("Digest list " + folder + "/" + kAssemblyDigestListName +
                         " cannot be read: its assemblies are refused and its ahead-of-time images set aside")
                            .c_str());
            setAside = true;
            continue;
        }
        for (const std::string& image : FindMismatchedImages(folder))
        {
            PrintConsole("Ahead-of-time image %s/%s does not match its digest in %s: it is set aside, and the "
                         "scripts' methods are compiled as they run\n",
                         label.c_str(), image.c_str(), kAssemblyDigestListName);
            setAside = true;
        }
    }
    return setAside;
}

} // namespace

// Threads are stopped for a collection preemptively: the cooperative thread
// states of the runtime's other modes abort the process when a collection
// starts inside a native call that did not declare itself. An explicit
// setting of the variable is kept.
static void UsePreemptiveThreadSuspend()
{
    setenv("MONO_THREADS_SUSPEND", "preemptive", 0);
}

// The collector moves young objects only: old ones stay where they are, as
// the native side keeps addresses of peers and of what it pins (the collector
// would otherwise move old objects out of sparse blocks in a full collection).
// A young generation of 1 MB instead of 4 kept the resident size flat from
// race to race (with 4 the third race's results were 15 MB under to 20 over
// the first's). An explicit setting of the variable is kept.
static void KeepOldObjectsInPlace()
{
    setenv("MONO_GC_PARAMS", "evacuation-threshold=0,nursery-size=1m", 0);
}

// The collector takes its bookkeeping from blocks of 16 KB per size class and
// unmaps a block as soon as its last entry is freed. A young collection makes
// and frees its few work items one at a time, so each mapped and unmapped a
// block, and every unmapping stopped each processor running one of the
// process's threads to flush its address cache: half of a young collection.
// One entry held in each size class keeps its block mapped.
static void KeepCollectorBlocksMapped()
{
    static const std::size_t kSizeClasses[] = {8,   16,  24,  32,  40,  48,   64,   80,   96,   128,
                                               160, 192, 224, 248, 288, 336,  368,  448,  504,  584,
                                               680, 816, 1016, 1360, 2040, 2728, 4088, 5456, 8184};
    for (std::size_t size : kSizeClasses)
        sgen_alloc_internal_dynamic(size, 0, 1);
}

void SetScriptRuntimeEnvironment()
{
    UsePreemptiveThreadSuspend();
    KeepOldObjectsInPlace();
}

bool InitializeScriptRuntime(const std::vector<std::string>& assemblyFolders, const std::string& configFolder)
{
    // The runtime cannot start a second root domain in one process.
    if (s_RootDomain != nullptr)
    {
        ErrorString("The script runtime is already running");
        return false;
    }
    delete s_PlatformAssemblyFolders;
    s_PlatformAssemblyFolders = new std::vector<std::string>();

    for (size_t i = 0; i < assemblyFolders.size(); ++i)
        PrintConsole("Mono path[%d] = '%s'\n", static_cast<int>(i), assemblyFolders[i].c_str());
    PrintConsole("Mono config path = '%s'\n", configFolder.c_str());

    // The player does not ship the class library or its configuration on this
    // platform: what the given folders lack is taken from the runtime's own
    // installation, searched after them.
    mono_set_rootdir();
    const std::string installedAssemblies = mono_assembly_getrootdir() != nullptr ? mono_assembly_getrootdir() : "";
    const std::string installedConfig = mono_get_config_dir() != nullptr ? mono_get_config_dir() : "";

    std::vector<std::string> searchPath = assemblyFolders;
    std::string root = assemblyFolders.empty() ? std::string() : assemblyFolders[0];
    const auto runtimeRoot = std::find_if(assemblyFolders.begin(), assemblyFolders.end(), FolderIsRuntimeRoot);
    if (runtimeRoot != assemblyFolders.end())
    {
        root = *runtimeRoot;
        searchPath.push_back(root + "/mono/4.5");
    }
    else if (std::none_of(assemblyFolders.begin(), assemblyFolders.end(), FolderHoldsClassLibrary))
    {
        // The root also locates the class library's native helpers.
        searchPath.push_back(installedAssemblies + "/mono/4.5");
        root = installedAssemblies;
    }

    mono_set_dirs(root.c_str(), configFolder.c_str());
    mono_set_assemblies_path(JoinFolders(searchPath).c_str());
    *s_PlatformAssemblyFolders = assemblyFolders;

    mono_config_parse(nullptr);
    if (!FileExists(configFolder + "/mono/config") && !installedConfig.empty())
    {
        const std::string installedConfigFile = installedConfig + "/mono/config";
        std::string text;
        if (runtimeRoot != assemblyFolders.end() && ReadFileToString(text, installedConfigFile))
        {
            // Its native helpers are named by the root's library folder, which
            // is the installation's only when the root is.
            mono_config_parse_memory(ReplaceAll(text, "$mono_libdir", installedAssemblies).c_str());
        }
        else
            mono_config_parse(installedConfigFile.c_str());
    }
    mono_set_defaults(0, mono_parse_default_optimizations(SetAsideDamagedImages(assemblyFolders) ? "-aot" : nullptr));

    // Symbols loaded beside assemblies give stack frames their file and line.
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);

    SetScriptRuntimeEnvironment();
    // Faults outside managed code go on to the process's own crash report.
    InstallNativeCrashReport();
    mono_set_signal_chaining(1);
    // The version the assemblies were built for: the runtime installed here
    // offers only its 4.x profile and warns at every start when asked for
    // another. Assemblies that name none ask for the fixed one.
    const std::string runtimeVersion = TargetRuntimeVersion(searchPath, kRequestedRuntimeVersion);
    s_RootDomain = mono_jit_init_version(kRootDomainName, runtimeVersion.c_str());
    if (s_RootDomain == nullptr)
        return false;

    mono_thread_set_main(mono_thread_current());
    KeepCollectorBlocksMapped();
    InstallScriptMethodWarmUpHooks();
    InstallScriptBridgeHooks();
    RegisterAllInternalCalls();
    InstallFinalizerNativeCallCheck();
    return true;
}

void ShutdownScriptRuntime(ScriptRuntimeShutdown how)
{
    SetLogEntryPreprocessHook(nullptr);
    StopScriptMethodWarmUp();
    if (s_RootDomain != nullptr)
    {
        mono_runtime_set_shutting_down();
        if (how == ScriptRuntimeShutdown::kRelease)
            mono_jit_cleanup(s_RootDomain);
        s_RootDomain = nullptr;
    }
    delete s_PlatformAssemblyFolders;
    s_PlatformAssemblyFolders = nullptr;
}

bool IsAheadOfTimeCode(const void* codeStart)
{
    // Compiled code lies in the runtime's own memory, which no loaded object holds.
    Dl_info object{};
    return codeStart != nullptr && dladdr(codeStart, &object) != 0 && object.dli_fname != nullptr &&
           std::strstr(object.dli_fname, ".dll.so") != nullptr;
}

bool IsScriptRuntimeInitialized()
{
    return s_RootDomain != nullptr;
}

void CollectWholeScriptHeap()
{
    if (IsScriptRuntimeInitialized() && CheckCurrentThreadAttachedToScriptRuntime())
        mono_gc_collect(mono_gc_max_generation());
}

MonoDomain* GetScriptingRootDomain()
{
    return s_RootDomain;
}

const std::vector<std::string>& GetPlatformAssemblyFolders()
{
    static const std::vector<std::string> kNone;
    return s_PlatformAssemblyFolders != nullptr ? *s_PlatformAssemblyFolders : kNone;
}

namespace
{
bool InPlatformAssemblyFolder(std::string& path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::vector<std::string>& folders = GetPlatformAssemblyFolders();
    return std::find(folders.begin(), folders.end(), folder) != folders.end();
}
} // namespace

bool IsPlatformAssembly(const char* imageName)
{
    std::string path = imageName != nullptr ? imageName : "";
    const bool platform = InPlatformAssemblyFolder(path);
    if (platform)
        PrintConsole("Platform assembly: %s (this message is harmless)\n", path.c_str());
    else
        PrintConsole("Non platform assembly: %s (this message is harmless)\n", path.c_str());
    return platform;
}

std::vector<ScriptingImagePtr> GetLoadedPlatformAssemblyImages()
{
    std::vector<ScriptingImagePtr> images;
    if (s_RootDomain == nullptr)
        return images;
    mono_assembly_foreach(
        [](void* assembly, void* found)
        {
            ScriptingImagePtr image = mono_assembly_get_image(static_cast<MonoAssembly*>(assembly));
            const char* file = image != nullptr ? mono_image_get_filename(image) : nullptr;
            std::string path = file != nullptr ? file : "";
            if (!path.empty() && InPlatformAssemblyFolder(path))
                static_cast<std::vector<ScriptingImagePtr>*>(found)->push_back(image);
        },
        &images);
    return images;
}

void InstallScriptRuntimeHooks()
{
    // The code-security layer stays off: it is only consulted once enabled,
    // which this runtime never does. The callback answers it when asked.
    mono_security_set_core_clr_platform_callback([](const char* image) -> mono_bool
                                                 { return IsPlatformAssembly(image) ? 1 : 0; });
}

void* AttachCurrentThreadToScriptRuntime(MonoDomain* domain)
{
    const ThreadId self = GetCurrentThreadID();
    Mutex::AutoLock lock(s_AttachMutex);
    for (AttachedThread& slot : s_AttachedThreads)
    {
        if (slot.count > 0 && slot.threadID == self)
        {
            ++slot.count;
            return reinterpret_cast<void*>(self);
        }
        if (slot.count == 0)
        {
            slot.threadID = self;
            slot.thread = mono_thread_attach(domain);
            slot.count = 1;
            return reinterpret_cast<void*>(self);
        }
    }
    return nullptr;
}

bool DetachCurrentThreadFromScriptRuntime()
{
    const ThreadId self = GetCurrentThreadID();
    Mutex::AutoLock lock(s_AttachMutex);
    for (AttachedThread& slot : s_AttachedThreads)
    {
        if (slot.count > 0 && slot.threadID == self)
        {
            if (--slot.count == 0)
            {
                mono_thread_detach(slot.thread);
                slot = AttachedThread();
            }
            return true;
        }
    }
    return false;
}

bool IsCurrentThreadAttachedToScriptRuntime()
{
    // The runtime keeps the current domain per thread; only attached threads have one.
    return s_RootDomain != nullptr && mono_domain_get() != nullptr;
}

void WaitOutsideScriptRuntime(void (*wait)(void* context), void* context)
{
    MonoDomain* domain = IsCurrentThreadAttachedToScriptRuntime() ? mono_domain_get() : nullptr;
    if (domain == nullptr)
    {
        wait(context);
        return;
    }
    const ThreadId self = GetCurrentThreadID();
    AttachedThread* slot = nullptr;
    {
        Mutex::AutoLock lock(s_AttachMutex);
        for (AttachedThread& entry : s_AttachedThreads)
            if (entry.count > 0 && entry.threadID == self)
                slot = &entry;
    }
    // The slot stays the thread's: only the runtime's side of it is left
    // and made again, so the table has room for it after the wait.
    mono_thread_detach(mono_thread_current());
    mono_thread_info_detach();
    wait(context);
    MonoThread* thread = mono_thread_attach(domain);
    if (slot != nullptr)
    {
        Mutex::AutoLock lock(s_AttachMutex);
        slot->thread = thread;
    }
}

bool CheckCurrentThreadAttachedToScriptRuntime()
{
    if (IsCurrentThreadAttachedToScriptRuntime())
        return true;
    ReportLogEntry("Thread is not attached to scripting runtime", 0, "", 449, 0x40001);
    return false;
}

} // namespace Orvex
