#include "bench/game/ScriptCollectionPhases.h"

#include "engine/base/Thread.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>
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
#include <sys/uio.h>
#include <unistd.h>
#include <unordered_map>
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
    {
        g_Frame.markerSeconds = MarkerSeconds() - g_MarkersAtFrameStart;
        // Asked after the collection: the collector reports its end with its lock held.
        g_Frame.heapInUse = mono_gc_get_used_size();
    }
    return g_Frame;
}

int MarkerThreadCount()
{
    return static_cast<int>(g_MarkerThreads.size());
}

// The collector's own (the runtime's archive links it whole): its blocks in
// use, an object's size from its base, whether the last collection marked it,
// and its block's header (the size in words, then two links, the
// descriptor, the map, and the kind of its objects).
extern "C" void GC_apply_to_all_blocks(void (*visit)(void* block, unsigned long data), unsigned long data);
extern "C" std::size_t GC_size(const void* base);
extern "C" int GC_is_marked(const void* p);
extern "C" void* GC_base(void* p);
extern "C" void* GC_find_header(const void* block);
extern "C" void GC_disable();
extern "C" void GC_enable();
extern "C" int GC_gcj_kind;
extern "C" int GC_array_kind;

namespace
{

constexpr std::size_t kBlockBytes = 4096;
constexpr std::size_t kHeaderKindOffset = 5 * sizeof(void*);

struct Tally
{
    std::uint64_t objects = 0;
    std::uint64_t bytes = 0;
    void Add(std::uint64_t size)
    {
        ++objects;
        bytes += size;
    }
};

struct Census
{
    int frame = 0;
    std::unordered_map<MonoVTable*, Tally> managed;
    std::map<int, Tally> otherByKind;
    std::map<std::uint64_t, Tally> otherBySize;
    std::vector<MonoObject*> strings, types, methods;
    std::unordered_map<const void*, bool> tables; // whether a first word is a class table
    MonoDomain* domains[2] = {nullptr, nullptr};
};
Census* g_Census = nullptr;
std::string g_CensusText;
bool g_TakeCensus = false;

bool Readable(const void* address, std::size_t bytes)
{
    iovec local{};
    iovec remote{const_cast<void*>(address), bytes};
    char copy[64];
    local.iov_base = copy;
    local.iov_len = std::min(bytes, sizeof copy);
    remote.iov_len = local.iov_len;
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(local.iov_len);
}

// Whether a live block's first word is a class table of one of the runtime's
// domains: readable, its class readable, and its domain one of ours.
bool IsClassTable(Census& census, void* word)
{
    if (word == nullptr || (reinterpret_cast<std::uintptr_t>(word) & 7u) != 0)
        return false;
    auto known = census.tables.find(word);
    if (known != census.tables.end())
        return known->second;
    bool table = false;
    if (Readable(word, 4 * sizeof(void*)))
    {
        void* const* words = static_cast<void* const*>(word);
        const MonoDomain* domain = static_cast<const MonoDomain*>(words[2]);
        table = (domain == census.domains[0] || domain == census.domains[1]) && words[0] != nullptr &&
                Readable(words[0], 64);
    }
    census.tables.emplace(word, table);
    return table;
}

void VisitBlock(void* block, unsigned long data)
{
    Census& census = *reinterpret_cast<Census*>(data);
    const std::size_t size = GC_size(block);
    if (size == 0)
        return;
    const int kind = *reinterpret_cast<const unsigned char*>(static_cast<const char*>(GC_find_header(block)) +
                                                             kHeaderKindOffset);
    const std::size_t span = size > kBlockBytes ? size : kBlockBytes;
    MonoClass* stringClass = mono_get_string_class();
    static MonoClass* typeClass = mono_class_from_name(mono_get_corlib(), "System", "RuntimeType");
    static MonoClass* methodClass = mono_class_from_name(mono_get_corlib(), "System.Reflection", "RuntimeMethodInfo");
    for (std::size_t offset = 0; offset + size <= span; offset += size)
    {
        char* object = static_cast<char*>(block) + offset;
        if (!GC_is_marked(object))
            continue;
        void* first = *reinterpret_cast<void**>(object);
        if (!IsClassTable(census, first))
        {
            census.otherByKind[kind].Add(size);
            census.otherBySize[size].Add(size);
            continue;
        }
        MonoVTable* table = static_cast<MonoVTable*>(first);
        census.managed[table].Add(size);
        MonoClass* klass = mono_vtable_class(table);
        if (klass == stringClass)
            census.strings.push_back(reinterpret_cast<MonoObject*>(object));
        else if (klass == typeClass)
            census.types.push_back(reinterpret_cast<MonoObject*>(object));
        else if (klass == methodClass)
            census.methods.push_back(reinterpret_cast<MonoObject*>(object));
    }
}

std::string ImageOf(MonoClass* klass)
{
    if (klass == nullptr)
        return "(none)";
    const char* name = mono_image_get_name(mono_class_get_image(klass));
    return name != nullptr ? name : "(unnamed)";
}

std::string ClassName(MonoClass* klass)
{
    const char* space = mono_class_get_namespace(klass);
    return std::string(space != nullptr && *space != 0 ? space : "") + (space != nullptr && *space != 0 ? "." : "") +
           mono_class_get_name(klass);
}

template <typename Key>
std::vector<std::pair<Key, Tally>> Largest(const std::map<Key, Tally>& tallies, bool byBytes, std::size_t most)
{
    std::vector<std::pair<Key, Tally>> sorted(tallies.begin(), tallies.end());
    std::sort(sorted.begin(), sorted.end(), [byBytes](const auto& a, const auto& b) {
        return byBytes ? a.second.bytes > b.second.bytes : a.second.objects > b.second.objects;
    });
    if (sorted.size() > most)
        sorted.resize(most);
    return sorted;
}

} // namespace

