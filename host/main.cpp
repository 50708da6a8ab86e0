// The player: boots the engine on the data folder of an application folder
// and runs its frame loop in a desktop window or headless.

#include "cloud/framework/lang/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/player/InputManager.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/WWW.h"
#include "game/plugins/OpenURLHandOff.h"
#include "host/device/PlatformServices.h"
#include "host/screenshots/ScreenshotCapture.h"
#include "host/start/CharacterLocale.h"
#include "host/start/DataHomeCheck.h"
#include "host/start/EngineStart.h"
#include "host/start/FixedClockRandom.h"
#include "host/start/LoggedErrors.h"
#include "host/start/OrvexAppController.h"
#include "host/start/PlayerOptions.h"
#include "host/start/RegistrationTables.h"
#include "host/start/RunEnding.h"
#include "platform/audio/System.h"
#include "platform/egl/SoftwareRasterizer.h"
#include "platform/movieplayer/MoviePlayer.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/DesktopFrontEnd.h"
#include "platform/uikit/HeadlessFrontEnd.h"

#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Orvex
{
namespace
{
// The fixed marker start-up logs once the script modules are registered: a
// fixed value rather than an address, so a log gives away no load address.
const void* const kRegisteredModulesMarker = reinterpret_cast<const void*>(std::uintptr_t{0x6d6f6e6f});

platform::uikit::FrontEnd* g_FrontEnd = nullptr;

double FrontEndClock()
{
    return g_FrontEnd->Now();
}

// On the fixed clock the game's and the cloud's network exchanges in flight
// end before the clock moves on, so an answer comes after as many frames on
// a busy machine as on an idle one; one that takes longer than the wait
// (a stalled server) holds the clock back only once.
double g_ExchangeWaitSeconds = 20.0;

void AwaitExchangesInFlight()
{
    WaitForWebRequestsInFlight(g_ExchangeWaitSeconds);
    lang::awaitExchanges(static_cast<std::int64_t>(g_ExchangeWaitSeconds * 1000));
}

// The headless front end whose input script waits for log lines, and the
// console hook it was put before.
platform::uikit::HeadlessFrontEnd* g_LogWatcher = nullptr;
ConsolePrintHook g_ConsoleHookAfterWatcher = nullptr;

std::string UnseenAwaitedLineNote()
{
    const std::string* unseen = g_LogWatcher != nullptr ? g_LogWatcher->UnseenAwaitedText() : nullptr;
    return unseen != nullptr ? "orvex-player: --input: the run ended before the log printed \"" + *unseen + "\"" : "";
}

int WatchConsoleForInputScript(int level, const char* format, va_list args)
{
    char small[512];
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (needed >= 0 && static_cast<std::size_t>(needed) < sizeof(small))
        g_LogWatcher->LogLinePrinted(std::string_view(small, static_cast<std::size_t>(needed)));
    else if (needed >= 0)
    {
        std::string line(static_cast<std::size_t>(needed) + 1, '\0');
        va_copy(copy, args);
        std::vsnprintf(line.data(), line.size(), format, copy);
        va_end(copy);
        line.pop_back();
        g_LogWatcher->LogLinePrinted(line);
    }
    return g_ConsoleHookAfterWatcher != nullptr ? g_ConsoleHookAfterWatcher(level, format, args) : 1;
}

void RequestQuitLikeAScript()
{
    if (InputManager* input = GetInputManager())
        input->QuitApplication();
}

void QuitWhenTimeIsUp()
{
    NoteRunEnd(RunEndReason::kTimeUp);
    RequestQuitLikeAScript();
}

void QuitForInputScript()
{
    NoteRunEnd(RunEndReason::kInputScriptQuit);
    RequestQuitLikeAScript();
}

std::string ExecutableFolder()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0') ||
           (driver != nullptr && *driver != '\0');
}

std::unique_ptr<platform::uikit::FrontEnd> MakeFrontEnd(const PlayerOptions& options)
{
    if (options.headless)
    {
        // Headless has no audio device: the mixer runs into the null sink.
        platform::audio::SetOutputPreference(platform::audio::OutputPreference::kNoSound);
        platform::uikit::HeadlessOptions headless;
        headless.fixedStep = options.fixedStep;
        headless.paced = options.paced;
        if (options.seconds > 0)
            headless.refreshLimit = static_cast<int>(options.seconds / options.fixedStep + 0.5);
        else if (options.frames == 0)
            headless.refreshLimit = 600; // headless always ends by itself
        headless.limitReached = &QuitWhenTimeIsUp;
        if (!options.paced)
        {
            g_ExchangeWaitSeconds = options.exchangeWait;
            headless.beforeAdvance = &AwaitExchangesInFlight;
        }
        headless.scriptedQuit = &QuitForInputScript;
        headless.scriptedScreenshot = [superSize = options.superSize](const std::string& path)
        { RequestScreenshotAtPath(path, superSize); };
        auto frontEnd = std::make_unique<platform::uikit::HeadlessFrontEnd>(headless);
        if (options.inputScript.empty() && !options.awaitedScreenshots.empty())
        {
            std::fprintf(stderr, "orvex-player: --screenshot %d@%d: no --input script has after lines\n",
                         options.awaitedScreenshots.front().frame, options.awaitedScreenshots.front().awaited);
            return nullptr;
        }
        if (!options.inputScript.empty())
        {
            platform::uikit::InputScript script;
            std::string error;
            if (!platform::uikit::LoadInputScript(options.inputScript, script, error))
            {
                std::fprintf(stderr, "orvex-player: --input: %s\n", error.c_str());
                return nullptr;
            }
            for (const PlayerOptions::AwaitedScreenshot& shot : options.awaitedScreenshots)
            {
                if (static_cast<std::size_t>(shot.awaited) > script.awaited.size())
                {
                    std::fprintf(stderr, "orvex-player: --screenshot %d@%d: %s has %zu after lines\n", shot.frame,
                                 shot.awaited, options.inputScript.c_str(), script.awaited.size());
                    return nullptr;
                }
                platform::uikit::ScriptedInput entry;
                entry.kind = platform::uikit::ScriptedInput::kScreenshot;
                entry.after = shot.awaited;
                entry.frame = shot.frame;
                entry.name = shot.path;
                script.entries.push_back(std::move(entry));
            }
            frontEnd->SetInputScript(std::move(script));
            if (frontEnd->AwaitsLogLines())
            {
                g_LogWatcher = frontEnd.get();
                g_ConsoleHookAfterWatcher = GetConsolePrintHook();
                SetConsolePrintHook(&WatchConsoleForInputScript);
                // Said however the run ends: most end on their frames, from within the run.
                SetRunEndingNote(&UnseenAwaitedLineNote);
            }
        }
        for (int refresh : options.resignAt)
            frontEnd->ScheduleEvent(refresh, platform::uikit::ApplicationEvent::kResignActive);
        for (int refresh : options.activateAt)
            frontEnd->ScheduleEvent(refresh, platform::uikit::ApplicationEvent::kBecomeActive);
        for (int refresh : options.terminateAt)
            frontEnd->ScheduleEvent(refresh, platform::uikit::ApplicationEvent::kTerminate);
        return frontEnd;
    }
    if (!options.inputScript.empty() || !options.awaitedScreenshots.empty())
    {
        // The window is the default because a display is set: say which, and the way out.
        std::string set;
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
                set += std::string(set.empty() ? "" : ", ") + name + "=" + value;
        std::fprintf(stderr,
                     "orvex-player: --input and --screenshot N@A need --headless, and this run opens a window%s%s%s; "
                     "add --headless (or unset DISPLAY and WAYLAND_DISPLAY)\n",
                     set.empty() ? "" : " (", set.c_str(), set.empty() ? "" : " is set)");
        return nullptr;
    }
    platform::uikit::DesktopOptions desktop;
    desktop.seconds = options.seconds;
    desktop.limitReached = &QuitWhenTimeIsUp;
    desktop.windowClosed = [] { NoteRunEnd(RunEndReason::kWindowClosed); };
    desktop.runUnfocused = options.runUnfocused;
    desktop.windowPlaced = options.windowPlaced;
    desktop.windowX = options.windowX;
    desktop.windowY = options.windowY;
    auto frontEnd = std::make_unique<platform::uikit::DesktopFrontEnd>(desktop);
    std::string error;
    // The game's own name replaces the folder's once its settings are read.
    const std::string folderName = std::filesystem::path(options.applicationFolder).filename().string();
    if (!frontEnd->Start(folderName.c_str(), &error))
    {
        std::fprintf(stderr, "No desktop window (%s); run with --headless\n", error.c_str());
        return nullptr;
    }
    return frontEnd;
}
} // namespace

} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    UseUTF8CharacterTypes();
    platform::egl::CapSoftwareRasterizerThreads();
    PlayerOptions options;
    std::string error;
    if (!ParsePlayerOptions(argc, argv, HasDisplay(), options, error))
    {
        std::fprintf(stderr, "orvex-player: %s\n(orvex-player --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(PlayerUsage(), stdout);
        return 0;
    }
    SetNetworkForcedOffline(options.offline);
    if (options.applicationFolder.empty())
        options.applicationFolder = ExecutableFolder();
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(options.applicationFolder, ec);
    if (!ec)
        options.applicationFolder = absolute.lexically_normal().string();
    if (options.applicationFolder.size() > 1 && options.applicationFolder.back() == '/')
        options.applicationFolder.pop_back();
    // A folder that is not there is a mistyped argument: said before the
    // script runtime starts and fills the terminal with its own complaints.
    if (!std::filesystem::is_directory(options.applicationFolder, ec))
    {
        std::fprintf(stderr,
                     "orvex-player: %s: no such folder; name an application folder that holds Data/mainData, "
                     "such as build/sample-game (make play builds it)\n",
                     options.applicationFolder.c_str());
        return 2;
    }

    if (const std::string notice = UnwritableDataHomeNotice(); !notice.empty())
        std::fprintf(stderr, "%s\n", notice.c_str());

    SetAppBundlePath(options.applicationFolder);
    PrepareShellEnvironment();
    InstallLoggedErrorTally();
    PreInitializeEngine(static_cast<int>(options.engineArguments.size()), options.engineArguments.data());
    RegisterScriptModules();
    std::printf("-> registered mono modules %p\n", kRegisteredModulesMarker);
    std::fflush(stdout);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<platform::uikit::FrontEnd> frontEnd = MakeFrontEnd(options);
    if (frontEnd == nullptr)
        return 1;
    g_FrontEnd = frontEnd.get();
    SetRunEndingGameClock(&FrontEndClock);
    if (options.headless)
    {
        SetTimeSinceStartupSource(&FrontEndClock);
        SeedScriptRandomForFixedClock(static_cast<std::uint32_t>(options.randomSeed));
        // On the fixed clock, loading, sound and videos go by frames, as the clock does.
        SetLoadingSettlesEachFrame(true);
        platform::audio::SetNullOutputClock(&FrontEndClock);
        platform::SetMoviePlaybackClock(&FrontEndClock);
        // So do the cloud client's timers (its send interval, an ad's time shown).
        lang::setTimerClock(&FrontEndClock);
    }

    AppControllerOptions controllerOptions;
    controllerOptions.applicationFolder = options.applicationFolder;
    controllerOptions.width = options.width;
    controllerOptions.height = options.height;
    controllerOptions.screenshots = options.screenshots;
    controllerOptions.quitAfterFrames = options.frames;
    controllerOptions.screenshotSuperSize = options.superSize;
    controllerOptions.activityIndicatorStyle = options.activityIndicatorStyle;
    controllerOptions.openURLs = options.openURLs;
    controllerOptions.recordFirstDrawStates = options.recordFirstDrawStates;
    OrvexAppController controller(*frontEnd, controllerOptions);
    game_plugins::InstallOpenURLHandOff(controller);
    platform::uikit::Application application(*frontEnd, controller);
    const int status = application.Run();
    std::fflush(stdout);
    // The run loop ends by itself only on a termination event (or after the
    // grace past a time limit, noted already, as a window's close is); a
    // failed launch noted its error.
    if (status == 0)
        NoteRunEnd(RunEndReason::kTerminated);
    PrintRunEnding(status);
    if (g_LogWatcher != nullptr)
    {
        SetConsolePrintHook(g_ConsoleHookAfterWatcher);
        g_LogWatcher = nullptr;
    }
    return status;
}
