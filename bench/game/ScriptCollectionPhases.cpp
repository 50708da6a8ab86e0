/*
 * Times the script runtime's collections on the main thread and, on request, counts the heap's
 * objects and the registered roots. Profiler callbacks put clock stamps into one shared record per
 * collection, and the event for the restarted world adds their differences to the frame's sums.
 * BeginFrameCollections clears those sums and EndFrameCollections completes them with the worker
 * threads' time, so the two must be called as a pair around a frame. The census rides on the same
 * event callback: it is reserved, then armed, then walked inside a collection, and turned into
 * text later, when allocating is allowed again. All state sits in file-level globals, and only the
 * root map has a lock.
 */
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
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace bench_race
{
namespace
{

// The clock counts the calling thread's own processor time, so a difference means something only
// between two readings on the same thread.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    // The steady clock does not jump when the system time is set, so a span cannot come out
    // negative.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Stamp
{
    double cpu = 0;
    double wall = 0;
    // Tells a stamp that was taken from one that was not; the sums fall back to a neighbouring
    // stamp where this is false.
    bool set = false;
};

Stamp Now()
{
    return Stamp{ThreadSeconds(), WallSeconds(), true};
}

// One collection's stamps on the main thread, from the world's stop to its
// restart (a young collection that overflows into a whole one runs both
// between one stop and restart).
struct Collection
{
    Stamp preStop, postStop, start, end, preStart;
    // Unlike the other stamps this holds two spans, the walk's CPU and wall seconds, not a moment.
    Stamp census; // the census's heap walk, not the collection's
    unsigned generations = 0;
    bool running = false;
};
// The record in progress. It is written from the main thread alone, as OnCollectionEvent turns
// other threads away, and so needs no lock.
Collection g_Collection;
CollectionPhases g_Frame;
int g_FrameCount = 0;

// The first main-thread collection's events, as raised (written in the
// callback, which must not allocate: the other threads are stopped).
constexpr int kMostLoggedEvents = 16;
// Fixed arrays, so that logging an event is two stores and an increment.
MonoProfilerGCEvent g_FirstEvents[kMostLoggedEvents];
uint32_t g_FirstGenerations[kMostLoggedEvents];
int g_FirstEventCount = 0;
bool g_FirstCollectionLogged = false;

// Kernel thread ids, sorted. The list is filled by FindWorkerThreads and stays empty until the
// collector has started its workers.
std::vector<int> g_WorkerThreads;
double g_WorkersAtFrameStart = 0;

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The collector's worker threads, by the name it gives them.
void FindWorkerThreads()
{
    g_WorkerThreads.clear();
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return;
    while (const dirent* entry = readdir(tasks))
    {
        const int tid = std::atoi(entry->d_name);
        // The directory also lists "." and "..", which atoi turns into 0.
        if (tid <= 0)
            continue;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and numbered workers pass it too.
        if (ReadFirstLine("/proc/self/task/" + std::to_string(tid) + "/comm").rfind("SGen worker", 0) == 0)
            g_WorkerThreads.push_back(tid);
    }
    closedir(tasks);
    std::sort(g_WorkerThreads.begin(), g_WorkerThreads.end());
}

double WorkerSeconds()
{
    double all = 0;
    for (int tid : g_WorkerThreads)
    {
        // The first field is the time run on a processor, in nanoseconds.
        std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/schedstat");
        double ns = 0;
        // A thread that has ended has no file to read, and adds nothing. A reading of 1500000 adds
        // 0.0015 seconds.
        if (in >> ns)
            all += ns * 1e-9;
    }
    return all;
}

// Declared early because the event callback below calls it, while its body needs the census state
// further down.
bool WalkHeapForCensus(uint32_t generation);

void LogFirstCollectionEvent(MonoProfilerGCEvent event, uint32_t generation)
{
    // Logging ends for good after the first unlocked post-start, or when the arrays are full, so
    // later collections leave the record as it is.
    if (g_FirstCollectionLogged || g_FirstEventCount == kMostLoggedEvents)
        return;
    g_FirstEvents[g_FirstEventCount] = event;
    g_FirstGenerations[g_FirstEventCount] = generation;
    ++g_FirstEventCount;
    if (event == MONO_GC_EVENT_POST_START_WORLD_UNLOCKED)
        g_FirstCollectionLogged = true;
}

// The generational collector raises, on the thread that collects: pre-stop
// (and pre-stop with its locks taken), post-stop, start and end of each
// generation's collection, pre-start, post-start (and post-start with its
// locks released). Its lock is held from the stop to the restart: nothing in
// here may allocate or ask the runtime.
void OnCollectionEvent(MonoProfiler*, MonoProfilerGCEvent event, uint32_t generation, mono_bool)
{
    // Collections that another thread runs are left out: their stamps would come from that
    // thread's CPU clock and could not be subtracted from the main thread's.
    if (!Orvex::CurrentThreadIsMainThread())
        return;
    LogFirstCollectionEvent(event, generation);
    Collection& now = g_Collection;
    if (!now.running)
    {
        // A record opens at a pre-stop or, if none was seen, at a start. Other events outside a
        // collection are dropped, among them the unlocked post-start that follows the record's
        // closing.
        if (event != MONO_GC_EVENT_PRE_STOP_WORLD && event != MONO_GC_EVENT_START)
            return;
        now = Collection{};
        now.running = true;
    }
    switch (event)
    {
    case MONO_GC_EVENT_PRE_STOP_WORLD:
        now.preStop = Now();
        break;
    case MONO_GC_EVENT_POST_STOP_WORLD:
        now.postStop = Now();
        break;
    case MONO_GC_EVENT_START:
        // Only the first start is kept, while each end overwrites the one before. When a young
        // collection overflows into a whole one, the span thus runs from the young one's start to
        // the whole one's end.
        if (!now.start.set)
            now.start = Now();
        // One bit a generation: 0 sets bit 1, 1 sets bit 2, and both together give 3. The cap at 7
        // keeps the shift small whatever number arrives.
        now.generations |= 1u << std::min<uint32_t>(generation, 7);
        break;
    case MONO_GC_EVENT_END:
        now.end = Now();
        now.generations |= 1u << std::min<uint32_t>(generation, 7);
        break;
    case MONO_GC_EVENT_PRE_START_WORLD:
    {
        // The walk is timed on its own so that its cost can be taken out of the collection's
        // totals below.
        const Stamp before = Now();
        if (WalkHeapForCensus(generation))
        {
            const Stamp after = Now();
            now.census = Stamp{after.cpu - before.cpu, after.wall - before.wall, true};
        }
        // Stamped after the census, so that the restart's share does not include the walk.
        now.preStart = Now();
        break;
    }
    case MONO_GC_EVENT_POST_START_WORLD:
    {
        const Stamp restarted = Now();
        // Each missing stamp is replaced by the nearest one known, so a part that was not seen
        // comes out as zero or merges with its neighbour. Example in milliseconds: pre-stop 10.0,
        // post-stop 10.2, start 10.3, end 14.3, a 3.0 census, pre-start 17.4, restarted 17.6. Stop
        // is 0.2, collect 4.0, restart 0.2, and the total is 17.6 - 10.0 - 3.0 = 4.6.
        const Stamp first = now.preStop.set ? now.preStop : now.start.set ? now.start : restarted;
        const Stamp stopped = now.postStop.set ? now.postStop : first;
        // A whole collection run beside the world ends in a later stop: its
        // parts then are the post-stop to the end or the start to the pre-start.
        const Stamp collectFrom = now.start.set ? now.start : stopped;
        const Stamp restart = now.preStart.set ? now.preStart : restarted;
        const Stamp collectTo = now.end.set ? now.end : restart;
        // The sums add up over the frame, as several collections may end in it. The three parts
        // can total less than cpuSeconds, since the gaps between the events belong to none of
        // them.
        g_Frame.stopSeconds += stopped.cpu - first.cpu;
        g_Frame.markSeconds += collectTo.cpu - collectFrom.cpu;
        g_Frame.restartSeconds += restarted.cpu - restart.cpu;
        g_Frame.cpuSeconds += restarted.cpu - first.cpu - now.census.cpu;
        g_Frame.wallSeconds += restarted.wall - first.wall - now.census.wall;
        g_Frame.generations |= now.generations;
        ++g_FrameCount;
        // Closes the record; the next pre-stop or start begins with fresh stamps.
        now.running = false;
        break;
    }
    default:
        break;
    }
}

const char* EventName(MonoProfilerGCEvent event)
{
    switch (event)
    {
    case MONO_GC_EVENT_PRE_STOP_WORLD:
        return "pre-stop";
    case MONO_GC_EVENT_PRE_STOP_WORLD_LOCKED:
        return "pre-stop-locked";
    case MONO_GC_EVENT_POST_STOP_WORLD:
        return "post-stop";
    case MONO_GC_EVENT_START:
        return "start";
    case MONO_GC_EVENT_END:
        return "end";
    case MONO_GC_EVENT_PRE_START_WORLD:
        return "pre-start";
    case MONO_GC_EVENT_POST_START_WORLD:
        return "post-start";
    case MONO_GC_EVENT_POST_START_WORLD_UNLOCKED:
        return "post-start-unlocked";
    }
    return "other";
}

// The registered roots by start address: their size and kind.
struct Root
{
    std::uintptr_t size = 0;
    std::string name;
};
// Guards g_Roots between the two root callbacks and the printing.
std::mutex g_RootsMutex;
std::map<const mono_byte*, Root> g_Roots;
bool g_CountRoots = false;

void OnRootRegistered(MonoProfiler*, const mono_byte* start, uintptr_t size, MonoGCRootSource, const void*,
                      const char* name)
{
    std::lock_guard<std::mutex> lock(g_RootsMutex);
    // The name is copied into the map's own string. Registering the same start again replaces the
    // earlier entry, so a range is counted once.
    g_Roots[start] = Root{size, name != nullptr ? name : "unnamed"};
}

void OnRootUnregistered(MonoProfiler*, const mono_byte* start)
{
    std::lock_guard<std::mutex> lock(g_RootsMutex);
    // Erasing a start that is not in the map does nothing.
    g_Roots.erase(start);
}

} // namespace

void CountRegisteredRoots()
{
    // No profiler data is passed: the callbacks ignore that argument and use the globals.
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_gc_root_register_callback(handle, OnRootRegistered);
    mono_profiler_set_gc_root_unregister_callback(handle, OnRootUnregistered);
    g_CountRoots = true;
}

void PrintRegisteredRoots()
{
    if (!g_CountRoots)
        return;
    // Ranges that share a name are summed under the lock and printed after it is released. Two
    // ranges of 1024 and 3072 bytes under one name print as 2 ranges and 4.0 KB.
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
                "scanned from their top only; old objects that point at young ones are found from the "
                "collector's card table, not listed here):\n");
    for (const auto& [name, entry] : byName)
        std::printf("  %5d range(s) %9.1f KB  %s\n", entry.first, static_cast<double>(entry.second) / 1024.0,
                    name.c_str());
}

