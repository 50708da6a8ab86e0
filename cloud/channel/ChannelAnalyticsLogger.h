/*
 * Declares a logger with one method per event, plus logEvent for events named by the caller. The
 * methods return nothing and depend on no earlier call, so they may be called in any order;
 * pairing a started event with its complete or error event is up to the caller. The only state is
 * a borrowed configuration pointer.
 */
#pragma once

// Names and parameters of the channel's analytics events, handed to the
// SDK's analytics log. Parameters travel sorted by name; numbers print in
// their shortest form ("12", "0.206667", "1"). Main thread only.

#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace channel
{

// A forward declaration is enough, because the class only stores and returns the pointer.
class ChannelConfig;

class ChannelAnalyticsLogger : public lang::Object
{
public:
    // Takes no ownership of the configuration. Null is accepted, since no method of the logger
    // dereferences it.
    explicit ChannelAnalyticsLogger(ChannelConfig* config) : m_config(config) {}

    void logPageVisited(const std::string& entryPoint, const std::string& groupId);
    void logPageCancel(const std::string& groupId);
    void logVideoFirstTimeStarted(const std::string& videoName, const std::string& groupId);
    void logVideoFirstTimeCompleted(const std::string& videoName, const std::string& groupId);
    void logVideoViewedDaily(const std::string& videoName, const std::string& groupId);
    // Whole seconds watched, and the watched share as a fraction that is logged without
    // conversion.
    void logVideoViewed(const std::string& videoName, int32_t seconds, float ratio, const std::string& groupId);
    void logAllEpisodesViewed(const std::string& groupId);
    void logAllVideosViewed(const std::string& groupId);
    // Nothing for an empty name.
    void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    void logSharingViewOpened(const std::string& entryPoint, const std::string& channelId, const std::string& videoId,
                              const std::string& videoName, const std::string& groupId);
    void logSharingViewCancelled(const std::string& entryPoint, const std::string& channelId,
                                 const std::string& videoId, const std::string& videoName, const std::string& groupId);
    // Each entry of services becomes a parameter key. A textLength of 0 is left out of the event,
    // and customText is reported only when it is 1.
    void logSharingStarted(const std::string& entryPoint, const std::vector<std::string>& services,
                           const std::string& channelId, const std::string& videoId, const std::string& videoName,
                           const std::string& groupId, uint32_t textLength, int customText);
    void logSharingComplete(const std::string& entryPoint, const std::vector<std::string>& services,
                            const std::string& channelId, const std::string& videoId, const std::string& videoName,
                            const std::string& groupId, uint32_t textLength, int customText);
    void logSharingError(const std::string& entryPoint, const std::vector<std::string>& services,
                         const std::string& channelId, const std::string& videoId, const std::string& videoName,
                         const std::string& groupId);
    // isChannelViewOpened is a truth value held in an int: zero logs "false", anything else
    // "true".
    void logPlayingVideoFromDeepLinking(const std::string& videoId, const std::string& videoName,
                                        int isChannelViewOpened, const std::string& groupId);

    // Hands back the constructor's pointer, which may be null and is valid only while its owner
    // keeps the configuration.
    ChannelConfig* config() const { return m_config; }

private:
    ChannelConfig* m_config; // kept for the events' settings; none reads it yet
};

} // namespace channel
