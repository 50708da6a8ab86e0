#pragma once

// The session configuration: a flat table of named texts ("device.logLevel",
// "channel.enabled" ...) that the backend hands the application. It gives no
// meaning to any key. Filled from the cached copy of the last fetched answer
// (registry "cloud"/"session_configuration"), from the "config" of a login
// answer, or by its own request to "configuration/1.0/sessions/my", which the
// first fetch() of an object makes.

#include "cloud/framework/util/JSON.h"

#include <functional>
#include <string>

namespace tmv
{

class Identity;

class Configuration
{
public:
    // The identity is not owned and must outlive the configuration and every
    // asynchronous fetch it started.
    explicit Configuration(Identity* identity);
    virtual ~Configuration();
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    // Fetches first when this object never fetched; may throw.
    virtual std::string fetch(const std::string& key);
    // "" for an absent key.
    virtual std::string get(const std::string& key) const;
    // Returns at once; exactly one callback runs later, inside the cloud
    // update on the main thread. Both must be set.
    virtual void fetch(const std::string& key,
                       const std::function<void(const std::string& key, const std::string& value)>& onSuccess,
                       const std::function<void(const std::string& message)>& onError);
    // Replaces the values and the cached copy; throws CloudServiceException.
    virtual void fetchConfiguration();
    // Replaces the values from the cached copy; never throws.
    virtual void loadConfigrationFromCache();
    // Replaces the values with the members of a "config" object.
    virtual void readConfiguration(const util::JSON& json);

    class ConfigurationImpl;

private:
    ConfigurationImpl* m_impl;
};

} // namespace tmv
