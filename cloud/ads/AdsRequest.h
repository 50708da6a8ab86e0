#pragma once

// A request of the cloud ads API: service "ads", version "1.0", sent as a
// form POST ("ad", "track/image", "track/link", "track/video",
// "track/download", "gameList").

#include "cloud/core/requests/HalveryRequest.h"

#include <map>
#include <string>

namespace tmv::ads
{

class AdsRequest : public tmv::HalveryRequest
{
public:
    explicit AdsRequest(const std::string& path) : tmv::HalveryRequest("ads", "1.0", path) {}
};

// The "cs" form of a string map: a compact JSON object of string members in
// key order.
std::string customParamsJson(const std::map<std::string, std::string>& params);

} // namespace tmv::ads
