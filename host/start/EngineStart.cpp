#include "host/start/EngineStart.h"

#include "engine/animation/AnimationModule.h"
#include "engine/animation/animator/AnimatorModule.h"
#include "engine/animation/controller/AnimatorControllerModule.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/base/RuntimeInitialize.h"
#include "engine/base/Thread.h"
#include "engine/core/CoreModule.h"
#include "engine/core/hooks/CallbackArrays.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/gfx/HostServices.h"
#include "engine/gui/GUIModule.h"
#include "engine/mesh/MeshModule.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/network/NetworkModule.h"
#include "engine/particles/ParticlesModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/cloth/ClothModule.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/player/EngineLifecycle.h"
#include "engine/player/LevelState.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/PlayerModule.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/ScreenManager.h"
#include "engine/player/TimeManager.h"
#include "engine/render/RenderModule.h"
#include "engine/scripting/AssemblyReadAhead.h"
#include "engine/scripting/ScriptingModule.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/serialize/assets/AssetsModule.h"
#include "engine/serialize/persistent/GlobalManagerLoading.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/serialize/streaming/LevelLoading.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/StreamingModule.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/shaders/procedural/objects/ProceduralObjectsModule.h"
#include "engine/sprites/SpritesModule.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/text/FontTextureDevice.h"
#include "engine/text/SystemFontTable.h"
#include "engine/text/TextModule.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/TexturesModule.h"
#include "engine/ui/UIModule.h"
#include "host/device/DeviceInfo.h"
#include "host/device/GpuSupport.h"
#include "host/device/HardwareStatistics.h"
#include "host/device/PlatformServices.h"
#include "host/display/EngineHostInterface.h"
#include "host/start/HostModule.h"
#include "host/start/RunEnding.h"
#include "platform/egl/GlesContext.h"
#include "platform/foundation/DataHome.h"
#include "platform/store/StoreSimulator.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/DesktopFrontEnd.h"
#include "platform/uikit/IdleTimer.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <syslog.h>
#include <typeinfo>
#include <utility>

