#pragma once

// Every call the channel sends to the channel service: a group's content
// list, one video, the playback-started and tracking-event calls, and the
// front-page address. Each runs on a detached thread of its own and
// reports on the main thread (inside the cloud update) through exactly one
// of the two functions the caller gives: success only for status 200.
// Texts taken from outside (video ids, event names, tracking values) are
// percent-encoded into the addresses; no address is ever logged, since
// each carries the access token.

#include "cloud/framework/lang/Object.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace tmv
{
class Identity;
}

namespace channel
{

class ChannelConfig;

class ChannelRequests : public lang::Object
{
public:
    using BodyFunction = std::function<void(const std::string&)>;
    using PlainFunction = std::function<void()>;

    // Throws CloudServiceException for a null config, then for a null
    // identity. Both are not owned and must outlive every started call
    // (see waitForCalls).
    ChannelRequests(ChannelConfig* config, tmv::Identity* identity);
    ~ChannelRequests() override;

    void getChannelFrontUrl(BodyFunction onSuccess, PlainFunction onFailure);
    void getVideos(const std::string& groupId, BodyFunction onSuccess, PlainFunction onFailure);
    // An empty id is the content-list call.
    void getVideo(const std::string& videoId, const std::string& groupId, BodyFunction onSuccess,
                  PlainFunction onFailure);
    void sendVideoPlaybackStarted(const std::string& trackingQuery, PlainFunction onSuccess, PlainFunction onFailure);
    void sendTrackingEvent(const std::string& videoId, const std::string& event, PlainFunction onSuccess,
                           PlainFunction onFailure);

    // Blocks until every started call has posted its outcome: the owner
    // calls it before the configuration or identity go.
    void waitForCalls();

    // The path of the content calls for a group.
    std::string videosPath(const std::string& groupId) const;

private:
    void start(std::function<void()> work, PlainFunction onFailure);
    void finished();
    std::string token() const;
    // GET; the body for status 200, else throws CloudServiceException.
    static std::string get(const std::string& url);

    ChannelConfig* m_config;
    tmv::Identity* m_identity;
    std::mutex m_lock;
    std::condition_variable m_idle;
    int m_running = 0;
};

// Percent-encodes what could break a query out of its place: every byte
// but the unreserved ones and "%", "=", "&", "+".
std::string encodeQueryText(const std::string& text);

} // namespace channel
