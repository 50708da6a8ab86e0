/*
 * Runs logins, logout and token requests and turns their outcomes into callbacks and events.
 * Session logins and token requests run on a worker, while social and login-screen logins obtain
 * tokens elsewhere and end in completeAccountLogin. The failure handler, a reported flag and a
 * login counter are shared between threads under m_failureLock, and callOnFailure uses them to
 * filter failure reports. Callbacks go to the main thread through postToMain.
 */
#include "cloud/identity/internal/HalveryIdentityImpl.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/identity/HalveryLoginUI.h"
#include "cloud/identity/UserRecords.h"
#include "cloud/socialnetwork/SocialManager.h"

namespace tmv
{

namespace
{

const char TAG[] = "HalveryIdentity";

// A range test, so it relies on the enum's order: 2 to 5 are networks, while 0, 1, 6 or -1 go to
// the session login.
bool isSocialNetworkLoginMethod(int32_t method)
{
    return method >= HalveryIdentity::LoginKakaoTalk && method <= HalveryIdentity::LoginWeibo;
}

HalveryIdentity::ErrorCode tokenErrorCode(int code)
{
    if (code == 401 || code == 403)
        return HalveryIdentity::AccessDenied;
    if (code == 412)
        return HalveryIdentity::PreconditionFailed;
    return HalveryIdentity::LoginFailed;
}

} // namespace

void HalveryIdentity::Impl::login(int32_t method, const SuccessCallback& onSuccess, const FailureCallback& onFailure)
{
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_failureLock);
        m_failureHandler = onFailure;
        m_failureReported = false;
        // Each login takes a new number and replaces the handler. If login 4 is still running when
        // login 5 starts, a failure that then reaches callOnFailure with 4 is ignored. The success
        // callback travels with the work itself and is not checked against the number.
        generation = ++m_loginGeneration;
    }
    if (isSocialNetworkLoginMethod(method))
    {
        if (!m_socialLogin)
            m_socialLogin = std::make_unique<SocialNetworkLoginProvider>(this, &social::HalverySocialManager::getInstance());
        // The chain keeps this object alive until it has reported.
        std::shared_ptr<Impl> self = m_self.lock();
        m_socialLogin->login(method,
                             [self, onSuccess, generation](bool success, const Tokens& tokens)
                             {
                                 if (!self)
                                     return;
                                 if (!success)
                                 {
                                     self->callOnFailure(LoginFailed, "Social network login failed", generation);
                                     return;
                                 }
                                 try
                                 {
                                     // On the provider's worker: the profile read blocks.
                                     self->completeAccountLogin(tokens, onSuccess);
                                 }
                                 catch (const CloudServiceException& e)
                                 {
                                     self->callOnFailure(e.getCode(), e.what(), generation);
                                 }
                             });
        return;
    }
    runOnWorker(
        [onSuccess, generation](Impl& self)
        {
            try
            {
                self.fetchTokens();
                if (onSuccess)
                    self.postToMain([onSuccess](Impl&) { onSuccess(); });
            }
            catch (const CloudServiceException& e)
            {
                // A worker that outlived its login must not report into the next one.
                self.callOnFailure(e.getCode(), e.what(), generation);
            }
        });
}

void HalveryIdentity::Impl::loginWithUI(int32_t view, const SuccessCallback& onSuccess,
                                        const FailureCallback& onFailure)
{
    m_loginUI.reset();
    {
        std::lock_guard<std::mutex> lock(m_failureLock);
        m_failureHandler = onFailure;
        m_failureReported = false;
        // Makes failures of an earlier login() stale. The screen's own work reports through the
        // captured onFailure and not through callOnFailure, so it keeps no number.
        ++m_loginGeneration;
    }
    auto onTokens = [this, onSuccess, onFailure](Tokens* handed)
    {
        // The pointer belongs to this callback, so the caller must hand over an object made with
        // new. It is copied and freed at once, and the worker below gets its own copy, as it may
        // run after this function has returned.
        const Tokens tokens = *handed;
        delete handed;
        // The profile read blocks: finish on a worker.
        runOnWorker(
            [tokens, onSuccess, onFailure](Impl& self)
            {
                try
                {
                    self.completeAccountLogin(tokens, onSuccess);
                }
                catch (const CloudServiceException& e)
                {
                    if (!self.isClosed())
                        lang::event::post(loginFailedEvent, e.getCode());
                    if (onFailure)
                    {
                        const int32_t code = e.getCode();
                        self.postToMain([onFailure, code](Impl&) { onFailure(code, "Unable to fetch user profile"); });
                    }
                }
            });
    };
    auto onCancel = [this, onFailure]
    {
        if (onFailure)
            postToMain([onFailure](Impl&) { onFailure(UserCancelled, "User cancelled login"); });
    };
    m_loginUI = std::make_unique<HalveryLoginUI>(this, onTokens, onCancel, HalveryLoginUI::SignIn);
    m_loginUI->showView(view == ViewSignIn ? HalveryLoginUI::SignIn : HalveryLoginUI::Register);
}

