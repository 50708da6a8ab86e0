#include "cloud/core/profiles/UserProfile.h"

#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/profiles/SocialNetworks.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/String.h"

namespace tmv
{

namespace
{

const std::string ACCOUNT_ID = "accountId";
const std::string PUBLIC_ACCOUNT_ID = "publicAccountId";
const std::string EMAIL = "email";
const std::string IS_CONFIRMED = "isConfirmed";
const std::string SKLID = "sklid";
const std::string PERSONAL = "personal";
const std::string AVATAR_ID = "avatarId";
const std::string IMAGE_ASSETS = "imageAssets";
const std::string PHONE_NUMBER = "phoneNumber";
const std::string FACEBOOK = "facebook";
const std::string SOCIAL_NETWORKS = "socialNetworks";
const std::string NICK_NAME = "nickName";
const std::string EXTERNAL_NETWORKS = "externalNetworks";

const char SOURCE[] = "cloud/core/UserProfile";

// Names the line that is left out of a profile-search answer; long lines are cut.
void logSkippedLine(int number, const std::string& line)
{
    constexpr std::size_t kShown = 80;
    const std::string shown = line.size() > kShown ? line.substr(0, kShown) + "..." : line;
    lang::log::log("UserProfile", SOURCE, "readHalveryUsers", __LINE__, lang::log::WARNING,
                   "Skipped line %d of the profile search answer, not a JSON object: %s", number, shown.c_str());
}

std::string attributeText(const util::JSON& value)
{
    if (value.isString())
        return value.getString();
    if (value.isBool())
        return boolToString(value.getBool());
    return "";
}

void readAttributes(const util::JSON& json, const std::string& key, UserProfile::Attributes& out)
{
    if (!json.hasObject(key))
        return;
    for (const auto& [name, value] : json.getObject(key))
        out[name] = attributeText(value);
}

std::string stringMember(const util::JSON& json, const std::string& key)
{
    return json.hasString(key) ? json.getString(key) : std::string();
}

} // namespace

const char UserProfile::DEFAULT_AVATAR_PATH[] = "halverydata/common/avatar/default_avatar.png";

UserProfile::UserProfile(const std::string& accountId, const std::string& publicAccountId, const Attributes& attributes,
                         const Attributes& phoneNumberAttributes, const Attributes& facebookAttributes,
                         const std::vector<AvatarAsset>& avatarAssets,
                         const HalverySocialNetworkProfile& externalNetworkProfile,
                         const std::vector<HalverySocialNetworkProfile>& socialNetworkProfiles)
    : m_accountId(accountId), m_publicAccountId(publicAccountId), m_attributes(attributes),
      m_phoneNumberAttributes(phoneNumberAttributes), m_facebookAttributes(facebookAttributes),
      m_avatarAssets(avatarAssets), m_externalNetworkProfile(externalNetworkProfile),
      m_socialNetworkProfiles(socialNetworkProfiles)
{
    const HalverySocialNetworkProfile& external = m_externalNetworkProfile;
    if (external.provider == 0 || external.id.empty())
        return;
    for (const auto& p : m_socialNetworkProfiles)
    {
        if (p.provider == external.provider && p.id == external.id)
            return;
    }
    m_socialNetworkProfiles.push_back(external);
}

std::string UserProfile::getAttribute(const std::string& name) const
{
    const auto found = m_attributes.find(name);
    return found == m_attributes.end() ? std::string() : found->second;
}

std::string UserProfile::getAvatarUrl(int32_t size) const
{
    const auto found = m_avatarUrls.lower_bound(size);
    return found == m_avatarUrls.end() ? std::string(DEFAULT_AVATAR_PATH) : found->second;
}

UserProfile readUserProfile(const std::string& text)
{
    util::JSON json;
    try
    {
        json.parse(text);
    }
    catch (const util::JSON::ParseError&)
    {
        throw CloudServiceException("JSON parse error when parsing user profile", -1);
    }
    return parseUserProfile(json);
}

UserProfile parseUserProfile(const util::JSON& json)
{
    if (!json.isObject())
        return UserProfile();
    UserProfile::Attributes attributes;
    readAttributes(json, SKLID, attributes);
    readAttributes(json, PERSONAL, attributes);
    UserProfile::Attributes phone;
    readAttributes(json, PHONE_NUMBER, phone);
    UserProfile::Attributes facebook;
    readAttributes(json, FACEBOOK, facebook);

    std::vector<HalverySocialNetworkProfile> networks;
    if (json.hasArray(SOCIAL_NETWORKS))
        networks = readSocialNetworkProfiles(json.getValue(SOCIAL_NETWORKS));

    HalverySocialNetworkProfile external;
    if (json.hasArray(EXTERNAL_NETWORKS) && !json.getArray(EXTERNAL_NETWORKS).empty())
    {
        const util::JSON& first = json.getArray(EXTERNAL_NETWORKS).front();
        if (first.isObject())
        {
            external.provider = socialNetworkFromName(stringMember(first, "provider"));
            external.id = stringMember(first, "id");
            for (const auto& p : networks)
            {
                if (p.provider == external.provider && p.id == external.id)
                {
                    external.avatarUrl = p.avatarUrl;
                    external.name = p.name;
                    break;
                }
            }
        }
    }
    return UserProfile(stringMember(json, ACCOUNT_ID), stringMember(json, PUBLIC_ACCOUNT_ID), attributes, phone,
                       facebook, readAvatarAssets(json), external, networks);
}

std::vector<AvatarAsset> readAvatarAssets(const util::JSON& profile)
{
    std::vector<AvatarAsset> assets;
    if (!profile.isObject() || !profile.hasObject(PERSONAL))
        return assets;
    const util::JSON& personal = profile.getValue(PERSONAL);
    const std::string avatarId = stringMember(personal, AVATAR_ID);
    if (!personal.hasArray(IMAGE_ASSETS))
        return assets;
    for (const util::JSON& element : personal.getArray(IMAGE_ASSETS))
    {
        AvatarAsset asset;
        asset.avatarId = avatarId;
        if (element.isObject())
        {
            if (element.hasString("url") && element.hasString("hash"))
            {
                asset.url = element.getString("url");
                asset.hash = element.getString("hash");
            }
            if (element.hasNumber("dimension"))
                asset.dimension = element.getInt("dimension");
            if (element.hasNumber("size"))
                asset.size = element.getInt("size");
        }
        assets.push_back(asset);
    }
    return assets;
}

std::vector<HalverySocialNetworkProfile> readSocialNetworkProfiles(const util::JSON& array)
{
    std::vector<HalverySocialNetworkProfile> profiles;
    if (!array.isArray())
        return profiles;
    for (const util::JSON& element : array.getArray())
    {
        if (!element.isObject() || !element.hasString("provider") || !element.hasString("id"))
            continue;
        HalverySocialNetworkProfile p;
        p.provider = socialNetworkFromName(element.getString("provider"));
        p.id = element.getString("id");
        if (element.hasObject("socialAttributes"))
        {
            const util::JSON& attributes = element.getValue("socialAttributes");
            p.avatarUrl = stringMember(attributes, "avatarUrl");
            p.name = stringMember(attributes, "name");
        }
        if (p.avatarUrl.empty())
            p.avatarUrl = getDefaultAvatarUrl(p.provider, p.id);
        profiles.push_back(p);
    }
    return profiles;
}

util::JSON writeProfileUpdate(const UserProfile& profile)
{
    util::JSON model = util::JSON(util::JSON::ObjectType());
    util::JSON personal = util::JSON(util::JSON::ObjectType());
    for (const auto& [name, value] : profile.getAttributes())
    {
        if (name != EMAIL && name != IS_CONFIRMED)
            personal[name] = value;
    }
    model[PERSONAL] = personal;
    const auto& phone = profile.getPhoneNumberAttributes();
    const auto number = phone.find(PHONE_NUMBER);
    if (number != phone.end() && !number->second.empty())
    {
        util::JSON phoneObject = util::JSON(util::JSON::ObjectType());
        for (const auto& [name, value] : phone)
            phoneObject[name] = value;
        model[PHONE_NUMBER] = phoneObject;
    }
    return model;
}

std::vector<HalveryUser> readHalveryUsers(const std::string& text)
{
    std::vector<HalveryUser> users;
    int number = 0;
    for (const std::string& line : lang::split(text, "\n"))
    {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        util::JSON json;
        bool read = true;
        try
        {
            json.parse(line);
        }
        catch (const lang::Exception&)
        {
            read = false;
        }
        if (!read || !json.isObject())
        {
            logSkippedLine(number, line);
            continue;
        }
        HalveryUser user;
        user.accountId = stringMember(json, PUBLIC_ACCOUNT_ID);
        if (json.hasObject(PERSONAL))
            user.nickName = stringMember(json.getValue(PERSONAL), NICK_NAME);
        user.avatarAssets = readAvatarAssets(json);
        if (json.hasArray(SOCIAL_NETWORKS))
            user.socialNetworks = readSocialNetworkProfiles(json.getValue(SOCIAL_NETWORKS));
        users.push_back(user);
    }
    return users;
}

} // namespace tmv