void TimeCollectionPhases()
{
    // May find no workers this early; EndFrameCollections looks again after a frame with a
    // collection.
    FindWorkerThreads();
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_gc_event_callback(handle, OnCollectionEvent);
}

// Leaves g_Collection alone, so a collection in progress is counted in the frame where its world
// restarts.
void BeginFrameCollections()
{
    g_Frame = CollectionPhases{};
    g_FrameCount = 0;
    g_WorkersAtFrameStart = WorkerSeconds();
}

CollectionPhases EndFrameCollections(int* count)
{
    *count = g_FrameCount;
    if (g_FrameCount > 0)
    {
        // Both readings must cover the same threads, which is why the list is refilled only after
        // this subtraction. Workers found later would otherwise bring their whole run time so far
        // into one frame.
        g_Frame.markerSeconds = WorkerSeconds() - g_WorkersAtFrameStart;
        // Asked after the collection: the collector reports its end with its lock held.
        g_Frame.heapInUse = mono_gc_get_used_size();
        // The collector may start its workers late (its first whole collection).
        if (g_WorkerThreads.empty())
            FindWorkerThreads();
    }
    return g_Frame;
}

int MarkerThreadCount()
{
    return static_cast<int>(g_WorkerThreads.size());
}

// Gives the events with their generation in brackets, such as "pre-stop (0), post-stop (0)".
std::string DescribeEventOrder()
{
    std::string text;
    for (int i = 0; i < g_FirstEventCount; ++i)
    {
        text += i > 0 ? ", " : "";
        text += EventName(g_FirstEvents[i]);
        text += " (" + std::to_string(g_FirstGenerations[i]) + ")";
    }
    return text.empty() ? "(none seen)" : text;
}

