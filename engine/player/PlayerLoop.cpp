/*
 * Runs the player's frame and its pause, focus and quit transitions. PlayerLoop takes a frame
 * through input, fixed steps, behaviour updates, rendering and presenting, calling other
 * subsystems through hooks that are skipped when null. Timings gather in one statistics record,
 * which is cleared after each present. RunPlayerLoopAndCheckQuit wraps the loop for the host: it
 * holds frames back while paused and shuts the player down once input reports a quit. The state
 * lives in unsynchronised globals.
 */
#include "engine/player/PlayerLoop.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/base/StringUtils.h"
#include "engine/core/managers/BehaviourManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/HostServices.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/InputManager.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/player/MainThreadTasks.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/PlayerPrefs.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/ScreenManager.h"
#include "engine/player/ScriptMessageQueue.h"
#include "engine/player/TimeManager.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptMethodWarmUp.h"
#include "engine/scripting/ScriptingRuntime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Orvex
{
namespace
{
// Tells the delayedCalls hook which point of the frame has been reached; each call here passes a
// single value.
enum DelayedCallMode
{
    kRunFixedFrameRate = 1,
    kRunDynamicFrameRate = 2,
    kRunStartupFrame = 4,
    kEndOfFrame = 32,
};

int g_TargetFrameRate = -1;
int g_PauseState = kPlayerRunning;
bool g_InPlayerLoop = false;
// Counts frames that ran to their end; one skipped for an invalid device is not counted.
int g_FrameCount = 0;
int g_FocusMessageSupport = -1; // -1 undecided
OrvexFrameStats g_FrameStats;

void Call(PlayerLoopHooks::Step step)
{
    if (step != nullptr)
        step();
}

void DelayedCalls(int mode)
{
    if (auto delayed = GetPlayerLoopHooks().delayedCalls)
        delayed(mode);
}

void SendToActiveGameObjects(const char* message, const bool* argument)
{
    if (auto send = GetPlayerLoopHooks().sendMessageToActiveGameObjects)
        send(message, argument);
}

// Adds the lifetime of its scope to a running total, so repeated phases sum up: three fixed steps
// of 2 ms report 6 ms. It keeps a reference, so the total must outlive the timer.
class PhaseTimer
{
public:
    explicit PhaseTimer(double& total) : m_Total(total), m_Start(std::chrono::steady_clock::now()) {}
    ~PhaseTimer() { m_Total += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count(); }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    double& m_Total;
    std::chrono::steady_clock::time_point m_Start;
};

bool IsDeviceStateValid()
{
    GfxDevice* device = IsGfxDevice() ? GetGfxDevice() : nullptr;
    // Having no device counts as valid, so the guarded steps still run without graphics.
    return device == nullptr || device->IsValidState();
}

void RunFixedSteps(TimeManager& time)
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    bool first = true;
    // May run several times in a frame or not at all, as StepFixedTime decides.
    while (time.StepFixedTime())
    {
        // Runs once per frame, and only if at least one step is due; the after-steps hooks in
        // PlayerLoop run regardless.
        if (first)
            Call(hooks.physicsBeforeFixedSteps);
        first = false;
        if (IAudio* audio = GetIAudio())
            audio->FixedUpdate();
        {
            PhaseTimer timer(g_FrameStats.fixedBehaviourUpdateSeconds);
            GetFixedBehaviourManager().Update();
        }
        Call(hooks.animatorFixedFirstPass);
        Call(hooks.animationUpdate);
        Call(hooks.physicsFixedStep);
        Call(hooks.physics2DFixedStep);
        Call(hooks.animatorFixedSecondPass);
        DelayedCalls(kRunFixedFrameRate);
        ++g_FrameStats.fixedStepCount;
    }
}

// Steps 1-10 of the frame: time, loading and per-frame resource upkeep.
void BeginFrame(InputManager* input, TimeManager* time)
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    Call(hooks.publishProceduralTextures);
    if (input != nullptr)
    {
        ScreenManager& screen = GetScreenManager();
        const InputVector2 mouse = input->GetMousePosition();
        // Both edges count as inside: with a width of 960, x = 960 is in and 961 is out. The
        // position is read before this frame's ProcessInput.
        screen.SetPointerInWindow(mouse.x >= 0 && mouse.x <= screen.GetWidth() && mouse.y >= 0 &&
                                  mouse.y <= screen.GetHeight());
    }
    if (time != nullptr)
        time->Update();
    Call(hooks.updateWebStreams);
    Call(hooks.updatePreloadManager);
    Call(hooks.applySceneChanges);
    Call(hooks.releaseUnusedRenderTextures);
    Call(hooks.cleanupFontCache);
    Call(hooks.canvasFrameStart);
}

