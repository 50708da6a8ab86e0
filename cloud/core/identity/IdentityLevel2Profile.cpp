// The own profile of a user identity: fetched from "profile/own", cached as
// text in the registry, and its avatar files kept in the application data
// folder, checked against the hashes and sizes the server gives.

#include "cloud/core/identity/IdentityLevel2.h"

#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/HttpDataWriter.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/framework/io/AppData.h"
#include "cloud/framework/lang/Log.h"

namespace tmv
{

namespace
{

const char SOURCE[] = "cloud/core/IdentityLevel2";
const char AVATAR_FOLDER[] = "avatarAssets/";

std::string fileNameOf(const std::string& url)
{
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? std::string() : url.substr(slash + 1);
}

// True when the file saved earlier has the asset's size.
bool localFileMatches(const std::string& relative, const std::string& absolute, const AvatarAsset& asset,
                      UserProfile& profile)
{
    try
    {
        io::AppDataInputStream in(relative);
        profile.setAvatarUrl(asset.dimension, absolute);
        return in.available() == asset.size;
    }
    catch (const lang::Exception& e)
    {
        lang::log::log("", SOURCE, "fetchAvatarAssets", __LINE__, lang::log::WARNING,
                       "Unable to open local file while it was supposed to exist: Failed to open file %s : %s ",
                       absolute.c_str(), e.what());
        return false;
    }
}

void download(const std::string& relative, const AvatarAsset& asset)
{
    net::HttpResponse response;
    int32_t received = 0;
    try
    {
        HttpDataWriter writer{io::openAppDataOutputStream(relative, true)};
        net::HttpRequest request;
        request.setWriteFunction([&writer](const char* data, unsigned long length)
                                 { return writer.writeFunc(data, length); });
        response = request.get(asset.url);
        received = writer.count;
    }
    catch (const lang::Exception& e)
    {
        lang::log::log("", SOURCE, "fetchAvatarAssets", __LINE__, lang::log::WARNING,
                       "Unable to save file to device: %s", e.what());
        throw CloudServiceException("Unable to save file to device", -1);
    }
    if (response.status != 200)
        throw CloudServiceException("Unable to load resource " + asset.url + " : " + response.body, response.status);
    if (received != asset.size)
        throw CloudServiceException("Incorrect filesize", -1);
}

} // namespace

const UserProfile& IdentityLevel2::getUserProfile()
{
    return m_profile;
}

std::string IdentityLevel2::getCachedUserProfile()
{
    return getCloudRegistryValue(profileKey());
}

void IdentityLevel2::fetchUserProfile(const std::string& accessToken)
{
    IdentityRequest request("profile/own");
    request.addHeader("X-Access-Token: " + accessToken);
    const net::HttpResponse response = executeGet(CloudNetworkAccessProxy::getInstance(), request.buildRequest(*this));
    if (response.status != 200)
        throw CloudServiceException("Failed to fetch user profile", response.status);
    setCloudRegistryValue(profileKey(), response.body);
    m_profile = readUserProfile(response.body);
    fetchAvatarAssets();
}

void IdentityLevel2::updateUserProfile(const UserProfile& profile)
{
    IdentityRequest request("profile/own");
    ParameterList form;
    addFormParameter(form, "model", writeProfileUpdate(profile).toString(false));
    request.setBody(FormDataBody(form));
    const net::HttpResponse response =
        executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *this, request, RequireOwnToken);
    fetchAvatarAssets();
    m_profile = readUserProfile(response.body);
}

void IdentityLevel2::refreshUserProfile()
{
    fetchUserProfile(getAccessToken(RequireOwnToken));
}

void IdentityLevel2::fetchAvatarAssets()
{
    for (const AvatarAsset& asset : m_profile.getAvatarAssets())
    {
        const std::string name = fileNameOf(asset.url);
        const std::string stored = getCloudRegistryValue("avatarAsset#" + name);
        const std::string relative = AVATAR_FOLDER + name;
        const std::string absolute = io::getAppDataPath() + "/" + relative;
        if (!stored.empty() && stored == asset.hash && localFileMatches(relative, absolute, asset, m_profile))
            continue;
        download(relative, asset);
        setCloudRegistryValue("avatarAsset#" + name, asset.hash);
        m_profile.setAvatarUrl(asset.dimension, absolute);
    }
}

void IdentityLevel2::clearUserProfile()
{
    m_profile = UserProfile();
    setCloudRegistryValue(profileKey(), "");
}

} // namespace tmv