namespace
{

// Told while the runtime runs: the classes' names and the interned strings
// are gone once it stops.
void DescribeCensus(Census& census, std::FILE* out)
{
    std::map<std::string, Tally> byClass;
    Tally managed, other;
    for (const auto& [table, tally] : census.managed)
    {
        Tally& named = byClass[ImageOf(mono_vtable_class(table)) + ": " + ClassName(mono_vtable_class(table))];
        named.objects += tally.objects;
        named.bytes += tally.bytes;
        managed.objects += tally.objects;
        managed.bytes += tally.bytes;
    }
    for (const auto& [kind, tally] : census.otherByKind)
    {
        other.objects += tally.objects;
        other.bytes += tally.bytes;
    }
    std::fprintf(out, "\nheap census after the collection of frame %d: %llu script objects %.1f KB, %llu of the runtime's "
                "own %.1f KB (collector's sizes)\n",
                census.frame, static_cast<unsigned long long>(managed.objects), double(managed.bytes) / 1024.0,
                static_cast<unsigned long long>(other.objects), double(other.bytes) / 1024.0);
    for (bool byBytes : {false, true})
    {
        std::fprintf(out, "  script objects by class, most %s first:\n", byBytes ? "bytes" : "objects");
        for (const auto& [name, tally] : Largest(byClass, byBytes, 30))
            std::fprintf(out, "  %7llu objects %9.1f KB  %s\n", static_cast<unsigned long long>(tally.objects),
                        double(tally.bytes) / 1024.0, name.c_str());
    }
    std::fprintf(out, "  the runtime's own by collector kind (gcj %d, array %d):\n", GC_gcj_kind, GC_array_kind);
    for (const auto& [kind, tally] : census.otherByKind)
        std::fprintf(out, "  %7llu objects %9.1f KB  kind %d\n", static_cast<unsigned long long>(tally.objects),
                    double(tally.bytes) / 1024.0, kind);
    std::fprintf(out, "  the runtime's own by size, most bytes first:\n");
    for (const auto& [size, tally] : Largest(census.otherBySize, true, 12))
        std::fprintf(out, "  %7llu objects %9.1f KB  of %llu bytes\n", static_cast<unsigned long long>(tally.objects),
                    double(tally.bytes) / 1024.0, static_cast<unsigned long long>(size));
    std::uint64_t interned = 0;
    for (MonoObject* text : census.strings)
    {
        MonoString* string = reinterpret_cast<MonoString*>(text);
        if (mono_string_is_interned(string) == string)
            ++interned;
    }
    std::fprintf(out, "  strings: %zu live, %llu of them interned\n", census.strings.size(),
                static_cast<unsigned long long>(interned));
    std::map<std::string, Tally> typesByImage;
    for (MonoObject* type : census.types)
    {
        MonoType* standsFor = *reinterpret_cast<MonoType**>(reinterpret_cast<char*>(type) + sizeof(void*) * 2);
        MonoClass* klass = standsFor != nullptr ? mono_class_from_mono_type(standsFor) : nullptr;
        typesByImage[ImageOf(klass)].Add(0);
    }
    std::fprintf(out, "  type objects: %zu, by the image of the type they stand for:\n", census.types.size());
    for (const auto& [image, tally] : Largest(typesByImage, false, 12))
        std::fprintf(out, "  %7llu  %s\n", static_cast<unsigned long long>(tally.objects), image.c_str());
    std::map<std::string, Tally> methodsByImage;
    for (MonoObject* method : census.methods)
    {
        MonoMethod* standsFor = *reinterpret_cast<MonoMethod**>(reinterpret_cast<char*>(method) + sizeof(void*) * 2);
        methodsByImage[standsFor != nullptr ? ImageOf(mono_method_get_class(standsFor)) : "(none)"].Add(0);
    }
    std::fprintf(out, "  method objects: %zu, by the image of their class:\n", census.methods.size());
    for (const auto& [image, tally] : Largest(methodsByImage, false, 12))
        std::fprintf(out, "  %7llu  %s\n", static_cast<unsigned long long>(tally.objects), image.c_str());
}

} // namespace

void TakeHeapCensus(int frame)
{
    if (!g_TakeCensus)
        return;
    delete g_Census;
    g_Census = new Census();
    Census& census = *g_Census;
    census.frame = frame;
    census.domains[0] = mono_get_root_domain();
    census.domains[1] = mono_domain_get();
    // No collection may move the marks under the walk; the threads that
    // allocate meanwhile take unmarked memory.
    GC_disable();
    GC_apply_to_all_blocks(VisitBlock, reinterpret_cast<unsigned long>(&census));
    GC_enable();
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    DescribeCensus(census, out);
    std::fclose(out);
    g_CensusText.assign(text, size);
    std::free(text);
    census = Census{};
}

void PrintHeapCensus()
{
    std::fputs(g_CensusText.c_str(), stdout);
}

void CountHeapCensus()
{
    g_TakeCensus = true;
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
