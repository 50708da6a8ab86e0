#pragma once

// The channel's settings: every key of the services configuration the
// channel reads, answered with its built-in default when the configuration
// has no (or an empty) value or cannot answer; booleans are true only for
// "1". Nothing is cached, so a configuration fetched later counts at once.
// Also holds the view parameters the facade sets before opening a view and
// builds the device query every channel request carries.

#include <cstdint>
#include <string>

namespace tmv
{
class Configuration;
}

namespace channel
{

struct ChannelViewParameters
{
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t width = 0;  // pixels
    int32_t height = 0; // pixels
    int32_t loadTimeoutSeconds = 0;
    std::string locale; // empty: the device's preferred language
    std::string imagesPath;
    std::string entryPoint;
    std::string opening; // what the front page opens first; emptied once it loaded
};

class ChannelConfig
{
public:
    // Not owned; may be null (every key then gives its default).
    explicit ChannelConfig(tmv::Configuration* configuration);

    ChannelViewParameters getViewParameters() const { return m_viewParameters; }
    void setViewParameters(const ChannelViewParameters& parameters) { m_viewParameters = parameters; }

    std::string getBaseUrl() const;
    std::string getFrontUrl() const;
    std::string getSharingUrl() const;
    std::string getRedirectUrl(const std::string& groupId) const;
    std::string getGamingGroupId() const;
    bool isEnabled(const std::string& groupId) const;
    bool isGamingEnabled() const;
    bool isRedirectEnabled(const std::string& groupId) const;
    bool showFacebook() const;
    bool showTwitter() const;
    bool showWeibo() const;
    bool showOther() const;
    bool isAnySharingServiceShown() const;
    bool isVideoAgeRatingEnabled() const;
    // "on=..&ov=..&dm=..&sw=..&sh=.." without a leading "?".
    std::string getDeviceQuery() const;

    // The built-in default addresses.
    static std::string defaultBaseUrl();
    static std::string defaultSharingUrl();

private:
    std::string value(const char* key, const std::string& fallback) const;
    bool flag(const char* key, bool fallback) const;

    tmv::Configuration* m_configuration;
    ChannelViewParameters m_viewParameters;
};

} // namespace channel
