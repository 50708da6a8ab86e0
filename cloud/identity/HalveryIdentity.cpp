/*
 * Fronts the identity implementation: the methods hand their arguments to one shared Impl, where
 * the locking, the workers and the callbacks are. Construction sets the avatar hook before
 * anything reads a profile, builds the device identity, gives it to Impl and then gives Impl a
 * reference to itself. Destruction closes Impl before the server log is stopped.
 */
#include "cloud/identity/HalveryIdentity.h"

#include "cloud/core/identity/IdentityLevel1.h"
#include "cloud/core/profiles/SocialNetworks.h"
#include "cloud/core/session/ServerLogger.h"
#include "cloud/identity/UserRecords.h"
#include "cloud/identity/internal/HalveryIdentityImpl.h"

namespace tmv
{

// Static, so every identity object in the process posts to the same three events.
const lang::event::Event<void()> HalveryIdentity::loggedInEvent;
const lang::event::Event<void(int32_t)> HalveryIdentity::loginFailedEvent;
const lang::event::Event<void()> HalveryIdentity::loggedOutEvent;

HalveryIdentity::HalveryIdentity(const HalveryIdentityParams& params)
{
    // Profiles the core reads without a picture get the network's own.
    setDefaultAvatarUrlHook(&socialPictureUrl);
    auto device = std::make_unique<NorvashDeviceIdentity>(
        params.serverUrl, params.clientId, params.clientVersion, params.clientSecret, params.locale,
        params.distributionChannel.empty() ? std::string("Apple") : params.distributionChannel, params.definition,
        params.buildId);
    // release() gives up ownership here, so from this call on the device is in Impl's hands.
    m_impl = std::make_shared<Impl>(device.release());
    // Only possible once the shared_ptr exists. The social login locks this reference to keep Impl
    // alive until its chain has reported.
    m_impl->setSelf(m_impl);
}

HalveryIdentity::~HalveryIdentity()
{
    close();
    // The server log works for this identity; it goes with it.
    ServerLogger::stop(m_impl.get());
}

void HalveryIdentity::close()
{
    m_impl->close();
}

void HalveryIdentity::login(int32_t method, const SuccessCallback& onSuccess, const FailureCallback& onFailure)
{
    m_impl->login(method, onSuccess, onFailure);
}

void HalveryIdentity::loginWithUI(int32_t view, const SuccessCallback& onSuccess, const FailureCallback& onFailure)
{
    m_impl->loginWithUI(view, onSuccess, onFailure);
}

void HalveryIdentity::logout()
{
    m_impl->logout();
}

void HalveryIdentity::fetchAccessToken(const TokenCallback& onSuccess, const TokenErrorCallback& onError)
{
    m_impl->fetchAccessToken(onSuccess, onError);
}

int32_t HalveryIdentity::getAccountStatus()
{
    return m_impl->getAccountStatus();
}

std::string HalveryIdentity::getConfigurationParameter(const std::string& key)
{
    return m_impl->getConfigurationParameter(key);
}

// The pointer is borrowed: the caller must not delete it or use it after this object is gone.
Identity* HalveryIdentity::getIdentity()
{
    return m_impl.get();
}

IdentityLevel2* HalveryIdentity::getIdentityLevel2()
{
    return m_impl.get();
}

// This getter and the ones below copy the profile under its lock and read from the copy. Two calls
// in a row can see different profiles if a login finishes in between; for fields that belong
// together, take one getUserProfile copy.
std::string HalveryIdentity::getSharedAccountId()
{
    return m_impl->copyUserProfile().getPublicAccountId();
}

std::string HalveryIdentity::getNickName()
{
    return m_impl->copyUserProfile().getNickName();
}

std::string HalveryIdentity::getAvatarUrl(int32_t size)
{
    return m_impl->copyUserProfile().getAvatarUrl(size);
}

UserProfile HalveryIdentity::getUserProfile()
{
    return m_impl->copyUserProfile();
}

void HalveryIdentity::getUserProfiles(const std::vector<std::string>& publicAccountIds, const UsersCallback& onSuccess,
                                      const FailureCallback& onError)
{
    m_impl->getUserProfiles(publicAccountIds, onSuccess, onError);
}

void HalveryIdentity::validateNickname(const std::string& nickname, bool checkUnique,
                                       const NicknameCallback& onSuccess, const MessageCallback& onError)
{
    m_impl->validateNickname(nickname, checkUnique, onSuccess, onError);
}

} // namespace tmv
