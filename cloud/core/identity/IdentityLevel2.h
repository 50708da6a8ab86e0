#pragma once

// The user level of the identity: a session on top of a device identity,
// with its own tokens, its refresh token kept in the registry so that a
// later start can resume the session, and the player's own profile with its
// avatar files. The identity service's facade derives from it and supplies
// the refresh-token key and what happens when a login is required.
// Callers elsewhere know some slots by other names: getRefreshTokenStorageKey
// (getRefreshTokenKey), requireAccountLogin (onLoginRequired),
// set/getProfileStorageName (set/getProfileName), loadCachedUserProfile
// (getCachedUserProfile), getLevel1Identity (getIdentityLevel1) and
// refreshTokens (refresh).

#include "cloud/core/identity/Identity.h"
#include "cloud/core/identity/IdentityLevel1.h"
#include "cloud/core/profiles/UserProfile.h"

#include <string>

namespace tmv
{

class IdentityLevel2 : public Identity
{
public:
    // Installs the cached own profile, if any; a cached text that is not
    // JSON makes construction throw CloudServiceException.
    explicit IdentityLevel2(Identity* level1);
    ~IdentityLevel2() override;

    // Session restore from the stored refresh token.
    void fetchTokens() override;
    // Empties the tokens, logs the device out, forgets the stored refresh
    // token and clears the profile.
    void logout() override;
    // With AllowDeviceToken, a required login yields the device token.
    std::string getAccessToken(AccessTokenRetrievalMode mode) override;
    std::string getServerUrl() override;
    std::string getDistributionChannel() override;
    std::string getClientId() override;
    int hasCapability(int capability) override;
    // Also stores the refresh token in the registry.
    void updateTokens(const Tokens& tokens) override;

    virtual const UserProfile& getUserProfile();
    virtual void updateUserProfile(const UserProfile& profile);
    virtual void refreshUserProfile();
    virtual void setProfileName(const std::string& name);
    virtual std::string getProfileName();
    virtual std::string getRefreshTokenKey() = 0;
    virtual std::string getCachedUserProfile();
    virtual IdentityLevel1* getIdentityLevel1();
    // Called when no usable refresh token exists; expected to throw
    // CloudServiceNorvashLoginRequiredException.
    virtual void onLoginRequired() = 0;
    virtual void fetchUserProfile(const std::string& accessToken);
    virtual void fetchAvatarAssets();
    virtual void clearUserProfile();
    // Exchanges a refresh token for a new token set; stores nothing.
    virtual Tokens refresh(const std::string& refreshToken);

protected:
    Identity* level1() { return m_level1; }
    // Replaces the kept profile with one read elsewhere (a login answer).
    void setUserProfile(const UserProfile& profile) { m_profile = profile; }

private:
    std::string profileKey() const { return "CloudUserProfile_" + m_profileName; }

    Identity* m_level1; // not owned
    std::string m_profileName = "default";
    UserProfile m_profile;
};

// The session tokens of a login answer: "segments" joined with ", " and
// "userAuth" {accessToken, refreshToken, expiresIn}. Throws the JSON
// getters' exceptions.
Tokens readSessionTokens(const util::JSON& json);

} // namespace tmv
