#pragma once

// Calls an outside party's tracking address supplied by an ad: a GET with
// the ads user-agent line and nothing else (no cookies, no tokens). Only
// http and https addresses are requested; others are refused with one log
// line. Blocks; run it on the ads manager's worker. True for a 2xx answer;
// failures are logged under "Ads/Manager".

#include <string>

namespace tmv::ads
{

bool sendThirdPartyTracking(const std::string& url);

// A GET of an ad's outside address with the ads user-agent line and no
// cookies; the body. Throws for a transport failure and, with the status
// text, for a status outside 200 to 299. Blocks.
std::string getOutsideAddress(const std::string& url);

} // namespace tmv::ads