namespace
{

// What the heap walk gave, one entry an object, kept in room taken before the
// walk: the walk runs with every other thread stopped, so it may not allocate
// (a stopped thread may hold the allocator's lock).
struct WalkedObject
{
    // A bare address that the collector does not update. It may be followed only until the next
    // collection, which can move a young object.
    MonoObject* object = nullptr;
    MonoClass* klass = nullptr;
    std::uint32_t size = 0;
    bool young = false;
};
// 2097152 entries, all reserved by CountHeapCensus; objects beyond the room are only counted.
constexpr std::size_t kMostWalkedObjects = std::size_t(1) << 21;
std::vector<WalkedObject> g_Walked;
std::uint64_t g_WalkOverflow = 0;
// The census moves through these flags: g_TakeCensus switches it on for the run, ArmHeapCensus
// sets g_CensusArmed, the walk swaps that for g_CensusWalked, and TakeHeapCensus clears the last.
bool g_TakeCensus = false;
bool g_CensusArmed = false;
bool g_CensusWalked = false;
uint32_t g_CensusGeneration = 0;
int g_YoungCountAtWalk = 0, g_WholeCountAtWalk = 0;
std::string g_CensusText;

// The walk gives an object's references in groups, the object with each: its
// size only with the first.
int OnWalkedObject(MonoObject* object, MonoClass* klass, uintptr_t size, uintptr_t, MonoObject**, uintptr_t*, void*)
{
    if (size == 0)
        return 0;
    // A push at full capacity would allocate a larger block, which must not happen here, so the
    // object is counted as overflow instead.
    if (g_Walked.size() == g_Walked.capacity())
    {
        ++g_WalkOverflow;
        return 0;
    }
    g_Walked.push_back(WalkedObject{object, klass, static_cast<std::uint32_t>(size), mono_gc_get_generation(object) == 0});
    return 0;
}

// In the collection's pre-start: the collection is done, the world is still
// stopped, as the heap walk needs.
bool WalkHeapForCensus(uint32_t generation)
{
    if (!g_CensusArmed)
        return false;
    // Disarmed first, so that one arming gives one walk however many collections follow.
    g_CensusArmed = false;
    // Clearing keeps the vector's capacity, and with it the reserved room.
    g_Walked.clear();
    g_WalkOverflow = 0;
    mono_gc_walk_heap(0, OnWalkedObject, nullptr);
    g_CensusGeneration = generation;
    // Remembered so that NoCollectionSinceWalk can tell later whether the stored addresses still
    // hold.
    g_YoungCountAtWalk = mono_gc_collection_count(0);
    g_WholeCountAtWalk = mono_gc_collection_count(1);
    g_CensusWalked = true;
    return true;
}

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

std::string ImageOf(MonoClass* klass)
{
    if (klass == nullptr)
        return "(none)";
    const char* name = mono_image_get_name(mono_class_get_image(klass));
    return name != nullptr ? name : "(unnamed)";
}

// Joins namespace and name with a dot, as in "System.String"; without a namespace the name stands
// alone.
std::string ClassName(MonoClass* klass)
{
    const char* space = mono_class_get_namespace(klass);
    return std::string(space != nullptr && *space != 0 ? space : "") + (space != nullptr && *space != 0 ? "." : "") +
           mono_class_get_name(klass);
}

// Copies the map's entries into a vector to sort them by size, biggest first, and keeps at most
// the number asked for. Equal entries come in no particular order.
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

bool NoCollectionSinceWalk()
{
    return mono_gc_collection_count(0) == g_YoungCountAtWalk && mono_gc_collection_count(1) == g_WholeCountAtWalk;
}

// Told while the runtime runs: the classes' names and the interned strings
// are gone once it stops. The objects' own fields (a string's text, what a
// type object stands for) are read only while no collection ran since the
// walk: old objects stay in place, young ones move at the next collection.
void DescribeCensus(int frame, std::FILE* out)
{
    // Tallied by class pointer first, so that the name is built once a class and not once an
    // object.
    std::unordered_map<MonoClass*, Tally> byTable;
    std::vector<MonoObject*> strings, types, methods;
    MonoClass* stringClass = mono_get_string_class();
    MonoClass* typeClass = mono_class_from_name(mono_get_corlib(), "System", "RuntimeType");
    MonoClass* methodClass = mono_class_from_name(mono_get_corlib(), "System.Reflection", "RuntimeMethodInfo");
    Tally all, young;
    for (const WalkedObject& walked : g_Walked)
    {
        byTable[walked.klass].Add(walked.size);
        all.Add(walked.size);
        if (walked.young)
            young.Add(walked.size);
        if (walked.klass == stringClass)
            strings.push_back(walked.object);
        else if (walked.klass == typeClass)
            types.push_back(walked.object);
        else if (walked.klass == methodClass)
            methods.push_back(walked.object);
    }
    std::map<std::string, Tally> byClass;
    for (const auto& [klass, tally] : byTable)
    {
        // Different classes can share an image and a name, as the instances of one generic type
        // do, so their tallies are added together here.
        Tally& named = byClass[ImageOf(klass) + ": " + ClassName(klass)];
        named.objects += tally.objects;
        named.bytes += tally.bytes;
    }
    std::fprintf(out,
                 "\nheap census after the collection of frame %d (%s): %llu script objects %.1f KB, %llu of them "
                 "%.1f KB in the young generation (the runtime's heap walk: after a young collection the old "
                 "generation holds what its last whole collection kept and all promoted since, live or not)\n",
                 frame, DescribeGenerations(1u << std::min<uint32_t>(g_CensusGeneration, 7)).c_str(),
                 static_cast<unsigned long long>(all.objects), double(all.bytes) / 1024.0,
                 static_cast<unsigned long long>(young.objects), double(young.bytes) / 1024.0);
    if (g_WalkOverflow > 0)
        std::fprintf(out, "  %llu more objects not counted (the census keeps %zu)\n",
                     static_cast<unsigned long long>(g_WalkOverflow), kMostWalkedObjects);
    std::fprintf(out, "  the runtime's own allocations are not in this collector's object heap: not counted\n");
    for (bool byBytes : {false, true})
    {
        std::fprintf(out, "  script objects by class, most %s first:\n", byBytes ? "bytes" : "objects");
        for (const auto& [name, tally] : Largest(byClass, byBytes, 30))
            std::fprintf(out, "  %7llu objects %9.1f KB  %s\n", static_cast<unsigned long long>(tally.objects),
                         double(tally.bytes) / 1024.0, name.c_str());
    }
    // Below this point the objects themselves are read. After another collection their addresses
    // may be stale, so only the counts, which need no access, are printed.
    if (!NoCollectionSinceWalk())
    {
        std::fprintf(out, "  strings: %zu in the heap (interned not counted: a collection ran since the walk)\n",
                     strings.size());
        std::fprintf(out, "  type objects: %zu, method objects: %zu (not told apart: a collection ran since the "
                     "walk)\n", types.size(), methods.size());
        return;
    }
    std::uint64_t interned = 0;
    for (MonoObject* text : strings)
    {
        MonoString* string = reinterpret_cast<MonoString*>(text);
        // The lookup finds the interned string with the same text, which may be another object.
        // Comparing addresses counts the interned one and not its equal copies.
        if (mono_string_is_interned(string) == string)
            ++interned;
    }
    std::fprintf(out, "  strings: %zu in the heap, %llu of them interned\n", strings.size(),
                 static_cast<unsigned long long>(interned));
    std::map<std::string, Tally> typesByImage;
    for (MonoObject* type : types)
    {
        // An object begins with a header of two pointers, 16 bytes where a pointer has 8, and the
        // handle is read from the field right after it.
        MonoType* standsFor = *reinterpret_cast<MonoType**>(reinterpret_cast<char*>(type) + sizeof(void*) * 2);
        MonoClass* klass = standsFor != nullptr ? mono_class_from_mono_type(standsFor) : nullptr;
        // Adding a size of 0 raises the object count alone, which is what the list below is sorted
        // by.
        typesByImage[ImageOf(klass)].Add(0);
    }
    std::fprintf(out, "  type objects: %zu, by the image of the type they stand for:\n", types.size());
    for (const auto& [image, tally] : Largest(typesByImage, false, 12))
        std::fprintf(out, "  %7llu  %s\n", static_cast<unsigned long long>(tally.objects), image.c_str());
    std::map<std::string, Tally> methodsByImage;
    for (MonoObject* method : methods)
    {
        MonoMethod* standsFor = *reinterpret_cast<MonoMethod**>(reinterpret_cast<char*>(method) + sizeof(void*) * 2);
        methodsByImage[standsFor != nullptr ? ImageOf(mono_method_get_class(standsFor)) : "(none)"].Add(0);
    }
    std::fprintf(out, "  method objects: %zu, by the image of their class:\n", methods.size());
    for (const auto& [image, tally] : Largest(methodsByImage, false, 12))
        std::fprintf(out, "  %7llu  %s\n", static_cast<unsigned long long>(tally.objects), image.c_str());
    // Checked again because the runtime was called in between, and a collection could have run
    // meanwhile.
    if (!NoCollectionSinceWalk())
        std::fprintf(out, "  (a collection ran while the strings and types were read: their counts may be off)\n");
}

} // namespace

