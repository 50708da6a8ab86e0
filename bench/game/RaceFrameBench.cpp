// The sample race's frames on the main thread: the player started in-process
// on the race's application folder, headless at the player's default size,
// its clock stepped by the display link's frame time with the race's
// scripted keys, from the first frame to a second after the results (the start, the
// race with its pickups and saves, the finish, the podium, the results). Each frame's main-thread CPU time (the
// rasteriser's own threads and waits for them not counted) and wall time are kept; the report gives median, 95th
// percentile and the largest frame of each, and what the largest frames did: preference writes (a save), script
// methods compiled on first run (and the CPU time that took; an internal call
// whose wrapper is compiled already, resolved for a new call site, is counted
// apart: no compile runs; so is a method whose code an ahead-of-time image
// held, found at its first call), collections of the script runtime, a level load, the
// race's own events, its draws (those to the screen also by camera) and GL calls. The race's next largest
// frames are listed too. The player's stop (its final preference write) is timed apart. The race's frames
// start after the one that logs "RaceSession: race started"; the keys of the race's input script count
// from the lines they await, as the host counts them. Each frame's collections on the main thread, the
// script runtime's and the unused-asset collector's, are timed on its CPU and the wall clock, and the most
// of each kind in one race frame is given (they count in that frame's goal). The race's goals are printed beside
// their figures: no compile on the main thread after the race's first frame, that frame under 100 ms CPU, the
// median race frame under 0.5 ms CPU, at most 40 draws in a race frame, every race frame under 5 ms CPU and
// 10 ms wall (under 8 ms CPU at load 20-30; RaceGoals.h). A race that does not reach its results fails the
// bench (a non-zero exit), so that no comparison takes its figures.
//
// Wall-clock figures only mean something on a machine whose load average is
// below its processor count; both are printed.
//
// With --race <folder> the player starts on that application folder instead
// (one laid out from another checkout's content, to compare the two).
//
// With --peer=<another build's bench_game_race_frame> no race runs in this
// process: this bench's binary and the peer run as child processes in turns
// (--turns=N, at least and by default 3 each, the order swapped every turn)
// and both sides' race figures are printed with their ratio and the load
// (RacePeerTurns.h); --peer-race=<folder> gives the peer --race <folder>,
// for a peer that takes it (one that does not reads the race its build made).
//
// With --allocations the script runtime reports every managed allocation of the
// race's frames (after the start) and the report lists the largest allocators by
// class and by the first game method on the stack (the start's objects still
// live are not told: the collector moves young objects). That slows every
// allocation, so the frame figures of such a run are not the race's.
//
// With --compiled the report lists, by frame, the script methods the frames (the
// start's and the race's) compiled on the main thread; with --frame-times each frame it names gives its
// start and end on the monotonic clock (a profile's time filter:
// perf record -k CLOCK_MONOTONIC, perf report --time).
// With --census the objects in the collector's heap after the race's middle
// collection are counted by class (the runtime's heap walk).
// With --all-frames every frame's CPU and wall time is listed as well, so that
// one frame can be compared across runs; a frame with an unused-asset
// collection gives its phases too. With --perf-map the script methods
// compiled from the race's first frame on are named for the profiler in its
// map file (perf-<pid>.map in the temporary folder, kept only when perf started
// the bench), so a profile shows which script code a frame ran. With --gl each frame names the main-thread CPU time
// it spent in the driver's shader compiles and program links, and in draw
// calls that took long (the driver building a variant of a program for the
// draw's state), with their counts; the report then gives, over the race, the
// main thread's CPU time in draw calls a frame and the wall time it was
// blocked in them beyond that, waiting for the rasteriser's threads, its
// CPU time in clears (a scissored clear is drawn as a rectangle by the driver),
// and the device's waits for the passes it fenced earlier (its frame pacing),
// on the wall clock and the main thread's CPU; a frame named in the report
// gives both waits when they reached a millisecond. With
// --gl-calls the report lists the race frames' GL calls by function, a frame
// on average; with --gl-costs each function's main-thread CPU time and
// the wall time it was blocked beyond that, the calls that gave up the
// processor, and the times the rasteriser's threads went to sleep a frame
// (each ended by a wake-up: a flush of the main thread's or the end of one of
// their passes), which tell the calls that hand the rasteriser work or wait
// for it (the timing slows every call, so such a run's frame figures are not
// the race's); with --draw-costs their draws by camera, framebuffer and index
// count, with the main thread's CPU time in each kind. The report also gives
// the triangles a frame hands the driver, which sets up and bins each on the
// main thread.

#include "bench/PerfMap.h"
#include "bench/game/RaceGoals.h"
#include "bench/game/RacePeerTurns.h"
#include "bench/game/ScriptCollectionPhases.h"
#include "engine/base/Thread.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/player/LevelState.h"
#include "engine/player/PlayerLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/scripting/ScriptMethodWarmUp.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/serialize/streaming/AsyncOperation.h"
#include "host/display/EngineHostInterface.h"
#include "host/start/FixedClockRandom.h"
#include "platform/egl/SoftwareRasterizer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/InputScript.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/playerstart/StartedPlayer.h"

#include <benchmark/benchmark.h>
#include <mono/jit/jit.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>
#include <mono/metadata/profiler.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
using Orvex::engine_test::ConsoleCapture;
using Orvex::host_test::StartedPlayer;

// The race's frames are those after the one that logs its start; the keys
// of the race's input script count from there too.
constexpr const char* kRaceStartedLine = "RaceSession: race started";
constexpr int kFramesAfterResults = 60;
constexpr int kMostFrames = 60 * 120;
constexpr std::size_t kTopFrames = 8;
// Each of the script runtime's collections in the race, its CPU time on every thread of the collector.
constexpr double kScriptCollectionGoalMs = 0.5;
constexpr double kRaceFirstFrameGoalMs = 100.0;
using bench_race::kMedianGoalMs;
constexpr int kDrawGoal = 40;

double MainThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::uint64_t PreferenceWrites()
{
    return platform::UserDefaults::Standard().WriteCount();
}

// Methods the script runtime compiles on the main thread, and the CPU time
// that takes: a screen's first show runs code never run before.
struct JitCount
{
    int methods = 0;
    int resolved = 0; // wrappers compiled already, found for a new call site
    int loaded = 0;   // found in an ahead-of-time image: no compile ran
    double loadedSeconds = 0;
    int depth = 0;
    double startSeconds = 0;
    double seconds = 0;
};
thread_local JitCount t_Jit;

// With --compiled the methods each race frame compiled are kept by name.
bool g_NameCompiled = false;
std::vector<std::string> g_CompiledNames;

// With --perf-map every compiled method's code range, by name (any thread).
std::FILE* g_PerfMap = nullptr;
std::mutex g_PerfMapMutex;

void OnJitBegin(MonoProfiler*, MonoMethod*)
{
    if (t_Jit.depth++ == 0)
        t_Jit.startSeconds = MainThreadSeconds();
}

void OnJitEnd(bool loaded = false)
{
    if (t_Jit.depth > 0 && --t_Jit.depth == 0)
        (loaded ? t_Jit.loadedSeconds : t_Jit.seconds) += MainThreadSeconds() - t_Jit.startSeconds;
}

std::string MethodName(MonoMethod* method);

void OnJitDone(MonoProfiler*, MonoMethod* method, MonoJitInfo* info)
{
    if (g_PerfMap != nullptr && info != nullptr)
    {
        std::lock_guard<std::mutex> lock(g_PerfMapMutex);
        std::fprintf(g_PerfMap, "%lx %x %s\n", reinterpret_cast<unsigned long>(mono_jit_info_get_code_start(info)),
                     static_cast<unsigned>(mono_jit_info_get_code_size(info)), MethodName(method).c_str());
        std::fflush(g_PerfMap);
    }
    // The runtime also says "done" for an internal call or native import
    // whose wrapper is compiled already, each time a new call site resolves
    // to it: no compile began, so none is counted.
    if (t_Jit.depth == 0)
    {
        ++t_Jit.resolved;
        return;
    }
    if (t_Jit.depth == 1 && info != nullptr && Orvex::IsAheadOfTimeCode(mono_jit_info_get_code_start(info)))
    {
        ++t_Jit.loaded;
        OnJitEnd(true);
        return;
    }
    ++t_Jit.methods;
    if (g_NameCompiled && Orvex::CurrentThreadIsMainThread())
    {
        const char* image = mono_image_get_name(mono_class_get_image(mono_method_get_class(method)));
        g_CompiledNames.push_back(std::string(image != nullptr ? image : "?") + " " + MethodName(method));
    }
    OnJitEnd();
}

void OnJitFailed(MonoProfiler*, MonoMethod*)
{
    OnJitEnd();
}

void CountCompiledMethods()
{
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_jit_begin_callback(handle, OnJitBegin);
    mono_profiler_set_jit_done_callback(handle, OnJitDone);
    mono_profiler_set_jit_failed_callback(handle, OnJitFailed);
}