void UpdateBehaviours()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    PhaseTimer timer(g_FrameStats.updateSeconds);
    Call(hooks.navigationUpdate);
    GetBehaviourManager().Update();
    // Delayed calls of this mode run twice a frame, here after the behaviours' update and again
    // after the late update.
    DelayedCalls(kRunDynamicFrameRate);
    Call(hooks.animatorFirstPass);
    Call(hooks.animationUpdate);
    Call(hooks.animatorSecondPass);
    Call(hooks.networkUpdate);
    Call(hooks.particleSystemsBeginUpdate);
    GetLateBehaviourManager().Update();
    DelayedCalls(kRunDynamicFrameRate);
}
// Compared with g_FrameCount, which rises near the end of a frame. The first two frames render
// with counts 0 and 1, so prepareShaders first runs in the third, while script warm-up starts at
// the end of the second.
constexpr int kFramesBeforeWarmUp = 2;

// After the first two frames, which compile what the start needs and show
// the first picture (the host shows none of the first, the start level's):
// compiling beside them, the worker's helpers held the runtime's locks the
// start waits on, the first unused-asset collection's class reads most. The
// game's script assemblies first (the screens a race ends with are there),
// then the engine's.
void StartWarmingUpScripts()
{
    MonoManager* scripts = GetMonoManagerPtr();
    if (scripts == nullptr)
        return;
    std::vector<ScriptingImagePtr> images;
    // Starts at index 2 and leaves 0 and 1 to the next loop: four assemblies are queued as 2, 3,
    // 0, 1. Null images are passed over.
    for (int index = 2; index < scripts->GetAssemblyCount(); ++index)
        if (ScriptingImagePtr image = scripts->GetAssemblyImage(index))
            images.push_back(image);
    for (int index = 0; index < 2 && index < scripts->GetAssemblyCount(); ++index)
        if (ScriptingImagePtr image = scripts->GetAssemblyImage(index))
            images.push_back(image);
    // Then the assemblies beside them the scripts loaded by reference (the cloud client's): their generic
    // instances of the class library are compiled nowhere else.
    for (ScriptingImagePtr image : GetLoadedPlatformAssemblyImages())
        if (std::find(images.begin(), images.end(), image) == images.end())
            images.push_back(image);
    StartScriptMethodWarmUp(images);
}

} // namespace

PlayerLoopHooks& GetPlayerLoopHooks()
{
    static PlayerLoopHooks hooks;
    return hooks;
}

PlayerHostCallbacks& GetPlayerHostCallbacks()
{
    static PlayerHostCallbacks callbacks;
    return callbacks;
}

int GetTargetFrameRate()
{
    return g_TargetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond)
{
    // Stored before the host is told, so a callback that reads the rate back gets the new value.
    // The callback runs even when the rate is unchanged.
    g_TargetFrameRate = framesPerSecond;
    if (auto changed = GetPlayerHostCallbacks().framerateChanged)
        changed(framesPerSecond);
}

int GetDisplayLinkFrameRate()
{
    // Any rate below 1, including the initial -1, becomes 30, and anything above 60 is cut to 60;
    // 45 passes through.
    if (g_TargetFrameRate < 1)
        return 30;
    return g_TargetFrameRate > 60 ? 60 : g_TargetFrameRate;
}

int DisplayLinkIntervalForRate(int framesPerSecond)
{
    // Truncates: 30 gives 2, 25 gives 2 and 45 gives 1. The rate must lie between 1 and 60, the
    // range GetDisplayLinkFrameRate returns; 61 or more would yield 0 and fail the assertion.
    const int interval = static_cast<int>(60.0 / static_cast<double>(framesPerSecond));
    AssertMsg(interval >= 1, "animationFrameInterval >= 1");
    return interval;
}

// Accepts any rate: those below 1 or above 60 give an interval of 1, so -1 yields 1 here, not the
// 2 that the default of 30 would.
int DisplayLinkIntervalAfterChange(int framesPerSecond)
{
    if (framesPerSecond < 1)
        return 1;
    const int interval = static_cast<int>(60.0f / static_cast<float>(framesPerSecond));
    return interval < 1 ? 1 : interval;
}

