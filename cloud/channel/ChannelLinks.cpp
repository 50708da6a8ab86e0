#include "cloud/channel/ChannelLinks.h"

#include "cloud/channel/ChannelConfig.h"
#include "cloud/channel/ChannelConstants.h"

#include <cstdlib>
#include <ctime>

namespace channel
{

namespace
{

std::string& base()
{
    static std::string value = ChannelConfig::defaultSharingUrl();
    return value;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

const std::string& shareUrlBase()
{
    return base();
}

void setShareUrlBase(const std::string& value)
{
    base() = value;
}

std::string buildShareUrl(const std::string& sharePath, const std::string& category, const std::string& videoId)
{
    const std::string& b = base();
    if (contains(b, std::string(SERVICE_HOST) + "/channel") && contains(b, "social/metadata"))
        return b + videoId;
    if (!sharePath.empty())
        return b + sharePath;
    if (!category.empty())
        return b + "channels/" + category + "/" + videoId;
    return b + videoId;
}

void prepareForPlayback(VideoInfo& video, const std::string& deviceQuery)
{
    std::map<std::string, std::string> scratch;
    parseUrlQuery(video.contentUrl, video.trackingQuery, scratch);
    if (video.trackingQuery.empty())
        video.trackingQuery = "id=" + video.id;
    else if (!contains(video.trackingQuery, "id="))
        video.trackingQuery += "&id=" + video.id;
    video.contentUrl += contains(video.contentUrl, "?") ? "&" : "?";
    video.contentUrl += deviceQuery;
}

std::vector<std::string> splitText(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t found = text.find(separator, start);
        if (found == std::string::npos)
        {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

void parseUrlQuery(const std::string& url, std::string& query, std::map<std::string, std::string>& pairs)
{
    const std::vector<std::string> pieces = splitText(url, '?');
    if (pieces.size() != 2)
        return;
    query = pieces[1];
    for (const std::string& pair : splitText(query, '&'))
    {
        const std::vector<std::string> parts = splitText(pair, '=');
        if (parts.size() == 2)
            pairs[parts[0]] = parts[1];
    }
}

std::string extractArgument(const std::string& text, const std::string& opener, char closer)
{
    const std::size_t open = text.find(opener);
    if (open == std::string::npos)
        return std::string();
    const std::size_t start = open + opener.size();
    const std::size_t close = text.rfind(closer);
    if (close == std::string::npos || close < start)
        return std::string();
    return text.substr(start, close - start);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos)
    {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

std::string getUrlPath(const std::string& url)
{
    const std::size_t marker = url.find("://");
    if (marker == std::string::npos || url.find("://", marker + 3) != std::string::npos)
        return std::string();
    const std::string rest = url.substr(marker + 3);
    const std::size_t slash = rest.find('/');
    return slash == std::string::npos ? std::string() : rest.substr(slash + 1);
}

std::string timeToText(long seconds)
{
    return std::to_string(seconds);
}

long textToTime(const std::string& text)
{
    return std::atol(text.c_str());
}

bool isSameDay(long a, long b)
{
    const std::time_t ta = a;
    const std::time_t tb = b;
    std::tm da{};
    std::tm db{};
    localtime_r(&ta, &da);
    localtime_r(&tb, &db);
    return da.tm_mday == db.tm_mday && da.tm_mon == db.tm_mon && da.tm_year == db.tm_year;
}

} // namespace channel
