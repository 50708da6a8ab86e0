// The ads family: one ads manager for the bridge's identity and three
// forwarders into the scripts' callbacks.

#include "cloud/bindings/AdsExports.h"

#include "cloud/ads/AdsManager.h"
#include "cloud/ads/AdsUtils.h"
#include "cloud/bindings/HalveryBridge.h"
#include "cloud/identity/HalveryIdentity.h"

#include <map>
#include <memory>
#include <string>

namespace Halvery::Orvex::ads
{

namespace
{

// Null stands for a callback that is not set, and each forwarder tests for it on every call.
struct ListenerCallbacks
{
    HalveryAdsStateChanged state = nullptr;
    HalveryAdsSizeChanged size = nullptr;
    HalveryAdsActionInvoked action = nullptr;
    HalveryAdsRewardChanged reward = nullptr;
};

struct RendererCallbacks
{
    HalveryAdsRenderableReady ready = nullptr;
    HalveryAdsRenderableHideShow show = nullptr;
    HalveryAdsRenderableHideShow hide = nullptr;
};

// Kept apart from the manager and its listeners, so callbacks may be set before or after
// initialisation and stay in place when the manager is destroyed.
ListenerCallbacks g_listenerCallbacks;
RendererCallbacks g_rendererCallbacks;

} // namespace

// The forwarders skip a callback the scripts have not set, so an
// initialisation before the callbacks cannot crash the game.
class OrvexRenderer final : public tmv::ads::Renderer
{
public:
    // Without a callback the answer is false, as if the scripts had turned the content down. The
    // size is passed along because the data may hold zero bytes. The pointers lead into the
    // caller's strings, so the scripts must copy what they want to keep after the call.
    bool onRenderableReady(const std::string& placement, const tmv::ads::Renderable& content) override
    {
        if (!g_rendererCallbacks.ready)
            return false;
        return g_rendererCallbacks.ready(placement.c_str(), content.contentType.c_str(),
                                         static_cast<uint32_t>(content.data.size()),
                                         reinterpret_cast<const uint8_t*>(content.data.data()));
    }
    void onRenderableShow(const std::string& placement) override
    {
        if (g_rendererCallbacks.show)
            g_rendererCallbacks.show(placement.c_str());
    }
    void onRenderableHide(const std::string& placement) override
    {
        if (g_rendererCallbacks.hide)
            g_rendererCallbacks.hide(placement.c_str());
    }
};

class OrvexListener final : public tmv::ads::Manager::Listener
{
public:
    void onStateChanged(const std::string& placement, int state) override
    {
        if (g_listenerCallbacks.state)
            g_listenerCallbacks.state(placement.c_str(), state);
    }
    void onSizeChanged(const std::string& placement, int width, int height) override
    {
        if (g_listenerCallbacks.size)
            g_listenerCallbacks.size(placement.c_str(), width, height);
    }
    bool onActionInvoked(const std::string& placement, const std::string& action) override
    {
        // An action counts as handled only if a callback is set and returns true.
        return g_listenerCallbacks.action && g_listenerCallbacks.action(placement.c_str(), action.c_str());
    }
};

class OrvexRewardListener final : public tmv::ads::RewardListener
{
public:
    void onRewardChanged(const std::string& placement, int result, const std::string& data) override
    {
        if (g_listenerCallbacks.reward)
            g_listenerCallbacks.reward(placement.c_str(), result, data.c_str());
    }
};

namespace
{

std::unique_ptr<tmv::ads::Manager> g_manager;
std::unique_ptr<OrvexRenderer> g_renderer;
std::unique_ptr<OrvexListener> g_listener;
std::unique_ptr<OrvexRewardListener> g_rewardListener;

// Scripts may pass null for a text. Building a string from null is undefined, so it becomes an
// empty one here.
std::string textOf(const char* text)
{
    return text ? text : "";
}

} // namespace

} // namespace Halvery::Orvex::ads

using namespace Halvery::Orvex::ads;

