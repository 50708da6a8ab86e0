#pragma once

// Turns a fetched ad into the view kind that shows it: the game's renderer,
// a rich-media page, a video, or an outside ad network. Main thread.

#include "cloud/ads/AdsManager.h"

#include <string>

namespace tmv
{
class ContentCache;
}

namespace tmv::ads
{

class Config;

// A new view, or null (logged) when no kind takes the ad.
View* createView(const std::string& placement, ViewListener* listener, const Ad& ad, Config* config,
                 tmv::ContentCache* cache);

// The distribution channel of the config's device-level identity; "" when
// there is none.
std::string distributionChannelOf(Config* config);

} // namespace tmv::ads
