#include "cloud/channel/ChannelConfig.h"

#include "cloud/channel/ChannelConstants.h"
#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/session/Configuration.h"
#include "cloud/framework/lang/Format.h"
#include "cloud/framework/pf/DeviceInfo.h"

#include <exception>

namespace channel
{

namespace
{

std::string serviceAddress(const char* path)
{
    return std::string("https://") + SERVICE_HOST + path;
}

std::string webSiteAddress()
{
    return std::string("https://") + WEB_SITE_HOST + "/";
}

bool isDefaultGroup(const std::string& groupId)
{
    return groupId == DEFAULT_GROUP_ID;
}

} // namespace

ChannelConfig::ChannelConfig(tmv::Configuration* configuration) : m_configuration(configuration)
{
}

std::string ChannelConfig::defaultBaseUrl()
{
    return serviceAddress("/channel/1.2/");
}

std::string ChannelConfig::defaultSharingUrl()
{
    return serviceAddress("/channel/1.2/social/metadata/");
}

std::string ChannelConfig::value(const char* key, const std::string& fallback) const
{
    if (!m_configuration)
        return fallback;
    try
    {
        std::string text = m_configuration->fetch(key);
        return text.empty() ? fallback : text;
    }
    catch (const std::exception&)
    {
        return fallback;
    }
}

bool ChannelConfig::flag(const char* key, bool fallback) const
{
    return value(key, fallback ? "1" : "0") == "1";
}

std::string ChannelConfig::getBaseUrl() const
{
    return value("channel.base_url", defaultBaseUrl());
}

std::string ChannelConfig::getFrontUrl() const
{
    return value("channel.front_url", serviceAddress("/channelfront/1.2/cinemaPanel"));
}

std::string ChannelConfig::getSharingUrl() const
{
    return value("channel.sharing_url", defaultSharingUrl());
}

std::string ChannelConfig::getRedirectUrl(const std::string& groupId) const
{
    return isDefaultGroup(groupId) ? value("channel.redirect_url", webSiteAddress())
                                   : value("channel.gvc.redirect_url", webSiteAddress());
}

std::string ChannelConfig::getGamingGroupId() const
{
    return value("channel.gvc.groupId", DEFAULT_GROUP_ID);
}

bool ChannelConfig::isEnabled(const std::string& groupId) const
{
    return isDefaultGroup(groupId) ? flag("channel.enabled", true) : isGamingEnabled();
}

bool ChannelConfig::isGamingEnabled() const
{
    return flag("channel.gvc.enabled", false);
}

bool ChannelConfig::isRedirectEnabled(const std::string& groupId) const
{
    return isDefaultGroup(groupId) ? flag("channel.redirect_enabled", false)
                                   : flag("channel.gvc.redirect_enabled", false);
}

bool ChannelConfig::showFacebook() const
{
    return flag("social.showFacebook", true);
}

bool ChannelConfig::showTwitter() const
{
    return flag("social.showTwitter", true);
}

bool ChannelConfig::showWeibo() const
{
    return flag("social.showWeibo", true);
}

bool ChannelConfig::showOther() const
{
    return flag("social.showOther", true);
}

bool ChannelConfig::isAnySharingServiceShown() const
{
    return showFacebook() || showTwitter() || showWeibo() || showOther();
}

bool ChannelConfig::isVideoAgeRatingEnabled() const
{
    return flag("channel.videoAgeRating", false);
}

std::string ChannelConfig::getDeviceQuery() const
{
    pf::DeviceInfo device;
    std::string query = "on=" + tmv::urlEncode(device.getOSName());
    query += "&ov=" + tmv::urlEncode(device.getOSVersion());
    query += "&dm=" + tmv::urlEncode(device.getModel());
    query += lang::Format("&sw={0}&sh={1}", m_viewParameters.width, m_viewParameters.height).toString();
    return query;
}

} // namespace channel
