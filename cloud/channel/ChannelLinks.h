#pragma once

// The channel's link and text helpers: share links with their process-wide
// base, the preparation of a video for playback, URL query and path
// helpers, and the time texts the model keeps. Main thread only.

#include "cloud/channel/VideoInfo.h"

#include <map>
#include <string>

namespace channel
{

// The share-link base: starts as the default share-metadata address; the
// facade replaces it with the configured one.
const std::string& shareUrlBase();
void setShareUrlBase(const std::string& base);

std::string buildShareUrl(const std::string& sharePath, const std::string& category, const std::string& videoId);
// Fills the tracking query from the content URL and the id, then appends
// the device query to the content URL.
void prepareForPlayback(VideoInfo& video, const std::string& deviceQuery);
// With exactly one "?": `query` = the text after it, and its key=value
// pairs into `pairs` (later keys win). Otherwise nothing changes.
void parseUrlQuery(const std::string& url, std::string& query, std::map<std::string, std::string>& pairs);
// The text between the end of the first `opener` and the last `closer`.
std::string extractArgument(const std::string& text, const std::string& opener, char closer);
// Replaces every `from` (never empty); inserted text is not scanned again.
void replaceAll(std::string& text, const std::string& from, const std::string& to);
// The path after the host of "scheme://host/path"; empty otherwise.
std::string getUrlPath(const std::string& url);
// Splits keeping empty pieces: "a/b/" gives a, b and "".
std::vector<std::string> splitText(const std::string& text, char separator);
std::string timeToText(long seconds);
long textToTime(const std::string& text);
// Same local calendar day.
bool isSameDay(long a, long b);

} // namespace channel