// Collections run on the main thread, timed on its CPU clock and the wall
// clock: the script runtime's (from the world's stop to its restart) and the
// unused-asset collector's.
struct CollectionTime
{
    int count = 0;
    double cpuSeconds = 0;
    double wallSeconds = 0;
};
CollectionTime g_ScriptCollections, g_AssetCollections;

struct CollectionTimer
{
    double cpuStart = 0;
    double wallStart = 0;
    bool running = false;

    void Begin()
    {
        cpuStart = MainThreadSeconds();
        wallStart = WallSeconds();
        running = true;
    }
    void End(CollectionTime& into)
    {
        if (!running)
            return;
        running = false;
        ++into.count;
        into.cpuSeconds += MainThreadSeconds() - cpuStart;
        into.wallSeconds += WallSeconds() - wallStart;
    }
};
CollectionTimer g_ScriptCollectionTimer;

CollectionTime Since(const CollectionTime& now, const CollectionTime& before)
{
    return CollectionTime{now.count - before.count, now.cpuSeconds - before.cpuSeconds,
                          now.wallSeconds - before.wallSeconds};
}

void OnCollectionEvent(MonoProfiler*, MonoProfilerGCEvent event, uint32_t, mono_bool)
{
    if (!Orvex::CurrentThreadIsMainThread())
        return;
    if (event == MONO_GC_EVENT_PRE_STOP_WORLD || (event == MONO_GC_EVENT_START && !g_ScriptCollectionTimer.running))
        g_ScriptCollectionTimer.Begin();
    else if (event == MONO_GC_EVENT_POST_START_WORLD)
        g_ScriptCollectionTimer.End(g_ScriptCollections);
}

Orvex::UnusedAssetCollector g_Collector = nullptr;

void TimedUnusedAssetCollection(bool searchScriptReferences)
{
    CollectionTimer timer;
    timer.Begin();
    g_Collector(searchScriptReferences);
    timer.End(g_AssetCollections);
}

void TimeCollections()
{
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_gc_event_callback(handle, OnCollectionEvent);
    g_Collector = Orvex::GetUnusedAssetCollector();
    if (g_Collector != nullptr)
        Orvex::SetUnusedAssetCollector(TimedUnusedAssetCollection);
}

// Managed allocations of the race's frames, by class and allocating site.
struct AllocationSite
{
    std::uint64_t objects = 0;
    std::uint64_t bytes = 0;
};
bool g_CountAllocations = false;
bool g_InRace = false;
std::map<std::pair<MonoClass*, MonoMethod*>, AllocationSite> g_Allocations;
std::uint64_t g_AllocatedObjects = 0, g_AllocatedBytes = 0;

// The first method on the stack outside the core library and the engine's
// managed API: the script code that asked for the object, directly or through
// the API or a binding.
bool IsLibraryImage(MonoImage* image)
{
    if (image == mono_get_corlib())
        return true;
    const char* name = mono_image_get_name(image);
    return name != nullptr && std::strncmp(name, "OrvexEngine", 11) == 0;
}

mono_bool FindCaller(MonoMethod* method, int32_t, int32_t, mono_bool managed, void* data)
{
    if (!managed || method == nullptr)
        return 0;
    if (IsLibraryImage(mono_class_get_image(mono_method_get_class(method))))
        return 0;
    *static_cast<MonoMethod**>(data) = method;
    return 1;
}

void OnAllocation(MonoProfiler*, MonoObject* object)
{
    if (!g_InRace || !Orvex::CurrentThreadIsMainThread())
        return;
    MonoMethod* caller = nullptr;
    mono_stack_walk_no_il(FindCaller, &caller);
    AllocationSite& site = g_Allocations[{mono_object_get_class(object), caller}];
    const std::uint64_t bytes = mono_object_get_size(object);
    ++site.objects;
    site.bytes += bytes;
    ++g_AllocatedObjects;
    g_AllocatedBytes += bytes;
}

// Must run before the runtime starts.
void CountAllocations()
{
    if (!mono_profiler_enable_allocations())
    {
        std::fprintf(stderr, "the script runtime refused allocation events\n");
        return;
    }
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_gc_allocation_callback(handle, OnAllocation);
    g_CountAllocations = true;
}

// With --gl the driver's compiles, links and slow draws, timed on the main
// thread's CPU clock.
struct GlCount
{
    int links = 0;
    double linkSeconds = 0;
    int slowDraws = 0;
    double slowDrawSeconds = 0;
    // Every draw's CPU time, and the wall time beyond it: the main thread
    // blocked in the driver, waiting for its rasteriser's threads.
    double drawSeconds = 0;
    double drawWaitSeconds = 0;
    // Clears, on the main thread's CPU: a clear the driver cannot do for the
    // whole target (a scissored one) draws a rectangle in its place.
    int clears = 0;
    double clearSeconds = 0;
    // The device's waits for a pass it fenced earlier (its frame pacing): the
    // wall time the main thread spent in them, and their CPU time (the fence's
    // flush hands the rasteriser its work and wakes its threads).
    int fenceWaits = 0;
    double fenceWaitSeconds = 0;
    double fenceWaitCpuSeconds = 0;
};
GlCount g_Gl;
Orvex::GlDispatch g_Driver;
constexpr double kSlowDrawSeconds = 1e-3;

template <typename Call>
void TimeLink(Call call)
{
    const double before = MainThreadSeconds();
    call();
    g_Gl.linkSeconds += MainThreadSeconds() - before;
}

template <typename Call>
void TimeDraw(Call call)
{
    const double wallBefore = WallSeconds();
    const double before = MainThreadSeconds();
    call();
    const double took = MainThreadSeconds() - before;
    g_Gl.drawSeconds += took;
    g_Gl.drawWaitSeconds += std::max(0.0, WallSeconds() - wallBefore - took);
    if (took >= kSlowDrawSeconds)
    {
        ++g_Gl.slowDraws;
        g_Gl.slowDrawSeconds += took;
    }
}

void GL_APIENTRY TimedCompileShader(GLuint shader)
{
    TimeLink([&] { g_Driver.CompileShader(shader); });
}

void GL_APIENTRY TimedLinkProgram(GLuint program)
{
    ++g_Gl.links;
    TimeLink([&] { g_Driver.LinkProgram(program); });
}

void GL_APIENTRY TimedClear(GLbitfield mask)
{
    ++g_Gl.clears;
    const double before = MainThreadSeconds();
    g_Driver.Clear(mask);
    g_Gl.clearSeconds += MainThreadSeconds() - before;
}

GLenum GL_APIENTRY TimedClientWaitSync(GLsync sync, GLbitfield flags, GLuint64 timeout)
{
    ++g_Gl.fenceWaits;
    const double wallBefore = WallSeconds();
    const double before = MainThreadSeconds();
    const GLenum result = g_Driver.ClientWaitSync(sync, flags, timeout);
    g_Gl.fenceWaitCpuSeconds += MainThreadSeconds() - before;
    g_Gl.fenceWaitSeconds += WallSeconds() - wallBefore;
    return result;
}

void GL_APIENTRY TimedDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    TimeDraw([&] { g_Driver.DrawArrays(mode, first, count); });
}

void GL_APIENTRY TimedDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    TimeDraw([&] { g_Driver.DrawElements(mode, count, type, indices); });
}

bool g_TimeGl = false;

// Every frame's GL calls and draws, counted on the way to the driver (or to
// the timed calls above).
struct GlCalls
{
    int calls = 0;
    int draws = 0;
    int offscreenDraws = 0; // into a framebuffer other than the screen's
    long triangles = 0;
    long offscreenTriangles = 0; // into a framebuffer other than the screen's
};
GlCalls g_GlCalls;
Orvex::GlDispatch g_Counted;

// The framebuffer each draw goes to. The screen's is the one a frame's last
// draw went to (the host's surface is a framebuffer of its own); the others
// are render textures: the shadow map.
GLuint g_DrawFramebuffer = 0;
std::map<GLuint, int> g_FrameDrawsByFramebuffer;
std::map<GLuint, long> g_FrameTrianglesByFramebuffer;
// The screen's draws also by the camera that was rendering (none: drawn outside a camera's render).
std::map<std::pair<GLuint, const Orvex::Camera*>, int> g_FrameDrawsByCamera;

void CountDraw()
{
    ++g_GlCalls.draws;
    ++g_FrameDrawsByFramebuffer[g_DrawFramebuffer];
    // The render manager keeps naming the last camera after the cameras have
    // rendered: the shader warm-up's draws come later and belong to none.
    const Orvex::RenderManager& renderManager = Orvex::GetRenderManager();
    const Orvex::Camera* camera = renderManager.IsRendering() ? renderManager.GetCurrentCamera() : nullptr;
    ++g_FrameDrawsByCamera[{g_DrawFramebuffer, camera}];
}

