#include "host/PlayerHooks.h"

#include "engine/core/DelayedCallManager.h"
#include "engine/player/PlayerLoopHooks.h"
#include "host/ActiveGameObjectMessages.h"
#include "host/DeferredScriptNotifications.h"

void InstallPlayerLoopHooks()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.delayedCalls = [](int mode) {
        if (DelayedCallManager* manager = GetDelayedCallManager())
            manager->Update(mode);
    };
    hooks.dispatchDeferredNotifications = [] { DispatchDeferredScriptNotifications(); };
    InstallActiveGameObjectMessages();
}
