#include "cloud/core/identity/IdentityLevel2.h"

#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/storage/CloudRegistry.h"

#include <mutex>

namespace tmv
{

IdentityLevel2::IdentityLevel2(Identity* level1) : m_level1(level1)
{
    const std::string cached = getCloudRegistryValue(profileKey());
    if (!cached.empty())
        m_profile = readUserProfile(cached);
}

IdentityLevel2::~IdentityLevel2() = default;

std::string IdentityLevel2::getAccessToken(AccessTokenRetrievalMode mode)
{
    try
    {
        return Identity::getAccessToken(mode);
    }
    catch (const CloudServiceNorvashLoginRequiredException&)
    {
        if (mode != AllowDeviceToken || !m_level1)
            throw;
        return m_level1->getAccessToken(RequireOwnToken);
    }
}

std::string IdentityLevel2::getServerUrl()
{
    return m_level1->getServerUrl();
}

std::string IdentityLevel2::getDistributionChannel()
{
    return m_level1->getDistributionChannel();
}

std::string IdentityLevel2::getClientId()
{
    return m_level1->getClientId();
}

int IdentityLevel2::hasCapability(int capability)
{
    return m_level1->hasCapability(capability);
}

void IdentityLevel2::updateTokens(const Tokens& tokens)
{
    std::lock_guard<lang::Mutex> lock(getTokenMutex());
    Identity::updateTokens(tokens);
    setCloudRegistryValue(getRefreshTokenKey(), getCurrentRefreshToken());
}

void IdentityLevel2::setProfileName(const std::string& name)
{
    m_profileName = name;
}

std::string IdentityLevel2::getProfileName()
{
    return m_profileName;
}

IdentityLevel1* IdentityLevel2::getIdentityLevel1()
{
    return dynamic_cast<IdentityLevel1*>(m_level1);
}

Tokens IdentityLevel2::refresh(const std::string& refreshToken)
{
    Identity* device = m_level1;
    if (!device->isLoggedIn())
        device->fetchTokens();
    IdentityRequest request("refresh");
    ParameterList form;
    addFormParameter(form, "level1RefreshToken", device->getRefreshToken());
    addFormParameter(form, "refreshToken", refreshToken);
    request.setBody(FormDataBody(form));
    const net::HttpResponse response =
        executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *device, request, RequireOwnToken);
    return readAccessResponse(response.body);
}

void IdentityLevel2::fetchTokens()
{
    std::lock_guard<lang::Mutex> lock(getTokenMutex());
    const std::string stored = getCloudRegistryValue(getRefreshTokenKey());
    Tokens remembered;
    remembered.refreshToken = stored;
    Identity::updateTokens(remembered);
    m_level1->getAccessToken(RequireOwnToken);
    if (stored.empty())
    {
        onLoginRequired();
        return;
    }
    try
    {
        const Tokens tokens = refresh(getCurrentRefreshToken());
        if (!tokens.accessToken.empty())
            fetchUserProfile(tokens.accessToken);
        updateTokens(tokens);
    }
    catch (const CloudServiceException& e)
    {
        if (e.getCode() != 403)
            throw;
        // The server ended the remembered session.
        setCloudRegistryValue(getRefreshTokenKey(), "");
        onLoginRequired();
    }
}

void IdentityLevel2::logout()
{
    Identity::logout();
    if (m_level1)
        m_level1->logout();
    setCloudRegistryValue(getRefreshTokenKey(), "");
    clearUserProfile();
}

Tokens readSessionTokens(const util::JSON& json)
{
    Tokens tokens;
    std::string segment;
    for (const util::JSON& element : json.getArray("segments"))
    {
        if (!segment.empty())
            segment += ", ";
        segment += std::to_string(element.getLong());
    }
    tokens.segment = segment;
    const util::JSON& auth = json.getValue("userAuth");
    auth.checkType(util::JSON::TYPE_OBJECT);
    tokens.accessToken = auth.getString("accessToken");
    tokens.refreshToken = auth.getString("refreshToken");
    tokens.expiresAt = expiryFromNow(auth.getLong("expiresIn"));
    return tokens;
}

} // namespace tmv
