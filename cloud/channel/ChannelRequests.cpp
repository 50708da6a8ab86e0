#include "cloud/channel/ChannelRequests.h"

#include "cloud/channel/CachedUrlProtocol.h"
#include "cloud/channel/ChannelConfig.h"
#include "cloud/channel/ChannelConstants.h"
#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/identity/Identity.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/pf/Locale.h"

#include <cctype>
#include <exception>

namespace channel
{

namespace
{

void postToMain(std::function<void()> call)
{
    lang::event::post(lang::event::EXECUTE, std::move(call));
}

} // namespace

std::string encodeQueryText(const std::string& text)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '%' || c == '=' || c == '&' ||
            c == '+')
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

ChannelRequests::ChannelRequests(ChannelConfig* config, tmv::Identity* identity)
    : m_config(config), m_identity(identity)
{
    if (!config)
        throw tmv::CloudServiceException("ChannelRequests::ChannelRequests: Invalid 'config' argument.");
    if (!identity)
        throw tmv::CloudServiceException("ChannelRequests::ChannelRequests: Invalid 'identity' in config.");
}

ChannelRequests::~ChannelRequests() = default;

void ChannelRequests::waitForCalls()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_idle.wait(lock, [this] { return m_running == 0; });
}

void ChannelRequests::start(std::function<void()> work, PlainFunction onFailure)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_running;
    }
    lang::Ptr<ChannelRequests> self = this;
    lang::Functor body(lang::heldFromNow(
        [self, work = std::move(work), onFailure]
        {
            try
            {
                work();
            }
            catch (const std::exception&)
            {
                postToMain(onFailure);
            }
            self->finished();
        }));
    try
    {
        lang::Ptr<lang::Thread> thread = new lang::Thread(body, false);
    }
    catch (const std::exception&)
    {
        // No thread: the call fails like one whose work failed.
        postToMain(onFailure);
        finished();
    }
}

void ChannelRequests::finished()
{
    std::lock_guard<std::mutex> lock(m_lock);
    --m_running;
    m_idle.notify_all();
}

std::string ChannelRequests::token() const
{
    return tmv::urlEncode(m_identity->getAccessToken(tmv::Identity::RequireOwnToken));
}

std::string ChannelRequests::get(const std::string& url)
{
    const net::HttpResponse response = channelHttpGet(url);
    if (response.status != 200)
        throw tmv::CloudServiceException(response.body, response.status);
    return response.body;
}

std::string ChannelRequests::videosPath(const std::string& groupId) const
{
    const bool gaming = m_config->isGamingEnabled() && groupId == m_config->getGamingGroupId();
    return gaming ? GAMING_VIDEOS_PATH : CONTENT_VIDEOS_PATH;
}

void ChannelRequests::getChannelFrontUrl(BodyFunction onSuccess, PlainFunction onFailure)
{
    std::string locale = m_config->getViewParameters().locale;
    if (locale.empty())
    {
        const std::vector<std::string> languages = pf::Locale().getPreferedLanguages();
        locale = languages.empty() ? "en_EN" : languages.front();
    }
    const std::string url =
        m_config->getFrontUrl() + "?" + m_config->getDeviceQuery() + "&locale=" + tmv::urlEncode(locale);
    start([this, url, onSuccess]
          { postToMain([onSuccess, full = url + "&accessToken=" + token()] { onSuccess(full); }); },
          std::move(onFailure));
}

void ChannelRequests::getVideos(const std::string& groupId, BodyFunction onSuccess, PlainFunction onFailure)
{
    getVideo(std::string(), groupId, std::move(onSuccess), std::move(onFailure));
}

void ChannelRequests::getVideo(const std::string& videoId, const std::string& groupId, BodyFunction onSuccess,
                               PlainFunction onFailure)
{
    start(
        [this, videoId, groupId, onSuccess]
        {
            std::string url = m_config->getBaseUrl() + videosPath(groupId);
            if (!videoId.empty())
                url.append("/").append(tmv::urlEncode(videoId));
            url.append("?").append(m_config->getDeviceQuery()).append("&accessToken=").append(token());
            postToMain([onSuccess, body = get(url)] { onSuccess(body); });
        },
        std::move(onFailure));
}

void ChannelRequests::sendVideoPlaybackStarted(const std::string& trackingQuery, PlainFunction onSuccess,
                                               PlainFunction onFailure)
{
    const std::string query = m_config->getDeviceQuery() + "&" + encodeQueryText(trackingQuery);
    start(
        [this, query, onSuccess]
        {
            get(m_config->getBaseUrl() + PLAYBACK_STARTED_PATH + "?" + query + "&accessToken=" + token());
            postToMain(onSuccess);
        },
        std::move(onFailure));
}

void ChannelRequests::sendTrackingEvent(const std::string& videoId, const std::string& event, PlainFunction onSuccess,
                                        PlainFunction onFailure)
{
    const std::string query = "&id=" + tmv::urlEncode(videoId) + "&event=" + tmv::urlEncode(event);
    start(
        [this, query, onSuccess]
        {
            get(m_config->getBaseUrl() + TRACKING_EVENT_PATH + "?" + query + "&accessToken=" + token());
            postToMain(onSuccess);
        },
        std::move(onFailure));
}

} // namespace channel