extern "C" {

void _halvery_ads_setListenerCallbacks(HalveryAdsStateChanged state, HalveryAdsSizeChanged size,
                                       HalveryAdsActionInvoked action, HalveryAdsRewardChanged reward)
{
    // Replaces all four at once: a null argument clears that callback and does not keep the
    // earlier one.
    g_listenerCallbacks = ListenerCallbacks{state, size, action, reward};
}

void _halvery_ads_setRendererCallbacks(HalveryAdsRenderableReady ready, HalveryAdsRenderableHideShow show,
                                       HalveryAdsRenderableHideShow hide)
{
    g_rendererCallbacks = RendererCallbacks{ready, show, hide};
}

// Works without a manager, so the screen size can be given before initialisation.
void _halvery_ads_setGameScreen(int32_t width, int32_t height)
{
    tmv::ads::setGameScreenPixels(width, height);
}

void _halvery_ads_initialize()
{
    tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
    // Does nothing without an identity, and a later call can then still succeed. Once a manager
    // exists, further calls change nothing, so its placements are kept.
    if (!identity || g_manager)
        return;
    g_manager = std::make_unique<tmv::ads::Manager>(identity->getIdentity());
    if (!g_listener)
        g_listener = std::make_unique<OrvexListener>();
    if (!g_rewardListener)
        g_rewardListener = std::make_unique<OrvexRewardListener>();
    // The manager gets plain pointers; the listeners stay owned by this file and must outlive it.
    g_manager->setRewardListener(g_rewardListener.get());
    g_manager->setListener(g_listener.get());
}

bool _halvery_ads_isServiceAvailable()
{
    return true;
}

void _halvery_ads_destroy()
{
    // The manager goes first because it was given plain pointers to the other three. Afterwards a
    // new initialisation can build everything again.
    g_manager.reset();
    g_renderer.reset();
    g_listener.reset();
    g_rewardListener.reset();
}

void _halvery_ads_addPlacement(const char* placement, bool useRenderer)
{
    if (!g_manager)
        return;
    tmv::ads::Renderer* renderer = nullptr;
    if (useRenderer)
    {
        // Made on first use and then shared by all placements that ask for it; the placement name
        // in each callback tells them apart. Other placements pass a null renderer.
        if (!g_renderer)
            g_renderer = std::make_unique<OrvexRenderer>();
        renderer = g_renderer.get();
    }
    g_manager->addPlacement(textOf(placement), renderer);
}

void _halvery_ads_addPlacementOp(const char* placement, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (g_manager)
        g_manager->addPlacement(textOf(placement), x, y, width, height);
}

void _halvery_ads_startSession()
{
    if (g_manager)
        g_manager->startSession();
}

bool _halvery_ads_showAd(const char* placement)
{
    // False also covers the case that no manager exists, so the scripts cannot tell it from an ad
    // that was not shown.
    return g_manager && g_manager->showAd(textOf(placement));
}

void _halvery_ads_hideAd(const char* placement)
{
    if (g_manager)
        g_manager->hideAd(textOf(placement));
}

void _halvery_ads_handleClick(const char* placement)
{
    if (g_manager)
        g_manager->handleClick(textOf(placement));
}

void _halvery_ads_trackEvent(const char* placement, int32_t type, const char* parameter)
{
    // Both texts may be null and then arrive as empty strings. The type is passed on unchecked.
    if (g_manager)
        g_manager->trackEvent(textOf(placement), type, textOf(parameter));
}

void _halvery_ads_setTargetingParams(const char* json)
{
    if (!g_manager)
        return;
    // Starts empty on each call, so parameters from an earlier call are not merged in here.
    std::map<std::string, std::string> params;
    Halvery::Orvex::jsonToMapOfStrings(json, params);
    g_manager->setTargetingParams(params);
}

void _halvery_ads_refresh(const char* placement)
{
    if (g_manager)
        g_manager->refresh(textOf(placement));
}

} // extern "C"
