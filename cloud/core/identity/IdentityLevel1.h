#pragma once

// The device level of the identity: the application's client credentials
// and the installation's descriptive values. NorvashDeviceIdentity proves
// them to the identity service ("/identity/2.0/access", signed with the
// client secret, which is never sent) and keeps the device tokens.

#include "cloud/core/identity/Identity.h"
#include "cloud/core/requests/Request.h"

#include <string>

namespace tmv
{

// Gathered fresh for every exchange, in this order.
struct DeviceAccessParameters
{
    std::string serverUrl;
    std::string clientId;
    std::string clientVersion;
    std::string persistentGuid; // device identifier, SHA-1 text
    std::string installationId;
    std::string deviceType;
    std::string os;
    std::string osVersion;
    std::string clientSecret; // signs; never sent
    std::string distributionChannel;
    std::string locale;
    std::string utcOffset;
    std::string definition;
    std::string buildId;
};

class IdentityLevel1 : public Identity
{
public:
    // An empty distribution channel becomes "Apple".
    IdentityLevel1(const std::string& serverUrl, const std::string& clientId, const std::string& clientSecret,
                   const std::string& clientVersion, const std::string& distributionChannel);

    std::string getServerUrl() override { return m_serverUrl; }
    std::string getDistributionChannel() override { return m_distributionChannel; }
    std::string getClientId() override { return m_clientId; }
    int hasCapability(int) override { return 1; }

    // The access form fields, with a fresh signature and salt.
    virtual void getDeviceParameters(ParameterList& out);

protected:
    virtual DeviceAccessParameters gatherParameters();

    std::string m_serverUrl;
    std::string m_clientId;
    std::string m_clientSecret;
    std::string m_clientVersion;
    std::string m_distributionChannel;
};

class NorvashDeviceIdentity : public IdentityLevel1
{
public:
    NorvashDeviceIdentity(const std::string& serverUrl, const std::string& clientId, const std::string& clientVersion,
                          const std::string& clientSecret, const std::string& locale,
                          const std::string& distributionChannel, const std::string& definition,
                          const std::string& buildId);

    // Device access; the stored tokens stay as they were when it fails.
    void fetchTokens() override;

protected:
    DeviceAccessParameters gatherParameters() override;

private:
    std::string m_locale;
    std::string m_definition;
    std::string m_buildId;
};

// The access form: clientId, clientSignature, clientSalt, clientVersion,
// persistentGuid, installationId, deviceType, os, osVersion, sdkVersion,
// pellbrookVersion, then distributionChannel, locale, utcOffset,
// definition and buildId when not empty.
ParameterList deviceAccessForm(const DeviceAccessParameters& parameters);
// Posts the form; throws CloudServiceException ("Login level 1 failure: <status>"
// with the status as code for any answer but 200).
Tokens requestDeviceAccess(const DeviceAccessParameters& parameters);
// Reads {"accessToken", "refreshToken", "segment"?, "expiresIn"}.
Tokens readAccessResponse(const std::string& body);

} // namespace tmv