// Returns false only when the frame was skipped for a device that could not be recovered.
bool PlayerLoop()
{
    // A nested call leaves the flag set, since it belongs to the frame still running outside.
    if (g_InPlayerLoop)
    {
        ErrorString("PlayerLoop called recursively!");
        return true;
    }
    g_InPlayerLoop = true;

    GfxDevice* device = IsGfxDevice() ? GetGfxDevice() : nullptr;
    if (device != nullptr && !device->IsValidState() && !device->HandleInvalidState())
    {
        WarningString("Skipped frame because GfxDevice is in invalid state (device lost)");
        // Must be cleared on this early exit too, or every later frame would be refused as
        // recursive.
        g_InPlayerLoop = false;
        return false;
    }

    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    InputManager* input = GetInputManager();
    TimeManager* time = GetTimeManager();
    BeginFrame(input, time);

    if (input != nullptr)
        input->ProcessInput();
    DelayedCalls(kRunStartupFrame);
    // A time scale of practically zero counts as paused; the tolerance avoids an exact
    // floating-point comparison.
    if (time != nullptr && std::fabs(time->GetTimeScale()) < 1e-6f)
        Call(hooks.physicsWhilePaused);
    Call(hooks.dispatchDeferredNotifications);

    if (time != nullptr)
        RunFixedSteps(*time);
    Call(hooks.physicsAfterFixedSteps);
    Call(hooks.physics2DAfterFixedSteps);

    // Sampled before GUI events are dispatched, so the end of the frame can tell whether a text
    // field gained input during it.
    const bool textFieldInputBefore = input != nullptr && input->GetTextFieldInput();
    Call(hooks.dispatchGUIEvents);
    if (const BuildSettings* build = GetBuildSettings(); build != nullptr && build->UsesOnMouseEvents())
        Call(hooks.sendMouseEvents);

    UpdateBehaviours();

    if (IAudio* audio = GetIAudio())
        audio->Update();
    Call(hooks.legacyParticlesUpdate);
    // Device validity is asked again before each of these steps rather than once, as the state may
    // change within a frame.
    if (IsDeviceStateValid())
        Call(hooks.clothUpdate);
    {
        PhaseTimer timer(g_FrameStats.messageSeconds);
        Call(hooks.particleSystemsEndUpdate);
        if (IsDeviceStateValid())
            Call(hooks.skinMeshes);
        // Queued script messages go out before the posted tasks, so a task sees their effects in
        // the same frame.
        GetScriptMessageQueue().SendMessages();
        RunMainThreadTasks();
    }
    GetUpdateManager().Update();
    if (IsDeviceStateValid())
        Call(hooks.videoTexturesUpdate);
    Call(hooks.canvasPlaceCameraCanvases);
    Call(hooks.canvasSendWillRender);
    Call(hooks.canvasBatchWorldCanvases);
    Call(hooks.canvasBatchCameraCanvases);
    PlayerPrefs::StartSavingChanges();

    {
        // Ends before the present: the statistics go to the host with it.
        PhaseTimer timer(g_FrameStats.renderSeconds);
        RenderPlayerFrame();
        DelayedCalls(kEndOfFrame);
        if (device != nullptr)
            device->EndFrame();
    }
    PresentPlayerFrame();

    Call(hooks.applySceneRemovals);
    GetScreenManager().ApplyPendingRequests();
    if (input != nullptr)
        input->NextFrame();
    Call(hooks.clearGUIEvents);
    ++g_FrameCount;
    Call(hooks.releaseShaderFrameData);
    // Resets the axes only when text input went from off to on in this frame, not while a field
    // simply stays active.
    if (input != nullptr && !textFieldInputBefore && input->GetTextFieldInput())
        input->ResetInputAxes();
    MemoryManagerOnFrameEnd(false);
    Call(hooks.deliverGameCenterCallbacks);
    PlayerPrefs::SaveChanges();

    if (device != nullptr)
        device->ResetFrameStats();
    // An equality test, so warm-up starts once per count; after RestartPlayerFrameCount it starts
    // again two frames later.
    if (g_FrameCount == kFramesBeforeWarmUp)
        StartWarmingUpScripts();
    g_InPlayerLoop = false;
    return true;
}

void RenderPlayerFrame()
{
    if (IsGfxDevice())
    {
        GfxDevice& device = *GetGfxDevice();
        // Repeats until the device is valid, first by opening a frame and then by asking it to
        // recover. If recovery fails, only the drawing is dropped: PlayerLoop still makes the
        // end-of-frame calls and presents.
        while (!device.IsValidState())
        {
            if (!device.IsInsideFrame())
                device.BeginFrame();
            if (!device.IsValidState() && !device.HandleInvalidState())
            {
                WarningString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
                return;
            }
        }
        if (!device.IsInsideFrame())
            device.BeginFrame();
    }
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // The frames that show the first picture compile only what they draw;
    // the rest of what the start loaded is readied on the frames after.
    if (g_FrameCount >= kFramesBeforeWarmUp)
        Call(hooks.prepareShaders);
    Call(hooks.renderCameras);
    Call(hooks.canvasRenderOverlay);
    Call(hooks.guiRepaint);
}