// The frame's draws to the screen by camera name; read once the frame's last draw is known.
std::map<std::string, int> FrameScreenDrawsByCamera()
{
    std::map<std::string, int> byName;
    for (const auto& [key, draws] : g_FrameDrawsByCamera)
        if (key.first == g_DrawFramebuffer)
            byName[key.second != nullptr ? key.second->GetName() : "no camera"] += draws;
    g_FrameDrawsByCamera.clear();
    return byName;
}

// What a frame counted into framebuffers other than the screen's, and the counts emptied.
template <typename Count>
Count TakeOffscreen(std::map<GLuint, Count>& byFramebuffer)
{
    Count all = 0;
    for (const auto& [framebuffer, count] : byFramebuffer)
        all += count;
    const auto screen = byFramebuffer.find(g_DrawFramebuffer);
    const Count offscreen = all - (screen != byFramebuffer.end() ? screen->second : 0);
    byFramebuffer.clear();
    return offscreen;
}

void GL_APIENTRY TrackedBindFramebuffer(GLenum target, GLuint framebuffer)
{
    if (target == GL_FRAMEBUFFER || target == GL_DRAW_FRAMEBUFFER)
        g_DrawFramebuffer = framebuffer;
    g_Driver.BindFramebuffer(target, framebuffer);
}

// With --gl-calls the race frames' calls are also counted by function, to
// find the state changes and uploads a frame repeats.
bool g_CountGlCallsByName = false;
enum GlFunctionIndex
{
#define ORVEX_GL_FUNCTION_INDEX(ret, name, params, args) kGl##name,
    ORVEX_GL_FUNCTIONS(ORVEX_GL_FUNCTION_INDEX)
#undef ORVEX_GL_FUNCTION_INDEX
        kGlFunctionCount
};
constexpr const char* kGlFunctionNames[] = {
#define ORVEX_GL_FUNCTION_NAME(ret, name, params, args) "gl" #name,
    ORVEX_GL_FUNCTIONS(ORVEX_GL_FUNCTION_NAME)
#undef ORVEX_GL_FUNCTION_NAME
};
std::uint64_t g_RaceGlCallsByName[kGlFunctionCount] = {};

// With --gl-costs each race-frame GL call is timed too, by function: the
// main thread's CPU in it, its wall time beyond that (blocked, waiting for
// the rasteriser's threads) and the calls that gave up the processor: which
// calls hand the rasteriser work, wake its threads or wait for them.
bool g_TimeGlCallsByName = false;
struct GlCallCost
{
    double cpuSeconds = 0;
    double blockedSeconds = 0;
    std::uint64_t blockingCalls = 0;
};
GlCallCost g_RaceGlCallCosts[kGlFunctionCount] = {};

// The times the rasteriser's threads went to sleep, from their /proc status:
// each sleep is ended by a wake-up of the thread that flushed or by one of
// their own at the end of a pass.
struct RasterizerSleeps
{
    long sleeps = 0;
    int threads = 0;
};
RasterizerSleeps ReadRasterizerSleeps()
{
    RasterizerSleeps total;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error))
    {
        std::FILE* comm = std::fopen((task.path() / "comm").c_str(), "r");
        if (comm == nullptr)
            continue;
        char name[32] = {};
        const bool rasterizer =
            std::fgets(name, sizeof name, comm) != nullptr && std::strncmp(name, "llvmpipe", 8) == 0;
        std::fclose(comm);
        if (!rasterizer)
            continue;
        std::FILE* status = std::fopen((task.path() / "status").c_str(), "r");
        if (status == nullptr)
            continue;
        char line[128];
        while (std::fgets(line, sizeof line, status) != nullptr)
            if (std::strncmp(line, "voluntary_ctxt_switches:", 24) == 0)
                total.sleeps += std::atol(line + 24);
        std::fclose(status);
        ++total.threads;
    }
    return total;
}
RasterizerSleeps g_RaceRasterizerSleeps;
std::size_t g_RaceRasterizerFrames = 0;

long VoluntarySwitches()
{
    rusage used{};
    getrusage(RUSAGE_THREAD, &used);
    return used.ru_nvcsw;
}

template <typename Call>
auto TimeGlCall(int function, Call call)
{
    if (!g_TimeGlCallsByName || !g_InRace)
        return call();
    const long switchesBefore = VoluntarySwitches();
    const double wallBefore = WallSeconds();
    const double before = MainThreadSeconds();
    struct Account
    {
        int function;
        long switchesBefore;
        double wallBefore, before;
        ~Account()
        {
            const double took = MainThreadSeconds() - before;
            GlCallCost& cost = g_RaceGlCallCosts[function];
            cost.cpuSeconds += took;
            cost.blockedSeconds += std::max(0.0, WallSeconds() - wallBefore - took);
            if (VoluntarySwitches() != switchesBefore)
                ++cost.blockingCalls;
        }
    } account{function, switchesBefore, wallBefore, before};
    return call();
}

