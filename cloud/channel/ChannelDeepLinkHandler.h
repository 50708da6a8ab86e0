#pragma once

// Turns links that open the channel into what the facade needs: a video
// (complete when the model's cached content knows it, else only its id and
// group) or a channel and group. Keeps the one link whose video is still
// being fetched, with the view size it was opened with. Links are outside
// input: anything that matches no rule gives an empty id. Main thread only.

#include "cloud/channel/VideoInfo.h"
#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <string>

namespace channel
{

class ChannelModel;

struct PendingDeepLink
{
    std::string url; // empty: none pending
    int32_t width = 0;
    int32_t height = 0;
};

struct GroupLinkInfo
{
    std::string channelId;
    std::string groupId;
};

class ChannelDeepLinkHandler : public lang::Object
{
public:
    explicit ChannelDeepLinkHandler(ChannelModel* model) : m_model(model) {}

    VideoInfo parseVideoLink(const std::string& url);
    VideoInfo parseVideoResponse(const std::string& text);
    GroupLinkInfo parseGroupLink(const std::string& url);

    void setPendingLink(const PendingDeepLink& link) { m_pending = link; }
    PendingDeepLink getPendingLink() const { return m_pending; }
    bool hasPendingLink() const { return !m_pending.url.empty(); }
    void clearPendingLink() { m_pending = PendingDeepLink(); }

    // Video id and group of a link without the social services' say.
    static void splitVideoLink(const std::string& url, std::string& videoId, std::string& groupId);

private:
    PendingDeepLink m_pending;
    ChannelModel* m_model;
};

} // namespace channel
