#include "cloud/core/session/Configuration.h"

#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/lang/Thread.h"

#include <ctime>
#include <map>
#include <mutex>

namespace tmv
{

namespace
{

using Values = std::map<std::string, std::string>;

const char CACHE_KEY[] = "session_configuration";

std::string valueText(const util::JSON& value)
{
    switch (value.getType())
    {
    case util::JSON::TYPE_BOOL:
        return boolToString(value.getBool());
    case util::JSON::TYPE_NUMBER:
        return uint64ToString(value.getULong());
    case util::JSON::TYPE_STRING:
        return value.getString();
    default:
        throw CloudServiceException(
            "JSON parse error when parsing session configuration: unsupported property value type", -1);
    }
}

Values convertMembers(const util::JSON::ObjectType& members)
{
    Values values;
    for (const auto& [key, value] : members)
        values[key] = valueText(value);
    return values;
}

Values parseConfigurationText(const std::string& text)
{
    util::JSON json;
    json.parse(text);
    if (!json.hasObject("config"))
        return Values();
    return convertMembers(json.getObject("config"));
}

} // namespace

class Configuration::ConfigurationImpl
{
public:
    explicit ConfigurationImpl(Identity* identity) : identity(identity) {}

    std::string get(const std::string& key)
    {
        std::lock_guard<lang::Mutex> lock(mutex);
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }

    std::string fetch(const std::string& key)
    {
        std::lock_guard<lang::Mutex> lock(mutex);
        if (lastFetchTime == 0)
            fetchConfiguration();
        return get(key);
    }

    void fetchConfiguration()
    {
        std::lock_guard<lang::Mutex> lock(mutex);
        // Set before the request: a failed fetch still counts as the one
        // fetch of fetch(key).
        lastFetchTime = static_cast<int32_t>(std::time(nullptr));
        const HalveryRequest request("configuration", "1.0", "sessions/my");
        const net::HttpResponse response =
            executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(), *identity, request, Identity::RequireOwnToken);
        try
        {
            values = parseConfigurationText(response.body);
            setCloudRegistryValue(CACHE_KEY, response.body);
        }
        catch (...)
        {
            throw CloudServiceException("Unable to parse configuration response", -1);
        }
    }

    void loadConfigrationFromCache()
    {
        std::lock_guard<lang::Mutex> lock(mutex);
        try
        {
            values = parseConfigurationText(getCloudRegistryValue(CACHE_KEY));
        }
        catch (...)
        {
            // A damaged cache leaves the values as they are.
        }
    }

    void readConfiguration(const util::JSON& json)
    {
        std::lock_guard<lang::Mutex> lock(mutex);
        values = convertMembers(json.getObject());
    }

    Identity* identity;
    lang::Mutex mutex;
    Values values;
    int32_t lastFetchTime = 0;
};

Configuration::Configuration(Identity* identity) : m_impl(new ConfigurationImpl(identity))
{
}

Configuration::~Configuration()
{
    delete m_impl;
}

std::string Configuration::fetch(const std::string& key)
{
    return m_impl->fetch(key);
}

std::string Configuration::get(const std::string& key) const
{
    return m_impl->get(key);
}

void Configuration::fetch(const std::string& key,
                          const std::function<void(const std::string&, const std::string&)>& onSuccess,
                          const std::function<void(const std::string&)>& onError)
{
    ConfigurationImpl* impl = m_impl;
    lang::Ptr<lang::Thread> worker =
        new lang::Thread(lang::Functor(lang::heldFromNow(
                             [impl, key, onSuccess, onError]
                             {
                                 std::function<void()> result;
                                 try
                                 {
                                     const std::string value = impl->fetch(key);
                                     result = [onSuccess, key, value] { onSuccess(key, value); };
                                 }
                                 catch (const CloudServiceException& e)
                                 {
                                     result = [onError, message = std::string(e.what())] { onError(message); };
                                 }
                                 catch (const util::JSON::JSONException& e)
                                 {
                                     result = [onError, message = std::string(e.what())] { onError(message); };
                                 }
                                 lang::event::post(lang::event::EXECUTE, result);
                             })),
                         false);
}

void Configuration::fetchConfiguration()
{
    m_impl->fetchConfiguration();
}

void Configuration::loadConfigrationFromCache()
{
    m_impl->loadConfigrationFromCache();
}

void Configuration::readConfiguration(const util::JSON& json)
{
    m_impl->readConfiguration(json);
}

} // namespace tmv