namespace Orvex
{
namespace
{
constexpr const char* kMainDataFile = "mainData";

OSVersionFlags g_OSVersionFlags;
bool g_RuntimeServicesUp = false;
bool g_EngineUp = false;
platform::uikit::GlSurface* g_MainSurface = nullptr;
// The script assemblies' folder, which the graphics start reads ahead.
std::string g_ManagedFolder;
// The one-time hardware report, kept until shutdown; nobody reads its answer.
WWW* g_HardwareReportRequest = nullptr;

// The system log gets every console line while standard output is a terminal or pipe.
int ForwardConsoleToSystemLog(int, const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    vsyslog(LOG_NOTICE, format, copy);
    va_end(copy);
    return 1;
}

std::terminate_handler g_PreviousTerminate = nullptr;

// Logs the exception that nothing caught, then lets the previous handler end the process.
[[noreturn]] void HandleUncaughtException()
{
    if (std::exception_ptr current = std::current_exception())
    {
        try
        {
            std::rethrow_exception(current);
        }
        catch (const std::exception& exception)
        {
            std::fprintf(stderr, "Uncaught exception: %s: %s\n", typeid(exception).name(), exception.what());
        }
        catch (...)
        {
            std::fprintf(stderr, "Uncaught exception: unknown: (no reason)\n");
        }
    }
    NoteRunEnd(RunEndReason::kFatalError, "an uncaught exception");
    PrintRunEnding(134);
    if (g_PreviousTerminate != nullptr && g_PreviousTerminate != &HandleUncaughtException)
        g_PreviousTerminate();
    std::abort();
}

[[noreturn]] void FailBoot(const char* what)
{
    PrintConsole("   %s\n", what);
    NoteRunEnd(RunEndReason::kFatalError, what);
    ExitPlayer(1);
}

void ShutdownEngine();

// The engine's modules in layer order, bottom first. Their starts record
// their classes, which InitializeEngine registers, and fill their hooks.
void StartEngineModules()
{
    StartCoreModule();
    StartAnimationModule();
    StartAssetsModule();
    StartAudioModule();
    StartScriptingModule();
    StartStreamingModule();
    StartPlayerModule();
    StartPhysicsModule();
    StartPhysics2DModule();
    StartNetworkModule();
    StartNavigationModule();
    StartTexturesModule();
    StartTextModule();
    const OSVersionFlags& os = GetOSVersionFlags();
    SetSystemFontVersionFlags({os.v4_2, os.v4_3, os.v5_0, os.v6_0, os.v7_0, os.v8_0, os.v8_1, os.v8_2});
    StartShadersModule();
    StartProceduralObjectsModule();
    StartRenderModule();
    StartMeshModule();
    StartTerrainModule();
    StartParticlesModule();
    StartClothModule();
    StartLegacyAnimationModule();
    StartAnimatorControllerModule();
    StartAnimatorModule();
    StartSpritesModule();
    StartUIModule();
    StartGUIModule();
    StartHostModule(&ShutdownEngine);
}

// The end of ShutdownPlayer: the engine, the script runtime and the persistent manager.
void ShutdownEngine()
{
    if (!g_EngineUp)
        return;
    g_EngineUp = false;
    // Loading stops first: its thread may still call scripts and collect assets.
    ShutdownPlayerModule();
    CleanupEngine();
    // The process ends right after this: the runtime's own clean-up would
    // only wait seconds for its threads.
    if (IsScriptRuntimeInitialized())
        ShutdownScriptRuntime(ScriptRuntimeShutdown::kProcessExit);
    if (HasPersistentManager())
        DestroyPersistentManager();
    ReleaseHardwareStatisticsRequest(g_HardwareReportRequest);
    SetFontTextureDeviceHooks(nullptr);
    if (IsGfxDevice())
        DestroyGraphicsDevice();
    // The other modules' hooks stay until the objects that call them are gone.
    ShutdownHostModule();
    ShutdownGUIModule();
    ShutdownUIModule();
    ShutdownSpritesModule();
    ShutdownAnimatorModule();
    ShutdownAnimatorControllerModule();
    ShutdownLegacyAnimationModule();
    ShutdownClothModule();
    ShutdownParticlesModule();
    ShutdownTerrainModule();
    ShutdownMeshModule();
    ShutdownRenderModule();
    ShutdownProceduralObjectsModule();
    ShutdownShadersModule();
    ShutdownTextModule();
    ShutdownTexturesModule();
    ShutdownNavigationModule();
    ShutdownNetworkModule();
    ShutdownPhysics2DModule();
    ShutdownPhysicsModule();
    ShutdownStreamingModule();
    ShutdownScriptingModule();
    ShutdownAudioModule();
    ShutdownAssetsModule();
    ShutdownAnimationModule();
    ShutdownCoreModule();
    // A later start in this process begins with no stale registrations.
    ClearGlobalCallbackArrays();
}
} // namespace

const OSVersionFlags& GetOSVersionFlags()
{
    return g_OSVersionFlags;
}

int CompareSystemVersions(const std::string& a, const std::string& b)
{
    // Component by component; a component's value is its leading digits.
    auto next = [](const std::string& text, std::size_t& at)
    {
        long value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            value = value * 10 + (text[at++] - '0');
        while (at < text.size() && text[at] != '.')
            ++at;
        ++at;
        return value;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size())
    {
        const long x = next(a, i);
        const long y = next(b, j);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

void SetOSVersionFlags(const std::string& systemVersion)
{
    auto atLeast = [&](const char* version) { return CompareSystemVersions(systemVersion, version) >= 0; };
    g_OSVersionFlags = {atLeast("4.2"), atLeast("4.3"), atLeast("5.0"), atLeast("6.0"),
                        atLeast("7.0"), atLeast("8.0"), atLeast("8.1"), atLeast("8.2")};
}

void InstallUncaughtExceptionHandler()
{
    g_PreviousTerminate = std::set_terminate(&HandleUncaughtException);
}

void PrepareShellEnvironment()
{
    InstallUncaughtExceptionHandler();
    // This platform offers everything the newest system version does.
    SetOSVersionFlags("8.2");
    std::fputs("\n", stdout);
    if (std::ftell(stdout) < 0)
        SetConsolePrintHook(&ForwardConsoleToSystemLog);
    setenv("XDG_CONFIG_HOME", platform::DocumentsFolder().c_str(), 1);
    // Libraries' own caches (the GL driver's compiled shaders among them) go
    // under the data home's Caches, never the user's home folder.
    platform::EnsureFolder(platform::CachesFolder());
    setenv("XDG_CACHE_HOME", platform::CachesFolder().c_str(), 1);
}

void InitializeRuntimeServices()
{
    if (g_RuntimeServicesUp)
        return;
    SetMainThreadID(GetCurrentThreadID());
    g_RuntimeServicesUp = true;
    SetUpMemoryForThread(0);
    RunRuntimeInitializers();
    std::atexit(&CleanupRuntimeServicesAtExit);
}

void CleanupRuntimeServicesAtExit()
{
    // Every orderly end (termination, a quit request) has run the clean-up
    // already. Still up here means exit() came from elsewhere (a plug-in, the
    // script runtime) while the engine's worker, loading and audio threads
    // run on: what they use stays until the process is gone.
    g_RuntimeServicesUp = false;
}

void CleanupRuntimeServices()
{
    if (!g_RuntimeServicesUp)
        return;
    g_RuntimeServicesUp = false;
    RunRuntimeCleanups();
    ClearWorkingDirectory();
    MemoryManagerOnFrameEnd(true);
    TearDownMemoryForThread();
}

bool AreRuntimeServicesInitialized()
{
    return g_RuntimeServicesUp;
}

void PreInitializeEngine(int argc, const char* const* argv)
{
    InitializeRuntimeServices();
    ParseEngineCommandLine(argc, argv);
}

std::string GetDataFolder(const std::string& applicationFolder)
{
    return AppendPathName(applicationFolder, "Data");
}

void BootEngineWithoutGraphics(const std::string& applicationFolder)
{
    const std::string dataFolder = GetDataFolder(applicationFolder);
    const std::string managedFolder = AppendPathName(dataFolder, "Managed");
    // Level files, the data path and the streaming assets are looked up under
    // the folder the player runs, not beside its executable.
    SetApplicationBundlePath(applicationFolder);
    // The products its store sells, unless the data home's store says otherwise.
    platform::StoreSimulator::SetApplicationCatalogue(std::filesystem::path(applicationFolder) / "Store" /
                                                      "Catalogue.json");
    if (!InitializeScriptRuntime({managedFolder}, managedFolder))
        FailBoot("mono intialization failed");
    g_ManagedFolder = managedFolder;
    if (!PlayerInitEngineNoGraphics(dataFolder, applicationFolder))
        FailBoot("engine intialization failed");

    ScreenManager& screen = GetScreenManager();
    screen.SetIdleTimerHook(&platform::uikit::SetIdleTimerDisabled);
    screen.LoadAutorotationSettings();
    const int orientation = GetPlayerSettings() != nullptr ? GetPlayerSettings()->GetDefaultScreenOrientation() : 0;
    if (orientation == 4)
        screen.RequestOrientation(kAutoRotation);
    else
        screen.RequestDefaultOrientation(orientation);
}

void TurnSizeToAllowedOrientations(int& width, int& height)
{
    const ScreenManager& screen = GetScreenManager();
    const bool portraitAllowed =
        screen.IsOrientationAllowed(kPortrait) || screen.IsOrientationAllowed(kPortraitUpsideDown);
    const bool landscapeAllowed =
        screen.IsOrientationAllowed(kLandscapeLeft) || screen.IsOrientationAllowed(kLandscapeRight);
    const bool turn =
        height > width ? landscapeAllowed && !portraitAllowed : width > height && portraitAllowed && !landscapeAllowed;
    if (!turn)
        return;
    PrintConsole("The game allows only %s orientations: its %dx%d screen is turned to %dx%d.\n",
                 portraitAllowed ? "portrait" : "landscape", width, height, height, width);
    std::swap(width, height);
}

std::string GameName(const std::string& applicationFolder)
{
    if (const PlayerSettings* settings = GetPlayerSettings();
        settings != nullptr && !settings->GetProductName().empty())
        return settings->GetProductName();
    return std::filesystem::path(applicationFolder).filename().string();
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder)
{
    if (!IsFileCreated(AppendPathName(dataFolder, kMainDataFile)))
    {
        PrintConsole("No mainData file was found in %s, quitting player! Name an application folder that holds "
                     "Data/mainData, such as build/sample-game (make play builds it).\n",
                     dataFolder.c_str());
        return false;
    }
    CreatePersistentManager();
    SetWorkingDirectory(dataFolder);
    MapBuiltinResourceFiles(applicationFolder);
    StartEngineModules();
    if (!InitializeEngine())
    {
        PrintConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    g_EngineUp = true;
    // Text in a system font needs the index of the system's faces: their
    // files are opened on a thread of their own while the start goes on.
    StartBuildingSystemFontIndex();
    const std::string error = PreloadStartupManagers(kMainDataFile);
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

void MapBuiltinResourceFiles(const std::string& applicationFolder)
{
    PersistentManager& manager = GetPersistentManager();
    manager.SetPathRemap("library/orvex default resources",
                         AppendPathName(applicationFolder, "Data/orvex default resources"));
    manager.SetPathRemap("Resources/orvex_builtin_extra", "Resources/orvex_builtin_extra");
}

void SetMainDisplaySurface(platform::uikit::GlSurface* surface)
{
    g_MainSurface = surface;
}

void RequestMainRenderingResolution(unsigned width, unsigned height)
{
    PrintConsole("Requesting Resolution: %ux%u\n", width, height);
    GetScreenManager().RequestResolution(static_cast<int>(width), static_cast<int>(height), true, -1);
}

bool CreatePlatformGfxDevice()
{
    if (g_MainSurface == nullptr)
        return false;
    ScreenManager& screen = GetScreenManager();
    const int requested = screen.GetRequestedOrientation();
    screen.UpdateSurfaceSize(g_MainSurface->Width(), g_MainSurface->Height(),
                             IsPortraitLike(requested) || IsLandscapeLike(requested) ? requested : kPortrait);
    int width = 0;
    int height = 0;
    TargetResolutionSize(GetTargetResolutionSetting(), GetDeviceGeneration(), g_MainSurface->Width(),
                         g_MainSurface->Height(), width, height);
    RequestMainRenderingResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!g_MainSurface->MakeCurrent())
        return false;
    SetGLProcAddressLoader(g_MainSurface->ProcAddressLoader());
    if (!CreateGraphicsDevice(g_MainSurface->ApiVersion()))
        return false;
    // The default textures of shader properties, the halo falloff and the like.
    InitializeBuiltinTextures();
    // Glyphs of dynamic fonts go straight into their textures on the device.
    SetFontTextureDeviceHooks(&GfxFontTextureDeviceHooks());
    SetPresentFrameCallback(&ReportPlayerFrameStatsAndPresent);
    SetActiveColorSpace(ComputeActiveColorSpace());
    return true;
}

void BootEngineGraphics(void (*callbackGfxInited)())
{
    // The script assemblies load with the global managers, after the device
    // and the engine's graphics start; they are read and hashed meanwhile.
    // Not sooner: beside the driver's start and the runtime's image digests
    // the read-ahead only slowed them.
    StartAssemblyReadAhead(g_ManagedFolder);
    if (!CreatePlatformGfxDevice())
        FailBoot("gfx device intialization failed");
    if (callbackGfxInited != nullptr)
        callbackGfxInited();
    if (!PlayerInitEngineGraphics())
        FailBoot("gfx intialization failed");
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        PrintConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    const std::string unsupported = CheckGPUSupport();
    if (!unsupported.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: GPU not supported; %s\n", unsupported.c_str());
        return false;
    }
    // Sends nothing unless the user turned the report on.
    ReportHardwareStatisticsOnce(g_HardwareReportRequest);
    const std::string error = PlayerLoadGlobalManagers(kMainDataFile);
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    return true;
}

void LoadFirstLevel()
{
    ResetLevelState(0);
    PreloadFirstLevelAndWait();
    if (TimeManager* time = GetTimeManager())
        time->ResetTime();
    if (IsGfxDevice())
        GetGfxDevice()->BeginFrameStats();
}

void TerminateEngine()
{
    ShutdownPlayer();
    CleanupRuntimeServices();
}

void ExitPlayer(int status)
{
    platform::egl::FinishDisplayPreparation();
    platform::uikit::FinishWindowDrawingAhead();
    // Before exit: engine singletons made after the exit handler was
    // registered are destroyed before it would run.
    CleanupRuntimeServices();
    PrintRunEnding(status);
    std::exit(status);
}

} // namespace Orvex
