#pragma once

// Player records read from the identity service's JSON: the player's own
// profile (UserProfile) and other players (HalveryUser), with their avatar
// image assets and social-network profiles, plus the writer of the profile
// update model. Members of an unexpected type are skipped, never fatal.

#include "cloud/framework/util/JSON.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tmv
{

struct AvatarAsset
{
    std::string avatarId; // "personal"."avatarId", shared by a profile's assets
    std::string url;
    std::string hash;
    int32_t size = 0;      // file length in bytes
    int32_t dimension = 0; // image size served; key of the avatar-URL map
};

struct HalverySocialNetworkProfile
{
    int32_t provider = 0; // SocialNetwork code
    std::string id;
    std::string avatarUrl;
    std::string name;
};

struct HalveryUser
{
    std::string accountId; // the list's "publicAccountId"
    std::string nickName;
    std::vector<HalverySocialNetworkProfile> socialNetworks;
    std::string extra; // not filled by the list reader
    std::vector<AvatarAsset> avatarAssets;
};

class UserProfile
{
public:
    using Attributes = std::map<std::string, std::string>;

    UserProfile() = default;
    // Appends the external-network profile to the social networks when it
    // names a provider and an id that none of them has.
    UserProfile(const std::string& accountId, const std::string& publicAccountId, const Attributes& attributes,
                const Attributes& phoneNumberAttributes, const Attributes& facebookAttributes,
                const std::vector<AvatarAsset>& avatarAssets, const HalverySocialNetworkProfile& externalNetworkProfile,
                const std::vector<HalverySocialNetworkProfile>& socialNetworkProfiles);

    const std::string& getAccountId() const { return m_accountId; }
    const std::string& getPublicAccountId() const { return m_publicAccountId; }
    std::string getNickName() const { return getAttribute("nickName"); }
    std::string getAttribute(const std::string& name) const;
    const Attributes& getAttributes() const { return m_attributes; }
    const Attributes& getPhoneNumberAttributes() const { return m_phoneNumberAttributes; }
    const Attributes& getFacebookAttributes() const { return m_facebookAttributes; }
    void setAvatarUrl(int32_t size, const std::string& url) { m_avatarUrls[size] = url; }
    // The first stored URL for a size >= the one asked, else the default
    // avatar path.
    std::string getAvatarUrl(int32_t size) const;
    const std::map<int32_t, std::string>& getAvatarUrls() const { return m_avatarUrls; }
    std::vector<AvatarAsset> getAvatarAssets() const { return m_avatarAssets; }
    HalverySocialNetworkProfile getExternalNetworkProfile() const { return m_externalNetworkProfile; }
    std::vector<HalverySocialNetworkProfile> getSocialNetworkProfiles() const { return m_socialNetworkProfiles; }

    static const char DEFAULT_AVATAR_PATH[];

private:
    std::string m_accountId;
    std::string m_publicAccountId;
    Attributes m_attributes;
    Attributes m_phoneNumberAttributes;
    Attributes m_facebookAttributes;
    std::map<int32_t, std::string> m_avatarUrls;
    std::vector<AvatarAsset> m_avatarAssets;
    HalverySocialNetworkProfile m_externalNetworkProfile;
    std::vector<HalverySocialNetworkProfile> m_socialNetworkProfiles;
};

// Throws CloudServiceException "JSON parse error when parsing user profile"
// for text that is not JSON.
UserProfile readUserProfile(const std::string& text);
UserProfile parseUserProfile(const util::JSON& json);
std::vector<AvatarAsset> readAvatarAssets(const util::JSON& profile);
std::vector<HalverySocialNetworkProfile> readSocialNetworkProfiles(const util::JSON& array);
// "personal" without "email" and "isConfirmed"; "phoneNumber" only when it
// holds a non-empty "phoneNumber".
util::JSON writeProfileUpdate(const UserProfile& profile);
// One JSON object per line, in order; blank lines are skipped, and a line
// that is not a JSON object is skipped with a warning that names it.
std::vector<HalveryUser> readHalveryUsers(const std::string& text);

} // namespace tmv
