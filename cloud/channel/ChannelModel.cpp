#include "cloud/channel/ChannelModel.h"

#include "cloud/channel/ChannelConstants.h"
#include "cloud/channel/ChannelLinks.h"
#include "cloud/channel/internal/VideoJson.h"

#include <algorithm>
#include <ctime>
#include <exception>

namespace channel
{

namespace
{

using internal::readCuePoint;
using internal::readFlag;
using internal::readText;

VideoInfo readContentVideo(const util::JSON& object, const std::string& sharePath)
{
    VideoInfo video;
    video.contentUrl = object.getString("contentUrl");
    video.id = object.getString("id");
    if (object.hasKey("length"))
    {
        video.length = internal::readLength(object.getValue("length"));
    }
    readText(object, "ageRating", video.ageRating);
    readText(object, "title", video.title);
    readText(object, "marketingName", video.marketingName);
    readText(object, "sharingDescription", video.sharingDescription);
    readText(object, "thumbnailUrl", video.thumbnailUrl);
    readFlag(object, "noAds", video.noAds);
    if (object.hasArray("categories"))
    {
        const util::JSON::ArrayType& categories = object.getArray("categories");
        if (!categories.empty())
        {
            if (!categories.back().isString())
                throw internal::UnreadableVideo();
            video.category = categories.back().getString();
        }
    }
    if (object.hasString("sharingUrl"))
        video.sharingUrl = object.getString("sharingUrl");
    else
        video.sharingUrl = buildShareUrl(sharePath, video.category, video.id);
    if (object.hasArray("cuePoints"))
        for (const util::JSON& element : object.getArray("cuePoints"))
            video.cuePoints.push_back(readCuePoint(element));
    return video;
}

} // namespace

VideoInfo videoInfoFromContentJson(const util::JSON& object, const std::string& sharePath)
{
    if (!object.isObject() || !object.hasString("id") || !object.hasString("contentUrl"))
        return VideoInfo();
    try
    {
        return readContentVideo(object, sharePath);
    }
    catch (const internal::UnreadableVideo&)
    {
        return VideoInfo();
    }
}

ChannelModel::ChannelModel(const std::string& text)
{
    try
    {
        util::JSON parsed;
        parsed.parse(text);
        if (parsed.isObject())
            m_state = parsed;
    }
    catch (const std::exception&)
    {
        // Unreadable stored text: an empty model.
    }
    m_prerollCountdown = hasWatchedVideos() ? 0 : std::max(1, PREROLL_PERIOD);
}

std::string ChannelModel::toText() const
{
    return m_state.toString(false);
}

util::JSON& ChannelModel::objectMember(util::JSON& parent, const std::string& key)
{
    if (!parent.isObject())
        parent = util::JSON::ObjectType();
    util::JSON& child = parent[key];
    if (!child.isObject())
        child = util::JSON::ObjectType();
    return child;
}

const util::JSON* ChannelModel::member(const std::string& key) const
{
    if (!m_state.isObject() || !m_state.hasObject(key))
        return nullptr;
    return &m_state.getValue(key);
}

bool ChannelModel::hasNewVideos() const
{
    return member("newVideos") != nullptr;
}

void ChannelModel::setLastOpenedTimestamp(const std::string& timestamp)
{
    objectMember(m_state, "newVideos")["lastOpenedTimestamp"] = timestamp;
}

std::string ChannelModel::getLastOpenedTimestamp() const
{
    const util::JSON* videos = member("newVideos");
    if (videos && videos->hasString("lastOpenedTimestamp"))
        return videos->getString("lastOpenedTimestamp");
    return DEFAULT_TIMESTAMP;
}

void ChannelModel::setNewVideosCount(int count, bool stamp)
{
    util::JSON& videos = objectMember(m_state, "newVideos");
    videos["num"] = count;
    if (stamp)
        videos["lastUpdatedTimestamp"] = timeToText(std::time(nullptr));
}

std::string ChannelModel::getContentTimestamp() const
{
    const util::JSON* content = member("contentVideos");
    if (content && content->hasString("lastAllContentUpdatedTimestamp"))
        return content->getString("lastAllContentUpdatedTimestamp");
    return DEFAULT_TIMESTAMP;
}

void ChannelModel::setContent(const std::string& response, const std::string& timestamp)
{
    util::JSON parsed;
    try
    {
        parsed.parse(response);
    }
    catch (const std::exception&)
    {
        return;
    }
    if (!parsed.isObject() || !parsed.hasArray("content"))
        return;
    parsed["lastAllContentUpdatedTimestamp"] = timestamp;
    if (!m_state.isObject())
        m_state = util::JSON::ObjectType();
    m_state["contentVideos"] = parsed;
}

util::JSON ChannelModel::findVideo(const std::string& videoId) const
{
    const util::JSON* content = member("contentVideos");
    if (videoId.empty() || !content || !content->hasArray("content"))
        return util::JSON();
    for (const util::JSON& element : content->getArray("content"))
    {
        if (element.isObject() && element.hasString("id") && element.getString("id") == videoId &&
            element.hasString("contentUrl"))
            return element;
    }
    return util::JSON();
}

bool ChannelModel::hasWatchedVideos() const
{
    const util::JSON* watched = member("watchedVideos");
    return watched && !watched->getObject().empty();
}

bool ChannelModel::isWatched(const std::string& videoId) const
{
    const util::JSON* watched = member("watchedVideos");
    return !videoId.empty() && watched && watched->hasObject(videoId);
}

void ChannelModel::markWatched(const std::string& videoId, bool& firstViewToday)
{
    const long now = static_cast<long>(std::time(nullptr));
    const std::string nowText = timeToText(now);
    util::JSON& entry = objectMember(objectMember(m_state, "watchedVideos"), videoId);
    entry = util::JSON::ObjectType();
    entry["ts"] = nowText;
    util::JSON& last = objectMember(m_state, "lastWatchedVideo");
    firstViewToday = !(last.hasString("ts") && isSameDay(textToTime(last.getString("ts")), now));
    last["ts"] = nowText;
}

std::vector<std::string> ChannelModel::getWatchedVideoIds() const
{
    std::vector<std::string> ids;
    if (const util::JSON* watched = member("watchedVideos"))
        for (const auto& [id, value] : watched->getObject())
            ids.push_back(id);
    return ids;
}

void ChannelModel::stepPrerollCountdown()
{
    if (m_prerollCountdown > 0)
        --m_prerollCountdown;
    else
        m_prerollCountdown = std::max(0, PREROLL_PERIOD - 1);
}

} // namespace channel
