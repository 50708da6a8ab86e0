/*
 * Sends signed Twitter requests for the device's system accounts and reports outcomes through the
 * scripts' callbacks. The request methods hand their work to Run, which starts a thread for each;
 * the worker reads the accounts, builds the request with SignedCall, waits for the answer and
 * passes a text to Call. The callbacks are atomics because workers load them while another thread
 * may replace them; the mutex guards only the thread list. Names, photos and the timeline use the
 * last account, follow changes and the friends check the first.
 */
#include "game/plugins/TwitterPlugin.h"

#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/net/HttpRequest.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/socialnetwork/NetworkTransport.h"
#include "cloud/socialnetwork/OAuth1Signer.h"
#include "engine/base/Log.h"
#include "engine/textures/ImageCodecs.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace game_plugins
{
using namespace Orvex; // the log macros name the engine's log functions unqualified
namespace sn = platform::socialnetworks;

namespace
{
const char kAccountType[] = "twitter";

sn::Sandbox& Accounts()
{
    return sn::Sandbox::Shared();
}

// Whether the bytes are UTF-8 text (no overlong forms, surrogates or code
// points past U+10FFFF).
bool IsUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length: 0 means one byte, 110 two, 1110
        // three, 11110 four. A stray continuation byte such as 0x80, or 0xF8 and above, gives 0
        // and fails.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // The mask leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            // Every byte after the lead has to start with the bits 10.
            if ((next >> 6) != 2)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. C0 80 decodes to 0,
        // which is below 0x80, and is refused as overlong.
        static const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The scripts' side reads the text as UTF-8 and cannot take other bytes (a
// garbled answer): such a text is passed on empty.
void Call(const std::atomic<TwitterCallback>& callback, const std::string& text)
{
    // Loaded once, so that the null check and the call use the same pointer even when a setter
    // replaces it in between.
    TwitterCallback function = callback.load();
    if (function == nullptr)
        return;
    if (!IsUtf8(text))
    {
        WarningString("Twitter: an answer that is not UTF-8 text is passed on empty");
        function("");
        return;
    }
    // The characters belong to `text`, so a callback that keeps them has to copy them before it
    // returns.
    function(text.c_str());
}

// What the system request facility sends: signed for the account with the
// application's consumer key (configuration) and the account's token.
// Multipart fields are not part of the signature.
social::HttpCall SignedCall(const std::string& method, const std::string& path, const social::FormFields& signedFields,
                            const sn::SystemAccount& account)
{
    social::HttpCall call;
    call.method = method;
    call.url = Accounts().BaseUrl(kAccountType) + path;
    call.parameters = signedFields;
    social::OAuth1Credentials credentials;
    credentials.consumerKey = Accounts().InfoValue("TwitterConsumerKey").value_or("");
    credentials.consumerSecret = Accounts().InfoValue("TwitterConsumerSecret").value_or("");
    credentials.token = account.identifier;
    // An OAuth 1 signature covers the method, the address and the signed fields; changing any of
    // them after this point would no longer match the header. The raw body may still be filled in,
    // as PostImage does.
    call.headers.push_back("Authorization: " +
                           social::oauthAuthorizationHeader(method, call.url, signedFields, credentials));
    return call;
}

std::string Boundary()
{
    // Random, so that the boundary is unlikely to turn up inside the image bytes, where it would
    // end a part early.
    std::random_device random;
    return "----orvex-" + std::to_string(random()) + std::to_string(random());
}

void AddPart(std::string& body, const std::string& boundary, const std::string& disposition,
             const std::string& type, const std::string& content)
{
    // A part is the boundary line, its headers, an empty line and the content. The closing
    // boundary is left to the caller, once after the last part.
    body += "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
    if (!type.empty())
        body += "Content-Type: " + type + "\r\n";
    body += "\r\n" + content + "\r\n";
}

// A multipart POST: the form transport would mark its body as a form.
social::HttpAnswer SendMultipart(const social::HttpCall& call, const std::string& boundary)
{
    social::HttpAnswer answer;
    try
    {
        lang::Ptr<net::HttpRequest> request(new net::HttpRequest());
        for (const std::string& header : call.headers)
            request->setHeader(header);
        request->setHeader("Content-Type: multipart/form-data; boundary=" + boundary);
        const net::HttpResponse response = request->post(call.url, call.rawBody);
        answer.status = response.status;
        answer.body = response.body;
        // PostImage treats an answer without a body as a failed post, whatever its status.
        answer.hasBody = !response.body.empty();
    }
    catch (const std::exception&)
    {
        // Turned into a value because an exception that leaves a thread's function terminates the
        // process.
        answer.transportError = social::makeError("Transport", -1);
    }
    return answer;
}

bool StartsWith(const std::uint8_t* bytes, std::size_t count, std::initializer_list<std::uint8_t> signature)
{
    // The size is compared first, so std::equal does not read past `count` on short input.
    return count >= signature.size() && std::equal(signature.begin(), signature.end(), bytes);
}

// PNG or JPEG bytes as a JPEG of quality 100; none for anything else.
std::optional<std::vector<std::uint8_t>> AsJpeg(const std::uint8_t* bytes, std::size_t count)
{
    if (bytes == nullptr)
        return std::nullopt;
    Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
    if (texture == nullptr)
        return std::nullopt;
    bool decoded = false;
    // The leading bytes pick the decoder, not a name or type from the caller; anything else leaves
    // `decoded` false and the encoding below is skipped.
    if (StartsWith(bytes, count, {0x89, 'P', 'N', 'G'}))
        decoded = DecodePNGIntoTexture(*texture, bytes, count);
    else if (StartsWith(bytes, count, {0xFF, 0xD8}))
        decoded = DecodeJPEGIntoTexture(*texture, bytes, count);
    std::vector<std::uint8_t> jpeg;
    const bool encoded = decoded && texture->EncodeImage(jpeg, 1, 100);
    // Destroyed before the result is checked, so both returns below release the texture.
    DestroySingleObject(texture);
    if (!encoded)
        return std::nullopt;
    return jpeg;
}

// The reason a refused access gives, or none when it gives nothing.
const char* RefusalReason(bool granted, bool anyAccount)
{
    // Checked first, so "no_accounts" wins when access is refused as well. A null result therefore
    // also promises callers a non-empty account list.
    if (!anyAccount)
    {
        LogString("[Twitter] No Accounts Found");
        return "no_accounts";
    }
    if (!granted)
    {
        LogString("[Twitter] Permissions Revoked");
        return "permissions_revoked";
    }
    return nullptr;
}
} // namespace

TwitterPlugin::TwitterPlugin() = default;

TwitterPlugin::~TwitterPlugin()
{
    // Destroying a joinable std::thread terminates the process, and workers still use the
    // callbacks held here; both need the join before the members go. It blocks until the running
    // requests end.
    WaitAll();
}

TwitterPlugin& TwitterPlugin::Shared()
{
    static TwitterPlugin plugin;
    return plugin;
}

bool TwitterPlugin::HasAccess() const
{
    return !Accounts().Accounts(kAccountType).empty();
}

std::string TwitterPlugin::UserName() const
{
    const auto accounts = Accounts().Accounts(kAccountType);
    return accounts.empty() ? std::string() : accounts.back().screenName;
}

std::string TwitterPlugin::UserFullName() const
{
    const auto accounts = Accounts().Accounts(kAccountType);
    return accounts.empty() ? std::string() : accounts.back().description;
}

void TwitterPlugin::ShowTweetSheet(const char* text)
{
    m_SheetText = text != nullptr ? text : "";
    // Lets SheetText tell a sheet with an empty text from no sheet at all.
    m_SheetShown = true;
    LogString("Tweet sheet has been presented");
}

void TwitterPlugin::Run(std::function<void()> work)
{
    // Held from here, not from the worker's first exchange: a set clock
    // must not move on before the worker has started.
    auto held = lang::heldFromNow(std::move(work));
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A finished thread stays in the list until WaitAll joins it.
    m_Workers.emplace_back(std::move(held));
}

void TwitterPlugin::WaitAll()
{
    // The list is swapped out under the lock and joined outside it, so Run is not blocked during
    // the wait. A request started after the swap is not waited for.
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        workers.swap(m_Workers);
    }
    for (std::thread& worker : workers)
        worker.join();
}

