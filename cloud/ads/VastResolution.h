#pragma once

// Follows a VAST document's wrapper chain to its in-line ad. Blocking: run
// it on a worker. Wrapper addresses are fetched with a GET carrying the ads
// user-agent line, only over http(s), at most MAX_VAST_WRAPPERS of them;
// an address seen before ends the chain as a loop. Throws with the reason
// (the status text of a failed fetch, the loop, a missing or non-web media
// file); the caller logs it.

#include "cloud/ads/VastParser.h"

#include <string>

namespace tmv::ads
{

constexpr int MAX_VAST_WRAPPERS = 5;

struct VastResolution
{
    // Every value of every document of the chain, wrappers first.
    VastElements elements;
    std::string mediaFile;    // the first supported media file's address
    std::string clickThrough; // "" when the ad has none
};

VastResolution resolveVast(const std::string& document);

} // namespace tmv::ads