#define ORVEX_COUNTED_GL_CALL(ret, name, params, args)                                                                 \
    ret GL_APIENTRY Counted##name params                                                                               \
    {                                                                                                                  \
        ++g_GlCalls.calls;                                                                                             \
        if (g_CountGlCallsByName && g_InRace)                                                                          \
            ++g_RaceGlCallsByName[kGl##name];                                                                          \
        if constexpr (std::string_view(#name) == "DrawArrays" || std::string_view(#name) == "DrawElements")            \
            CountDraw();                                                                                               \
        return TimeGlCall(kGl##name, [&] { return g_Counted.name args; });                                             \
    }
ORVEX_GL_FUNCTIONS(ORVEX_COUNTED_GL_CALL)
#undef ORVEX_COUNTED_GL_CALL

// The triangles each draw hands the driver, which sets up and bins every
// one of them on the calling thread.
long Triangles(GLenum mode, GLsizei count)
{
    switch (mode)
    {
    case GL_TRIANGLES:
        return count / 3;
    case GL_TRIANGLE_STRIP:
    case GL_TRIANGLE_FAN:
        return count > 2 ? count - 2 : 0;
    default:
        return 0;
    }
}

// With --draw-costs each race-frame draw's main-thread CPU time in the
// driver, by the camera drawing, the framebuffer drawn into and the index
// count (which tells a mesh from another): where the driver's share of the
// frame goes.
bool g_TimeDrawsByKind = false;
struct DrawKind
{
    std::string camera;
    GLuint framebuffer = 0;
    GLsizei count = 0;
    bool operator<(const DrawKind& other) const
    {
        return std::tie(camera, framebuffer, count) < std::tie(other.camera, other.framebuffer, other.count);
    }
};
struct DrawCost
{
    double seconds = 0;
    long draws = 0;
};
std::map<DrawKind, DrawCost> g_RaceDrawCosts;

void GL_APIENTRY CountedTrianglesDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    g_GlCalls.triangles += Triangles(mode, count);
    g_FrameTrianglesByFramebuffer[g_DrawFramebuffer] += Triangles(mode, count);
    if (!g_TimeDrawsByKind || !g_InRace)
    {
        CountedDrawElements(mode, count, type, indices);
        return;
    }
    const Orvex::RenderManager& renderManager = Orvex::GetRenderManager();
    const Orvex::Camera* camera = renderManager.IsRendering() ? renderManager.GetCurrentCamera() : nullptr;
    DrawCost& cost = g_RaceDrawCosts[{camera != nullptr ? camera->GetName() : "no camera", g_DrawFramebuffer, count}];
    const double before = MainThreadSeconds();
    CountedDrawElements(mode, count, type, indices);
    cost.seconds += MainThreadSeconds() - before;
    ++cost.draws;
}

void GL_APIENTRY CountedTrianglesDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    g_GlCalls.triangles += Triangles(mode, count);
    g_FrameTrianglesByFramebuffer[g_DrawFramebuffer] += Triangles(mode, count);
    CountedDrawArrays(mode, first, count);
}

void InstallGlCounters()
{
    g_Driver = Orvex::gl();
    g_Counted = g_Driver;
    g_Counted.BindFramebuffer = TrackedBindFramebuffer;
    if (g_TimeGl)
    {
        g_Counted.CompileShader = TimedCompileShader;
        g_Counted.LinkProgram = TimedLinkProgram;
        g_Counted.DrawArrays = TimedDrawArrays;
        g_Counted.DrawElements = TimedDrawElements;
        g_Counted.Clear = TimedClear;
        g_Counted.ClientWaitSync = TimedClientWaitSync;
    }
    Orvex::GlDispatch counting;
#define ORVEX_COUNTING_MEMBER(ret, name, params, args) counting.name = Counted##name;
    ORVEX_GL_FUNCTIONS(ORVEX_COUNTING_MEMBER)
#undef ORVEX_COUNTING_MEMBER
    counting.DrawElements = CountedTrianglesDrawElements;
    counting.DrawArrays = CountedTrianglesDrawArrays;
    Orvex::SetGlDispatch(counting);
}

// The main thread's resource use, from getrusage(RUSAGE_THREAD).
struct ThreadUsage
{
    long minorFaults = 0, majorFaults = 0;
    long involuntarySwitches = 0, voluntarySwitches = 0;
    double systemMs = 0;

    static ThreadUsage Now()
    {
        rusage used{};
        getrusage(RUSAGE_THREAD, &used);
        ThreadUsage usage;
        usage.minorFaults = used.ru_minflt;
        usage.majorFaults = used.ru_majflt;
        usage.involuntarySwitches = used.ru_nivcsw;
        usage.voluntarySwitches = used.ru_nvcsw;
        usage.systemMs = double(used.ru_stime.tv_sec) * 1e3 + double(used.ru_stime.tv_usec) * 1e-3;
        return usage;
    }
    ThreadUsage Since(const ThreadUsage& before) const
    {
        ThreadUsage d;
        d.minorFaults = minorFaults - before.minorFaults;
        d.majorFaults = majorFaults - before.majorFaults;
        d.involuntarySwitches = involuntarySwitches - before.involuntarySwitches;
        d.voluntarySwitches = voluntarySwitches - before.voluntarySwitches;
        d.systemMs = systemMs - before.systemMs;
        return d;
    }
};

struct Frame
{
    GlCount gl;
    GlCalls glCalls;
    std::map<std::string, int> screenDrawsByCamera;
    int number = 0;
    double cpuMs = 0;
    double wallMs = 0;
    std::uint64_t preferenceWrites = 0;
    int collections = 0;
    int compiledMethods = 0;
    int resolvedMethods = 0;
    int loadedMethods = 0;
    double compileMs = 0;
    std::string levelLoaded;                     // the level that became current during the frame
    std::string events;                          // the sample race's log lines of the frame
    std::string assetCollections;                // the unused-asset collector's own timings
    std::vector<std::string> compiled;           // with --compiled
    double startSeconds = 0;                     // on the monotonic clock, a profile's
    CollectionTime scriptGc, assetGc;            // the collections' own times, on the main thread
    bench_race::CollectionPhases scriptGcPhases; // their phases, with the marker threads' time
    int phasedCollections = 0;
    // The main thread's page faults (those that read the disk apart), its
    // kernel time and the times it was taken off its processor: a frame
    // that did nothing but scripts, physics and rendering and still took
    // long, on a loaded machine, is told by these.
    ThreadUsage usage;
};

// The race's own log lines ("sample-race <what> frame N ..."), shortened to
// what happened.
std::string RaceEvents(const std::string& text)
{
    std::string events;
    const std::string marker = "sample-race ";
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
    {
        const std::size_t start = at + marker.size();
        std::size_t end = text.find_first_of("\n", start);
        const std::size_t frame = text.find(" frame ", start);
        if (frame != std::string::npos && frame < end)
            end = frame;
        if (!events.empty())
            events += ", ";
        events += text.substr(start, end - start);
    }
    return events;
}

// The unused-asset collections of the frame, with the times the collector
// prints for its phases.
std::string AssetCollections(const std::string& text)
{
    std::string found;
    const std::string marker = "Total: ";
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
    {
        double total = 0, live = 0, mapping = 0, marking = 0, deleting = 0;
        if (std::sscanf(text.c_str() + at,
                        "Total: %lf ms (FindLiveObjects: %lf ms CreateObjectMapping: %lf ms MarkObjects: %lf ms  "
                        "DeleteObjects: %lf ms)",
                        &total, &live, &mapping, &marking, &deleting) != 5)
            continue;
        char part[160];
        std::snprintf(part, sizeof part,
                      "unused-asset collection %.2f ms (table %.2f, mapping %.2f, marking %.2f, deleting %.2f)", total,
                      live, mapping, marking, deleting);
        if (!found.empty())
            found += ", ";
        found += part;
    }
    return found;
}

std::string Describe(const Frame& frame)
{
    std::string what;
    const auto add = [&what](const std::string& part)
    {
        if (!what.empty())
            what += "; ";
        what += part;
    };
    if (frame.preferenceWrites > 0)
        add("a save: " + std::to_string(frame.preferenceWrites) + " preference write(s)");
    if (frame.compiledMethods > 0)
    {
        char compiled[96];
        std::snprintf(compiled, sizeof compiled, "%d script method(s) compiled in %.2f ms", frame.compiledMethods,
                      frame.compileMs);
        add(compiled);
    }
    if (frame.loadedMethods > 0)
        add(std::to_string(frame.loadedMethods) + " found ahead-of-time");
    if (frame.collections > 0)
    {
        char part[128];
        std::snprintf(part, sizeof part, "%d collection(s) of the script runtime %.2f ms CPU %.2f ms wall",
                      frame.collections, frame.scriptGc.cpuSeconds * 1e3, frame.scriptGc.wallSeconds * 1e3);
        add(part);
    }
    if (frame.gl.links > 0 || frame.gl.linkSeconds > 0)
    {
        char links[96];
        std::snprintf(links, sizeof links, "%d program link(s), compiles and links %.2f ms", frame.gl.links,
                      frame.gl.linkSeconds * 1e3);
        add(links);
    }
    if (frame.gl.slowDraws > 0)
    {
        char draws[96];
        std::snprintf(draws, sizeof draws, "%d draw(s) over %.1f ms: %.2f ms", frame.gl.slowDraws,
                      kSlowDrawSeconds * 1e3, frame.gl.slowDrawSeconds * 1e3);
        add(draws);
    }
    if (frame.gl.fenceWaits > 0 && frame.gl.fenceWaitSeconds >= kSlowDrawSeconds)
    {
        char waits[128];
        std::snprintf(waits, sizeof waits, "%d wait(s) for earlier passes: %.2f ms wall, %.2f ms CPU",
                      frame.gl.fenceWaits, frame.gl.fenceWaitSeconds * 1e3, frame.gl.fenceWaitCpuSeconds * 1e3);
        add(waits);
    }
    if (frame.gl.drawWaitSeconds >= kSlowDrawSeconds)
    {
        char blocked[96];
        std::snprintf(blocked, sizeof blocked, "blocked in draws beyond their CPU %.2f ms",
                      frame.gl.drawWaitSeconds * 1e3);
        add(blocked);
    }
    if (!frame.levelLoaded.empty())
        add("level load (" + frame.levelLoaded + ")");
    if (frame.assetGc.count > 0)
    {
        char part[128];
        std::snprintf(part, sizeof part, "%d unused-asset collection(s) %.2f ms CPU %.2f ms wall", frame.assetGc.count,
                      frame.assetGc.cpuSeconds * 1e3, frame.assetGc.wallSeconds * 1e3);
        add(part);
    }
    if (!frame.assetCollections.empty())
        add(frame.assetCollections);
    if (!frame.events.empty())
        add("race: " + frame.events);
    if (what.empty())
        what = "scripts, physics and rendering only";
    // What the system did to the frame, whatever the frame did.
    const ThreadUsage& usage = frame.usage;
    char system[192];
    std::snprintf(system, sizeof system,
                  " [main thread: %ld page fault(s), %ld from the disk; %.2f ms in the kernel; taken off its processor "
                  "%ld time(s), waited %ld time(s)]",
                  usage.minorFaults + usage.majorFaults, usage.majorFaults, usage.systemMs, usage.involuntarySwitches,
                  usage.voluntarySwitches);
    return what + system;
}

struct Figures
{
    double p50 = 0, p95 = 0, max = 0;
};

Figures Summarise(std::vector<double> values)
{
    Figures figures;
    if (values.empty())
        return figures;
    std::sort(values.begin(), values.end());
    const auto at = [&values](double share)
    { return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))]; };
    figures.p50 = at(0.5);
    figures.p95 = at(0.95);
    figures.max = values.back();
    return figures;
}

StartedPlayer g_Player;
bool g_Started = false;
bool g_RaceFinished = false;
std::vector<Frame> g_Frames;
double g_StopCpuMs = 0, g_StopWallMs = 0;
int g_WarmedUpMethods = 0;

platform::uikit::InputScript g_Keys;
// The frame that printed each awaited line of the keys' script, in its order.
std::vector<int> g_AwaitedFrames;
// The index of the race's first frame (the one after its start was logged);
// until then the frames are the start's.
std::size_t g_RaceStart = 0;

bool InRace(std::size_t index)
{
    return g_RaceStart > 0 && index >= g_RaceStart;
}

// The race's first frame's index (the frames' count when the race never started).
std::size_t RaceFrom()
{
    return g_RaceStart > 0 ? g_RaceStart : g_Frames.size();
}