void PresentPlayerFrame()
{
    if (IsGfxDevice())
        GetGfxDevice()->PresentFrame();
    else
        ReportPlayerFrameStatsAndPresent();
    // Cleared after the host has been served, so time measured from here on belongs to the next
    // frame.
    g_FrameStats = OrvexFrameStats();
}

void ReportPlayerFrameStatsAndPresent()
{
    if (auto present = GetPlayerHostCallbacks().present)
        present(g_FrameStats);
}

// Refers to the live record, which reads as zero right after a present; copy it to keep a frame's
// figures.
const OrvexFrameStats& GetFrameStats()
{
    return g_FrameStats;
}

bool RunPlayerLoopAndCheckQuit()
{
    // While paused, neither a frame nor the quit check runs.
    if (g_PauseState != kPlayerRunning)
        return false;
    PlayerLoop();
    const InputManager* input = GetInputManager();
    // Checked even if PlayerLoop skipped the frame, so a lost device does not hold up quitting.
    // True is returned only after shutdown is done.
    if (input == nullptr || !input->ShouldQuit())
        return false;
    ShutdownPlayer();
    return true;
}

void RunFinalFrameBeforePause()
{
    // Calls the loop directly, so the pause state does not stop this frame.
    PlayerLoop();
}

bool ContentSupportsFocusMessage(std::uint32_t numericContentVersion)
{
    // Strictly greater: content of exactly kFocusMessageVersion does not get the message.
    return numericContentVersion > ParseVersionNumber(kFocusMessageVersion);
}

void ResetFocusMessageSupport()
{
    g_FocusMessageSupport = -1;
}

void RestartPlayerFrameCount()
{
    g_FrameCount = 0;
}

void SetApplicationFocus(bool focus)
{
    const BuildSettings* build = GetBuildSettings();
    if (build == nullptr)
        return;
    // Decided once from the build settings and then cached until ResetFocusMessageSupport. Without
    // build settings the function returns earlier and nothing is cached.
    if (g_FocusMessageSupport == -1)
        g_FocusMessageSupport = ContentSupportsFocusMessage(build->GetNumericVersion()) ? 1 : 0;
    if (g_FocusMessageSupport == 1)
        SendToActiveGameObjects("OnApplicationFocus", &focus);
}

void SetApplicationPause(bool pause)
{
    SetPlayerPauseState(pause ? kPlayerPaused : kPlayerRunning);
    // Preferences are saved on resume as well as on pause, even when the state change itself was
    // ignored.
    PlayerPrefs::Save();
}

int GetPlayerPauseState()
{
    return g_PauseState;
}

void SetPlayerPauseState(int state)
{
    if (state == g_PauseState || GetBuildSettings() == nullptr)
        return;
    // Audio stops for every state other than running, whereas the cursor changes and a true
    // message argument apply to kPlayerPaused alone.
    if (IAudio* audio = GetIAudio())
        audio->SetPause(state != kPlayerRunning);
    if (TimeManager* time = GetTimeManager())
        time->RequestPauseStep();
    if (state == kPlayerPaused)
    {
        GetScreenManager().SetPointerInWindow(false);
        GetScreenManager().SetCursorLockAllowed(false);
    }
    // Set before the message goes out, so a handler that asks for the pause state gets the new
    // one.
    g_PauseState = state;
    const bool paused = state == kPlayerPaused;
    SendToActiveGameObjects("OnApplicationPause", &paused);
}

void SendApplicationQuit()
{
    if (GetPlayerSettings() == nullptr)
        return;
    if (InputManager* input = GetInputManager())
        input->QuitApplication();
    SendToActiveGameObjects("OnApplicationQuit", nullptr);
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    Call(hooks.stopVideoTextures);
    Call(hooks.shutdownNetworkManagers);
    Call(hooks.stopPreloading);
    ScreenManager& screen = GetScreenManager();
    // Done after the quit message, so cursor settings made by its handlers do not outlast the
    // player.
    screen.SetCursorVisible(true);
    screen.SetPointerInWindow(false);
    screen.SetCursorLocked(false);
    screen.SetCursorLockAllowed(false);
}

void ShutdownPlayer()
{
    // Assigned directly, not through SetPlayerPauseState, so no pause message is sent;
    // RunPlayerLoopAndCheckQuit then runs no more frames.
    g_PauseState = kPlayerPaused;
    SendApplicationQuit();
    // Saving after the quit message includes preferences its handlers wrote; engine clean-up comes
    // last because both steps before it still use the engine.
    PlayerPrefs::Save();
    if (auto cleanup = GetPlayerHostCallbacks().cleanupEngine)
        cleanup();
}

} // namespace Orvex
