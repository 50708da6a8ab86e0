#pragma once

namespace Orvex
{
// Platform events that must reach scripts but arrive at moments when running
// script code is not wanted only raise a flag; once per frame the player
// loop turns each raised flag into one call of a static script method.

// A screen was connected or disconnected.
void NotifyDisplaysUpdated();
// An ad banner's action finished.
void NotifyBannerWasClicked();
// An ad banner loaded an ad.
void NotifyBannerWasLoaded();
// An interstitial ad loaded.
void NotifyInterstitialWasLoaded();

// Calls a parameterless static method of the engine's script classes.
using StaticScriptMethodInvoker = void (*)(const char* className, const char* methodName);
void InvokeEngineStaticScriptMethod(const char* className, const char* methodName);

// In flag order, calls the method of every raised flag, then clears all flags.
void DispatchDeferredScriptNotifications(StaticScriptMethodInvoker invoke = &InvokeEngineStaticScriptMethod);

} // namespace Orvex
