/*
 * Gives callers a negative answer for each KakaoTalk operation without touching a network or an
 * account. The yes-or-no questions return false, and the four methods that take a request ignore
 * it and pass their handler to one shared helper, which replies with a NotLoggedIn error. Handlers
 * that get a reply are called before the method returns, so a caller must be ready for its
 * callback to run inside its own call.
 */
#include "cloud/socialnetwork/KakaoTalkService.h"

#include "cloud/framework/lang/Log.h"

namespace social
{

namespace
{

// The message goes in as the argument of "%s", so a percent sign in it is printed and not read as
// a format.
#define KAKAO_WARN(message) LANG_LOG("KakaoTalkService", lang::log::WARNING, "%s", message)

// Builds the whole reply on the stack and hands it over synchronously; an empty handler is
// skipped, as there is nobody to tell.
void answerNotLoggedIn(const RequestHandler& handler)
{
    if (!handler)
        return;
    SocialServiceResponse response;
    response.error = makeError("", NotLoggedIn);
    handler(response);
}

} // namespace

void KakaoTalkService::setClientSecret(const std::string&)
{
    KAKAO_WARN("Dummy Implementation for setClientSecret");
}

KakaoTalkService::KakaoTalkService()
{
    KAKAO_WARN("Dummy Implementation for init");
}

KakaoTalkService::~KakaoTalkService()
{
    KAKAO_WARN("Dummy Implementation for dealloc");
}

bool KakaoTalkService::onOpenUrl(const std::string&, AppLinkData*)
{
    KAKAO_WARN("Dummy Implementation for onOpenUrl");
    return false;
}

bool KakaoTalkService::isLoggedIn()
{
    KAKAO_WARN("Dummy Implementation for isLoggedIn");
    return false;
}

// Both arguments of the callback are empty, so it tells the caller that the attempt is over, not
// that it worked; isLoggedIn still returns false afterwards.
void KakaoTalkService::loginWithParams(const std::optional<Parameters>&, const LoginHandler& handler)
{
    KAKAO_WARN("Dummy Implementation for loginWithCompletionHandler");
    if (handler)
        handler(std::nullopt, std::nullopt);
}

void KakaoTalkService::logout()
{
    KAKAO_WARN("Dummy Implementation for logout");
}

bool KakaoTalkService::supportMultipleAccounts()
{
    KAKAO_WARN("Dummy Implementation for supportMultipleAccounts");
    return false;
}

bool KakaoTalkService::isAccountAvailable()
{
    KAKAO_WARN("Dummy Implementation for isAccountAvailable");
    return false;
}

void KakaoTalkService::accessAccount(const AccountAccessHandler&)
{
    KAKAO_WARN("Dummy Implementation for accessAccountWithCompletionHandler");
}

void KakaoTalkService::startRequest(const std::shared_ptr<SocialServiceRequest>&, const RequestHandler& handler)
{
    KAKAO_WARN("Dummy Implementation for startRequest");
    answerNotLoggedIn(handler);
}

void KakaoTalkService::getUserProfile(const std::shared_ptr<SocialServiceRequest>&, const RequestHandler& handler)
{
    KAKAO_WARN("Dummy Implementation for getUserProfile");
    answerNotLoggedIn(handler);
}

void KakaoTalkService::getFriends(const std::shared_ptr<SocialServiceRequest>&, const RequestHandler& handler)
{
    KAKAO_WARN("Dummy Implementation for getFriends");
    answerNotLoggedIn(handler);
}

void KakaoTalkService::sendAppRequest(const std::shared_ptr<SocialServiceRequest>&, const RequestHandler& handler)
{
    KAKAO_WARN("Dummy Implementation for sendAppRequest");
    answerNotLoggedIn(handler);
}

} // namespace social
