#include "cloud/socialnetwork/TwitterService.h"

#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/socialnetwork/OAuth1Signer.h"
#include "cloud/socialnetwork/ServiceJson.h"
#include "cloud/socialnetwork/SocialServiceManager.h"
#include "platform/foundation/UserDefaults.h"

#include <thread>

namespace social
{

namespace
{

const char TAG[] = "TwitterService";
const size_t FULL_IDS_PAGE = 5000;
const int DUPLICATE_STATUS_CODE = 187;

platform::socialnetworks::Sandbox& sandbox()
{
    return platform::socialnetworks::Sandbox::Shared();
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::Standard();
}

// What the system request facility sends for an account: Twitter's
// requests signed with OAuth 1.0 for the account, Weibo's with its token.
HttpCall signedSystemCall(const std::string& accountType, const std::string& method, const std::string& url,
                          const FormFields& parameters, const platform::socialnetworks::SystemAccount& account)
{
    HttpCall call;
    call.method = method;
    call.url = url;
    call.parameters = parameters;
    if (accountType == "twitter")
    {
        OAuth1Credentials credentials;
        credentials.consumerKey = sandbox().InfoValue("TwitterConsumerKey").value_or("");
        credentials.consumerSecret = sandbox().InfoValue("TwitterConsumerSecret").value_or("");
        credentials.token = account.identifier;
        call.headers.push_back("Authorization: " + oauthAuthorizationHeader(method, url, parameters, credentials));
    }
    else
    {
        call.parameters.emplace_back("access_token", account.identifier);
    }
    return call;
}

std::string composeStatus(const SocialSharingRequest& request, const std::string& serviceName)
{
    std::string status;
    auto append = [&status](const OptionalText& part)
    {
        if (!part || part->empty())
            return;
        if (!status.empty())
            status += ' ';
        status += *part;
    };
    append(request.text);
    append(request.url);
    auto mention = request.serviceMentions.find(serviceName);
    if (mention != request.serviceMentions.end())
        append(mention->second);
    return status;
}

} // namespace

bool TwitterService::isAvailable()
{
    return !sandbox().BaseUrl("twitter").empty();
}

TwitterService::TwitterService()
{
    m_serviceName = className();
    m_displayName = m_serviceName;
    m_brandColor = Color{0, 172 / 255.0, 237 / 255.0, 1};
    m_statusesUpdateAPI = sandbox().BaseUrl("twitter") + "/1.1/statuses/update.json";
    m_friendsAPI = sandbox().BaseUrl("twitter") + "/1.1/friends/ids.json";
    readUserDefaults();
}

TwitterService::~TwitterService()
{
    *m_alive = false;
    updateUserDefaults();
    defaults().Synchronize();
}

void TwitterService::readUserDefaults()
{
    auto logged = defaults().Find(m_keyLoggedIn);
    m_loggedIn = logged && std::holds_alternative<bool>(*logged) && std::get<bool>(*logged);
    auto preferred = defaults().Find(m_keyPreferredAccount);
    m_preferredAccount = preferred && std::holds_alternative<std::string>(*preferred)
                             ? OptionalText(std::get<std::string>(*preferred))
                             : OptionalText();
}

void TwitterService::updateUserDefaults()
{
    defaults().SetBool(m_keyLoggedIn, m_loggedIn);
    if (m_preferredAccount)
        defaults().SetString(m_keyPreferredAccount, *m_preferredAccount);
    else
        defaults().Remove(m_keyPreferredAccount);
}

void TwitterService::setPreferredAccount(const OptionalText& account)
{
    m_preferredAccount = account;
    updateUserDefaults();
}

bool TwitterService::isAccountAvailable()
{
    return TwitterService::isAvailable() && !sandbox().Accounts("twitter").empty();
}

void TwitterService::requestAccess(
    std::function<void(bool granted, const std::vector<Account>& accounts, const OptionalError&)> then)
{
    const bool granted = sandbox().AccessGranted(m_accountType);
    const std::vector<Account> accounts = granted ? sandbox().Accounts(m_accountType) : std::vector<Account>();
    std::weak_ptr<bool> alive = m_alive;
    dispatchMain(
        [alive, then, granted, accounts]
        {
            if (!alive.expired() && *alive.lock())
                then(granted, accounts, std::nullopt);
        });
}

void TwitterService::updatePreferredAccount(const std::vector<Account>& accounts)
{
    if (accounts.empty())
        return;
    if (m_preferredAccount)
        for (const Account& account : accounts)
            if (account.description == *m_preferredAccount)
                return;
    setPreferredAccount(accounts.front().description);
}

void TwitterService::loginWithParams(const std::optional<Parameters>&, const LoginHandler& handler)
{
    requestAccess(
        [this, handler](bool granted, const std::vector<Account>& accounts, const OptionalError& storeError)
        {
            OptionalError error = storeError;
            if (!accounts.empty())
            {
                LANG_LOG(TAG, lang::log::INFO, "%s login", m_serviceName.c_str());
                updatePreferredAccount(accounts);
                m_loggedIn = true;
                updateUserDefaults();
                NotificationCenter::defaultCenter().post(SocialServiceLoggedInNotification, this);
            }
            else
            {
                LANG_LOG(TAG, lang::log::WARNING, "%s login failed!", m_serviceName.c_str());
                if (granted)
                    setPreferredAccount(std::nullopt);
                logout();
                if (!error)
                    error = makeError(m_serviceName, LoginFailed);
            }
            if (handler)
                handler(m_preferredAccount, error);
        });
}

void TwitterService::logout()
{
    if (!m_loggedIn)
        return;
    m_loggedIn = false;
    updateUserDefaults();
    NotificationCenter::defaultCenter().post(SocialServiceDidLogoutNotification, this);
}

void TwitterService::accessAccount(const AccountAccessHandler& handler)
{
    requestAccess(
        [this, handler](bool granted, const std::vector<Account>& accounts, const OptionalError& error)
        {
            std::optional<std::vector<std::string>> names;
            if (granted)
            {
                names.emplace();
                for (const Account& account : accounts)
                    names->push_back(account.description);
            }
            m_cachedAccounts = names;
            if (handler)
                handler(names, granted, error);
        });
}

void TwitterService::startRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler)
{
    SocialServiceResponse response;
    response.serviceName = m_serviceName;
    if (!m_loggedIn)
    {
        if (handler)
        {
            response.error = makeError(m_serviceName, NotLoggedIn);
            handler(response);
        }
        return;
    }
    requestAccess(
        [this, request, handler, response](bool, const std::vector<Account>& accounts, const OptionalError&) mutable
        {
            const Account* match = nullptr;
            for (const Account& account : accounts)
                if (m_preferredAccount && account.description == *m_preferredAccount)
                {
                    match = &account;
                    break;
                }
            if (!match)
            {
                setPreferredAccount(std::nullopt);
                logout();
                if (handler)
                {
                    response.error = makeError(m_serviceName, NotLoggedIn);
                    response.error->userInfo["Reason"] = "preferredAccount is invalid";
                    handler(response);
                }
                return;
            }
            if (auto* sharing = dynamic_cast<SocialSharingRequest*>(request.get()))
                share(*sharing, response, *match, handler);
            else if (auto* friends = dynamic_cast<SocialGetFriendsRequest*>(request.get()))
                getFriends(*friends, response, *match, handler);
            else if (auto* profile = dynamic_cast<SocialGetUserProfileRequest*>(request.get()))
                getUserProfile(*profile, response, *match, handler);
            else
            {
                LANG_LOG(TAG, lang::log::WARNING, "Unknown request type: %s", request ? request->className() : "(null)");
                if (handler)
                {
                    response.error = makeError(m_serviceName, UnsupportedRequestType);
                    handler(response);
                }
            }
        });
}