// The race's keys of this frame, pressed before it as the host does: an
// entry after an awaited line counts its frames from the frame that printed it.
void PressKeys(int frame)
{
    for (const platform::uikit::ScriptedInput& entry : g_Keys.entries)
    {
        if (entry.kind != platform::uikit::ScriptedInput::kKey)
            continue;
        int at = entry.frame;
        if (entry.after > 0)
        {
            if (static_cast<std::size_t>(entry.after) > g_AwaitedFrames.size())
                continue;
            at += g_AwaitedFrames[static_cast<std::size_t>(entry.after) - 1];
        }
        if (at == frame)
            if (const int code = Orvex::KeyCodeByName(entry.name.c_str()); code != 0)
                Orvex::SetKeyStateForHost(code, entry.down);
    }
}

// With --census the heap is counted after the race's collection halfway.
constexpr int kCensusCollection = 32;
int g_RaceCollections = 0;

// Steps the player until a second after the results (or the frame cap).
bool RunRace()
{
    ConsoleCapture console;
    int resultsFrame = -1;
    for (int number = 1; number <= kMostFrames; ++number)
    {
        PressKeys(number);
        g_InRace = InRace(g_Frames.size());
        const CollectionTime scriptGcBefore = g_ScriptCollections, assetGcBefore = g_AssetCollections;
        Frame frame;
        frame.number = number;
        const std::string levelBefore = Orvex::GetLoadedLevelName();
        const std::uint64_t writesBefore = PreferenceWrites();
        const int collectionsBefore = mono_gc_collection_count(0);
        const JitCount jitBefore = t_Jit;
        const GlCount glBefore = g_Gl;
        const GlCalls callsBefore = g_GlCalls;
        // The display link runs a frame every refresh of its interval.
        StartedPlayer::clock += 1.0 / Orvex::GetDisplayLinkFrameRate();
        // The markers' CPU times are read from files before the frame's clocks start, so neither counts them.
        bench_race::BeginFrameCollections();
        const RasterizerSleeps sleepsBefore =
            g_TimeGlCallsByName && g_InRace ? ReadRasterizerSleeps() : RasterizerSleeps{};
        const ThreadUsage usageBefore = ThreadUsage::Now();
        const double wallBefore = WallSeconds();
        const double cpuBefore = MainThreadSeconds();
        frame.startSeconds = wallBefore;
        const bool running = Orvex::PlayerLoop();
        frame.cpuMs = (MainThreadSeconds() - cpuBefore) * 1e3;
        frame.wallMs = (WallSeconds() - wallBefore) * 1e3;
        frame.usage = ThreadUsage::Now().Since(usageBefore);
        frame.scriptGcPhases = bench_race::EndFrameCollections(&frame.phasedCollections);
        if (g_TimeGlCallsByName && g_InRace)
        {
            const RasterizerSleeps sleepsAfter = ReadRasterizerSleeps();
            g_RaceRasterizerSleeps.sleeps += sleepsAfter.sleeps - sleepsBefore.sleeps;
            g_RaceRasterizerSleeps.threads = sleepsAfter.threads;
            ++g_RaceRasterizerFrames;
        }
        frame.preferenceWrites = PreferenceWrites() - writesBefore;
        frame.collections = mono_gc_collection_count(0) - collectionsBefore;
        frame.compiledMethods = t_Jit.methods - jitBefore.methods;
        frame.resolvedMethods = t_Jit.resolved - jitBefore.resolved;
        frame.loadedMethods = t_Jit.loaded - jitBefore.loaded;
        frame.compileMs = (t_Jit.seconds - jitBefore.seconds) * 1e3;
        frame.gl.links = g_Gl.links - glBefore.links;
        frame.gl.linkSeconds = g_Gl.linkSeconds - glBefore.linkSeconds;
        frame.gl.slowDraws = g_Gl.slowDraws - glBefore.slowDraws;
        frame.gl.slowDrawSeconds = g_Gl.slowDrawSeconds - glBefore.slowDrawSeconds;
        frame.gl.drawSeconds = g_Gl.drawSeconds - glBefore.drawSeconds;
        frame.gl.drawWaitSeconds = g_Gl.drawWaitSeconds - glBefore.drawWaitSeconds;
        frame.gl.clears = g_Gl.clears - glBefore.clears;
        frame.gl.clearSeconds = g_Gl.clearSeconds - glBefore.clearSeconds;
        frame.gl.fenceWaits = g_Gl.fenceWaits - glBefore.fenceWaits;
        frame.gl.fenceWaitSeconds = g_Gl.fenceWaitSeconds - glBefore.fenceWaitSeconds;
        frame.gl.fenceWaitCpuSeconds = g_Gl.fenceWaitCpuSeconds - glBefore.fenceWaitCpuSeconds;
        frame.glCalls.calls = g_GlCalls.calls - callsBefore.calls;
        frame.glCalls.draws = g_GlCalls.draws - callsBefore.draws;
        frame.glCalls.triangles = g_GlCalls.triangles - callsBefore.triangles;
        frame.screenDrawsByCamera = FrameScreenDrawsByCamera();
        frame.glCalls.offscreenDraws = TakeOffscreen(g_FrameDrawsByFramebuffer);
        frame.glCalls.offscreenTriangles = TakeOffscreen(g_FrameTrianglesByFramebuffer);
        frame.compiled.swap(g_CompiledNames);
        g_CompiledNames.clear();
        if (const std::string level = Orvex::GetLoadedLevelName(); level != levelBefore)
            frame.levelLoaded = level;
        frame.events = RaceEvents(console.Text());
        frame.assetCollections = AssetCollections(console.Text());
        frame.scriptGc = Since(g_ScriptCollections, scriptGcBefore);
        frame.assetGc = Since(g_AssetCollections, assetGcBefore);
        if (g_AwaitedFrames.size() < g_Keys.awaited.size() &&
            console.Text().find(g_Keys.awaited[g_AwaitedFrames.size()]) != std::string::npos)
            g_AwaitedFrames.push_back(number);
        if (g_RaceStart == 0 && console.Text().find(kRaceStartedLine) != std::string::npos)
            g_RaceStart = g_Frames.size() + 1;
        // The census's walk runs inside its collection, armed after the one before.
        if (g_InRace && frame.phasedCollections > 0)
        {
            ++g_RaceCollections;
            if (g_RaceCollections == kCensusCollection - 1)
                bench_race::ArmHeapCensus();
            else if (g_RaceCollections == kCensusCollection)
                bench_race::TakeHeapCensus(number);
        }
        console.Clear();
        if (resultsFrame < 0 && frame.events.find("results") != std::string::npos)
            resultsFrame = number;
        g_InRace = false;
        g_Frames.push_back(std::move(frame));
        if (!running)
            return false;
        if (resultsFrame > 0 && number >= resultsFrame + kFramesAfterResults)
            return true;
    }
    return false;
}

void BM_RaceFrames(benchmark::State& state)
{
    if (!g_Started)
    {
        state.SkipWithError("the player did not start");
        return;
    }
    for (auto _ : state)
    {
        const bool finished = RunRace();
        double cpu = 0;
        for (const Frame& frame : g_Frames)
            cpu += frame.cpuMs;
        state.SetIterationTime(cpu * 1e-3);
        if (!finished)
        {
            state.SkipWithError("the race did not reach its results");
            return;
        }
        g_RaceFinished = true;
    }
    std::vector<double> cpu, wall;
    std::uint64_t writes = 0;
    int saves = 0, collections = 0;
    for (const Frame& frame : g_Frames)
    {
        cpu.push_back(frame.cpuMs);
        wall.push_back(frame.wallMs);
        writes += frame.preferenceWrites;
        saves += frame.preferenceWrites > 0 ? 1 : 0;
        collections += frame.collections;
    }
    const Figures c = Summarise(cpu), w = Summarise(wall);
    state.counters["frames"] = static_cast<double>(g_Frames.size());
    state.counters["cpu_p50_ms"] = c.p50;
    state.counters["cpu_p95_ms"] = c.p95;
    state.counters["cpu_max_ms"] = c.max;
    state.counters["wall_p50_ms"] = w.p50;
    state.counters["wall_p95_ms"] = w.p95;
    state.counters["wall_max_ms"] = w.max;
    state.counters["save_frames"] = saves;
    state.counters["pref_writes"] = static_cast<double>(writes);
    state.counters["collections"] = collections;
    int draws = 0, calls = 0;
    for (std::size_t i = RaceFrom(); i < g_Frames.size(); ++i)
    {
        draws = std::max(draws, g_Frames[i].glCalls.draws);
        calls = std::max(calls, g_Frames[i].glCalls.calls);
    }
    double scriptGc = 0, assetGc = 0;
    for (std::size_t i = RaceFrom(); i < g_Frames.size(); ++i)
    {
        scriptGc = std::max(scriptGc, g_Frames[i].scriptGc.cpuSeconds * 1e3);
        assetGc = std::max(assetGc, g_Frames[i].assetGc.cpuSeconds * 1e3);
    }
    state.counters["race_script_gc_max_ms"] = scriptGc;
    state.counters["race_asset_gc_max_ms"] = assetGc;
    state.counters["race_draws_max"] = draws;
    state.counters["race_gl_calls_max"] = calls;
}
BENCHMARK(BM_RaceFrames)
    ->Name("sample race, every frame to the results, main thread")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

