/*
 * Connects the player to the frame loop, the level switch, the streaming host and the stored-text
 * registry by writing function pointers into their shared tables. The start sets entries one by
 * one, so whatever other modules have put in the frame loop's table stays in place. The shutdown
 * clears the same entries and stops the loading system last.
 */
#include "engine/player/PlayerModule.h"

#include "engine/base/RuntimeInitialize.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/player/ApplicationHookFill.h"
#include "engine/player/CoroutineOperationHookFill.h"
#include "engine/player/LevelState.h"
#include "engine/player/PlayerClasses.h"
#include "engine/player/PlayerInternalCalls.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/PlayerPrefs.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/TimeManager.h"
#include "engine/serialize/streaming/LevelLoading.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/StreamingHost.h"
#include "engine/serialize/streaming/StreamingModule.h"
#include "engine/serialize/streaming/WebStreamLoader.h"
#include "engine/shaders/procedural/ProceduralMaterialManager.h"

namespace Orvex
{
void RegisterPlayerModuleClasses()
{
    RegisterPlayerClassCallbacks();
}

namespace
{
// The run-time registry's stored texts and flags live in the player preferences.
const StoredStringBackend kPreferencesStore{
    [](const std::string& key, std::string& value)
    {
        // An absent key returns false and leaves value as it was, so the caller can tell it from a
        // stored empty text.
        if (!PlayerPrefs::HasKey(key))
            return false;
        value = PlayerPrefs::GetString(key);
        return true;
    },
    [](const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); },
};
} // namespace

void StartPlayerModule()
{
    AddModuleClassRegistration(&RegisterPlayerModuleClasses);

    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.updateWebStreams = &UpdateAllWebStreamLoaders;
    loop.updatePreloadManager = &UpdatePreloadingPerFrame;
    loop.stopPreloading = &StopPreloading;

    LevelSwitchHooks& level = GetLevelSwitchHooks();
    level.unloadPreviousLevel = &UnloadCurrentScene;
    level.awakeNewLevel = &AwakeReplacedLevel;
    level.isLoadingLevel = &IsLoadingLevelOperation;

    StreamingHostHooks& host = GetStreamingHostHooks();
    host.completeLevelLoad = &CompleteLevelLoad;
    host.reapplyQualityLevel = []
    {
        if (QualitySettings* quality = GetQualitySettings())
            quality->ApplySettings(-1, false);
    };
    // The registry is handed the address, which stays valid because kPreferencesStore has static
    // storage; the shutdown passes null to detach it.
    SetStoredStringBackend(&kPreferencesStore);
    PlayerPrefs::DeferWritesToFrameEnd(true);
    SetProceduralMaterialClock(
        []
        {
            // Looks the manager up at each call, so the clock reads 0 while there is no time
            // manager and follows one created later.
            const TimeManager* time = GetTimeManager();
            return time != nullptr ? time->GetCurTime() : 0.0;
        });
    InstallApplicationHooks();
    InstallCoroutineOperationHooks();
    InstallPlayerInternalCalls();
}

void ShutdownPlayerModule()
{
    RemoveModuleClassRegistration(&RegisterPlayerModuleClasses);

    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.updateWebStreams = nullptr;
    loop.updatePreloadManager = nullptr;
    loop.stopPreloading = nullptr;

    LevelSwitchHooks& level = GetLevelSwitchHooks();
    level.unloadPreviousLevel = nullptr;
    level.awakeNewLevel = nullptr;
    level.isLoadingLevel = nullptr;

    GetStreamingHostHooks() = {};
    SetStoredStringBackend(nullptr);
    // Ends the holding back of preference writes begun at the start; later changes no longer wait
    // for a frame's end.
    PlayerPrefs::DeferWritesToFrameEnd(false);
    RemoveApplicationHooks();
    RemoveCoroutineOperationHooks();
    RemovePlayerInternalCalls();
    SetProceduralMaterialClock(nullptr);
    // Comes after the hooks are cleared, so neither the frame loop nor the level switch can call
    // into the loading system through them while it stops.
    ShutdownStreaming();
}

} // namespace Orvex
