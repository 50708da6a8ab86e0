#pragma once

// One video as the channel plays, shares and reports it, and one mark in
// its timeline. Plain records, copied by value.

#include <cstdint>
#include <string>
#include <vector>

namespace channel
{

struct CuePointInfo
{
    std::string name;
    std::string type; // "quartile" for the marks the view adds; anything else marks a mid-roll ad
    float time = 0;   // seconds from the start
};

struct VideoInfo
{
    std::string id;
    std::string contentUrl;
    std::string trackingQuery; // filled just before playback
    std::string category;
    std::string groupId; // group named by the deep link that made the record
    bool startReported = false;
    bool noAds = false;
    bool shareable = true;
    std::string title;
    std::string marketingName;
    std::string thumbnailUrl;
    std::string sharingDescription;
    std::string sharingUrl;
    std::string ageRating;
    std::vector<CuePointInfo> cuePoints;
    int32_t length = 0; // milliseconds
};

} // namespace channel