HttpCall TwitterService::systemRequest(const std::string& method, const std::string& url, const FormFields& parameters,
                                       const Account& account) const
{
    return signedSystemCall(m_accountType, method, url, parameters, account);
}

void TwitterService::share(const SocialSharingRequest& request, SocialServiceResponse response,
                           const Account& account, const RequestHandler& handler)
{
    const std::string status = composeStatus(request, m_serviceName);
    const std::string name = m_serviceName;
    sendHttp(systemRequest("POST", m_statusesUpdateAPI, {{"status", status}}, account),
             [handler, response, name](const HttpAnswer& answer) mutable
             {
                 util::JSON json;
                 const bool parsed = !answer.transportError && answer.hasBody && parseJsonAnswer(answer.body, json) &&
                                     json.isObject();
                 if (!handler)
                     return;
                 if (parsed && json.hasKey("id"))
                 {
                     auto result = std::make_shared<SocialSharingResult>();
                     result->sharedPostId = json.hasString("id_str") ? json.getValue("id_str").getString()
                                                                     : jsonText(json.getValue("id"));
                     response.result = result;
                 }
                 else if (answer.transportError)
                     response.error = answer.transportError;
                 else if (parsed && answer.status == 403 && json.hasArray("errors") &&
                          !json.getValue("errors").getArray().empty())
                 {
                     const util::JSON& first = json.getValue("errors").getArray().front();
                     if (first.isObject() && first.hasNumber("code") &&
                         first.getValue("code").getInt() == DUPLICATE_STATUS_CODE)
                         response.error = makeError(name, DuplicateStatus);
                 }
                 if (!response.result && !response.error)
                     response.error = makeError(name, SharingFailed);
                 handler(response);
             });
}

