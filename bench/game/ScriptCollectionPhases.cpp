#include "bench/game/ScriptCollectionPhases.h"

#include "engine/base/Thread.h"

#include <mono/metadata/mono-gc.h>
#include <mono/metadata/profiler.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench_race
{
namespace
{

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Stamp
{
    double cpu = 0;
    double wall = 0;
    bool set = false;
};

Stamp Now()
{
    return Stamp{ThreadSeconds(), WallSeconds(), true};
}

// One collection's stamps, by event, on the main thread.
Stamp g_Begin, g_Stopped, g_Restart;
CollectionPhases g_Frame;
int g_FrameCount = 0;

std::vector<int> g_MarkerThreads;
double g_MarkersAtFrameStart = 0;

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The collector's own count of markers, the main thread included.
extern "C" int GC_markers;

// The collector's helper threads: the first threads started after the main
// thread that kept the program's own name (the collector starts them at its
// start, before the runtime starts any of its own).
void FindMarkerThreads()
{
    const int self = static_cast<int>(getpid());
    const std::string name = ReadFirstLine("/proc/self/comm");
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return;
    while (const dirent* entry = readdir(tasks))
    {
        const int tid = std::atoi(entry->d_name);
        if (tid <= 0 || tid == self)
            continue;
        if (ReadFirstLine("/proc/self/task/" + std::to_string(tid) + "/comm") == name)
            g_MarkerThreads.push_back(tid);
    }
    closedir(tasks);
    std::sort(g_MarkerThreads.begin(), g_MarkerThreads.end());
    const std::size_t helpers = GC_markers > 1 ? static_cast<std::size_t>(GC_markers - 1) : 0;
    if (g_MarkerThreads.size() > helpers)
        g_MarkerThreads.resize(helpers);
}

double MarkerSeconds()
{
    double all = 0;
    for (int tid : g_MarkerThreads)
    {
        // The first field is the time run on a processor, in nanoseconds.
        std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/schedstat");
        double ns = 0;
        if (in >> ns)
            all += ns * 1e-9;
    }
    return all;
}

// The collector's events in order: start, stop (pre, post), restart (pre,
// post), end; the sweep and the finalizers' queueing come between the
// restart and the end.
void OnCollectionEvent(MonoProfiler*, MonoProfilerGCEvent event, uint32_t, mono_bool)
{
    if (!Orvex::CurrentThreadIsMainThread())
        return;
    switch (event)
    {
    case MONO_GC_EVENT_START:
        g_Begin = Now();
        g_Stopped = g_Restart = Stamp{};
        break;
    case MONO_GC_EVENT_POST_STOP_WORLD:
        g_Stopped = Now();
        break;
    case MONO_GC_EVENT_PRE_START_WORLD:
        g_Restart = Now();
        break;
    case MONO_GC_EVENT_END:
    {
        if (!g_Begin.set)
            break;
        const Stamp end = Now();
        const Stamp stopped = g_Stopped.set ? g_Stopped : g_Begin;
        const Stamp restart = g_Restart.set ? g_Restart : stopped;
        g_Frame.stopSeconds += stopped.cpu - g_Begin.cpu;
        g_Frame.markSeconds += restart.cpu - stopped.cpu;
        g_Frame.restartSeconds += end.cpu - restart.cpu;
        g_Frame.cpuSeconds += end.cpu - g_Begin.cpu;
        g_Frame.wallSeconds += end.wall - g_Begin.wall;
        g_Frame.heapInUse = mono_gc_get_used_size();
        ++g_FrameCount;
        g_Begin = Stamp{};
        break;
    }
    default:
        break;
    }
}

// The registered roots by start address: their size and kind.
struct Root
{
    std::uintptr_t size = 0;
    std::string name;
};
std::mutex g_RootsMutex;
std::map<const mono_byte*, Root> g_Roots;
bool g_CountRoots = false;

void OnRootRegistered(MonoProfiler*, const mono_byte* start, uintptr_t size, MonoGCRootSource, const void*,
                      const char* name)
{
    std::lock_guard<std::mutex> lock(g_RootsMutex);
    g_Roots[start] = Root{size, name != nullptr ? name : "unnamed"};
}

void OnRootUnregistered(MonoProfiler*, const mono_byte* start)
{
    std::lock_guard<std::mutex> lock(g_RootsMutex);
    g_Roots.erase(start);
}

} // namespace

void CountRegisteredRoots()
{
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_gc_root_register_callback(handle, OnRootRegistered);
    mono_profiler_set_gc_root_unregister_callback(handle, OnRootUnregistered);
    g_CountRoots = true;
}

void PrintRegisteredRoots()
{
    if (!g_CountRoots)
        return;
    std::map<std::string, std::pair<int, std::uintptr_t>> byName;
    {
        std::lock_guard<std::mutex> lock(g_RootsMutex);
        for (const auto& [start, root] : g_Roots)
        {
            auto& [count, bytes] = byName[root.name];
            ++count;
            bytes += root.size;
        }
    }
    std::printf("the script runtime's registered roots at the player's stop, by kind (thread stacks are "
                "scanned from their top only):\n");
    for (const auto& [name, entry] : byName)
        std::printf("  %5d range(s) %9.1f KB  %s\n", entry.first, static_cast<double>(entry.second) / 1024.0,
                    name.c_str());
}

void TimeCollectionPhases()
{
    FindMarkerThreads();
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_gc_event_callback(handle, OnCollectionEvent);
}

void BeginFrameCollections()
{
    g_Frame = CollectionPhases{};
    g_FrameCount = 0;
    g_MarkersAtFrameStart = MarkerSeconds();
}

CollectionPhases EndFrameCollections(int* count)
{
    *count = g_FrameCount;
    if (g_FrameCount > 0)
        g_Frame.markerSeconds = MarkerSeconds() - g_MarkersAtFrameStart;
    return g_Frame;
}

int MarkerThreadCount()
{
    return static_cast<int>(g_MarkerThreads.size());
}

std::string DescribePhases(const CollectionPhases& phases)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "main thread %.3f ms CPU (stop %.3f, stopped %.3f, restart and sweep %.3f), markers %.3f ms CPU, "
                  "together %.3f ms CPU, %.3f ms wall, heap in use %lld KB",
                  phases.cpuSeconds * 1e3, phases.stopSeconds * 1e3, phases.markSeconds * 1e3,
                  phases.restartSeconds * 1e3, phases.markerSeconds * 1e3,
                  (phases.cpuSeconds + phases.markerSeconds) * 1e3, phases.wallSeconds * 1e3,
                  static_cast<long long>(phases.heapInUse / 1024));
    return text;
}

} // namespace bench_race