// Must come before the walk: with nothing reserved, the callback would count every object as
// overflow.
void CountHeapCensus()
{
    g_TakeCensus = true;
    g_Walked.reserve(kMostWalkedObjects);
}

// Does nothing unless CountHeapCensus was called. The walk also needs the event callback that
// TimeCollectionPhases installs.
void ArmHeapCensus()
{
    if (g_TakeCensus)
        g_CensusArmed = true;
}

void TakeHeapCensus(int frame)
{
    if (!g_TakeCensus)
        return;
    if (!g_CensusWalked)
    {
        g_CensusText = "\nheap census: no collection on the main thread walked the heap\n";
        return;
    }
    g_CensusWalked = false;
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    DescribeCensus(frame, out);
    // Closing the stream completes the text and its size, so both are read only afterwards; the
    // buffer then belongs to the caller and is freed.
    std::fclose(out);
    g_CensusText.assign(text, size);
    std::free(text);
    // Drops the addresses before they go stale, but keeps the room for another walk.
    g_Walked.clear();
}

// Prints the text of the latest TakeHeapCensus, and needs nothing from the runtime.
void PrintHeapCensus()
{
    std::fputs(g_CensusText.c_str(), stdout);
}

// 1 gives "young", 2 "whole", 3 "young then whole" and 0 "generation unknown". A bit above the
// first counts as whole.
std::string DescribeGenerations(unsigned generations)
{
    std::string text;
    if ((generations & 1u) != 0)
        text = "young";
    if ((generations & ~1u) != 0)
        text += text.empty() ? "whole" : " then whole";
    return text.empty() ? "generation unknown" : text;
}

// Seconds are shown as milliseconds, so 0.0042 prints as 4.200. The heap is cut to whole KB:
// 3000000 bytes print as 2929.
std::string DescribePhases(const CollectionPhases& phases)
{
    char text[320];
    std::snprintf(text, sizeof text,
                  "%s, main thread %.3f ms CPU (stop %.3f, collect %.3f, restart %.3f), collector workers %.3f ms "
                  "CPU, together %.3f ms CPU, %.3f ms wall, heap in use %lld KB",
                  DescribeGenerations(phases.generations).c_str(), phases.cpuSeconds * 1e3, phases.stopSeconds * 1e3,
                  phases.markSeconds * 1e3, phases.restartSeconds * 1e3, phases.markerSeconds * 1e3,
                  (phases.cpuSeconds + phases.markerSeconds) * 1e3, phases.wallSeconds * 1e3,
                  static_cast<long long>(phases.heapInUse / 1024));
    return text;
}

} // namespace bench_race