bool g_PrintStarts = false;

// The race's collections of the script runtime one by one (a frame with one
// only: the phases of two would be summed), and their median and largest.
void PrintScriptCollections(std::vector<Frame>::const_iterator race)
{
    std::vector<double> together, mainThread;
    int young = 0, whole = 0;
    for (auto it = race; it != g_Frames.end(); ++it)
    {
        if (it->phasedCollections != 1)
            continue;
        const bench_race::CollectionPhases& phases = it->scriptGcPhases;
        ++((phases.generations & ~1u) != 0 ? whole : young);
        std::printf("script collection      frame %4d: %s\n", it->number, bench_race::DescribePhases(phases).c_str());
        together.push_back((phases.cpuSeconds + phases.markerSeconds) * 1e3);
        mainThread.push_back(phases.cpuSeconds * 1e3);
    }
    if (together.empty())
        return;
    std::sort(together.begin(), together.end());
    std::sort(mainThread.begin(), mainThread.end());
    // The peer mode reads this line up to the main thread's largest: "markers" are the collector's workers.
    std::printf("script collections     %zu in the race: CPU of the main thread and markers together median %.3f "
                "max %.3f ms, of the main thread median %.3f max %.3f ms (%d collector worker threads as the markers; "
                "%d young, %d whole)\n",
                together.size(), together[together.size() / 2], together.back(), mainThread[mainThread.size() / 2],
                mainThread.back(), bench_race::MarkerThreadCount(), young, whole);
    std::printf("script collection events as the collector raised them (generation), its first on the main "
                "thread: %s\n",
                bench_race::DescribeEventOrder().c_str());
    std::printf("goal: each script collection in the race under %.1f ms CPU, markers included (largest %.3f): %s\n",
                kScriptCollectionGoalMs, together.back(),
                together.back() < kScriptCollectionGoalMs ? "met" : "not met");
}

void PrintFrame(const char* title, const Frame& frame)
{
    std::printf("%-22s frame %4d: %7.2f ms CPU %7.2f ms wall %4d draws %5d GL calls: %s\n", title, frame.number,
                frame.cpuMs, frame.wallMs, frame.glCalls.draws, frame.glCalls.calls, Describe(frame).c_str());
    if (g_PrintStarts)
        std::printf("%-22s            from %.6f to %.6f s on the monotonic clock\n", "", frame.startSeconds,
                    frame.startSeconds + frame.wallMs * 1e-3);
}

void PrintSection(const char* title, std::size_t from, std::size_t to)
{
    std::vector<double> cpu, wall;
    for (std::size_t i = from; i < to && i < g_Frames.size(); ++i)
    {
        cpu.push_back(g_Frames[i].cpuMs);
        wall.push_back(g_Frames[i].wallMs);
    }
    const Figures c = Summarise(cpu), w = Summarise(wall);
    std::printf("%-22s %5zu frames  CPU p50 %6.2f p95 %6.2f max %7.2f ms   wall p50 %6.2f p95 %6.2f max %7.2f ms\n",
                title, cpu.size(), c.p50, c.p95, c.max, w.p50, w.p95, w.max);
}

// Draws and GL calls a frame, the median and the most of any frame, and of the
// draws those into render textures.
void PrintDraws(const char* title, std::size_t from, std::size_t to)
{
    std::vector<double> draws, calls, offscreen;
    for (std::size_t i = from; i < to && i < g_Frames.size(); ++i)
    {
        draws.push_back(g_Frames[i].glCalls.draws);
        calls.push_back(g_Frames[i].glCalls.calls);
        offscreen.push_back(g_Frames[i].glCalls.offscreenDraws);
    }
    std::vector<double> triangles, offscreenTriangles;
    for (std::size_t i = from; i < to && i < g_Frames.size(); ++i)
    {
        triangles.push_back(static_cast<double>(g_Frames[i].glCalls.triangles));
        offscreenTriangles.push_back(static_cast<double>(g_Frames[i].glCalls.offscreenTriangles));
    }
    const Figures d = Summarise(draws), c = Summarise(calls), o = Summarise(offscreen);
    const Figures t = Summarise(triangles), ot = Summarise(offscreenTriangles);
    std::printf("%-22s %5zu frames  draws p50 %4.0f max %4.0f   GL calls p50 %5.0f max %5.0f a frame\n", title,
                draws.size(), d.p50, d.max, c.p50, c.max);
    std::printf("%-22s %5zu frames  triangles drawn p50 %6.0f max %6.0f, into render textures p50 %6.0f max %6.0f "
                "a frame\n",
                title, triangles.size(), t.p50, t.max, ot.p50, ot.max);
    std::printf("%-22s %5zu frames  of the draws into render textures (the shadow map) p50 %4.0f max %4.0f, to the "
                "screen the rest\n",
                title, offscreen.size(), o.p50, o.max);
    // A camera that drew nothing in a frame counts 0 there.
    std::map<std::string, std::vector<double>> byCamera;
    for (std::size_t i = from; i < to && i < g_Frames.size(); ++i)
        for (const auto& [camera, count] : g_Frames[i].screenDrawsByCamera)
            byCamera[camera];
    for (auto& [camera, counts] : byCamera)
        for (std::size_t i = from; i < to && i < g_Frames.size(); ++i)
        {
            const auto found = g_Frames[i].screenDrawsByCamera.find(camera);
            counts.push_back(found != g_Frames[i].screenDrawsByCamera.end() ? found->second : 0);
        }
    for (const auto& [camera, counts] : byCamera)
    {
        const Figures f = Summarise(counts);
        std::printf("%-22s %5zu frames  of the draws to the screen by the camera \"%s\" p50 %4.0f max %4.0f\n", title,
                    counts.size(), camera.c_str(), f.p50, f.max);
    }
}

// With --gl: the main thread's time in draw calls a frame, on its CPU and
// blocked beyond that (waiting for the rasteriser to free a scene or finish
// one whose target a draw reads).
void PrintDrawWaits(const char* title, std::size_t from, std::size_t to)
{
    if (!g_TimeGl)
        return;
    std::vector<double> cpu, wait, wall, clears, clearCpu, fenceWall, fenceCpu;
    for (std::size_t i = from; i < to && i < g_Frames.size(); ++i)
    {
        fenceWall.push_back(g_Frames[i].gl.fenceWaitSeconds * 1e3);
        fenceCpu.push_back(g_Frames[i].gl.fenceWaitCpuSeconds * 1e3);
        cpu.push_back(g_Frames[i].gl.drawSeconds * 1e3);
        wait.push_back(g_Frames[i].gl.drawWaitSeconds * 1e3);
        wall.push_back(g_Frames[i].wallMs);
        clears.push_back(g_Frames[i].gl.clears);
        clearCpu.push_back(g_Frames[i].gl.clearSeconds * 1e3);
    }
    const Figures c = Summarise(cpu), w = Summarise(wait), f = Summarise(wall);
    std::printf("%-22s %5zu frames  in draws CPU p50 %5.2f max %6.2f ms, blocked p50 %5.2f p95 %5.2f max %6.2f ms "
                "a frame (frame wall p50 %5.2f ms)\n",
                title, cpu.size(), c.p50, c.max, w.p50, w.p95, w.max, f.p50);
    const Figures n = Summarise(clears), k = Summarise(clearCpu);
    std::printf("%-22s %5zu frames  clears p50 %4.0f max %4.0f, their CPU p50 %5.3f max %6.3f ms a frame\n", title,
                clears.size(), n.p50, n.max, k.p50, k.max);
    const Figures fw = Summarise(fenceWall), fc = Summarise(fenceCpu);
    std::printf("%-22s %5zu frames  waits for earlier passes wall p50 %5.2f p95 %5.2f max %6.2f ms, their CPU p50 "
                "%5.3f max %6.3f ms a frame\n",
                title, fenceWall.size(), fw.p50, fw.p95, fw.max, fc.p50, fc.max);
}

