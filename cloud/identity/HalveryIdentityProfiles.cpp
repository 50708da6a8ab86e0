/*
 * Guards the player's stored profile and answers profile searches and nickname checks. The first
 * three methods put m_profileLock around the base class's profile calls, so a worker that fetches
 * the profile and a caller that copies it take turns. Searches and checks run on a worker, turn
 * the exceptions they catch into plain values there, and post the matching callback, if one was
 * given, to the main thread.
 */
#include "cloud/identity/internal/HalveryIdentityImpl.h"

#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Exception.h"

namespace tmv
{

// Returns by value: the copy is finished before the lock is released, so a later fetch does not
// change the caller's profile.
UserProfile HalveryIdentity::Impl::copyUserProfile()
{
    std::lock_guard<std::mutex> lock(m_profileLock);
    return getUserProfile();
}

void HalveryIdentity::Impl::fetchUserProfile(const std::string& accessToken)
{
    // Held for the whole blocking read, so a copyUserProfile made meanwhile waits for it. The
    // mutex is not recursive: code reached from the base call must not call copyUserProfile.
    std::lock_guard<std::mutex> lock(m_profileLock);
    IdentityLevel2::fetchUserProfile(accessToken);
}

void HalveryIdentity::Impl::clearUserProfile()
{
    std::lock_guard<std::mutex> lock(m_profileLock);
    IdentityLevel2::clearUserProfile();
}

void HalveryIdentity::Impl::getUserProfiles(const std::vector<std::string>& ids, const UsersCallback& onSuccess,
                                            const FailureCallback& onError)
{
    runOnWorker(
        [ids, onSuccess, onError](Impl& self)
        {
            try
            {
                std::vector<HalveryUser> users = self.m_profileRequest->getUserProfiles(ids);
                if (onSuccess)
                    self.postToMain([onSuccess, users](Impl&) { onSuccess(users); });
            }
            catch (const CloudServiceException& e)
            {
                const int32_t code = e.getCode();
                const std::string message = e.what();
                if (onError)
                    self.postToMain([onError, code, message](Impl&) { onError(code, message); });
            }
        });
}

namespace
{

// {"isValid", "validationMsg"} of a 200 answer; throws otherwise.
std::pair<bool, std::string> checkNickname(Identity& identity, const std::string& nickname, bool checkUnique)
{
    IdentityRequest request("profile/nickname/validate");
    ParameterList form;
    addFormParameter(form, "nickname", nickname);
    addFormParameter(form, "checkUnique", checkUnique ? "true" : "false");
    request.setBody(FormDataBody(form));
    const net::HttpResponse response =
        executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), identity, request, Identity::RequireOwnToken);
    // The answer's body goes into the exception, whose text validateNickname hands to onError.
    if (response.status != 200)
        throw CloudServiceException(response.body, response.status);
    util::JSON json;
    json.parse(response.body);
    // A missing or non-boolean isValid counts as invalid. A 200 answer of {} thus gives false and
    // an empty message through onSuccess, not an error.
    const bool valid = json.hasBool("isValid") && json.getBool("isValid");
    const std::string message = json.hasString("validationMsg") ? json.getString("validationMsg") : std::string();
    return {valid, message};
}

} // namespace

void HalveryIdentity::Impl::validateNickname(const std::string& nickname, bool checkUnique,
                                             const NicknameCallback& onSuccess, const MessageCallback& onError)
{
    runOnWorker(
        [nickname, checkUnique, onSuccess, onError](Impl& self)
        {
            // Both kinds of exception leave only their text here, and one post after the try
            // reports it. The return on success keeps onError from running as well.
            std::string failure;
            try
            {
                const std::pair<bool, std::string> result = checkNickname(self, nickname, checkUnique);
                const bool valid = result.first;
                const std::string message = result.second;
                if (onSuccess)
                    self.postToMain([onSuccess, valid, message](Impl&) { onSuccess(valid, message); });
                return;
            }
            catch (const CloudServiceException& e)
            {
                failure = e.what();
            }
            catch (const lang::Exception& e)
            {
                failure = e.what();
            }
            if (onError)
                self.postToMain([onError, failure](Impl&) { onError(failure); });
        });
}

} // namespace tmv
