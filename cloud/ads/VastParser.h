#pragma once

// Reads a VAST document into a multimap of the values the video ad needs:
// "Impression", "Error", "VASTAdTagURI" (wrappers only), "ClickThrough",
// "ClickTracking", the tracking events by name, and for each media file
// of a supported type "type", "delivery" and "MediaFile", in document
// order. Equal keys keep their order. What was read before a parse error
// is kept (the error is logged). No entity or external resource is loaded.

#include <map>
#include <string>

namespace tmv::ads
{

using VastElements = std::multimap<std::string, std::string>;

VastElements parseVast(const std::string& xml);

// "video/mp4", "video/m4v" and "video/quicktime".
bool isSupportedVideoType(const std::string& type);

// The first value of a key, or "".
std::string firstOf(const VastElements& elements, const std::string& key);

} // namespace tmv::ads