// With --gl-calls: the race frames' GL calls by function, a frame on average, the most called first.
void PrintGlCallsByName(const char* title, std::size_t frames)
{
    if (!g_CountGlCallsByName || frames == 0)
        return;
    std::vector<std::pair<std::uint64_t, const char*>> calls;
    for (int i = 0; i < kGlFunctionCount; ++i)
        if (g_RaceGlCallsByName[i] > 0)
            calls.emplace_back(g_RaceGlCallsByName[i], kGlFunctionNames[i]);
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const double perFrame = 1e6 / static_cast<double>(frames);
    if (g_TimeGlCallsByName && g_RaceRasterizerFrames > 0 && g_RaceRasterizerSleeps.threads > 0)
        std::printf("%-22s %5zu frames  the rasteriser's %d threads went to sleep %.1f times a frame, %.1f a thread\n",
                    title, g_RaceRasterizerFrames, g_RaceRasterizerSleeps.threads,
                    static_cast<double>(g_RaceRasterizerSleeps.sleeps) / static_cast<double>(g_RaceRasterizerFrames),
                    static_cast<double>(g_RaceRasterizerSleeps.sleeps) /
                        static_cast<double>(g_RaceRasterizerFrames * g_RaceRasterizerSleeps.threads));
    for (const auto& [count, name] : calls)
    {
        std::printf("%-22s %5zu frames  %-28s %8.1f a frame", title, frames, name,
                    static_cast<double>(count) / static_cast<double>(frames));
        if (g_TimeGlCallsByName)
        {
            const GlCallCost& cost =
                g_RaceGlCallCosts[std::find(std::begin(kGlFunctionNames), std::end(kGlFunctionNames), name) -
                                  std::begin(kGlFunctionNames)];
            std::printf(", CPU %7.2f us, blocked %7.2f us, %5.2f calls that blocked a frame",
                        cost.cpuSeconds * perFrame, cost.blockedSeconds * perFrame,
                        static_cast<double>(cost.blockingCalls) / static_cast<double>(frames));
        }
        std::printf("\n");
    }
}

// With --draw-costs: the race frames' draws by kind, the costliest first; the screen is the
// framebuffer the last frame's last draw went to.
void PrintDrawCosts(const char* title, std::size_t frames)
{
    if (!g_TimeDrawsByKind || frames == 0)
        return;
    std::vector<std::pair<DrawKind, DrawCost>> kinds(g_RaceDrawCosts.begin(), g_RaceDrawCosts.end());
    std::sort(kinds.begin(), kinds.end(),
              [](const auto& a, const auto& b) { return a.second.seconds > b.second.seconds; });
    const double perFrame = 1e6 / static_cast<double>(frames);
    for (const auto& [kind, cost] : kinds)
    {
        const std::string target =
            kind.framebuffer == g_DrawFramebuffer ? "the screen" : "framebuffer " + std::to_string(kind.framebuffer);
        std::printf("%-22s %5zu frames  draws of %5d indices by \"%s\" into %s: %5.2f a frame, %7.2f us CPU a frame, "
                    "%6.2f us a draw\n",
                    title, frames, kind.count, kind.camera.c_str(), target.c_str(),
                    static_cast<double>(cost.draws) / static_cast<double>(frames), cost.seconds * perFrame,
                    cost.seconds * 1e6 / static_cast<double>(cost.draws));
    }
}

std::string MethodName(MonoMethod* method)
{
    if (method == nullptr)
        return "(no script caller)";
    char* name = mono_method_full_name(method, 0);
    std::string text = name;
    mono_free(name);
    return text;
}

void PrintLiveStartObjects()
{
    std::printf("\nthe start's objects live after the race's last collection: not counted on this runtime (its "
                "collector moves young objects); --census counts the heap by class\n");
    std::printf("the script runtime's heap at the report: %lld KB, %lld KB of it in use\n",
                static_cast<long long>(mono_gc_get_heap_size() / 1024),
                static_cast<long long>(mono_gc_get_used_size() / 1024));
}

void PrintAllocations()
{
    if (!g_CountAllocations)
        return;
    PrintLiveStartObjects();
    const std::size_t frames = g_Frames.size() > RaceFrom() ? g_Frames.size() - RaceFrom() : 1;
    std::printf("\nmanaged allocations in the race's %zu frames: %llu objects, %llu bytes (%.1f objects, %.0f bytes a "
                "frame)\n",
                frames, static_cast<unsigned long long>(g_AllocatedObjects),
                static_cast<unsigned long long>(g_AllocatedBytes), double(g_AllocatedObjects) / double(frames),
                double(g_AllocatedBytes) / double(frames));
    std::vector<std::pair<std::pair<MonoClass*, MonoMethod*>, AllocationSite>> sites(g_Allocations.begin(),
                                                                                     g_Allocations.end());
    std::sort(sites.begin(), sites.end(), [](const auto& a, const auto& b) { return a.second.bytes > b.second.bytes; });
    const std::size_t shown = std::min<std::size_t>(40, sites.size());
    for (std::size_t i = 0; i < shown; ++i)
    {
        MonoClass* type = sites[i].first.first;
        std::printf("%10llu B %8llu objects  %s.%s  from %s\n", static_cast<unsigned long long>(sites[i].second.bytes),
                    static_cast<unsigned long long>(sites[i].second.objects), mono_class_get_namespace(type),
                    mono_class_get_name(type), MethodName(sites[i].first.second).c_str());
    }
}

bool g_PrintFrameTimes = false;

