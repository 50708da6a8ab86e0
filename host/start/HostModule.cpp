#include "host/start/HostModule.h"

#include "engine/core/managers/DelayedCallManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/EngineLifecycle.h"
#include "engine/player/GUIMouseEvents.h"
#include "engine/player/LevelState.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/ScreenManager.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/bindings/ApplicationHooks.h"
#include "engine/serialize/assets/UnloadUnusedAssets.h"
#include "engine/serialize/streaming/AsyncOperation.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/StreamingHost.h"
#include "host/device/PlatformServices.h"
#include "host/gamecenter/GameCenter.h"
#include "host/input/TouchInput.h"
#include "host/keyboard/KeyboardDelegate.h"
#include "host/messages/ActiveGameObjectMessages.h"
#include "host/messages/DeferredScriptNotifications.h"
#include "host/screenshots/ScreenshotCapture.h"
#include "platform/ads/AdSandbox.h"

#include <mono/metadata/appdomain.h>

namespace Orvex
{
// Generated from the host's api/ folders (tools/icallgen).
std::span<const InternalCallEntry> GetHostInternalCalls();

void StartHostModule(void (*cleanupEngine)())
{
    GetEngineServiceHooks().finishRendering = []
    {
        if (IsGfxDevice())
            GetGfxDevice()->FinishRendering();
    };
    GetEngineServiceHooks().waitForScreenshotWriter = &WaitForScreenshotWriter;
    GetLevelSwitchHooks().hideKeyboard = &KeyboardHide;
    // The scripts' system language is the desktop's, as the host reads it.
    GetApplicationHooks().getSystemLanguage = &GetSystemLanguage;
    // And its network reachability: the host's default route, unless offline.
    GetApplicationHooks().getInternetReachability = &GetInternetReachability;
    GUIMouseEventSources& mouse = GetGUIMouseEventSources();
    mouse.activeTouchCount = &GetActiveTouchCount;
    mouse.touchTapCount = &GetVisibleTouchTapCount;
    // The mouse counts up from the bottom and the GUI down from the top.
    mouse.screenHeight = [] { return static_cast<float>(GetScreenManager().GetHeight()); };

    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.delayedCalls = [](int mode)
    {
        if (DelayedCallManager* manager = GetDelayedCallManager())
            manager->Update(mode);
    };
    loop.dispatchDeferredNotifications = []
    {
        // Ad answers raise notifications that go out in the same pass.
        platform::ads::DeliverDueAdAnswers();
        DispatchDeferredScriptNotifications();
    };
    // The scripts' game center is the data home's local store.
    OpenDeviceGameCenterStore();
    loop.deliverGameCenterCallbacks = &DeliverGameCenterCallbacks;
    loop.sendMessageToActiveGameObjects = &SendMessageToActiveGameObjects;
    AddInternalCallTable(GetHostInternalCalls());

    // The loading thread calls scripts in the player's domain. It asks for the
    // domain from its own, not yet attached, side: answer the root domain then.
    PreloadScriptHooks& preload = GetPreloadScriptHooks();
    preload.currentDomain = []() -> void*
    {
        MonoDomain* current = mono_domain_get();
        return current != nullptr ? current : GetScriptingRootDomain();
    };
    preload.attachThread = [](void* domain) { AttachCurrentThreadToScriptRuntime(static_cast<MonoDomain*>(domain)); };
    preload.detachThread = [] { DetachCurrentThreadFromScriptRuntime(); };
    preload.waitOutsideRuntime = [](void (*wait)(void*), void* context) { WaitOutsideScriptRuntime(wait, context); };

    SetUnusedAssetCollector(&UnloadUnusedAssets);
    SetScriptHeapCollector(&CollectWholeScriptHeap);
    // What the scene before set on the device is not taken for the new one's.
    GetStreamingHostHooks().invalidateDeviceState = []
    {
        if (IsGfxDevice())
            GetGfxDevice()->InvalidateState();
    };
    GetPlayerHostCallbacks().cleanupEngine = cleanupEngine;
}

void ShutdownHostModule()
{
    GetEngineServiceHooks().finishRendering = nullptr;
    GetEngineServiceHooks().waitForScreenshotWriter = nullptr;
    GetLevelSwitchHooks().hideKeyboard = nullptr;
    GetGUIMouseEventSources().activeTouchCount = nullptr;
    GetGUIMouseEventSources().touchTapCount = nullptr;
    GetGUIMouseEventSources().screenHeight = nullptr;

    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.delayedCalls = nullptr;
    loop.dispatchDeferredNotifications = nullptr;
    loop.deliverGameCenterCallbacks = nullptr;
    loop.sendMessageToActiveGameObjects = nullptr;
    RemoveInternalCallTable(GetHostInternalCalls());
    ClearGameCenterCallbacks();
    ResetGameCenterGlue();
    SetGameCenterService(nullptr);

    GetPreloadScriptHooks() = {};
    SetUnusedAssetCollector(nullptr);
    SetScriptHeapCollector(nullptr);
    GetStreamingHostHooks().invalidateDeviceState = nullptr;
    GetPlayerHostCallbacks().cleanupEngine = nullptr;
}

} // namespace Orvex