void TwitterPlugin::PostPhoto(const std::uint8_t* bytes, std::size_t count, const std::string& status)
{
    // Re-encoding runs on the calling thread, so a bad image fails the post there, before any
    // worker exists; PostImage's own failures arrive on a worker.
    std::optional<std::vector<std::uint8_t>> jpeg = AsJpeg(bytes, count);
    if (!jpeg)
    {
        LogString("[ERROR] The image to post is not a PNG or JPEG image");
        Call(m_Callbacks.postFailed, "");
        return;
    }
    PostImage(*jpeg, status);
}

void TwitterPlugin::PostImage(const std::vector<std::uint8_t>& image, const std::string& status)
{
    // The image and the status are captured by value, since the caller's objects may be gone when
    // the worker runs.
    Run(
        [this, image, status]
        {
            const auto accounts = Accounts().Accounts(kAccountType);
            if (const char* reason = RefusalReason(Accounts().AccessGranted(kAccountType), !accounts.empty()))
                return Call(m_Callbacks.postFailed, reason);
            // The list cannot be empty here: RefusalReason has already turned that case away.
            social::HttpCall call = SignedCall("POST", "/1.1/statuses/update_with_media.json", {}, accounts.back());
            const std::string boundary = Boundary();
            AddPart(call.rawBody, boundary, "name=\"status\"", "", status);
            AddPart(call.rawBody, boundary, "name=\"media[]\"; filename=\"image.jpg\"", "image/jpeg",
                    std::string(image.begin(), image.end()));
            // The two trailing dashes mark the end of the multipart body; without them the last
            // part is not closed.
            call.rawBody += "--" + boundary + "--\r\n";
            const social::HttpAnswer answer = SendMultipart(call, boundary);
            if (answer.transportError || !answer.hasBody)
            {
                LogString("[ERROR] An error occurred while posting");
                // An empty text means a failure without a known reason, unlike the two reasons
                // from RefusalReason.
                return Call(m_Callbacks.postFailed, "");
            }
            if (answer.status < 200 || answer.status > 299)
            {
                LogStringFormat("[ERROR] Server responded: status code %d", answer.status);
                return Call(m_Callbacks.postFailed, "");
            }
            util::JSON json;
            // Stays empty when the answer is not JSON or has no "id_str". The 2xx status has
            // already settled success, so postSucceeded is still called, with an empty text.
            std::string id;
            try
            {
                json.parse(answer.body);
                if (json.isObject() && json.hasString("id_str"))
                    id = json.getValue("id_str").getString();
            }
            catch (const util::JSON::JSONException&)
            {
            }
            LogStringFormat("[SUCCESS!] Created Tweet with ID: %s", id.c_str());
            Call(m_Callbacks.postSucceeded, id);
        });
}

