/*
 * Signs the player in to Sina Weibo, keeps that session across launches, and turns social requests
 * into Weibo web calls. Login fills the user id, token and expiry, and isLoggedIn, the gate for
 * startRequest, is computed from the token and expiry. startRequest picks an endpoint by the
 * request's type and files the request with its handler under a tag. That tag travels with the
 * HTTP call, and the answer uses it to find the entry again, remove it and build the response.
 * Callbacks that can outlive the service check a shared alive flag, cleared in the destructor,
 * before they touch it.
 */
#include "cloud/socialnetwork/SinaWeiboAdvancedService.h"

#include "cloud/framework/lang/Log.h"
#include "cloud/socialnetwork/ServiceJson.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/socialnetworks/SocialSandbox.h"

namespace social
{

namespace
{

const char TAG[] = "SinaWeiboAdvancedService";
const char VAULT[] = "weibo";
const char KEY_USER_ID[] = "keyUserID";
const char KEY_ACCESS_TOKEN[] = "keyAccessToken";
// Despite the name, the stored value is a moment and not a length of time: seconds on the clock of
// now(), after which the token no longer counts.
const char KEY_EXPIRES_IN[] = "keyExpiresIn";
const size_t FULL_IDS_PAGE = 5000;

platform::socialnetworks::Sandbox& sandbox()
{
    return platform::socialnetworks::Sandbox::Shared();
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::Standard();
}

// Wall-clock time is needed here because the expiry is saved and compared again in a later run,
// which a steady clock would not allow.
double now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

// Both settings must be present; with just one of them the service reports itself unavailable.
bool SinaWeiboAdvancedService::isAvailable()
{
    return sandbox().InfoValue("SinaWeiboAppID") && sandbox().InfoValue("SinaWeiboRedirectURI");
}

// Restores the saved session. Preference values are checked for their type first, so an entry of
// another type is ignored instead of making std::get throw.
SinaWeiboAdvancedService::SinaWeiboAdvancedService()
{
    if (auto id = defaults().Find(KEY_USER_ID); id && std::holds_alternative<std::string>(*id))
        m_userId = std::get<std::string>(*id);
    m_accessToken = platform::socialnetworks::TokenVault::Read(VAULT, KEY_ACCESS_TOKEN);
    // A token found in the preferences wins over the one just read from the vault. It is written
    // to the vault before the preference entry is removed, and the entry goes even when it is not
    // a string, so this step runs once.
    if (auto clear = defaults().Find(KEY_ACCESS_TOKEN))
    {
        // A token an older build left in the preferences moves to the keychain.
        if (std::holds_alternative<std::string>(*clear))
        {
            m_accessToken = std::get<std::string>(*clear);
            platform::socialnetworks::TokenVault::Write(VAULT, KEY_ACCESS_TOKEN, m_accessToken);
        }
        defaults().Remove(KEY_ACCESS_TOKEN);
    }
    // A zero or negative expiry counts as none, which leaves the player logged out even if a token
    // was restored.
    if (auto expiry = defaults().Find(KEY_EXPIRES_IN); expiry && std::holds_alternative<double>(*expiry) &&
                                                       std::get<double>(*expiry) > 0)
        m_expiresAt = std::get<double>(*expiry);
    m_appId = sandbox().InfoValue("SinaWeiboAppID");
    m_redirectURI = sandbox().InfoValue("SinaWeiboRedirectURI");
    LANG_LOG(TAG, lang::log::INFO, "SinaWeiboAdvancedService: appId %s, redirectURI %s",
             m_appId.value_or("(null)").c_str(), m_redirectURI.value_or("(null)").c_str());
}

SinaWeiboAdvancedService::~SinaWeiboAdvancedService()
{
    *m_alive = false;
}

bool SinaWeiboAdvancedService::onOpenUrl(const std::string& url, AppLinkData*)
{
    // The library's login return: wb<app id>://response...
    return m_appId && url.rfind("wb" + *m_appId + "://", 0) == 0;
}

// Needs a token and an expiry that is still ahead. The result can turn false by itself as time
// passes: nothing is cleared or posted at that moment, so callers should ask again and not keep
// the answer.
bool SinaWeiboAdvancedService::isLoggedIn()
{
    return m_accessToken && m_expiresAt && now() < *m_expiresAt;
}

void SinaWeiboAdvancedService::loginWithParams(const std::optional<Parameters>&, const LoginHandler& handler)
{
    if (isLoggedIn() || m_ongoingLoginHandler)
    {
        if (handler)
            handler(m_userId, std::nullopt);
        return;
    }
    // Holding a value here, even an empty handler, marks a login as in progress. That is why the
    // optional and the function inside it are tested separately.
    m_ongoingLoginHandler = handler;
    const auto answer = sandbox().AnswerDialog(
        "weibo.authorize", {{"appId", m_appId.value_or("")}, {"redirectURI", m_redirectURI.value_or("")}, {"scope", "all"}});
    // A missing field and an empty one both become an empty optional, so the code below has one
    // case to handle.
    auto field = [&answer](const char* key) -> OptionalText
    {
        auto found = answer.find(key);
        return found == answer.end() || found->second.empty() ? OptionalText() : OptionalText(found->second);
    };
    if (field("result") == OptionalText("noReturn"))
        return; // the player left the Weibo app without answering
    const OptionalText userId = field("userId");
    const OptionalText token = field("accessToken");
    // The answer gives a lifetime in seconds, which becomes a moment: "3600" received at 1000
    // gives 4600. Text that is not a number reads as 0, so the expiry equals the current time and
    // isLoggedIn rejects it.
    std::optional<double> expiresAt;
    if (auto seconds = field("expiresIn"))
        expiresAt = now() + std::atof(seconds->c_str());
    // The block holds a raw this and may run after the service is gone. The weak flag tells it so,
    // and the answer is then dropped.
    std::weak_ptr<bool> alive = m_alive;
    dispatchMain(
        [this, alive, userId, token, expiresAt]
        {
            if (!alive.expired() && *alive.lock())
                didReceiveAuthorizeResponse(userId, token, expiresAt);
        });
}

// Takes over the outcome of a login as a whole: empty values replace an earlier session too.
// Whether it succeeded is decided by isLoggedIn on the new values, not by a result field.
void SinaWeiboAdvancedService::didReceiveAuthorizeResponse(const OptionalText& userId, const OptionalText& accessToken,
                                                           const std::optional<double>& expiresAt)
{
    m_userId = userId;
    m_accessToken = accessToken;
    m_expiresAt = expiresAt;
    // The members are set before the notification, so observers that ask isLoggedIn see the new
    // state. They run before the values are saved and before the login handler is called.
    OptionalError error;
    if (isLoggedIn())
        NotificationCenter::defaultCenter().post(SocialServiceLoggedInNotification, this);
    else
        error = makeError(serviceName(), NotLoggedIn);
    updateUserDefaults();
    if (m_ongoingLoginHandler)
    {
        // The handler is copied out and the slot emptied before the call, so a handler that starts
        // another login finds the slot free.
        LoginHandler handler = *m_ongoingLoginHandler;
        m_ongoingLoginHandler.reset();
        if (handler)
            handler(m_userId, error);
    }
}

// State is cleared and saved before the notification, so observers already find the player logged
// out.
void SinaWeiboAdvancedService::logout()
{
    m_userId.reset();
    m_accessToken.reset();
    m_expiresAt.reset();
    updateUserDefaults();
    NotificationCenter::defaultCenter().post(SocialServiceDidLogoutNotification, this);
}

// Makes the stored session match the members. An empty id or expiry removes its key, since
// otherwise the old value would return at the next launch. The token goes to the vault alone,
// never to the preferences.
void SinaWeiboAdvancedService::updateUserDefaults()
{
    if (m_userId)
        defaults().SetString(KEY_USER_ID, *m_userId);
    else
        defaults().Remove(KEY_USER_ID);
    platform::socialnetworks::TokenVault::Write(VAULT, KEY_ACCESS_TOKEN, m_accessToken);
    if (m_expiresAt)
        defaults().SetDouble(KEY_EXPIRES_IN, *m_expiresAt);
    else
        defaults().Remove(KEY_EXPIRES_IN);
    defaults().Synchronize();
}

// Counts up before use, so each request of this service object gets a tag of its own.
std::string SinaWeiboAdvancedService::getRequestTag()
{
    return std::to_string(++m_requestTag);
}

// Callers evaluate this as an argument of send, so the entry exists before the call goes out and
// even an immediate answer finds it.
std::string SinaWeiboAdvancedService::addOngoingRequest(const std::shared_ptr<SocialServiceRequest>& request,
                                                        const RequestHandler& handler)
{
    const std::string tag = getRequestTag();
    m_ongoingRequests[tag] = RequestMetaData{request, handler};
    return tag;
}

// Adds the access token to the caller's fields and routes the answer by tag. Transport errors and
// any status outside 200 to 299 go to requestDidFail; the rest goes to requestDidFinishLoading,
// which may still find an error in the body.
void SinaWeiboAdvancedService::send(const std::string& method, const std::string& path, FormFields parameters,
                                    const std::string& tag)
{
    HttpCall call;
    call.method = method;
    call.url = sandbox().BaseUrl("weibo") + "/" + path;
    call.parameters = std::move(parameters);
    call.parameters.emplace_back("access_token", m_accessToken.value_or(""));
    std::weak_ptr<bool> alive = m_alive;
    sendHttp(call,
             [this, alive, tag](const HttpAnswer& answer)
             {
                 if (alive.expired() || !*alive.lock())
                     return;
                 if (answer.transportError)
                     requestDidFail(tag, *answer.transportError);
                 else if (answer.status < 200 || answer.status > 299)
                     requestDidFail(tag, makeError("WeiboLibrary", answer.status));
                 else
                     requestDidFinishLoading(tag, answer.body);
             });
}

// A null request passes through the casts as null and ends in the unsupported branch, where the
// log line allows for it.
void SinaWeiboAdvancedService::startRequest(const std::shared_ptr<SocialServiceRequest>& request,
                                            const RequestHandler& handler)
{
    if (!isLoggedIn())
    {
        answerError(handler, serviceName(), NotLoggedIn);
        return;
    }
    if (dynamic_cast<SocialGetUserProfileRequest*>(request.get()))
    {
        send("GET", "2/users/show.json", {{"uid", m_userId.value_or("")}}, addOngoingRequest(request, handler));
    }
    else if (auto* sharing = dynamic_cast<SocialSharingRequest*>(request.get()))
    {
        // Joins the parts that are present with single spaces: text "Hi", no url and mention "@b"
        // give "Hi @b". The space is added only when something precedes it.
        std::string status;
        for (const OptionalText& part : {sharing->text, sharing->url})
            if (part)
                status += (status.empty() ? "" : " ") + *part;
        auto mention = sharing->serviceMentions.find(serviceName());
        if (mention != sharing->serviceMentions.end())
            status += (status.empty() ? "" : " ") + mention->second;
        FormFields parameters = {{"status", status}};
        std::string path = "2/statuses/update.json";
        if (sharing->imageURL)
        {
            std::string picture = *sharing->imageURL;
            // Rewrites every occurrence, not just a leading one. The search resumes at the
            // replaced spot, and as the new text no longer matches, the loop moves forward and
            // ends.
            for (size_t at = picture.find("https://"); at != std::string::npos; at = picture.find("https://", at))
                picture.replace(at, 8, "http://");
            parameters.emplace_back("url", picture);
            path = "2/statuses/upload_url_text.json";
        }
        send("POST", path, parameters, addOngoingRequest(request, handler));
    }
    else if (auto* friends = dynamic_cast<SocialGetFriendsRequest*>(request.get()))
    {
        const bool idsOnly = friends->getFriendsType == FriendIds;
        send("GET", idsOnly ? "2/friendships/friends/ids.json" : "2/friendships/friends/bilateral.json",
             {{"uid", m_userId.value_or("")}, {"count", idsOnly ? "600" : "50"}}, addOngoingRequest(request, handler));
    }
    else if (auto* app = dynamic_cast<SocialAppRequest*>(request.get()))
    {
        util::JSON invitation;
        invitation["text"] = app->message.value_or("");
        FormFields parameters = {{"data", invitation.toString()}};
        // Only the first user id is sent, so one request invites one user; with no ids the field
        // is left out.
        if (!app->userIds.empty())
            parameters.emplace_back("uid", app->userIds.front());
        send("POST", "2/messages/invite.json", parameters, addOngoingRequest(request, handler));
    }
    else
    {
        LANG_LOG(TAG, lang::log::WARNING, "SinaWeiboAdvancedService - Unknown request type: %s",
                 request ? request->className() : "(null)");
        answerError(handler, serviceName(), UnsupportedRequestType);
    }
}

void SinaWeiboAdvancedService::requestDidFinishLoading(const std::string& tag, const std::string& data)
{
    LANG_LOG(TAG, lang::log::INFO, "SinaWeiboAdvancedService request %s didFinishLoadingWithResult", tag.c_str());
    auto found = m_ongoingRequests.find(tag);
    if (found == m_ongoingRequests.end())
    {
        LANG_LOG(TAG, lang::log::WARNING, "SinaWeiboAdvancedService request tag can't be found!");
        return;
    }
    // The entry is copied because erasing destroys it. Removing it before the response is built
    // means a tag is answered at most once.
    RequestMetaData entry = found->second;
    m_ongoingRequests.erase(found);
    SocialServiceResponse response;
    response.serviceName = serviceName();
    util::JSON json;
    parseJsonAnswer(data, json);
    SocialServiceRequest* request = entry.request.get();
    if (dynamic_cast<SocialGetUserProfileRequest*>(request))
    {
        // Id and token come from the session, since the answer supplies just the names and the
        // picture. This branch sets no error.
        auto profile = std::make_shared<SocialUserProfile>();
        profile->userId = m_userId;
        profile->accessToken = m_accessToken;
        profile->name = jsonMember(json, "name");
        profile->userName = jsonMember(json, "profile_url");
        profile->profileImageURL = jsonMember(json, "profile_image_url");
        response.result = profile;
    }
    else if (dynamic_cast<SocialSharingRequest*>(request))
    {
        // The id of the new post is the proof of success: a 2xx answer without it is reported as
        // SharingFailed.
        if (auto id = jsonMember(json, "idstr"))
        {
            auto result = std::make_shared<SocialSharingResult>();
            result->sharedPostId = id;
            response.result = result;
        }
        else
            response.error = makeError(serviceName(), SharingFailed);
    }
    else if (auto* friends = dynamic_cast<SocialGetFriendsRequest*>(request))
    {
        const char* listKey = friends->getFriendsType == FriendIds ? "ids" : "users";
        if (json.isObject() && json.hasArray(listKey))
        {
            auto result = std::make_shared<SocialGetFriendsResult>();
            // In an id list each entry is a bare value; in a user list each is an object with its
            // own members.
            for (const util::JSON& entryJson : json.getValue(listKey).getArray())
            {
                SocialUser user;
                if (friends->getFriendsType == FriendIds)
                    user.userId = jsonText(entryJson);
                else
                {
                    user.userId = jsonMember(entryJson, "idstr");
                    user.userName = jsonMember(entryJson, "profile_url");
                    user.name = jsonMember(entryJson, "name");
                }
                result->friends.push_back(user);
            }
            if (friends->getFriendsType == FriendIds && result->friends.size() >= FULL_IDS_PAGE)
                result->nextPage = jsonMember(json, "next_cursor");
            response.result = result;
        }
        else
            response.error = makeError(serviceName(), GetFriendsFailed);
    }
    else if (dynamic_cast<SocialAppRequest*>(request))
    {
        // Works the other way round from sharing: the invitation counts as sent unless the body is
        // an object that names an error.
        if (json.isObject() && (json.hasKey("error") || json.hasKey("error_code")))
            response.error = makeError(serviceName(), SharingFailed);
        else
        {
            auto result = std::make_shared<SocialAppRequestResult>();
            result->canceled = false;
            response.result = result;
        }
    }
    // The block owns copies of the handler and the response and does not use this, so it needs no
    // alive check.
    if (entry.completionHandler)
        dispatchMain([handler = entry.completionHandler, response] { handler(response); });
}

void SinaWeiboAdvancedService::requestDidFail(const std::string& tag, const SocialError& error)
{
    LANG_LOG(TAG, lang::log::WARNING, "SinaWeiboAdvancedService request didFailWithError: %s",
             error.description().c_str());
    auto found = m_ongoingRequests.find(tag);
    if (found == m_ongoingRequests.end())
    {
        LANG_LOG(TAG, lang::log::WARNING, "SinaWeiboAdvancedService request tag can't be found!");
        return;
    }
    // Copied out before the erase, which would destroy it along with the entry.
    RequestHandler handler = found->second.completionHandler;
    m_ongoingRequests.erase(found);
    SocialServiceResponse response;
    response.serviceName = serviceName();
    response.error = makeError(serviceName(), GetFriendsFailed);
    if (handler)
        dispatchMain([handler, response] { handler(response); });
}

} // namespace social