void HalveryIdentity::Impl::callOnFailure(int32_t code, const std::string& message, uint64_t generation)
{
    {
        std::lock_guard<std::mutex> lock(m_failureLock);
        // Generation 0 matches any login. The flag is tested and set under one lock, so of two
        // threads failing at once only one goes on; it is set even when there is no handler.
        if (m_failureReported || (generation != 0 && generation != m_loginGeneration))
            return;
        m_failureReported = true;
        if (!m_failureHandler)
            return;
    }
    postToMain(
        [code, message](Impl& self)
        {
            FailureCallback handler;
            {
                std::lock_guard<std::mutex> lock(self.m_failureLock);
                handler = self.m_failureHandler;
            }
            // Called outside the lock: a handler may start another login, which takes
            // m_failureLock, and one thread must not lock a std::mutex twice.
            if (handler)
                handler(code, message);
        });
}

void HalveryIdentity::Impl::completeAccountLogin(const Tokens& tokens, const SuccessCallback& onSuccess)
{
    // The order of these steps matters. The old profile is copied before the fetch replaces it,
    // and the tokens are stored only after the fetch has succeeded, so an exception there never
    // reaches updateTokens.
    const UserProfile before = copyUserProfile();
    fetchUserProfile(tokens.accessToken);
    updateTokens(tokens);
    const UserProfile after = copyUserProfile();
    // True only when an anonymous account has become a registered one under the same id: "A1"
    // without an email before and "A1" with one after renews the uuid, while a switch from "A1" to
    // "B2" does not.
    if (accountStatusOf(before) == Anonymous && before.getPublicAccountId() == after.getPublicAccountId() &&
        accountStatusOf(after) == Registered)
        renewAccountUuid();
    // After a close the new profile and tokens are still stored, but neither the event nor the
    // callback goes out.
    if (isClosed())
        return;
    lang::event::post(loggedInEvent);
    if (onSuccess)
        postToMain([onSuccess](Impl&) { onSuccess(); });
}

void HalveryIdentity::Impl::logout()
{
    const int network = copyUserProfile().getExternalNetworkProfile().provider;
    if (toSocialService(network) != social::NoService)
        lang::log::log(TAG, __FILE__, __func__, __LINE__, lang::log::INFO,
                       "No social-network session to end for network %d", network);
    IdentityLevel2::logout();
    lang::event::post(loggedOutEvent);
}

void HalveryIdentity::Impl::fetchAccessToken(const TokenCallback& onSuccess, const TokenErrorCallback& onError)
{
    if (!onSuccess)
        return;
    runOnWorker(
        [onSuccess, onError](Impl& self)
        {
            try
            {
                std::string token = self.getAccessToken(RequireOwnToken);
                self.postToMain([onSuccess, token](Impl&) { onSuccess(token); });
            }
            catch (const CloudServiceException& e)
            {
                if (!onError)
                    return;
                // Code and text are copied out of the exception, which is gone by the time the
                // posted callback runs.
                const ErrorCode code = tokenErrorCode(e.getCode());
                const std::string message = e.what();
                self.postToMain([onError, code, message](Impl&) { onError(code, message); });
            }
        });
}

int32_t HalveryIdentity::Impl::getAccountStatus()
{
    return accountStatusOf(copyUserProfile());
}

int32_t accountStatusOf(const UserProfile& profile)
{
    // Tested first, so a profile without a public id is NoAccount even with an email. With an id,
    // either an email or a network id is enough for Registered.
    if (profile.getPublicAccountId().empty())
        return HalveryIdentity::NoAccount;
    if (!profile.getAttribute("email").empty() || !profile.getExternalNetworkProfile().id.empty())
        return HalveryIdentity::Registered;
    return HalveryIdentity::Anonymous;
}

} // namespace tmv
