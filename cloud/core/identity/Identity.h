#pragma once

// Who a cloud call is made for: the current token set behind one recursive
// lock, and the operations the network access proxy and the service clients
// call. IdentityLevel1 (device) and IdentityLevel2 (user) derive from it.
//
// Tokens are renewed 600 seconds before their stated expiry: getAccessToken
// calls fetchTokens whenever needsRefresh() holds. Every fetchTokens therefore
// obtains a new token set from the server; an implementation must not return
// early because some token is still held (a login that did would hand out
// the expiring token until a 401). Callers elsewhere know these slots as
// autoLogin (fetchTokens), getRenewedRefreshToken (getRefreshToken),
// getRefreshToken (getCurrentRefreshToken) and isServiceAvailable
// (hasCapability); the names below are the ones used in code.

#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <string>

namespace tmv
{

struct Tokens
{
    std::string accessToken;  // sent as "X-Access-Token: "
    std::string refreshToken; // buys a new token set
    std::string segment;      // sent as "Norvash-Tfx: "
    int32_t expiresAt = 0;    // seconds since 1970; 0: no known expiry
};

class Identity : public lang::Object
{
public:
    enum AccessTokenRetrievalMode
    {
        RequireOwnToken = 0,
        // A user identity may answer with its device token when the user
        // session needs a login.
        AllowDeviceToken = 1,
    };

    Identity();
    ~Identity() override;
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;

    // Obtains and stores a new token set; throws CloudServiceException.
    virtual void fetchTokens() = 0;
    virtual void logout();
    virtual bool isLoggedIn();
    // The access token, fetched first when missing or about to expire.
    virtual std::string getAccessToken(AccessTokenRetrievalMode mode);
    // The refresh token, fetched first when the tokens need refreshing.
    virtual std::string getRefreshToken();
    virtual std::string getSegment();
    virtual std::string getCurrentAccessToken();
    virtual std::string getCurrentRefreshToken();
    virtual void resetAccessToken();
    virtual std::string getServerUrl() = 0;
    virtual std::string getDistributionChannel() = 0;
    virtual std::string getClientId() = 0;
    virtual int hasCapability(int capability) = 0;
    virtual void updateTokens(const Tokens& tokens);
    virtual void invalidateRefreshToken();

    // Empty access token, or an expiry known and at most 600 s away.
    bool needsRefresh();
    // The recursive lock that guards the tokens; held by fetches for their
    // whole exchange.
    lang::Mutex& getTokenMutex();

    class IdentityImpl;

private:
    IdentityImpl* m_impl;
};

// Seconds since 1970 from the wall clock.
int32_t nowSeconds();

// now + seconds, kept within the 32-bit range.
int32_t expiryFromNow(int64_t seconds);

} // namespace tmv
