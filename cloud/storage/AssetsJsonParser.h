#pragma once

// Readers of the asset services' answers: the descriptions under "assets"
// and the names the newer service could not serve under "failedAssets".
// Failures are CloudServiceException ("Could not parse Asset info response
// from server", "Received empty asset id from server", "Received empty
// asset URL from server", "Could not parse failed Asset info response from
// server"); nothing partial is returned.

#include "cloud/storage/Assets.h"

#include <string>
#include <vector>

namespace tmv
{

class AssetsJsonParser
{
public:
    static Assets::AssetInfoMap toAssetInfo(const std::string& body);
    static std::vector<std::string> toFailedAssets(const std::string& body);
};

} // namespace tmv
