#include "cloud/core/identity/IdentityLevel1.h"

#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/identity/ClientSignature.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/framework/pf/DeviceID.h"
#include "cloud/framework/pf/DeviceInfo.h"

#include <mutex>

namespace tmv
{

namespace
{

const char SDK_VERSION[] = "1130100";
const char FRAMEWORK_VERSION[] = "66592";

std::string orDefaultChannel(const std::string& channel)
{
    return channel.empty() ? getDefaultDistributionChannel() : channel;
}

} // namespace

IdentityLevel1::IdentityLevel1(const std::string& serverUrl, const std::string& clientId,
                               const std::string& clientSecret, const std::string& clientVersion,
                               const std::string& distributionChannel)
    : m_serverUrl(serverUrl), m_clientId(clientId), m_clientSecret(clientSecret), m_clientVersion(clientVersion),
      m_distributionChannel(orDefaultChannel(distributionChannel))
{
}

DeviceAccessParameters IdentityLevel1::gatherParameters()
{
    DeviceAccessParameters p;
    p.serverUrl = m_serverUrl;
    p.clientId = m_clientId;
    p.clientVersion = m_clientVersion;
    p.persistentGuid = pf::DeviceID().getDeviceID();
    p.installationId = getAccountUuid();
    pf::DeviceInfo info;
    p.deviceType = info.getModel();
    p.os = info.getOSName();
    p.osVersion = info.getOSVersion();
    p.clientSecret = m_clientSecret;
    p.distributionChannel = m_distributionChannel;
    p.utcOffset = getUtcOffset();
    return p;
}

void IdentityLevel1::getDeviceParameters(ParameterList& out)
{
    out = deviceAccessForm(gatherParameters());
}

NorvashDeviceIdentity::NorvashDeviceIdentity(const std::string& serverUrl, const std::string& clientId,
                                             const std::string& clientVersion, const std::string& clientSecret,
                                             const std::string& locale, const std::string& distributionChannel,
                                             const std::string& definition, const std::string& buildId)
    : IdentityLevel1(serverUrl, clientId, clientSecret, clientVersion, distributionChannel), m_locale(locale),
      m_definition(definition), m_buildId(buildId)
{
}

DeviceAccessParameters NorvashDeviceIdentity::gatherParameters()
{
    DeviceAccessParameters p = IdentityLevel1::gatherParameters();
    p.locale = m_locale;
    p.definition = m_definition;
    p.buildId = m_buildId;
    return p;
}

void NorvashDeviceIdentity::fetchTokens()
{
    std::lock_guard<lang::Mutex> lock(getTokenMutex());
    updateTokens(requestDeviceAccess(gatherParameters()));
}

ParameterList deviceAccessForm(const DeviceAccessParameters& p)
{
    const auto [signature, salt] = createClientSignature(p.clientSecret, p.clientId);
    ParameterList form;
    addFormParameter(form, "clientId", p.clientId);
    addFormParameter(form, "clientSignature", signature);
    addFormParameter(form, "clientSalt", salt);
    addFormParameter(form, "clientVersion", p.clientVersion);
    addFormParameter(form, "persistentGuid", p.persistentGuid);
    addFormParameter(form, "installationId", p.installationId);
    addFormParameter(form, "deviceType", p.deviceType);
    addFormParameter(form, "os", p.os);
    addFormParameter(form, "osVersion", p.osVersion);
    addFormParameter(form, "sdkVersion", SDK_VERSION);
    addFormParameter(form, "pellbrookVersion", FRAMEWORK_VERSION);
    const std::pair<const char*, const std::string*> optional[] = {
        {"distributionChannel", &p.distributionChannel},
        {"locale", &p.locale},
        {"utcOffset", &p.utcOffset},
        {"definition", &p.definition},
        {"buildId", &p.buildId},
    };
    for (const auto& [name, value] : optional)
    {
        if (!value->empty())
            addFormParameter(form, name, *value);
    }
    return form;
}

Tokens requestDeviceAccess(const DeviceAccessParameters& parameters)
{
    Request request(parameters.serverUrl + "/identity/2.0/access");
    request.setBody(FormDataBody(deviceAccessForm(parameters)));
    const net::HttpResponse response = executeSend(CloudNetworkAccessProxy::getInstance(), request);
    if (response.status != 200)
        throw CloudServiceException(lang::Format("Login level 1 failure: {0}", response.status).toString(),
                                    response.status);
    return readAccessResponse(response.body);
}

Tokens readAccessResponse(const std::string& body)
{
    Tokens tokens;
    try
    {
        util::JSON json;
        json.parse(body);
        tokens.accessToken = json.getString("accessToken");
        tokens.refreshToken = json.getString("refreshToken");
        if (json.hasString("segment"))
            tokens.segment = json.getString("segment");
        const int64_t expiresIn = json.getLong("expiresIn");
        tokens.expiresAt = expiresIn >= 1 ? expiryFromNow(expiresIn) : 0;
    }
    catch (const util::JSON::JSONException&)
    {
        throw CloudServiceException("JSON parse error when parsing access response", -1);
    }
    if (tokens.refreshToken.empty() || tokens.accessToken.empty())
        throw CloudServiceException("Server responded with empty access token", -1);
    return tokens;
}

} // namespace tmv
