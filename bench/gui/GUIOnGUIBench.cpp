// One behaviour's OnGUI with a window of 200 auto-laid-out controls (labels,
// buttons, toggles, sliders in 50 rows of a scroll region): the layout pass
// and the repaint pass the GUI sends every frame, beside Dear ImGui building
// the same 400 x 600 window in the same run. No device on either side: the
// figures are the GUI libraries' own work (control IDs, layout, measuring
// and placing, the draw lists or draw calls), not the drawing. Each side also
// reports its largest frame. The "window_in_turns" cases run the two sides'
// frames in turns in one run; their "ours_per_peer" (the table's in-run
// column) is the figure to read on a shared machine. ORVEX_GUI_BENCH_PERF_MAP
// set: a perf profile of the run names the scripts' methods (see below).
// ORVEX_GUI_BENCH_ENGINE_ASSEMBLY / _SCRIPTS_ASSEMBLY name other assemblies
// to run with, so a kept copy of an earlier build can be compared in turns.

#include "bench/PeerReport.h"
#include "bench/PerfMap.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIModule.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/behaviour/ScriptComponentClasses.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"

#include <benchmark/benchmark.h>
#include <imgui.h>
#include <mono/jit/jit.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/profiler.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Orvex
{
namespace
{
// Activated as the player's start-up does, before main: the labelled heaps, not the fallback one.
struct ActivateLabels
{
    ActivateLabels() { SetUpMemoryForThread(0); }
} sActivateLabels;

using Clock = std::chrono::steady_clock;

// Runs one frame per iteration and reports the largest one beside the mean.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame)
{
    double largest = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        frame();
        largest = std::max(largest, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.counters["largest_frame_us"] = largest;
}

int QuietConsole(int level, const char*, va_list)
{
    return level == kPrinterConsole ? 0 : 1;
}

// With ORVEX_GUI_BENCH_PERF_MAP set, the scripts' compiled methods are listed where perf looks for a process's
// run-time code (perf-<pid>.map in the temporary folder, kept only when perf started the bench), so a profile names
// the managed side's functions too.
std::FILE* g_PerfMap = nullptr;

void ListCompiledMethod(MonoProfiler*, MonoMethod* method, MonoJitInfo* info)
{
    char* name = mono_method_full_name(method, 1);
    std::fprintf(g_PerfMap, "%lx %x %s\n", reinterpret_cast<unsigned long>(mono_jit_info_get_code_start(info)),
                 unsigned(mono_jit_info_get_code_size(info)), name);
    std::fflush(g_PerfMap);
    mono_free(name);
}

void StartPerfMapWhenAsked()
{
    if (std::getenv("ORVEX_GUI_BENCH_PERF_MAP") == nullptr)
        return;
    g_PerfMap = bench_perf_map::Open();
    if (g_PerfMap == nullptr)
        return;
    mono_profiler_set_jit_done_callback(mono_profiler_create(nullptr), &ListCompiledMethod);
}

// A kept copy of an earlier build runs with its own assemblies when these name them.
std::string AssemblyPath(const char* variable, const char* built)
{
    const char* kept = std::getenv(variable);
    return kept != nullptr && *kept != '\0' ? kept : built;
}

// The runtime starts once per process; the panel is made on first use.
bool Ready()
{
    static bool made = false, ready = false;
    if (made)
        return ready;
    made = true;
    SetConsolePrintHook(&QuietConsole);
    StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks,
                      &RegisterScriptComponentClassCallbacks, &RegisterTexturesClasses, &RegisterTextClasses,
                      &RegisterShadersClasses, &RegisterRenderClasses, &RegisterGUIClasses,
                      &RegisterPlayerClassCallbacks});
    CreatePersistentManager();
    StartTexturesModule();
    StartTextModule();
    StartShadersModule();
    StartRenderModule();
    StartGUIModule();
    InitGUIManager();
    SetManagerPtrInContext(kInputManager, ProduceObject<InputManager>());
    GetRenderManager().SetWindowRect(Rectf{0, 0, 1024, 768});
    // The GUI's shaders, as the player has them among its built-in resources.
    for (const char* name : {"Internal-GUITexture", "Internal-GUITextureClip", "Internal-GUITextureClipText"})
    {
        std::string text;
        if (!ReadFileToString(text, std::string(ORVEX_CONTENT_SHADERS_DIR) + "/" + name + ".shader"))
            return false;
        ProduceObject<Shader>(kMemShader)->SetScriptText(text);
    }

    static const engine_test::ScopedDataHome home;
    const std::string data = home.Path() + "/Data";
    const std::string managed = data + "/Managed";
    if (!engine_test::CopyAssemblies(managed, {{AssemblyPath("ORVEX_GUI_BENCH_ENGINE_ASSEMBLY",
                                                             ORVEX_BENCH_ENGINE_ASSEMBLY), "OrvexEngine.dll"},
                                               {AssemblyPath("ORVEX_GUI_BENCH_SCRIPTS_ASSEMBLY",
                                                             ORVEX_BENCH_SCRIPTS_ASSEMBLY), "GUIBenchScripts.dll"}}) ||
        !InitializeScriptRuntime({managed}, managed))
        return false;
    StartPerfMapWhenAsked();
    MonoManager* manager = ProduceObject<MonoManager>();
    manager->SetAssemblyNames({"OrvexEngine.dll", "NeverLoaded.dll", "GUIBenchScripts.dll"});
    SetWorkingDirectory(data);
    manager->AwakeAfterLoad(kAwakeDefault);
    InstallScriptingEngineHooks();
    InstallScriptComponentHooks();

    MonoImage* image = manager->GetAssemblyImage(2);
    MonoClass* scene = image != nullptr ? mono_class_from_name(image, "BenchGUI", "Scene") : nullptr;
    MonoMethod* make = scene != nullptr ? mono_class_get_method_from_name(scene, "Make", 0) : nullptr;
    if (make == nullptr)
        return false;
    MonoObject* exception = nullptr;
    mono_runtime_invoke(make, nullptr, nullptr, &exception);
    ready = exception == nullptr;
    return ready;
}

// Each frame sends the layout event, then the repaint event: two OnGUI calls.
void OursWindowOf200Controls(benchmark::State& state)
{
    if (!Ready())
    {
        state.SkipWithError("the GUI scene could not be made");
        return;
    }
    SendGUIRepaintEvent();
    const int collections = mono_gc_collection_count(0);
    TimeFrames(state, [] { SendGUIRepaintEvent(); });
    // Garbage the frames leave for the script runtime's collector.
    state.counters["collections_per_frame"] =
        double(mono_gc_collection_count(0) - collections) / double(std::max<std::int64_t>(state.iterations(), 1));
}

// The same window in Dear ImGui: 50 rows of a label, a button, a checkbox and a slider in a scroll region.
class PeerWindow
{
public:
    PeerWindow()
    {
        IMGUI_CHECKVERSION();
        m_Context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1024, 768);
        io.DeltaTime = 1.0f / 60.0f;
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~PeerWindow()
    {
        benchmark::DoNotOptimize(m_Clicks);
        ImGui::DestroyContext(m_Context);
    }
    PeerWindow(const PeerWindow&) = delete;
    PeerWindow& operator=(const PeerWindow&) = delete;

    void Frame()
    {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(400, 600));
        ImGui::Begin("Settings");
        ImGui::BeginChild("scroll");
        for (int row = 0; row < 50; ++row)
        {
            ImGui::PushID(row);
            ImGui::TextUnformatted("Row");
            ImGui::SameLine();
            if (ImGui::Button("Go"))
                ++m_Clicks;
            ImGui::SameLine();
            ImGui::Checkbox("On", &m_Music);
            ImGui::SameLine();
            ImGui::SliderFloat("##volume", &m_Volume, 0, 1);
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::End();
        ImGui::Render();
    }

private:
    ImGuiContext* m_Context = nullptr;
    float m_Volume = 0.5f;
    bool m_Music = true;
    int m_Clicks = 0;
};

void PeerWindowOf200Controls(benchmark::State& state)
{
    PeerWindow window;
    window.Frame();
    TimeFrames(state, [&] { window.Frame(); });
}

double TimedFrame(void (*frame)(void*), void* side)
{
    const Clock::time_point start = Clock::now();
    frame(side);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The two sides' frames take turns in one run, so a change of load on the
// shared machine falls on both alike: "ours_per_peer" is the run's own
// ratio, the benchmark's time the timed side's, "largest_frame_us" its
// largest frame.
void WindowInTurns(benchmark::State& state, bool oursTimed)
{
    if (!Ready())
    {
        state.SkipWithError("the GUI scene could not be made");
        return;
    }
    PeerWindow peer;
    const auto ours = [](void*) { SendGUIRepaintEvent(); };
    const auto theirs = [](void* window) { static_cast<PeerWindow*>(window)->Frame(); };
    SendGUIRepaintEvent();
    peer.Frame();
    const bench_peer::LargestFrames largest = bench_peer::RunInTurns(
        state, oursTimed, [&] { return TimedFrame(ours, nullptr); }, [&] { return TimedFrame(theirs, &peer); });
    state.counters["largest_frame_us"] = (oursTimed ? largest.ours : largest.peer) * 1e6;
}

void OursWindowInTurns(benchmark::State& state)
{
    WindowInTurns(state, true);
}
void PeerWindowInTurns(benchmark::State& state)
{
    WindowInTurns(state, false);
}

BENCHMARK(OursWindowOf200Controls)->Name("ours/window_of_200_controls")->Unit(benchmark::kMicrosecond);
BENCHMARK(PeerWindowOf200Controls)->Name("peer/window_of_200_controls")->Unit(benchmark::kMicrosecond);
BENCHMARK(OursWindowInTurns)->Name("ours/window_in_turns")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PeerWindowInTurns)->Name("peer/window_in_turns")->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN_WITH_GOALS({{"window_in_turns", 2.0}})
