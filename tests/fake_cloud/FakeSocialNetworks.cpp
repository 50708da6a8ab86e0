/*
 * Imitates the parts of three social networks that a game client calls: signing in, profiles,
 * friends and posting. The constructor registers the routes network by network. Graph and Weibo
 * requests are accepted by comparing an access token with the settings, Twitter requests by
 * recomputing their OAuth 1.0 signature in verifyOAuth1(). The posting routes share one counter
 * for their ids, guarded by m_lock together with the set of posted statuses and the count of
 * failed signatures. The handlers hold a pointer to this object, so it must stay alive while the
 * cloud can call them.
 */
#include "tests/fake_cloud/FakeSocialNetworks.h"

#include "tests/fake_cloud/BannerImage.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>

namespace fakecloud
{

namespace
{

Answer jsonAnswer(int status, const nlohmann::json& body)
{
    Answer answer;
    answer.status = status;
    answer.body = body.dump();
    return answer;
}

// The first pair of that name wins. A missing name and an empty value both give "", so callers
// that test for empty refuse the two alike.
std::string value(const Pairs& pairs, const std::string& name)
{
    for (const auto& [key, text] : pairs)
        if (key == name)
            return text;
    return "";
}

// Joins query and form fields, so a token is found in either place and a signature covers both.
// Pairs without a name are dropped, since each would add a stray "=" item to the text that is
// signed.
Pairs parametersOf(const ReceivedRequest& request)
{
    Pairs all = request.query;
    if (request.method == "POST")
        for (auto& pair : request.form())
            if (!pair.first.empty())
                all.push_back(pair);
    return all;
}

// The verifier's own encoding (RFC 3986 unreserved characters kept).
std::string encode(const std::string& text)
{
    std::string out;
    // Room for the percent sign, two hex digits and the terminating zero. The loop takes unsigned
    // characters because std::isalnum must not get a negative value, and so that a byte above 127
    // prints as two digits. A space becomes %20.
    char buffer[4];
    for (unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out += static_cast<char>(c);
        else
        {
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

std::string decode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Needs two characters after the percent sign: in "%41" the test is 2 < 3 and gives "A",
        // while a "%4" at the end is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size())
        {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

// name="value" items of an "OAuth ..." header, decoded.
Pairs authorizationItems(const std::string& header)
{
    Pairs items;
    if (header.rfind("OAuth ", 0) != 0)
        return items;
    std::size_t at = 6;
    while (at < header.size())
    {
        // Skips the separators between items, so both "," and ", " are accepted.
        while (at < header.size() && (header[at] == ' ' || header[at] == ','))
            ++at;
        const std::size_t equals = header.find("=\"", at);
        if (equals == std::string::npos)
            break;
        const std::size_t close = header.find('"', equals + 2);
        if (close == std::string::npos)
            break;
        // For the header OAuth a="1" the name starts at 6, the equals sign is at 7 and the closing
        // quote at 10. The name is then one character long, and so is the value (10 - 7 - 2), read
        // from position 9. An item without its closing quote ends the loop, and the items read so
        // far are kept.
        items.emplace_back(decode(header.substr(at, equals - at)), decode(header.substr(equals + 2, close - equals - 2)));
        at = close + 1;
    }
    return items;
}

std::string hmacSha1Base64(const std::string& key, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    // A SHA-1 digest has 20 bytes, which become 28 Base64 characters. EVP_EncodeBlock adds a
    // terminating zero that its result doesn't count, so the buffer needs 29 bytes and the
    // returned string leaves the zero out.
    unsigned char out[64];
    const int written = EVP_EncodeBlock(out, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(written));
}

nlohmann::json idArray(const std::vector<std::string>& ids)
{
    nlohmann::json array = nlohmann::json::array();
    for (const auto& id : ids)
        array.push_back(id);
    return array;
}

} // namespace

// Rebuilds the signature from the request and the shared secrets, then compares it with the one in
// the header. requestParameters must hold exactly the query and form pairs the client signed, not
// yet encoded, because one pair more or less changes the result. The nonce and timestamp only have
// to be present; their values aren't checked for age or reuse.
bool FakeSocialNetworks::verifyOAuth1(const std::string& method, const std::string& baseUri,
                                      const Pairs& requestParameters, const std::string& authorization,
                                      const std::string& consumerKey, const std::string& consumerSecret,
                                      const std::string& tokenSecret)
{
    const Pairs items = authorizationItems(authorization);
    std::string signature;
    std::vector<std::pair<std::string, std::string>> signedParameters;
    for (const auto& [name, text] : items)
    {
        // The signature can't be part of the text it signs, so it is set aside; the other header
        // items are signed along with the request's parameters.
        if (name == "oauth_signature")
            signature = text;
        else
            signedParameters.emplace_back(encode(name), encode(text));
    }
    if (signature.empty() || value(items, "oauth_consumer_key") != consumerKey ||
        value(items, "oauth_signature_method") != "HMAC-SHA1" || value(items, "oauth_version") != "1.0" ||
        value(items, "oauth_nonce").empty() || value(items, "oauth_timestamp").empty())
        return false;
    for (const auto& [name, text] : requestParameters)
        signedParameters.emplace_back(encode(name), encode(text));
    // Sorting comes after encoding, because the order is defined on the encoded text. Pairs with
    // the same name are ordered by value, as text: a=10 comes before a=2.
    std::sort(signedParameters.begin(), signedParameters.end());
    std::string normalised;
    for (const auto& [name, text] : signedParameters)
        normalised += (normalised.empty() ? "" : "&") + name + "=" + text;
    // The parameters are encoded a second time here. With b=2 and a="x y" the list is a=x%20y&b=2,
    // and it enters the base text as a%3Dx%2520y%26b%3D2.
    const std::string base = method + "&" + encode(baseUri) + "&" + encode(normalised);
    // The ampersand in the key stays even when the token secret is empty, so the secret "abc"
    // alone gives the key "abc&". The header's signature was already decoded, so plain Base64 is
    // compared with plain Base64.
    return hmacSha1Base64(encode(consumerSecret) + "&" + encode(tokenSecret), base) == signature;
}

// The scheme is taken from the cloud's own address because it is part of the address a client
// signs: a signature made for https doesn't match one computed for http.
FakeSocialNetworks::FakeSocialNetworks(FakeCloud& cloud, Settings settings)
    : m_settings(std::move(settings)), m_scheme(cloud.baseUrl("").rfind("https:", 0) == 0 ? "https" : "http")
{
    serveGraph(cloud);
    serveWeibo(cloud);
    serveTwitter(cloud);
}

int FakeSocialNetworks::twitterSignatureFailures() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_signatureFailures;
}

void FakeSocialNetworks::serveGraph(FakeCloud& cloud)
{
    // These helpers are local to the method, so the handlers below take copies of them. A copy
    // still reads m_settings through this object each time a request arrives.
    auto authorised = [this](const ReceivedRequest& request)
    { return value(parametersOf(request), "access_token") == m_settings.graphToken; };
    auto refused = [] { return jsonAnswer(400, {{"error", {{"type", "OAuthException"}, {"code", 190}}}}); };
    cloud.handle("GET", "/graph/me",
                 [=, this](const ReceivedRequest& request)
                 {
                     if (!authorised(request))
                         return refused();
                     return jsonAnswer(200, {{"id", m_settings.graphUserId},
                                             {"name", m_settings.graphUserName},
                                             {"username", m_settings.graphUserLogin}});
                 });
    cloud.handle("GET", "/graph/me/friends",
                 [=, this](const ReceivedRequest& request)
                 {
                     if (!authorised(request))
                         return refused();
                     nlohmann::json data = nlohmann::json::array();
                     for (const auto& id : m_settings.graphFriendIds)
                         data.push_back({{"id", id}, {"name", "Friend " + id}, {"username", "friend." + id}});
                     return jsonAnswer(200, {{"data", data}, {"paging", {{"next", "graph-next-page"}}}});
                 });
    // Each person's scores (none of any game yet) and square picture.
    std::vector<std::string> people = m_settings.graphFriendIds;
    // The user is added to the friends because the client may ask for the user's own scores and
    // picture by id, not just through "me".
    people.push_back(m_settings.graphUserId);
    // Drawn once here, then copied into each person's handler, so everyone has the same picture
    // and a request does no drawing.
    const std::string picture = makeBannerJpeg(50, 50);
    for (const std::string& id : people)
    {
        cloud.handle("GET", "/graph/" + id + "/scores",
                     [=](const ReceivedRequest& request)
                     {
                         if (!authorised(request))
                             return refused();
                         return jsonAnswer(200, {{"data", nlohmann::json::array()}});
                     });
        cloud.handle("GET", "/graph/" + id + "/picture",
                     [=](const ReceivedRequest& request)
                     {
                         if (!authorised(request))
                             return refused();
                         Answer answer;
                         answer.status = 200;
                         answer.contentType = "image/jpeg";
                         answer.body = picture;
                         return answer;
                     });
    }
    for (const char* path : {"/graph/me/feed", "/graph/me/scores"})
        cloud.handle("POST", path,
                     [=, this](const ReceivedRequest& request)
                     {
                         if (!authorised(request))
                             return refused();
                         // Handlers may run at the same time as a test or another handler, and
                         // without the lock two posts could get the same id.
                         std::lock_guard<std::mutex> lock(m_lock);
                         return jsonAnswer(200, {{"id", "post-" + std::to_string(m_nextPost++)}});
                     });
}

void FakeSocialNetworks::serveWeibo(FakeCloud& cloud)
{
    auto authorised = [this](const ReceivedRequest& request)
    { return value(parametersOf(request), "access_token") == m_settings.weiboToken; };
    auto refused = [] { return jsonAnswer(403, {{"error", "invalid_access_token"}, {"error_code", 21332}}); };
    cloud.handle("GET", "/weibo/2/users/show.json",
                 [=](const ReceivedRequest& request)
                 {
                     if (!authorised(request))
                         return refused();
                     // Echoes the uid from the query instead of looking it up, so any uid gets a
                     // profile, and a request without one gets an empty idstr.
                     return jsonAnswer(200, {{"idstr", value(request.query, "uid")},
                                             {"name", "Weibo Player"},
                                             {"profile_url", "weiboplayer"},
                                             {"profile_image_url", "http://img.example/wb.png"}});
                 });
    for (const char* path : {"/weibo/2/statuses/update.json", "/weibo/2/statuses/upload_url_text.json"})
        cloud.handle("POST", path,
                     [=, this](const ReceivedRequest& request)
                     {
                         if (!authorised(request))
                             return refused();
                         // The text is looked for in the form alone, although the token may also
                         // come in the query. A refused post uses up no id.
                         if (value(request.form(), "status").empty())
                             return jsonAnswer(400, {{"error", "empty status"}, {"error_code", 10008}});
                         std::lock_guard<std::mutex> lock(m_lock);
                         // The counter is shared with the other networks, so ids rise but may
                         // leave gaps: at 5 this post gets 3000005, and a tweet right after it
                         // 9006.
                         const long long id = 3000000 + m_nextPost++;
                         return jsonAnswer(200, {{"id", id}, {"idstr", std::to_string(id)}});
                     });
    for (const char* path : {"/weibo/2/friendships/friends/ids.json", "/weibo/2/friendships/friends/bilateral/ids.json"})
        cloud.handle("GET", path,
                     [=, this](const ReceivedRequest& request)
                     {
                         if (!authorised(request))
                             return refused();
                         return jsonAnswer(200, {{"ids", idArray(m_settings.weiboFriendIds)}, {"next_cursor", 0}});
                     });
    cloud.handle("GET", "/weibo/2/friendships/friends/bilateral.json",
                 [=, this](const ReceivedRequest& request)
                 {
                     if (!authorised(request))
                         return refused();
                     nlohmann::json users = nlohmann::json::array();
                     for (const auto& id : m_settings.weiboFriendIds)
                         users.push_back({{"idstr", id}, {"name", "Friend " + id}, {"profile_url", "u/" + id}});
                     return jsonAnswer(200, {{"users", users}});
                 });
    cloud.handle("POST", "/weibo/2/messages/invite.json",
                 [=](const ReceivedRequest& request)
                 {
                     if (!authorised(request))
                         return refused();
                     return jsonAnswer(200, {{"result", true}});
                 });
}

// Checks a request's signature and counts it if it fails, so a test can tell through
// twitterSignatureFailures() that a 401 came from signing. The lock is held only while counting
// and is free again on return, which lets callers take it afterwards.
bool FakeSocialNetworks::twitterSigned(const ReceivedRequest& request, const Pairs& parameters)
{
    const bool ok = verifyOAuth1(request.method, m_scheme + "://127.0.0.1" + request.path, parameters,
                                 request.header("Authorization"), m_settings.twitterConsumerKey,
                                 m_settings.twitterConsumerSecret, "");
    if (!ok)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_signatureFailures;
    }
    return ok;
}

void FakeSocialNetworks::serveTwitter(FakeCloud& cloud)
{
    auto unsigned_ = [] { return jsonAnswer(401, {{"errors", {{{"code", 32}, {"message", "Could not authenticate you."}}}}}); };
    cloud.handle("POST", "/twitter/oauth/request_token",
                 [=, this](const ReceivedRequest& request)
                 {
                     const Pairs form = parametersOf(request);
                     // The signature is tested first, so a bad one is counted whatever else is
                     // wrong. A well signed request with another mode gets the same 401 but isn't
                     // counted.
                     if (!twitterSigned(request, form) || value(form, "x_auth_mode") != "reverse_auth")
                         return unsigned_();
                     Answer answer;
                     answer.contentType = "text/plain";
                     answer.body = "OAuth oauth_nonce=\"reverse\", oauth_token=\"request-token\"";
                     return answer;
                 });
    cloud.handle("POST", "/twitter/oauth/access_token",
                 [=, this](const ReceivedRequest& request)
                 {
                     const Pairs form = parametersOf(request);
                     // The target must repeat the consumer key and the parameters from the first
                     // step must be present, though their content isn't compared with what
                     // request_token answered.
                     if (!twitterSigned(request, form) || value(form, "x_reverse_auth_target") != m_settings.twitterConsumerKey ||
                         value(form, "x_reverse_auth_parameters").empty())
                         return unsigned_();
                     // The account is whatever oauth_token the client signed with; it is covered
                     // by the signature, so it can be read once that has been checked. With "anna"
                     // the answer holds the token user-token-anna, the user id anna-id and the
                     // screen name anna.
                     const std::string account = value(authorizationItems(request.header("Authorization")), "oauth_token");
                     Answer answer;
                     answer.contentType = "application/x-www-form-urlencoded";
                     answer.body = "oauth_token=user-token-" + account + "&oauth_token_secret=user-secret&user_id=" +
                                   account + "-id&screen_name=" + account;
                     return answer;
                 });
    // Shared by both posting routes, so a text sent with a picture also counts as a duplicate of
    // the same text sent without one. Callers check the signature first, so a refused request
    // never marks a text as used.
    auto post = [this](const std::string& status)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // insert() tests and records in one step under the lock, so of two equal posts arriving
        // together just one succeeds. The duplicate returns before the counter moves and uses up
        // no id.
        if (!m_statuses.insert(status).second)
            return jsonAnswer(403, {{"errors", {{{"code", 187}, {"message", "Status is a duplicate."}}}}});
        const int id = 9000 + m_nextPost++;
        return jsonAnswer(200, {{"id", id}, {"id_str", std::to_string(id)}, {"text", status}});
    };
    cloud.handle("POST", "/twitter/1.1/statuses/update.json",
                 [=, this](const ReceivedRequest& request)
                 {
                     const Pairs form = parametersOf(request);
                     if (!twitterSigned(request, form))
                         return unsigned_();
                     return post(value(form, "status"));
                 });
    // A status with a picture: a multipart body, whose fields the
    // signature leaves out; a post without the picture is refused.
    cloud.handle("POST", "/twitter/1.1/statuses/update_with_media.json",
                 [=, this](const ReceivedRequest& request)
                 {
                     if (!twitterSigned(request, request.query))
                         return unsigned_();
                     // Tested before post() records the text, so the client can send the same
                     // status again once it has added the picture.
                     if (value(request.parts, "media[]").empty())
                         return jsonAnswer(400, {{"errors", {{{"code", 44}, {"message", "media parameter is missing."}}}}});
                     return post(value(request.parts, "status"));
                 });
    // The game's own Twitter plug-in asks the first version's route.
    for (const char* path : {"/twitter/1.1/friends/ids.json", "/twitter/1/friends/ids.json"})
        cloud.handle("GET", path,
                     [=, this](const ReceivedRequest& request)
                     {
                         // A GET has no form, so the query holds all the parameters to be signed
                         // besides those in the header.
                         if (!twitterSigned(request, request.query))
                             return unsigned_();
                         return jsonAnswer(200, {{"ids", idArray(m_settings.twitterFriendIds)}, {"next_cursor", 0}});
                     });
}

} // namespace fakecloud
