#pragma once

// What the application and debug internal calls need of the player and the
// operating system. The player's start fills the table; an empty entry gives
// the neutral answer noted beside it, so scripts run before the player (and
// in tests) without it.

#include <string>

namespace Orvex
{
class Object;

struct ApplicationHooks
{
    void (*quit)() = nullptr;                                            // sets the player's quit request
    void (*cancelQuit)() = nullptr;                                      // clears it
    int (*getLoadedLevel)() = nullptr;                                   // 0
    std::string (*getLoadedLevelName)() = nullptr;                       // ""
    int (*getLevelCount)() = nullptr;                                    // 0
    bool (*isLoadingLevel)() = nullptr;                                  // false
    bool (*canStreamedLevelBeLoaded)(const std::string& name) = nullptr; // false
    // Queues a level preload; the native AsyncOperation with one reference
    // for the caller, or null when the level cannot be resolved (reported).
    void* (*loadLevelAsync)(const std::string& name, int index, bool additive, bool mustCompleteNextFrame) = nullptr;
    bool (*getRunInBackground)() = nullptr; // false
    void (*setRunInBackground)(bool value) = nullptr;
    void (*dontDestroyOnLoad)(Object& object) = nullptr;
    // Queues the unused-asset collection: the native AsyncOperation with one
    // reference for the caller.
    void* (*unloadUnusedAssets)() = nullptr; // null, no operation
    int (*getTargetFrameRate)() = nullptr;   // 0
    void (*setTargetFrameRate)(int framesPerSecond) = nullptr;
    // Records the screenshot request (a path inside the user-file folder of the data home).
    void (*captureScreenshot)(const std::string& path, int superSize) = nullptr;
    bool (*isDevelopmentBuild)() = nullptr;          // false
    bool (*isPlaying)() = nullptr;                   // false
    int (*getBuildVersion)() = nullptr;              // 0
    std::string (*getAbsoluteURL)() = nullptr;       // ""
    std::string (*getSrcValue)() = nullptr;          // ""
    int (*getSystemLanguage)() = nullptr;            // 0
    int (*getBackgroundLoadingPriority)() = nullptr; // 0
    void (*setBackgroundLoadingPriority)(int priority) = nullptr;
    int (*getInternetReachability)() = nullptr; // 0, not reachable
    // Hands an http, https or mailto URL to the system (already checked).
    bool (*openURL)(const std::string& url) = nullptr;
    // The user-authorization manager: a native AsyncOperation with one
    // reference for the caller; the masks; the answer to the pending request.
    void* (*requestUserAuthorization)(int mode) = nullptr;
    int (*getAuthorizedMask)() = nullptr; // 0
    int (*getRequestedMask)() = nullptr;  // 0
    void (*replyToUserAuthorization)(bool reply) = nullptr;
};

ApplicationHooks& GetApplicationHooks();

// Capabilities only the user may grant (camera, microphone): a script's
// reply to a request for them is refused.
inline constexpr int kUserConsentCapabilities = 1 | 2;
// The largest screenshot super-size factor.
inline constexpr int kMaxScreenshotSuperSize = 16;

} // namespace Orvex
