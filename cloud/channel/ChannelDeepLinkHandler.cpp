#include "cloud/channel/ChannelDeepLinkHandler.h"

#include "cloud/channel/ChannelConstants.h"
#include "cloud/channel/ChannelLinks.h"
#include "cloud/channel/ChannelModel.h"
#include "cloud/socialnetwork/SocialManager.h"

#include <exception>
#include <vector>

namespace channel
{

namespace
{

const char VIDEO_PREFIX[] = "glimmetstv/video/";
const char GROUP_SEGMENT[] = "group/";
const char CHANNEL_SEGMENT[] = "/channel/";

const std::vector<std::string>& videoPrefixes()
{
    static const std::vector<std::string> prefixes = {
        VIDEO_PREFIX,
        "glimmetstv/channels/",
        std::string(WEB_SITE_HOST) + "/channels/",
        std::string(SERVICE_HOST) + "/channel/",
    };
    return prefixes;
}

std::string lastPiece(const std::string& text)
{
    return splitText(text, '/').back();
}

std::string decodeSlashes(std::string text)
{
    replaceAll(text, "%2F", "/");
    replaceAll(text, "%2f", "/");
    return text;
}

// The text from `start` up to the next "/", or to the end.
std::string segmentFrom(const std::string& text, std::size_t start)
{
    const std::size_t slash = text.find('/', start);
    return text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
}

} // namespace

void ChannelDeepLinkHandler::splitVideoLink(const std::string& url, std::string& videoId, std::string& groupId)
{
    videoId.clear();
    groupId.clear();
    for (const std::string& prefix : videoPrefixes())
    {
        const std::size_t found = url.find(prefix);
        if (found == std::string::npos)
            continue;
        const std::size_t start = found + prefix.size();
        const std::size_t slash = url.find('/', start);
        if (slash == std::string::npos)
            videoId = url.substr(start);
        else if (prefix != VIDEO_PREFIX)
            videoId = lastPiece(url);
        else
        {
            videoId = url.substr(start, slash - start);
            const std::size_t group = url.find(GROUP_SEGMENT, slash);
            if (group != std::string::npos)
                groupId = segmentFrom(url, group + sizeof(GROUP_SEGMENT) - 1);
        }
        return;
    }
}

VideoInfo ChannelDeepLinkHandler::parseVideoLink(const std::string& url)
{
    AppLinkData data;
    std::string videoId;
    std::string groupId;
    std::string sharePath;
    if (social::HalverySocialManager::getInstance().onOpenUrl(url, &data))
    {
        if (data.kind == 1)
        {
            const std::string target = decodeSlashes(data.url);
            videoId = lastPiece(target);
            sharePath = getUrlPath(target);
        }
    }
    else
    {
        splitVideoLink(url, videoId, groupId);
        sharePath = getUrlPath(url);
    }
    if (videoId.empty())
        return VideoInfo();
    const util::JSON found = m_model ? m_model->findVideo(videoId) : util::JSON();
    VideoInfo video;
    if (found.isNull())
        video.id = videoId;
    else
        video = videoInfoFromContentJson(found, sharePath);
    video.groupId = groupId;
    return video;
}

VideoInfo ChannelDeepLinkHandler::parseVideoResponse(const std::string& text)
{
    try
    {
        util::JSON json;
        json.parse(text);
        return videoInfoFromContentJson(json, std::string());
    }
    catch (const std::exception&)
    {
        return VideoInfo();
    }
}

GroupLinkInfo ChannelDeepLinkHandler::parseGroupLink(const std::string& url)
{
    const std::string text = decodeSlashes(url);
    GroupLinkInfo info;
    const std::size_t marker = text.find(GROUP_LINK_MARKER);
    if (marker == std::string::npos)
        return info;
    const std::size_t afterMarker = marker + sizeof(GROUP_LINK_MARKER) - 1;
    const std::size_t channel = text.find(CHANNEL_SEGMENT, afterMarker);
    if (channel != std::string::npos)
        info.channelId = segmentFrom(text, channel + sizeof(CHANNEL_SEGMENT) - 1);
    const std::size_t slash = text.find('/', afterMarker);
    if (slash != std::string::npos)
        info.groupId = text.substr(afterMarker, slash - afterMarker);
    return info;
}

} // namespace channel
