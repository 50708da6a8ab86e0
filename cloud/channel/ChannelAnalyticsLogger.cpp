/*
 * Builds a string map for each analytics event and hands it to lang::analytics::log in the same
 * call. Nothing is remembered between calls, so the logger does not check whether a video really
 * started for the first time or was already counted today; the caller decides that by choosing the
 * method. The sharing events share one builder for their common keys, and the started and complete
 * events add facts about the text on top. Event names and keys are plain literals apart from
 * ENTRY_POINT_PARAMETER, so a changed spelling or letter case, as in "group_Id", makes a different
 * key.
 */
#include "cloud/channel/ChannelAnalyticsLogger.h"

#include "cloud/channel/ChannelConstants.h"
#include "cloud/framework/lang/Analytics.h"
#include "cloud/framework/lang/Format.h"

namespace channel
{

namespace
{

using Parameters = std::map<std::string, std::string>;

// Parameters are strings, so numbers pass through here. One double overload serves the int32_t,
// uint32_t and float callers; a double holds each of their values exactly.
std::string number(double value)
{
    return lang::Format("{0}", value).toString();
}

// Base map of the sharing events. The five fixed keys are present even when their values are empty
// strings, so an empty video name is sent as such and not left out.
Parameters sharingParameters(const std::string& entryPoint, const std::vector<std::string>& services,
                             const std::string& channelId, const std::string& videoId, const std::string& videoName,
                             const std::string& groupId)
{
    Parameters parameters{{ENTRY_POINT_PARAMETER, entryPoint},
                          {"channel_id", channelId},
                          {"video_id", videoId},
                          {"video_name", videoName},
                          {"group_Id", groupId}};
    // Each service name becomes a key of its own: services "a" and "b" add a=true and b=true.
    // Assignment through [] means a repeated service still gives one entry, and a service named
    // like a fixed key would replace that key's value.
    for (const std::string& service : services)
        parameters[service] = "true";
    return parameters;
}

// Adds a key only when there is something to tell: length 25 with customText 1 gives
// text_length=25 and custom_text=true, while 0 and 0 leave the map unchanged. Any customText other
// than 1 counts as no custom text.
void addTextFacts(Parameters& parameters, uint32_t textLength, int customText)
{
    if (textLength != 0)
        parameters["text_length"] = number(textLength);
    if (customText == 1)
        parameters["custom_text"] = "true";
}

} // namespace

void ChannelAnalyticsLogger::logPageVisited(const std::string& entryPoint, const std::string& groupId)
{
    lang::analytics::log("Glimmet_page_visited", {{ENTRY_POINT_PARAMETER, entryPoint}, {"group_Id", groupId}});
}

void ChannelAnalyticsLogger::logPageCancel(const std::string& groupId)
{
    lang::analytics::log("Glimmet_page_cancel", {{"group_Id", groupId}});
}

void ChannelAnalyticsLogger::logVideoFirstTimeStarted(const std::string& videoName, const std::string& groupId)
{
    lang::analytics::log("Glimmet_video_first_time_started", {{"video_name", videoName}, {"group_Id", groupId}});
}

void ChannelAnalyticsLogger::logVideoFirstTimeCompleted(const std::string& videoName, const std::string& groupId)
{
    lang::analytics::log("Glimmet_video_first_time_completed", {{"video_name", videoName}, {"group_Id", groupId}});
}

void ChannelAnalyticsLogger::logVideoViewedDaily(const std::string& videoName, const std::string& groupId)
{
    lang::analytics::log("Glimmet_video_viewed_daily", {{"video_name", videoName}, {"group_Id", groupId}});
}

void ChannelAnalyticsLogger::logVideoViewed(const std::string& videoName, int32_t seconds, float ratio,
                                            const std::string& groupId)
{
    // The ratio is sent as received, without scaling: 12 seconds and a ratio of 0.5 go out as "12"
    // and "0.5".
    lang::analytics::log("Glimmet_video_viewed", {{"video_name", videoName},
                                                  {"watched_length_sec", number(seconds)},
                                                  {"watched_length_%", number(ratio)},
                                                  {"group_Id", groupId}});
}

void ChannelAnalyticsLogger::logAllEpisodesViewed(const std::string& groupId)
{
    lang::analytics::log("Glimmet_all_episodes_viewed", {{"group_Id", groupId}});
}

void ChannelAnalyticsLogger::logAllVideosViewed(const std::string& groupId)
{
    lang::analytics::log("Glimmet_all_videos_viewed", {{"group_Id", groupId}});
}

void ChannelAnalyticsLogger::logEvent(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    // The name and parameters come from the caller and go out unchanged, without the "Glimmet_"
    // prefix that the other methods carry in their names.
    if (!name.empty())
        lang::analytics::log(name, parameters);
}

void ChannelAnalyticsLogger::logSharingViewOpened(const std::string& entryPoint, const std::string& channelId,
                                                  const std::string& videoId, const std::string& videoName,
                                                  const std::string& groupId)
{
    // No service is known to this event, so the empty list leaves just the five fixed keys.
    lang::analytics::log("Glimmet_sharing_view_opened",
                         sharingParameters(entryPoint, {}, channelId, videoId, videoName, groupId));
}

void ChannelAnalyticsLogger::logSharingViewCancelled(const std::string& entryPoint, const std::string& channelId,
                                                     const std::string& videoId, const std::string& videoName,
                                                     const std::string& groupId)
{
    lang::analytics::log("Glimmet_sharing_view_cancelled",
                         sharingParameters(entryPoint, {}, channelId, videoId, videoName, groupId));
}

void ChannelAnalyticsLogger::logSharingStarted(const std::string& entryPoint, const std::vector<std::string>& services,
                                               const std::string& channelId, const std::string& videoId,
                                               const std::string& videoName, const std::string& groupId,
                                               uint32_t textLength, int customText)
{
    // Same parameters as logSharingComplete, so the two events can be compared key by key; a key
    // added to one belongs in the other too.
    Parameters parameters = sharingParameters(entryPoint, services, channelId, videoId, videoName, groupId);
    addTextFacts(parameters, textLength, customText);
    lang::analytics::log("Glimmet_sharing_started", parameters);
}

void ChannelAnalyticsLogger::logSharingComplete(const std::string& entryPoint, const std::vector<std::string>& services,
                                                const std::string& channelId, const std::string& videoId,
                                                const std::string& videoName, const std::string& groupId,
                                                uint32_t textLength, int customText)
{
    Parameters parameters = sharingParameters(entryPoint, services, channelId, videoId, videoName, groupId);
    addTextFacts(parameters, textLength, customText);
    lang::analytics::log("Glimmet_sharing_complete", parameters);
}

void ChannelAnalyticsLogger::logSharingError(const std::string& entryPoint, const std::vector<std::string>& services,
                                             const std::string& channelId, const std::string& videoId,
                                             const std::string& videoName, const std::string& groupId)
{
    // Carries the services that were tried but no text facts, unlike the started and complete
    // events.
    lang::analytics::log("Glimmet_sharing_error",
                         sharingParameters(entryPoint, services, channelId, videoId, videoName, groupId));
}

void ChannelAnalyticsLogger::logPlayingVideoFromDeepLinking(const std::string& videoId, const std::string& videoName,
                                                            int isChannelViewOpened, const std::string& groupId)
{
    // The flag is an int, and any non-zero value is logged as "true". Both outcomes are written
    // out, whereas custom_text is simply absent when it does not apply.
    lang::analytics::log("Glimmet_playing_video_from_deep_linking",
                         {{"video_id", videoId},
                          {"video_name", videoName},
                          {"is_channel_view_opened", isChannelViewOpened ? "true" : "false"},
                          {"group_Id", groupId}});
}

} // namespace channel
