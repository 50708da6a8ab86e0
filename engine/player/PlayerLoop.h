#pragma once

// The engine's frame and the player's pause, focus and quit sequences. The
// host runs one PlayerLoop per display-link tick through
// RunPlayerLoopAndCheckQuit; optional modules take their places in the frame
// through the hooks of PlayerLoopHooks.h.

#include <cstdint>

namespace Orvex
{
// What one frame cost, handed to the host at each present and cleared after.
struct OrvexFrameStats
{
    int fixedStepCount = 0;
    double fixedBehaviourUpdateSeconds = 0;
    double updateSeconds = 0;  // Update and LateUpdate
    double messageSeconds = 0; // skinning and queued script messages
    double renderSeconds = 0;  // rendering up to the present
};

// What the engine asks of the application host.
struct PlayerHostCallbacks
{
    // The device presented a frame.
    void (*present)(const OrvexFrameStats& stats) = nullptr;
    // Scripts changed the target frame rate.
    void (*framerateChanged)(int framesPerSecond) = nullptr;
    // Tears down the engine, the script runtime and the persistent manager
    // at the end of ShutdownPlayer.
    void (*cleanupEngine)() = nullptr;
};
PlayerHostCallbacks& GetPlayerHostCallbacks();

// Player pause state: 0 running, 2 paused.
enum PlayerPauseState : std::int32_t
{
    kPlayerRunning = 0,
    kPlayerPaused = 2,
};

int GetTargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
// The rate the display link runs at: the target, 30 when unset (below 1), at most 60.
int GetDisplayLinkFrameRate();
// Display-link frame interval of a rate from GetDisplayLinkFrameRate.
int DisplayLinkIntervalForRate(int framesPerSecond);
// Interval after a script changed the target frame rate.
int DisplayLinkIntervalAfterChange(int framesPerSecond);

// One engine frame; false when the graphics device could not be used.
bool PlayerLoop();
void RenderPlayerFrame();
void PresentPlayerFrame();
// Called by the device's present: hands the frame statistics to the host.
void ReportPlayerFrameStatsAndPresent();
const OrvexFrameStats& GetFrameStats();

// One frame for the host unless paused. True when a script asked to quit
// during it: the player has been shut down and the process should end with status 0.
bool RunPlayerLoopAndCheckQuit();
// One frame regardless of the pause state (the frame after losing focus).
void RunFinalFrameBeforePause();

void SetApplicationFocus(bool focus);
void SetApplicationPause(bool pause);
void SetPlayerPauseState(int state);
int GetPlayerPauseState();
void SendApplicationQuit();
void ShutdownPlayer();

// The content version from which content is sent "OnApplicationFocus".
constexpr const char* kFocusMessageVersion = "1.5.0";
bool ContentSupportsFocusMessage(std::uint32_t numericContentVersion);
// Forgets the per-process answer of whether the content gets the focus message (tests).
void ResetFocusMessageSupport();
// Counts the frames from the first again, as at the start: the first two,
// which show the first picture, again ready no shader beyond what they draw (tests).
void RestartPlayerFrameCount();

} // namespace Orvex
