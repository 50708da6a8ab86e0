#pragma once

// The C functions of the ads service, called by name from the scripts.
// Conventions of HalveryExports.h. One ads manager, made by
// _halvery_ads_initialize from the bridge's identity; its listener,
// reward listener and the one renderer of script-drawn placements forward
// to the callbacks set here, inside _halvery_update. Texts and bytes handed
// to the callbacks are valid during the call only.

#include <cstdint>

extern "C" {

using HalveryAdsStateChanged = void (*)(const char* placement, int32_t state);
using HalveryAdsSizeChanged = void (*)(const char* placement, int32_t width, int32_t height);
using HalveryAdsActionInvoked = bool (*)(const char* placement, const char* action);
using HalveryAdsRewardChanged = void (*)(const char* placement, int32_t result, const char* data);
using HalveryAdsRenderableReady = bool (*)(const char* placement, const char* contentType, uint32_t length,
                                           const uint8_t* content);
using HalveryAdsRenderableHideShow = void (*)(const char* placement);

void _halvery_ads_setListenerCallbacks(HalveryAdsStateChanged state, HalveryAdsSizeChanged size,
                                       HalveryAdsActionInvoked action, HalveryAdsRewardChanged reward);
void _halvery_ads_setRendererCallbacks(HalveryAdsRenderableReady ready, HalveryAdsRenderableHideShow show,
                                       HalveryAdsRenderableHideShow hide);
void _halvery_ads_initialize();
// The engine's screen in pixels, which the ad requests and the video
// channel give as the screen's size (in a desktop window the game's view,
// not the display); a side not above zero goes back to the main screen's.
void _halvery_ads_setGameScreen(int32_t width, int32_t height);
bool _halvery_ads_isServiceAvailable();
void _halvery_ads_destroy();
void _halvery_ads_addPlacement(const char* placement, bool useRenderer);
void _halvery_ads_addPlacementOp(const char* placement, int32_t x, int32_t y, int32_t width, int32_t height);
void _halvery_ads_startSession();
bool _halvery_ads_showAd(const char* placement);
void _halvery_ads_hideAd(const char* placement);
void _halvery_ads_handleClick(const char* placement);
void _halvery_ads_trackEvent(const char* placement, int32_t type, const char* parameter);
void _halvery_ads_setTargetingParams(const char* json);
void _halvery_ads_refresh(const char* placement);

} // extern "C"