void PrintReport()
{
    if (g_Frames.empty())
        return;
    PrintAllocations();
    if (g_PrintFrameTimes)
        for (const Frame& frame : g_Frames)
        {
            if ((g_TimeGl && (frame.gl.links > 0 || frame.gl.slowDraws > 0)) || !frame.assetCollections.empty())
                std::printf("frame %4d: %7.2f ms CPU %7.2f ms wall %4d draws %5d GL calls: %s\n", frame.number,
                            frame.cpuMs, frame.wallMs, frame.glCalls.draws, frame.glCalls.calls,
                            Describe(frame).c_str());
            else
                std::printf("frame %4d: %7.2f ms CPU %7.2f ms wall %4d draws %5d GL calls\n", frame.number, frame.cpuMs,
                            frame.wallMs, frame.glCalls.draws, frame.glCalls.calls);
        }
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 1)
        load[0] = -1;
    const long machine = sysconf(_SC_NPROCESSORS_ONLN);
    std::printf("\nload average %.2f on %ld processors (this process may use %d): wall-clock figures %s\n", load[0],
                machine, Orvex::GetSystemProcessorCount(),
                load[0] >= 0 && load[0] < machine ? "hold" : "are not meaningful (machine overloaded)");
    std::printf("the race started on frame %zu (\"%s\" logged)\n", RaceFrom(), kRaceStartedLine);
    PrintSection("start", 0, RaceFrom());
    PrintSection("race and results", RaceFrom(), g_Frames.size());
    PrintSection("every frame", 0, g_Frames.size());
    PrintDraws("race and results", RaceFrom(), g_Frames.size());
    {
        int most = 0;
        for (std::size_t i = RaceFrom(); i < g_Frames.size(); ++i)
            most = std::max(most, g_Frames[i].glCalls.draws);
        std::printf("goal: at most %d draws in a race frame (most %d): %s\n", kDrawGoal, most,
                    RaceFrom() < g_Frames.size() && most <= kDrawGoal ? "met" : "not met");
    }
    PrintDrawWaits("race and results", RaceFrom(), g_Frames.size());
    PrintGlCallsByName("race and results", g_Frames.size() - RaceFrom());
    PrintDrawCosts("race and results", g_Frames.size() - RaceFrom());

    {
        int methods = 0, resolved = 0, loaded = 0;
        double milliseconds = 0;
        for (std::size_t i = RaceFrom(); i < g_Frames.size(); ++i)
        {
            methods += g_Frames[i].compiledMethods;
            resolved += g_Frames[i].resolvedMethods;
            loaded += g_Frames[i].loadedMethods;
            milliseconds += g_Frames[i].compileMs;
        }
        std::printf("%-22s %5d script method(s) compiled on the main thread in %.2f ms\n", "race and results", methods,
                    milliseconds);
        std::printf("%-22s %5d internal call(s) resolved to a wrapper compiled already (no compile)\n", "", resolved);
        std::printf("%-22s %5d script method(s) found in an ahead-of-time image (no compile)\n", "", loaded);
        std::printf("%-22s %5d script method(s) compiled ahead by the warm-up worker by the player's stop\n", "",
                    g_WarmedUpMethods);
        std::printf("goal: no script method compiled on the main thread after the race's first frame (%d): %s\n",
                    methods, RaceFrom() < g_Frames.size() && methods == 0 ? "met" : "not met");
    }
    // The frame that logged the race's start.
    if (RaceFrom() > 0 && RaceFrom() < g_Frames.size())
    {
        const Frame& first = g_Frames[RaceFrom() - 1];
        std::printf("goal: the race's first frame (frame %d) under %.0f ms CPU (%.2f ms): %s\n", first.number,
                    kRaceFirstFrameGoalMs, first.cpuMs, first.cpuMs < kRaceFirstFrameGoalMs ? "met" : "not met");
    }
    {
        std::vector<double> cpu;
        for (std::size_t i = RaceFrom(); i < g_Frames.size(); ++i)
            cpu.push_back(g_Frames[i].cpuMs);
        const double median = Summarise(cpu).p50;
        std::printf("goal: the race's median frame under %.1f ms CPU (%.2f ms): %s\n", kMedianGoalMs, median,
                    !cpu.empty() && median < kMedianGoalMs ? "met" : "not met");
    }

    const auto byCpu = [](const Frame& a, const Frame& b) { return a.cpuMs < b.cpuMs; };
    const auto byWall = [](const Frame& a, const Frame& b) { return a.wallMs < b.wallMs; };
    const Frame& largestCpu = *std::max_element(g_Frames.begin(), g_Frames.end(), byCpu);
    const Frame& largestWall = *std::max_element(g_Frames.begin(), g_Frames.end(), byWall);
    PrintFrame("largest CPU", largestCpu);
    PrintFrame("largest wall", largestWall);
    const auto race = g_Frames.begin() + static_cast<std::ptrdiff_t>(RaceFrom());
    if (race != g_Frames.end())
    {
        PrintFrame("largest CPU in race", *std::max_element(race, g_Frames.end(), byCpu));
        PrintFrame("largest wall in race", *std::max_element(race, g_Frames.end(), byWall));
    }
    if (race != g_Frames.end())
    {
        std::vector<const Frame*> top;
        for (auto it = race; it != g_Frames.end(); ++it)
            top.push_back(&*it);
        const std::size_t shown = std::min<std::size_t>(kTopFrames, top.size());
        std::partial_sort(top.begin(), top.begin() + static_cast<std::ptrdiff_t>(shown), top.end(),
                          [](const Frame* a, const Frame* b) { return a->cpuMs > b->cpuMs; });
        for (std::size_t i = 0; i < shown; ++i)
            PrintFrame("top CPU in race", *top[i]);
    }
    for (const Frame& frame : g_Frames)
        if (frame.preferenceWrites > 0)
            PrintFrame("save", frame);
    if (g_NameCompiled)
        for (const Frame& frame : g_Frames)
            for (const std::string& name : frame.compiled)
                std::printf("compiled in frame %4d: %s\n", frame.number, name.c_str());
    for (const Frame& frame : g_Frames)
        if ((frame.collections > 0 || frame.assetGc.count > 0) && frame.preferenceWrites == 0)
            PrintFrame("collection", frame);
    PrintScriptCollections(race);
    {
        // Each kind of collection's most in one race frame, on the main thread.
        const Frame* script = nullptr;
        const Frame* asset = nullptr;
        int scriptCount = 0, assetCount = 0;
        for (auto it = race; it != g_Frames.end(); ++it)
        {
            scriptCount += it->scriptGc.count;
            assetCount += it->assetGc.count;
            if (it->scriptGc.count > 0 && (script == nullptr || it->scriptGc.cpuSeconds > script->scriptGc.cpuSeconds))
                script = &*it;
            if (it->assetGc.count > 0 && (asset == nullptr || it->assetGc.cpuSeconds > asset->assetGc.cpuSeconds))
                asset = &*it;
        }
        const auto most = [](const char* what, int count, const Frame* frame, const CollectionTime& time)
        {
            if (frame == nullptr)
                std::printf("%-22s %5d in the race's frames\n", what, count);
            else
                std::printf(
                    "%-22s %5d in the race's frames, the most in one frame %.2f ms CPU %.2f ms wall (frame %d)\n", what,
                    count, time.cpuSeconds * 1e3, time.wallSeconds * 1e3, frame->number);
        };
        most("script collections", scriptCount, script, script != nullptr ? script->scriptGc : CollectionTime{});
        most("unused-asset coll.", assetCount, asset, asset != nullptr ? asset->assetGc : CollectionTime{});
    }
    std::printf("%-22s           %7.2f ms CPU %7.2f ms wall (its final save of the preferences included)\n",
                "player stop", g_StopCpuMs, g_StopWallMs);
    // The start (the first frame's start-up, the menu, the race's level load
    // behind its loading screen) has a goal of its own; this one is the race's.
    double raceCpu = 0, raceWall = 0;
    for (auto it = race; it != g_Frames.end(); ++it)
    {
        raceCpu = std::max(raceCpu, it->cpuMs);
        raceWall = std::max(raceWall, it->wallMs);
    }
    const bench_race::LargestFrameGoal goal = bench_race::LargestFrameGoalAt(load[0]);
    if (!goal.applies)
        std::printf("goal: every frame of the race, its saves and its end under 5 ms CPU and 10 ms wall, under 8 ms "
                    "CPU at load 20-30 (largest %.2f / %.2f ms): no goal at load %.2f\n",
                    raceCpu, raceWall, load[0]);
    else
    {
        char wall[48] = "";
        if (goal.wallMs > 0)
            std::snprintf(wall, sizeof wall, " and %.1f ms wall", goal.wallMs);
        const bool met = race != g_Frames.end() && bench_race::MeetsLargestFrameGoal(goal, raceCpu, raceWall);
        std::printf("goal: every frame of the race, its saves and its end under %.1f ms CPU%s at load %.2f "
                    "(largest %.2f / %.2f ms): %s\n",
                    goal.cpuMs, wall, load[0], raceCpu, raceWall, met ? "met" : "not met");
    }
}

} // namespace

int main(int argc, char** argv)
{
    platform::egl::CapSoftwareRasterizerThreads();
    benchmark::Initialize(&argc, argv);
    const char* raceFolder = ORVEX_RACE_APPLICATION_FOLDER;
    bench_race::PeerTurns peerTurns;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--race") == 0 && i + 1 < argc)
        {
            raceFolder = argv[++i];
            peerTurns.ownArguments = {"--race", raceFolder};
        }
        else if (std::strncmp(argv[i], "--peer=", 7) == 0)
            peerTurns.peer = argv[i] + 7;
        else if (std::strncmp(argv[i], "--peer-race=", 12) == 0)
            peerTurns.peerArguments = {"--race", argv[i] + 12};
        else if (std::strncmp(argv[i], "--turns=", 8) == 0)
            peerTurns.turns = std::atoi(argv[i] + 8);
        else if (std::strcmp(argv[i], "--allocations") == 0)
            CountAllocations();
        else if (std::strcmp(argv[i], "--compiled") == 0)
            g_NameCompiled = true;
        else if (std::strcmp(argv[i], "--frame-times") == 0)
            g_PrintStarts = true;
        else if (std::strcmp(argv[i], "--all-frames") == 0)
            g_PrintFrameTimes = true;
        else if (std::strcmp(argv[i], "--roots") == 0)
            bench_race::CountRegisteredRoots();
        else if (std::strcmp(argv[i], "--census") == 0)
            bench_race::CountHeapCensus();
        else if (std::strcmp(argv[i], "--gl") == 0)
            g_TimeGl = true;
        else if (std::strcmp(argv[i], "--gl-calls") == 0)
            g_CountGlCallsByName = true;
        else if (std::strcmp(argv[i], "--gl-costs") == 0)
            g_CountGlCallsByName = g_TimeGlCallsByName = true;
        else if (std::strcmp(argv[i], "--draw-costs") == 0)
            g_TimeDrawsByKind = true;
        else if (std::strcmp(argv[i], "--perf-map") == 0)
            g_PerfMap = bench_perf_map::Open();
    }
    if (!peerTurns.peer.empty())
    {
        if (peerTurns.turns < 3)
        {
            std::fprintf(stderr, "--turns needs at least 3 turns a side\n");
            return 1;
        }
        const int code = bench_race::RunPeerTurns(peerTurns);
        benchmark::Shutdown();
        return code;
    }
    std::string error;
    std::printf("the race's application folder: %s\n", raceFolder);
    // As the headless player seeds it: the same race every run, so that runs compare.
    Orvex::SeedScriptRandomForFixedClock();
    if (!g_Player.Start(raceFolder, 640, 480, &error))
    {
        std::fprintf(stderr, "cannot start the player on %s: %s\n", raceFolder, error.c_str());
        return 1;
    }
    g_Started = true;
    CountCompiledMethods();
    InstallGlCounters();
    TimeCollections();
    bench_race::TimeCollectionPhases();
    if (!platform::uikit::LoadInputScript(ORVEX_RACE_INPUT, g_Keys, error))
    {
        std::fprintf(stderr, "cannot read the race's keys: %s\n", error.c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    {
        ConsoleCapture console;
        g_WarmedUpMethods = Orvex::GetWarmedUpScriptMethodCount();
        const double wallBefore = WallSeconds();
        const double cpuBefore = MainThreadSeconds();
        g_Player.Stop();
        g_StopCpuMs = (MainThreadSeconds() - cpuBefore) * 1e3;
        g_StopWallMs = (WallSeconds() - wallBefore) * 1e3;
    }
    PrintReport();
    bench_race::PrintRegisteredRoots();
    bench_race::PrintHeapCensus();
    benchmark::Shutdown();
    if (!g_RaceFinished)
    {
        std::fprintf(stderr, "the race did not reach its results: the bench fails\n");
        return 1;
    }
    return 0;
}
