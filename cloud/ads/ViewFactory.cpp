/*
 * Builds the view for an ad by asking the view kinds in a fixed order whether they accept its
 * parameters; the first to agree wins. Rich media also gets its position, size and scale worked
 * out here. An ad that no kind takes, or a rich media banner without area, is logged and yields
 * null.
 */
#include "cloud/ads/ViewFactory.h"

#include "cloud/ads/AdsSdkView.h"
#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/Config.h"
#include "cloud/ads/RendererView.h"
#include "cloud/ads/RichMediaView.h"
#include "cloud/ads/VideoView.h"
#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/framework/lang/Log.h"

#include <algorithm>
#include <cmath>

namespace tmv::ads
{

namespace
{

const char* const TAG = "Ads/ViewFactory";

View* failed(const std::string& placement)
{
    LANG_LOG(TAG, lang::log::ERROR, "Failed to create view for %s", placement.c_str());
    return nullptr;
}

View* createRichMediaView(const std::string& placement, ViewListener* listener, const Ad& ad, Config* config)
{
    const int creativeWidth = parseInt(paramOf(ad.params, "width"));
    const int creativeHeight = parseInt(paramOf(ad.params, "height"));
    int x = ad.x;
    int y = ad.y;
    int width = ad.width;
    int height = ad.height;
    float scale = 1.0f;
    // The placement has its own size, so the creative is scaled to fit inside it: 320x50 in 728x90
    // gives min(2.275, 1.8) = 1.8.
    if (ad.width != 0 && ad.height != 0)
    {
        if (creativeWidth >= 1 && creativeHeight >= 1)
            scale = std::min(static_cast<float>(ad.width) / static_cast<float>(creativeWidth),
                             static_cast<float>(ad.height) / static_cast<float>(creativeHeight));
    }
    else
    {
        // Otherwise the creative's size is scaled by the screen density: 320x50 at density 2
        // becomes 640x100.
        const float density = getDensityScale();
        width = static_cast<int>(std::floor(static_cast<float>(creativeWidth) * density + 0.5f));
        height = static_cast<int>(std::floor(static_cast<float>(creativeHeight) * density + 0.5f));
        // Without a position the view goes against the right edge, at x = 440 for a width of 640
        // on a 1080 wide screen. A given position is the view's centre.
        if (ad.x == 0 && ad.y == 0)
        {
            x = config->getScreenWidth() - width;
            y = 0;
        }
        else
        {
            x = ad.x - width / 2;
            y = ad.y - height / 2;
        }
    }
    // An interstitial may go on without a size.
    if (paramOf(ad.params, "adType") != "interstitial" && (width == 0 || height == 0))
        return failed(placement);
    return new RichMediaView(listener, x, y, width, height, scale);
}

} // namespace

std::string distributionChannelOf(Config* config)
{
    tmv::Identity* identity = config ? config->getIdentity() : nullptr;
    if (auto* device = dynamic_cast<tmv::IdentityLevel1*>(identity))
        return device->getDistributionChannel();
    // A level 2 identity has no channel of its own here; it comes from the level 1 identity it
    // wraps, or is empty without one.
    if (auto* user = dynamic_cast<tmv::IdentityLevel2*>(identity))
    {
        tmv::IdentityLevel1* wrapped = user->getIdentityLevel1();
        return wrapped ? wrapped->getDistributionChannel() : std::string();
    }
    return {};
}

View* createView(const std::string& placement, ViewListener* listener, const Ad& ad, Config* config,
                 tmv::ContentCache* cache)
{
    // Tried first, so a placement's renderer takes precedence over the other kinds.
    if (ad.renderer && RendererView::accepts(ad.params))
        return new RendererView(listener, ad.renderer, placement);
    if (RichMediaView::accepts(ad.params))
        return createRichMediaView(placement, listener, ad, config);
    if (VideoView::accepts(ad.params))
        return new VideoView(listener, cache);
    if (AdsSdkView::accepts(ad.params))
        return new AdsSdkView(listener, placement, distributionChannelOf(config));
    return failed(placement);
}

} // namespace tmv::ads
