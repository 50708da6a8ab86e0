#include "engine/player/ApplicationHookFill.h"

#include "engine/player/BuildSettings.h"
#include "engine/player/InputManager.h"
#include "engine/player/LevelState.h"
#include "engine/player/PendingScreenshot.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/UserAuthorization.h"
#include "engine/scripting/bindings/ApplicationHooks.h"
#include "engine/serialize/streaming/LevelLoading.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "platform/foundation/SystemURL.h"

namespace Orvex
{
namespace
{

void* LoadLevel(const std::string& name, int index, bool additive, bool mustCompleteNextFrame)
{
    ResolvedLevelFiles files;
    if (!ResolveLevelFiles(name, index, files))
        return nullptr;
    // Handed on as its AsyncOperation base, as every operation the scripts get.
    return static_cast<AsyncOperation*>(QueueLevelPreload(files.dataFile, files.sharedAssetsFile, files.levelIndex,
                                                          additive ? kLoadLevelAdditive : kLoadLevelReplace,
                                                          mustCompleteNextFrame));
}

} // namespace

void InstallApplicationHooks()
{
    ApplicationHooks& hooks = GetApplicationHooks();
    hooks.quit = []
    {
        if (InputManager* input = GetInputManager())
            input->QuitApplication();
    };
    hooks.cancelQuit = []
    {
        if (InputManager* input = GetInputManager())
            input->CancelQuit();
    };
    // The player has no edit mode: its scripts always run in play.
    hooks.isPlaying = [] { return true; };
    hooks.getLoadedLevel = &GetLoadedLevelIndex;
    hooks.getLoadedLevelName = &GetLoadedLevelName;
    hooks.getLevelCount = &GetLevelCount;
    hooks.isLoadingLevel = &IsLoadingLevel;
    hooks.canStreamedLevelBeLoaded = &CanStreamedLevelBeLoaded;
    hooks.loadLevelAsync = &LoadLevel;
    hooks.getRunInBackground = &GetRunInBackground;
    hooks.setRunInBackground = &SetRunInBackground;
    hooks.dontDestroyOnLoad = [](Object& object) { DontDestroyOnLoad(&object); };
    hooks.unloadUnusedAssets = []() -> void*
    { return static_cast<AsyncOperation*>(CreateUnloadUnusedAssetsOperation()); };
    hooks.getTargetFrameRate = &GetTargetFrameRate;
    hooks.setTargetFrameRate = &SetTargetFrameRate;
    hooks.captureScreenshot = &SetPendingScreenshot;
    hooks.isDevelopmentBuild = []
    {
        const BuildSettings* build = GetBuildSettings();
        return build != nullptr && build->IsDebugBuild();
    };
    hooks.getBuildVersion = []
    {
        const BuildSettings* build = GetBuildSettings();
        return build != nullptr ? static_cast<int>(build->GetNumericVersion()) : 0;
    };
    hooks.getAbsoluteURL = []
    {
        const PlayerSettings* settings = GetPlayerSettings();
        return settings != nullptr ? settings->GetAbsoluteURL() : std::string();
    };
    hooks.getBackgroundLoadingPriority = []
    { return HasPreloadManager() ? GetPreloadManager().GetThreadPriority() : 0; };
    hooks.setBackgroundLoadingPriority = [](int priority) { GetPreloadManager().SetThreadPriority(priority); };
    hooks.openURL = &platform::OpenURLWithSystem;
    hooks.requestUserAuthorization = [](int mode) -> void* { return GetUserAuthorizationManager().Request(mode); };
    hooks.getAuthorizedMask = [] { return GetUserAuthorizationManager().GetAuthorizedMask(); };
    hooks.getRequestedMask = [] { return GetUserAuthorizationManager().GetRequestedMask(); };
    hooks.replyToUserAuthorization = [](bool granted) { GetUserAuthorizationManager().Reply(granted); };
}

void RemoveApplicationHooks()
{
    GetApplicationHooks() = ApplicationHooks{};
    GetUserAuthorizationManager().Reset();
}

} // namespace Orvex