void TwitterService::getFriends(const SocialGetFriendsRequest& request, SocialServiceResponse response,
                                const Account& account, const RequestHandler& handler)
{
    if (!handler)
        return;
    sendHttp(systemRequest("GET", m_friendsAPI, {{"cursor", request.pagination.value_or("-1")}}, account),
             [handler, response](const HttpAnswer& answer) mutable
             {
                 util::JSON json;
                 if (answer.transportError)
                     response.error = answer.transportError;
                 else if (!parseJsonAnswer(answer.body, json) || !json.isObject())
                     response.error = makeError("JSON", 1);
                 else
                 {
                     auto result = std::make_shared<SocialGetFriendsResult>();
                     if (json.hasArray("ids"))
                         for (const util::JSON& id : json.getValue("ids").getArray())
                         {
                             SocialUser user;
                             user.userId = jsonText(id);
                             result->friends.push_back(user);
                         }
                     if (result->friends.size() >= FULL_IDS_PAGE && json.hasKey("next_cursor"))
                         result->nextPage = jsonText(json.getValue("next_cursor"));
                     response.result = result;
                 }
                 handler(response);
             });
}

void TwitterService::getUserProfile(const SocialGetUserProfileRequest&, SocialServiceResponse response,
                                    const Account& account, const RequestHandler& handler)
{
    auto cached = m_userProfiles.find(account.description);
    if (cached != m_userProfiles.end())
    {
        if (handler)
        {
            response.result = cached->second;
            handler(response);
        }
        return;
    }
    const auto consumerKey = sandbox().InfoValue("TwitterConsumerKey");
    const auto consumerSecret = sandbox().InfoValue("TwitterConsumerSecret");
    const std::string base = sandbox().BaseUrl("twitter");
    std::weak_ptr<bool> alive = m_alive;
    const std::string description = account.description;
    const std::string name = m_serviceName;
    const std::string accountType = m_accountType;
    std::thread(lang::heldFromNow(
                    [=, this]
                    {
                        std::optional<std::string> data;
                        OptionalError error;
                        if (!consumerKey || !consumerSecret)
                        {
                            error = makeError(name, LoginFailed);
                            error->userInfo["Reason"] = "consumer key is not configured";
                        }
                        else
                        {
                            // Step 1: a request token for reverse authentication, signed here.
                            HttpCall step1;
                            step1.method = "POST";
                            step1.url = base + "/oauth/request_token";
                            step1.rawBody = "x_auth_mode=reverse_auth&";
                            step1.timeoutMs = 8000;
                            step1.headers.push_back("Authorization: " +
                                                    oauthAuthorizationHeader("POST", step1.url,
                                                                             {{"x_auth_mode", "reverse_auth"}},
                                                                             {*consumerKey, *consumerSecret, "", ""}));
                            const HttpAnswer first = sendHttpNow(step1);
                            if (!first.hasBody)
                                error = first.transportError;
                            else
                            {
                                // Step 2: the user's token, through the system facility.
                                const HttpAnswer second =
                                    sendHttpNow(signedSystemCall(accountType, "POST", base + "/oauth/access_token",
                                                                 {{"x_reverse_auth_target", *consumerKey},
                                                                  {"x_reverse_auth_parameters", first.body}},
                                                                 account));
                                error = second.transportError;
                                if (second.hasBody)
                                    data = second.body;
                            }
                        }
                        dispatchMain(
                            [this, alive, data, error, description, handler, response]() mutable
                            {
                                if (alive.expired() || !*alive.lock())
                                    return;
                                std::map<std::string, std::string> reply;
                                if (data)
                                    reply = SocialServiceUtils::parseURLQueryString(*data);
                                std::string keys;
                                for (const auto& [key, value] : reply)
                                    keys += (keys.empty() ? "" : ", ") + key;
                                // Only the names: the values hold the user's token.
                                LANG_LOG(TAG, lang::log::INFO, "TwitterService getUserProfile: {%s}", keys.c_str());
                                if (!reply.empty())
                                    m_userProfiles[description] = createUserProfile(reply);
                                if (handler)
                                {
                                    auto found = m_userProfiles.find(description);
                                    if (found != m_userProfiles.end())
                                        response.result = found->second;
                                    response.error = error;
                                    handler(response);
                                }
                            });
                    }))
        .detach();
}

