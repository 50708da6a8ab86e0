#include "host/messages/DeferredScriptNotifications.h"

#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"

namespace Orvex
{
namespace
{

struct DeferredNotification
{
    const char* className;
    const char* methodName;
    bool raised;
};

DeferredNotification gNotifications[] = {
    {"Display", "FireDisplaysUpdated", false},
    {"ADBannerView", "FireBannerWasClicked", false},
    {"ADBannerView", "FireBannerWasLoaded", false},
    {"ADInterstitialAd", "FireInterstitialWasLoaded", false},
};

} // namespace

void NotifyDisplaysUpdated()
{
    gNotifications[0].raised = true;
}

void NotifyBannerWasClicked()
{
    gNotifications[1].raised = true;
}

void NotifyBannerWasLoaded()
{
    gNotifications[2].raised = true;
}

void NotifyInterstitialWasLoaded()
{
    gNotifications[3].raised = true;
}

void InvokeEngineStaticScriptMethod(const char* className, const char* methodName)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return;
    ScriptingClassPtr klass = manager->FindClassInLoadedImages("OrvexEngine", className);
    if (klass == nullptr)
        return;
    ScriptingInvocation invocation(klass, methodName);
    if (invocation.method != nullptr)
        invocation.Invoke();
}

void DispatchDeferredScriptNotifications(StaticScriptMethodInvoker invoke)
{
    // A flag raised by a call of this pass is seen now when it comes later,
    // else next frame; it is cleared before its call so a call that raises
    // its own flag again is not lost.
    for (DeferredNotification& notification : gNotifications)
    {
        const bool raised = notification.raised;
        notification.raised = false;
        if (raised && invoke != nullptr)
            invoke(notification.className, notification.methodName);
    }
}

} // namespace Orvex
