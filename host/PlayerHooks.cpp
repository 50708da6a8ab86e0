#include "host/PlayerHooks.h"

#include "engine/core/managers/DelayedCallManager.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/player/PlayerLoopHooks.h"
#include "host/ActiveGameObjectMessages.h"
#include "host/DeferredScriptNotifications.h"

#include <mono/metadata/appdomain.h>

void InstallPlayerLoopHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.delayedCalls = [](int mode) {
        if (DelayedCallManager* manager = GetDelayedCallManager())
            manager->Update(mode);
    };
    hooks.dispatchDeferredNotifications = [] { DispatchDeferredScriptNotifications(); };
    InstallActiveGameObjectMessages();

    // The loading thread calls scripts in the player's domain. It asks for the
    // domain from its own, not yet attached, side: answer the root domain then.
    PreloadScriptHooks& preload = GetPreloadScriptHooks();
    preload.currentDomain = []() -> void* {
        MonoDomain* current = mono_domain_get();
        return current != nullptr ? current : GetScriptingRootDomain();
    };
    preload.attachThread = [](void* domain) { AttachCurrentThreadToScriptRuntime(static_cast<MonoDomain*>(domain)); };
    preload.detachThread = [] { DetachCurrentThreadFromScriptRuntime(); };
}