std::shared_ptr<SocialUserProfile> TwitterService::createUserProfile(const std::map<std::string, std::string>& reply)
{
    auto profile = std::make_shared<SocialUserProfile>();
    auto field = [&reply](const char* key) -> OptionalText
    {
        auto found = reply.find(key);
        return found == reply.end() ? OptionalText() : OptionalText(found->second);
    };
    profile->accessToken = field("oauth_token");
    profile->userId = field("user_id");
    profile->userName = m_preferredAccount ? m_preferredAccount : field("screen_name");
    return profile;
}

// ---- Sina Weibo through the system accounts ----

bool SinaWeiboService::isAvailable()
{
    return !sandbox().BaseUrl("weibo").empty();
}

SinaWeiboService::SinaWeiboService()
{
    m_serviceName = className();
    m_displayName = "Sina Weibo";
    m_brandColor = Color{211 / 255.0, 35 / 255.0, 34 / 255.0, 1};
    m_accountType = "sinaweibo";
    m_apiBase = "weibo";
    m_keyLoggedIn = "sina_weibo_logged_in";
    m_keyPreferredAccount = "sina_weibo_preferred_account";
    m_statusesUpdateAPI = sandbox().BaseUrl("weibo") + "/2/statuses/update.json";
    m_friendsAPI = sandbox().BaseUrl("weibo") + "/2/friendships/friends/bilateral/ids.json";
    readUserDefaults();
}

bool SinaWeiboService::isAccountAvailable()
{
    return !sandbox().Accounts("sinaweibo").empty();
}

void SinaWeiboService::getUserProfile(const SocialGetUserProfileRequest&, SocialServiceResponse response,
                                      const Account&, const RequestHandler& handler)
{
    if (!handler)
        return;
    response.error = makeError(m_serviceName, UnsupportedRequestType);
    dispatchMain([handler, response] { handler(response); });
}

} // namespace social
