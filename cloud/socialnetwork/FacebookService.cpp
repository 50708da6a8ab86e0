/*
 * Connects the social subsystem to Facebook, with the sandbox playing the dialogs and supplying
 * the graph address. FacebookSession holds the open flag, the permissions and the state handler,
 * while the token itself lives in the vault. FacebookService maps request objects to session calls
 * and turns the answers into responses; requests need an open session. State changes and dialog
 * answers go through dispatchMain, so their handlers run in a later update. The session is shared
 * and outlives a service, which is why the service's callbacks check m_alive before they touch it.
 */
#include "cloud/socialnetwork/FacebookService.h"

#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/socialnetwork/ServiceJson.h"
#include "cloud/socialnetwork/SocialServiceManager.h"
#include "platform/socialnetworks/SocialSandbox.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace social
{

namespace
{

const char TAG[] = "FacebookService";
const char MIN_VERSION[] = "3.14";
const char VAULT[] = "facebook";
const char TOKEN_KEY[] = "accessToken";
const char LIBRARY_DOMAIN[] = "FacebookLibrary";
// A friends answer with fewer entries than this counts as the last page, whatever paging data it
// carries.
const size_t FULL_FRIEND_PAGE = 5000;

platform::socialnetworks::Sandbox& sandbox()
{
    return platform::socialnetworks::Sandbox::Shared();
}

std::vector<int> versionParts(const std::string& text)
{
    std::vector<int> parts;
    std::stringstream in(text);
    std::string part;
    // "3.14" becomes {3, 14}. A part that does not start with a number becomes 0.
    while (std::getline(in, part, '.'))
        parts.push_back(std::atoi(part.c_str()));
    return parts;
}

std::string trim(const std::string& text)
{
    size_t begin = 0, end = text.size();
    // The cast matters, because isspace is undefined for negative char values such as the bytes of
    // UTF-8 text. For text made of spaces alone begin reaches end and the result is empty.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), ::tolower);
    return text;
}

// The URL's scheme when it has one.
OptionalText schemeOf(const std::string& url)
{
    const size_t colon = url.find(':');
    // A scheme has to start with a letter, so ":x" and "1a:b" have none.
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    for (size_t i = 0; i < colon; ++i)
    {
        const char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    }
    return url.substr(0, colon);
}

std::string graphUrl(const std::string& path)
{
    std::string trimmed = path;
    // Callers write both "me/feed" and "/me/feed"; removing the leading slashes gives them the
    // same URL.
    while (!trimmed.empty() && trimmed[0] == '/')
        trimmed.erase(0, 1);
    return sandbox().BaseUrl("graph") + "/" + trimmed;
}

bool parseObject(const std::optional<std::string>& text, util::JSON& json)
{
    // False for a missing body, for text that does not parse and for JSON that is not an object,
    // so callers may read members after true.
    return text && parseJsonAnswer(*text, json) && json.isObject();
}

} // namespace

// ---- the library's session ----

FacebookSession& FacebookSession::active()
{
    // Created on first use and never deleted, so it can still be used while other static objects
    // are being destroyed.
    static FacebookSession* session = new FacebookSession();
    return *session;
}

OptionalText FacebookSession::appId()
{
    return sandbox().InfoValue("FacebookAppID");
}

OptionalText FacebookSession::sdkVersion()
{
    return sandbox().FacebookSdkVersion();
}

std::string FacebookSession::userAgent()
{
    return "FacebookSDK." + sdkVersion().value_or("UNKNOWN");
}

OptionalText FacebookSession::accessToken() const
{
    // A closed session gives no token even if the vault still holds one; open() has to take it up
    // first.
    if (!m_open)
        return std::nullopt;
    return platform::socialnetworks::TokenVault::Read(VAULT, TOKEN_KEY);
}

void FacebookSession::deliver(int state, const OptionalError& error)
{
    // The handler is copied now, so an open() that replaces m_handler before the queued call runs
    // does not redirect this state to the new handler.
    StateHandler handler = m_handler;
    dispatchMain(
        [handler, state, error]
        {
            if (handler)
                handler(state, error);
        });
}

void FacebookSession::open(const std::vector<std::string>& readPermissions, bool allowLoginUI, StateHandler handler)
{
    // Replaced on each call, even if no state follows, so states from now on go to the latest
    // caller alone.
    m_handler = std::move(handler);
    // A stored token opens the session without a dialog, also when allowLoginUI is false. This is
    // how a login survives a restart.
    if (platform::socialnetworks::TokenVault::Read(VAULT, TOKEN_KEY))
    {
        m_open = true;
        // The permissions start again from the requested ones; publishing rights gained in an
        // earlier session are not restored and have to be asked for again.
        m_permissions = readPermissions;
        deliver(StateOpen, std::nullopt);
        return;
    }
    // A silent attempt without a token is not a failure: no state is delivered and the handler is
    // not called.
    if (!allowLoginUI)
        return;
    std::string joined;
    // The comma goes before each name but the first, giving "public_profile,email" for two of
    // them.
    for (const std::string& permission : readPermissions)
        joined += (joined.empty() ? "" : ",") + permission;
    const auto answer = sandbox().AnswerDialog("facebook.login", {{"permissions", joined}});
    auto granted = answer.find("result");
    auto token = answer.find("accessToken");
    // The write is part of the condition because accessToken() reads from the vault: a token that
    // could not be stored would leave an open session without one. Such a login is treated like a
    // refused one.
    if (granted != answer.end() && granted->second == "granted" && token != answer.end() && !token->second.empty() &&
        platform::socialnetworks::TokenVault::Write(VAULT, TOKEN_KEY, token->second))
    {
        m_open = true;
        m_permissions = readPermissions;
        deliver(StateOpen, std::nullopt);
        return;
    }
    m_open = false;
    SocialError error = makeError(LIBRARY_DOMAIN, 2);
    error.userInfo["description"] = "The user denied the login";
    deliver(StateClosedLoginFailed, error);
}

void FacebookSession::extendToken()
{
    // A closed session has nothing to extend, so its handler hears nothing.
    if (m_open)
        deliver(StateOpenTokenExtended, std::nullopt);
}

bool FacebookSession::handleOpenURL(const std::string& url)
{
    // The library's own login return: fb<app id>://authorize...
    const OptionalText id = appId();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Without an app id no URL counts as a login return.
    return id && url.rfind("fb" + *id + "://authorize", 0) == 0;
}

void FacebookSession::close(bool clearToken)
{
    m_open = false;
    m_permissions.clear();
    // With clearToken false the token stays stored and the next open() needs no dialog; with true
    // the user has to log in again.
    if (clearToken)
        platform::socialnetworks::TokenVault::Write(VAULT, TOKEN_KEY, std::nullopt);
}

void FacebookSession::requestNewPublishPermissions(const std::vector<std::string>& permissions, int audience,
                                                   std::function<void(const OptionalError&)> handler)
{
    const auto answer = sandbox().AnswerDialog("facebook.publish", {{"audience", std::to_string(audience)}});
    auto result = answer.find("result");
    OptionalError error;
    // The list grows only after the user has agreed; a refusal leaves it as it was and is passed
    // on as an error.
    if (result != answer.end() && result->second == "granted")
        m_permissions.insert(m_permissions.end(), permissions.begin(), permissions.end());
    else
        error = makeError(LIBRARY_DOMAIN, 2);
    // Called without a null check, unlike the state handler in deliver(), so callers must pass a
    // handler.
    dispatchMain([handler, error] { handler(error); });
}

void FacebookSession::graphRequest(const std::string& path, const FormFields& parameters, const std::string& method,
                                   GraphHandler handler)
{
    HttpCall call;
    call.method = method;
    call.url = graphUrl(path);
    call.parameters = parameters;
    // Added for an open session; otherwise the request goes out without a token and the server
    // decides what to answer.
    if (auto token = accessToken())
        call.parameters.emplace_back("access_token", *token);
    sendHttp(call,
             [handler](const HttpAnswer& answer)
             {
                 // The handler gets either a body or an error. A transport error is passed on
                 // unchanged, while a status outside 200 to 299 becomes an error that carries the
                 // status; a 404 arrives as HTTPStatusCode=404 and its body is dropped.
                 if (answer.transportError)
                     return handler(std::nullopt, answer.transportError);
                 if (answer.status < 200 || answer.status > 299)
                 {
                     SocialError error = makeError(LIBRARY_DOMAIN, 5);
                     error.userInfo["HTTPStatusCode"] = std::to_string(answer.status);
                     return handler(std::nullopt, error);
                 }
                 handler(answer.body, std::nullopt);
             });
}

void FacebookSession::appRequestDialog(const std::string& message, const std::string& title,
                                       const FormFields& parameters,
                                       std::function<void(int, const OptionalText&, const OptionalError&)> handler)
{
    platform::socialnetworks::Fields request = {{"message", message}, {"title", title}};
    // Assigned after message and title, so a parameter of the same name replaces them.
    for (const auto& [name, value] : parameters)
        request[name] = value;
    const auto answer = sandbox().AnswerDialog("facebook.apprequest", request);
    auto field = [&answer](const char* key) -> OptionalText
    {
        auto found = answer.find(key);
        return found == answer.end() ? OptionalText() : OptionalText(found->second);
    };
    // Only "completed" gives 0; a missing result counts as not completed.
    const int result = field("result").value_or("") == "completed" ? 0 : 1;
    OptionalError error;
    // Read independently of the result, so the handler may receive an error with either result
    // value.
    if (auto text = field("error"))
    {
        error = makeError(LIBRARY_DOMAIN, 7);
        error->userInfo["description"] = *text;
    }
    const OptionalText url = field("url");
    // The lambda takes copies, because answer and the field helper that refers to it end with this
    // function.
    dispatchMain([handler, result, url, error] { handler(result, url, error); });
}

void FacebookSession::resetForTests()
{
    // The vault is left alone, so a token stored there would still open the session again; a test
    // that needs a logged-out start has to clear it too.
    m_open = false;
    m_permissions.clear();
    m_handler = nullptr;
}

// ---- the service ----

bool FacebookService::isCompatibleWithFacebookSdk()
{
    const OptionalText version = FacebookSession::sdkVersion();
    bool compatible = false;
    if (version)
    {
        // Cuts off what follows a slash; without a slash find() returns npos and the whole text is
        // kept.
        std::string number = version->substr(0, version->find('/'));
        // Trailing ".0" parts are dropped so that equal versions compare equal in length: "3.14.0"
        // becomes "3.14", and "4.0.0" becomes "4".
        while (number.size() >= 2 && number.compare(number.size() - 2, 2, ".0") == 0)
            number.erase(number.size() - 2);
        const std::vector<int> have = versionParts(number);
        const std::vector<int> need = versionParts(MIN_VERSION);
        // Compares part by part as numbers, so {3, 9} is older than {3, 14} although its text
        // sorts later. {3, 14} itself is not less than the minimum and passes, as does {4}, while
        // a bare {3} is a shorter prefix and fails.
        compatible = !std::lexicographical_compare(have.begin(), have.end(), need.begin(), need.end());
    }
    if (!compatible)
        LANG_LOG(TAG, lang::log::ERROR, "The Facebook SDK in use (%s) is older than the one required (%s) by this SDK.",
                 version.value_or("UNKNOWN").c_str(), MIN_VERSION);
    return compatible;
}

bool FacebookService::isAvailable()
{
    const bool hasAppId = FacebookSession::appId().has_value();
    if (!hasAppId)
        LANG_LOG(TAG, lang::log::ERROR, "FacebookService - You don't have FacebookAppID in plist!!!");
    // Evaluated into a variable before the two are combined, so a missing app id does not hide the
    // log entry about the version.
    const bool compatible = isCompatibleWithFacebookSdk();
    return hasAppId && compatible;
}

std::string FacebookService::facebookAvatarImageURLFromUserId(const std::string& userId)
{
    return sandbox().BaseUrl("graph") + "/" + userId + "/picture?type=normal";
}

int32_t FacebookService::sharingTypeFromAction(const std::string& action)
{
    // An exact match; other actions, and the empty text used when there is none, give Default.
    return action == "video.watches" ? Video : Default;
}

std::vector<std::string> FacebookService::readPermissions(const std::optional<Parameters>& params)
{
    std::vector<std::string> permissions = {"public_profile", "email", "user_friends"};
    const auto found = params ? params->find("permission_request_birthday") : Parameters::const_iterator();
    // The birthday is requested unless the caller turns it off. No parameters, a missing entry and
    // "TRUE" all add it, while "false" or any other text leaves it out. The test for missing
    // params comes first, so the placeholder iterator is never compared or read.
    if (!params || found == params->end() || lower(found->second) == "true")
        permissions.push_back("user_birthday");
    return permissions;
}

FacebookService::FacebookService()
{
    // A silent attempt that takes up a stored token and shows no dialog. The open flag is set
    // within the call, so the log below already tells the right state, while the logged-in
    // notification follows in a later update.
    openSession(false, nullptr, std::nullopt);
    LANG_LOG(TAG, lang::log::INFO, "FacebookService LoggedIn: %s, FB SDK VERSION: %s", isLoggedIn() ? "YES" : "NO",
             FacebookSession::userAgent().c_str());
}

FacebookService::~FacebookService()
{
    *m_alive = false;
    // Closes without clearing the token, so a service created later can log in silently.
    FacebookSession::active().close(false);
}

bool FacebookService::isLoggedIn()
{
    return FacebookSession::active().isOpen();
}

void FacebookService::onActivate(bool active)
{
    if (active)
        FacebookSession::active().handleDidBecomeActive();
}

void FacebookService::loginWithParams(const std::optional<Parameters>& params, const LoginHandler& handler)
{
    openSession(true, handler, params);
}

void FacebookService::openSession(bool allowLoginUI, const LoginHandler& handler,
                                  const std::optional<Parameters>& params)
{
    LANG_LOG(TAG, lang::log::INFO, "FacebookService openSessionWithAllowLoginUI: %s", allowLoginUI ? "Yes" : "No");
    LANG_LOG(TAG, lang::log::INFO, "isOSFacebookAccountConfigured: %s", "NO");
    // The session may call the state handler again for later states. This flag, shared by the
    // copies of the lambda, lets the login handler be called for the first outcome alone.
    auto reported = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = m_alive;
    FacebookSession::active().open(
        readPermissions(params), allowLoginUI,
        [this, alive, reported, handler](int state, const OptionalError& error)
        {
            // Queued states can arrive after the service is gone, because the session keeps the
            // handler. The flag covers the time in which the destructor runs and m_alive still
            // exists; the expired pointer covers the time after it.
            if (alive.expired() || !*alive.lock())
                return;
            // Testing the bit lets all states that carry it share this branch, so no single open
            // state has to be named.
            if (state & FacebookSession::StateOpenBit)
            {
                LANG_LOG(TAG, lang::log::INFO, "FacebookService Logged In (state changed to: %d)", state);
                // Posted before the account is requested, so observers may run when no profile is
                // known yet.
                NotificationCenter::defaultCenter().post(SocialServiceLoggedInNotification, this);
                accessAccount(
                    [this, alive](const std::optional<std::vector<std::string>>& accounts, bool, const OptionalError& e)
                    {
                        // The account list comes from the profile and has one entry; a failed
                        // lookup leaves the preferred account as it was.
                        if (!alive.expired() && !e && accounts && !accounts->empty())
                            m_preferredAccount = accounts->front();
                    });
            }
            else if (state == FacebookSession::StateClosedLoginFailed)
            {
                LANG_LOG(TAG, lang::log::WARNING, "FacebookService login failed. (state changed to: %d), Error was: %s",
                         state, error ? error->description().c_str() : "(null)");
                // open() closed the session before it delivered this state. Unless it has been
                // opened again since, logout() therefore returns at once and posts no
                // notification.
                logout();
            }
            else
                return;
            if (!*reported)
            {
                *reported = true;
                if (handler)
                    handler(m_preferredAccount, error);
            }
        });
}

void FacebookService::logout()
{
    // Makes a repeated logout harmless: observers hear about it just once per session.
    if (!isLoggedIn())
        return;
    // The session and the caches are cleared before the notification, so observers already see the
    // service logged out. The preferred account is kept.
    FacebookSession::active().close(true);
    m_profile.reset();
    m_cachedAccounts.reset();
    NotificationCenter::defaultCenter().post(SocialServiceDidLogoutNotification, this);
}

void FacebookService::accessAccount(const AccountAccessHandler& handler)
{
    // A loaded profile is answered from memory, and the handler then runs before this method
    // returns. Callers must be ready for that as well as for a later call.
    if (m_profile)
    {
        if (handler)
            handler(std::vector<std::string>{m_profile->name.value_or("")}, true, std::nullopt);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    FacebookSession::active().graphRequest(
        "me", {}, "GET",
        [this, alive, handler](const std::optional<std::string>& body, const OptionalError& error)
        {
            if (alive.expired())
                return;
            bool granted = false;
            // Starts with the request's own error; a body that cannot be read as an object gets
            // one here, so a caller that is not granted access always finds an error.
            OptionalError failure = error;
            util::JSON json;
            if (!failure && parseObject(body, json))
            {
                // Stored before the handler runs, since getUserProfile() reads m_profile in its
                // handler. A missing name becomes an empty account name, so the list still has one
                // entry.
                m_profile = Profile{jsonMember(json, "id"), jsonMember(json, "name"), jsonMember(json, "username")};
                m_cachedAccounts = std::vector<std::string>{m_profile->name.value_or("")};
                granted = true;
            }
            else if (!failure)
                failure = makeError(LIBRARY_DOMAIN, 5);
            if (handler)
                handler(m_cachedAccounts, granted, failure);
        });
}

void FacebookService::answer(const RequestHandler& handler, std::shared_ptr<SocialServiceResult> result,
                             const OptionalError& error)
{
    // A missing handler is accepted here, so the request methods need not test for one before they
    // answer.
    if (!handler)
        return;
    SocialServiceResponse response;
    response.serviceName = serviceName();
    response.result = std::move(result);
    response.error = error;
    handler(response);
}

void FacebookService::startRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler)
{
    // Checked before the kind of request, so a logged-out user gets NotLoggedIn even for an
    // unsupported one. This answer is given before the method returns.
    if (!isLoggedIn())
    {
        LANG_LOG(TAG, lang::log::WARNING, "Request not processed as the user is not currently logged into Facebook");
        answer(handler, nullptr, makeError(serviceName(), NotLoggedIn));
        return;
    }
    // The request classes do not derive from one another, so at most one cast succeeds. On a null
    // request all of them fail, and it ends in the last branch as unsupported.
    if (dynamic_cast<SocialGetUserProfileRequest*>(request.get()))
        getUserProfile(handler);
    else if (auto sharing = std::dynamic_pointer_cast<SocialSharingRequest>(request))
        share(sharing, handler);
    else if (auto friends = std::dynamic_pointer_cast<SocialGetFriendsRequest>(request))
        getFriends(friends, handler);
    else if (auto app = std::dynamic_pointer_cast<SocialAppRequest>(request))
        sendAppRequest(app, handler);
    else
    {
        LANG_LOG(TAG, lang::log::WARNING, "Unknown request type: %s", request ? request->className() : "(null)");
        answer(handler, nullptr, makeError(serviceName(), UnsupportedRequestType));
    }
}

void FacebookService::getUserProfile(const RequestHandler& handler)
{
    // The profile would have no receiver, so no request is sent.
    if (!handler)
        return;
    std::weak_ptr<bool> alive = m_alive;
    accessAccount(
        [this, alive, handler](const std::optional<std::vector<std::string>>&, bool, const OptionalError& error)
        {
            if (alive.expired())
                return;
            if (error)
                return answer(handler, nullptr, error);
            auto profile = std::make_shared<SocialUserProfile>();
            // accessAccount() has filled m_profile before a call without error, from memory or
            // from the answer just received.
            if (m_profile)
            {
                profile->userId = m_profile->id;
                profile->userName = m_profile->userName;
                profile->name = m_profile->name;
            }
            // Read when the answer is built, so it is empty if the session was closed while the
            // request was running.
            profile->accessToken = FacebookSession::active().accessToken();
            if (profile->userId)
                profile->profileImageURL = sandbox().BaseUrl("graph") + "/" + *profile->userId + "/picture?type=large";
            answer(handler, profile, std::nullopt);
        });
}

void FacebookService::share(const std::shared_ptr<SocialSharingRequest>& request, const RequestHandler& handler)
{
    const auto& granted = FacebookSession::active().permissions();
    // Publishing rights are asked for at the first share and then stand in the session's list, so
    // later shares in that session go straight to startShare().
    if (std::find(granted.begin(), granted.end(), "publish_actions") != granted.end())
        return startShare(request, handler);
    std::weak_ptr<bool> alive = m_alive;
    FacebookSession::active().requestNewPublishPermissions(
        {"publish_actions"}, 20,
        [this, alive, request, handler](const OptionalError& error)
        {
            if (alive.expired())
                return;
            if (!error)
                startShare(request, handler);
            else
                answer(handler, nullptr, makeError(serviceName(), SharingFailed));
        });
}

void FacebookService::startShare(const std::shared_ptr<SocialSharingRequest>& request, const RequestHandler& handler)
{
    std::weak_ptr<bool> alive = m_alive;
    // Builds the answer callback that the posting branches share. A null errorLog means the error
    // is passed on without a log entry. The text serves as a format string with one argument, so
    // it needs exactly one %s for the description.
    auto reply = [this, alive, handler](const char* errorLog)
    {
        return [this, alive, handler, errorLog](const std::optional<std::string>& body, const OptionalError& error)
        {
            if (alive.expired())
                return;
            if (error && errorLog)
                LANG_LOG(TAG, lang::log::WARNING, errorLog, error->description().c_str());
            // Stays null unless the body is a JSON object, so an error is answered without a
            // result.
            std::shared_ptr<SocialSharingResult> result;
            util::JSON json;
            if (body && parseObject(body, json))
            {
                result = std::make_shared<SocialSharingResult>();
                result->sharedPostId = jsonMember(json, "id");
            }
            answer(handler, result, error);
        };
    };
    FormFields parameters;
    auto add = [&parameters](const char* name, const OptionalText& value)
    {
        // Absent fields are left out of the post instead of being sent empty.
        if (value)
            parameters.emplace_back(name, *value);
    };
    // The order decides: the sharing type comes first, then a link, then plain text. A default
    // request with both url and text is therefore posted as a link, with the text in two of its
    // fields.
    if (request->sharingType == Video)
    {
        LANG_LOG(TAG, lang::log::INFO, "Video sharing is not currently implemented. Sharing basic link instead...");
        add("link", request->url);
        add("description", request->text);
        FacebookSession::active().graphRequest("me/feed", parameters, "POST", reply(nullptr));
    }
    else if (request->sharingType == Score)
    {
        LANG_LOG(TAG, lang::log::INFO, "[%s] Publishing score: %s to Facebook", "FacebookService",
                 request->text.value_or("(null)").c_str());
        add("score", request->text);
        FacebookSession::active().graphRequest("me/scores", parameters, "POST",
                                               reply("An error occurred publishing the score. Error was: %s"));
    }
    else if (request->url)
    {
        LANG_LOG(TAG, lang::log::INFO, "[%s] Sharing to Facebook in standard way", "FacebookService");
        add("name", request->title);
        add("link", request->url);
        add("picture", request->imageURL);
        add("description", request->text);
        add("message", request->text);
        FacebookSession::active().graphRequest("/me/feed", parameters, "POST",
                                               reply("An error occurred generic sharing to Facebook. Error was: %s"));
    }
    else if (request->text)
    {
        // Surrounding white space is removed, so a text of spaces alone is sent as an empty
        // message.
        FacebookSession::active().graphRequest("me/feed", {{"message", trim(*request->text)}}, "POST", reply(nullptr));
    }
    else
    {
        // Nothing to post; callers waiting for every network still get an answer.
        answer(handler, nullptr, makeError(serviceName(), SharingFailed));
    }
}

void FacebookService::getFriends(const std::shared_ptr<SocialGetFriendsRequest>& request,
                                 const RequestHandler& handler)
{
    if (!handler)
        return;
    std::weak_ptr<bool> alive = m_alive;
    // Copied out because the callback runs later and does not keep the request alive.
    const int32_t type = request->getFriendsType;
    FacebookSession::active().graphRequest(
        "/me/friends", {}, "GET",
        [this, alive, handler, type](const std::optional<std::string>& body, const OptionalError& error)
        {
            if (alive.expired())
                return;
            if (error)
                return answer(handler, nullptr, error);
            auto result = std::make_shared<SocialGetFriendsResult>();
            util::JSON json;
            // An answer without a "data" array gives an empty friends list and no error.
            if (parseObject(body, json) && json.hasArray("data"))
            {
                for (const util::JSON& entry : json.getValue("data").getArray())
                {
                    SocialUser user;
                    user.userId = jsonMember(entry, "id");
                    // A request for ids alone leaves the names and the picture address empty,
                    // though the answer may contain them.
                    if (type == FriendDetails)
                    {
                        user.name = jsonMember(entry, "name");
                        user.userName = jsonMember(entry, "username");
                        user.profileImageURL = facebookAvatarImageURLFromUserId(user.userId.value_or(""));
                    }
                    result->friends.push_back(user);
                }
                // With 5000 friends the "next" value is passed on; with 4999 nextPage stays empty
                // even if the answer names a next page.
                if (result->friends.size() >= FULL_FRIEND_PAGE && json.hasObject("paging"))
                    result->nextPage = jsonMember(json.getValue("paging"), "next");
            }
            answer(handler, result, std::nullopt);
        });
}

void FacebookService::sendAppRequest(const std::shared_ptr<SocialAppRequest>& request, const RequestHandler& handler)
{
    std::string ids;
    // The ids "1" and "2" become "1,2"; without any ids the parameter is sent empty.
    for (const std::string& id : request->userIds)
        ids += (ids.empty() ? "" : ",") + id;
    // The parameter's name carries the mode: "suggestions" for the Suggestions mode, "to" for all
    // others.
    const FormFields parameters = {{request->userInteractionMode == Suggestions ? "suggestions" : "to", ids}};
    std::weak_ptr<bool> alive = m_alive;
    // The frictionless recipient cache is filled at once in the sandbox.
    FacebookSession::active().appRequestDialog(
        request->message.value_or(""), request->title.value_or(""), parameters,
        [this, alive, handler](int result, const OptionalText& url, const OptionalError& error)
        {
            if (alive.expired())
                return;
            // Created in every case, so the handler gets a result object next to an error too. For
            // an error canceled stays empty, which tells a failure from a user who gave up.
            auto appResult = std::make_shared<SocialAppRequestResult>();
            if (error)
                LANG_LOG(TAG, lang::log::WARNING, "[%s] Error sending request: %s", "FacebookService",
                         error->description().c_str());
            else if (result != 0)
                appResult->canceled = true;
            else if (!url || url->find("error_code=") != std::string::npos ||
                     url->find("error_message=") != std::string::npos)
                appResult->canceled = true;
            answer(handler, appResult, error);
        });
}

bool FacebookService::onOpenUrl(const std::string& url, AppLinkData* appLinkData)
{
    // The library's own login return is taken first and leaves appLinkData untouched.
    if (FacebookSession::active().handleOpenURL(url))
        return true;
    const OptionalText appId = FacebookSession::appId();
    const OptionalText scheme = schemeOf(url);
    // Only the scheme built from the app id is ours; one that merely
    // contains the id is someone else's.
    if (scheme && (!appId || *scheme != "fb" + *appId))
    {
        LANG_LOG(TAG, lang::log::WARNING, "appID %s doesn't match url scheme %s", appId.value_or("(null)").c_str(),
                 scheme->c_str());
        return false;
    }
    if (appLinkData)
        parseUrl(url, appLinkData);
    // True means the URL was accepted, not that a target was found; appLinkData stays unchanged if
    // the URL holds none.
    return true;
}

void FacebookService::parseUrl(const std::string& url, AppLinkData* appLinkData)
{
    // The link data is expected in the fragment. For
    // "#target_url=page?fb_action_types=video.watches" the target becomes "page" and the kind
    // Video. Without a fragment or without the marker nothing is written.
    const size_t hash = url.find('#');
    if (hash == std::string::npos)
        return;
    const std::string fragment = url.substr(hash + 1);
    const std::string marker = "target_url=";
    const size_t at = fragment.find(marker);
    if (at == std::string::npos)
        return;
    const std::string rest = fragment.substr(at + marker.size());
    const size_t question = rest.find('?');
    if (question != std::string::npos)
    {
        // The target ends at the question mark, so its query serves to find the action and is not
        // part of the stored url.
        const std::string target = rest.substr(0, question);
        const auto query = SocialServiceUtils::parseURLQueryString(rest.substr(question + 1));
        auto action = query.find("fb_action_types");
        // A query without an action gives empty text, which sharingTypeFromAction() turns into
        // Default.
        const std::string actionText = action == query.end() ? std::string() : action->second;
        if (appLinkData)
        {
            LANG_LOG(TAG, lang::log::INFO, "FacebookService - parseUrl: %s action:%s", target.c_str(),
                     actionText.c_str());
            appLinkData->kind = sharingTypeFromAction(actionText);
            appLinkData->url = target;
        }
        return;
    }
    if (appLinkData)
    {
        // Without a query there is no action to look at; the kind is then Video, and all that
        // follows the marker is taken as the url.
        appLinkData->kind = Video;
        appLinkData->url = rest;
    }
}

} // namespace social