void TwitterPlugin::ChangeFriendship(const std::string& userId, bool follow)
{
    Run(
        [this, userId, follow]
        {
            const auto accounts = Accounts().Accounts(kAccountType);
            if (const char* reason = RefusalReason(Accounts().AccessGranted(kAccountType), !accounts.empty()))
                return Call(m_Callbacks.followFailed, reason);
            const social::FormFields fields{{"user_id", userId}, {"follow", "true"}};
            const social::HttpAnswer answer = social::sendHttpNow(SignedCall(
                "POST", follow ? "/1/friendships/create.json" : "/1/friendships/destroy.json", fields, accounts.front()));
            // Any answer counts; only a failed exchange is silent.
            if (!answer.transportError)
                Call(m_Callbacks.followSucceeded, follow ? "twFollowed" : "twUnfollowed");
            LogStringFormat("HTTP response status: %i Error %d", answer.status, answer.transportError ? 1 : 0);
        });
}

void TwitterPlugin::CheckFriends()
{
    Run(
        [this]
        {
            const auto accounts = Accounts().Accounts(kAccountType);
            // Neither this return nor the one after a failed exchange calls the callback, so the
            // scripts cannot count on an answer.
            if (accounts.empty())
                return;
            const social::HttpAnswer answer = social::sendHttpNow(
                SignedCall("GET", "/1/friends/ids.json", {{"screen_name", accounts.front().screenName}}, accounts.front()));
            if (answer.transportError)
            {
                WarningString("Error getting friends from Twitter");
                return;
            }
            LogStringFormat("string from data: %s", answer.body.c_str());
            // The body is passed on unparsed and whatever the status, so the receiver has to tell
            // a list of ids from an error answer.
            Call(m_Callbacks.friends, answer.body);
        });
}

void TwitterPlugin::FetchTimeline(const std::string& screenName)
{
    // Spares a thread when there is no account. The worker checks again, because the accounts may
    // have changed by the time it runs and back() needs an element.
    if (!HasAccess())
        return;
    Run(
        [screenName]
        {
            const auto accounts = Accounts().Accounts(kAccountType);
            if (accounts.empty() || !Accounts().AccessGranted(kAccountType))
            {
                LogString("Twitter account access was refused");
                return;
            }
            const social::FormFields fields{
                {"screen_name", screenName}, {"include_rts", "0"}, {"trim_user", "1"}, {"count", "1"}};
            const social::HttpAnswer answer =
                social::sendHttpNow(SignedCall("GET", "/1.1/statuses/user_timeline.json", fields, accounts.back()));
            if (answer.transportError)
            {
                WarningString("Error fetching the Twitter timeline");
                return;
            }
            if (answer.status < 200 || answer.status > 299)
            {
                LogStringFormat("The response status code is %d", answer.status);
                return;
            }
            util::JSON json;
            try
            {
                // Parsed only to be logged in a readable layout, so an unreadable answer simply
                // ends the work.
                json.parse(answer.body);
            }
            catch (const util::JSON::JSONException& error)
            {
                LogStringFormat("JSON Error: %s", error.what());
                return;
            }
            LogStringFormat("Timeline Response: %s\n", json.toString(true).c_str());
        });
}

} // namespace game_plugins
