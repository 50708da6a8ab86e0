#pragma once

// The scripts the ads web view evaluates before a page loads: the
// publisher's tracking bindings and the MRAID page script (kept as
// page/mraid.js and built into the program).

#include <string>

namespace tmv::ads::internal
{

// Norvash.Halvery.Ads.trackImpression(adId) / trackClick(linkId) over
// callNativeFunction(message), which loads "js-call:" + message in a frame.
const std::string& norvashBindingsScript();
const std::string& mraidPageScript();

} // namespace tmv::ads::internal
