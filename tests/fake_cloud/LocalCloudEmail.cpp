// The local cloud's e-mail accounts: the identity service's address check,
// sign-in, registration and password reset, answered with the service's
// codes. An account keeps its address and a salted digest of its password,
// never the password itself.

#include "tests/fake_cloud/LocalCloud.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace fakecloud
{
namespace
{

// The address check's codes: none of the accounts has it, or one has.
constexpr int ADDRESS_FREE = 0;
constexpr int ADDRESS_REGISTERED = 10;

// Writes two lowercase hex digits per byte, leading zero kept, so the bytes 10 and 255 give
// "0aff". The three-character buffer holds the two digits and the terminating zero that snprintf
// adds.
std::string hexOf(const unsigned char* bytes, std::size_t count)
{
    std::string text;
    char digits[3];
    for (std::size_t i = 0; i < count; ++i)
    {
        std::snprintf(digits, sizeof(digits), "%02x", bytes[i]);
        text += digits;
    }
    return text;
}

std::string sha256Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest sets length to the 32 bytes SHA-256 yields; only these are converted, as the
    // buffer is sized for the longest digest and its rest stays uninitialised.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("the password digest failed");
    return hexOf(digest, length);
}

// "salt:digest" of a new password.
std::string saltedDigest(const std::string& password)
{
    unsigned char salt[16];
    if (RAND_bytes(salt, sizeof(salt)) != 1)
        throw std::runtime_error("no random salt for a password");
    // The salt goes into the digest as its 32 hex characters, not as the 16 raw bytes, so that
    // matchesDigest can use the stored text as it stands.
    const std::string saltHex = hexOf(salt, sizeof(salt));
    return saltHex + ":" + sha256Hex(saltHex + password);
}

// Repeats saltedDigest with the stored salt and compares the results. Hex text has no colon, so
// the first one always ends the salt; a stored text without a colon matches no password.
bool matchesDigest(const std::string& stored, const std::string& password)
{
    const std::size_t colon = stored.find(':');
    return colon != std::string::npos && sha256Hex(stored.substr(0, colon) + password) == stored.substr(colon + 1);
}

// Asks only for something on both sides of the first "@": "a@b" passes, "@b" and "a@" do not.
bool looksLikeAddress(const std::string& email)
{
    const std::size_t at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size();
}

} // namespace

// The handlers hold a plain pointer to this object, so it must live as long as the server can
// still call them.
void LocalCloud::serveEmailAccounts(const std::string& root)
{
    m_cloud->handle("POST", root + "/identity/2.0/sklid/validate/email",
                    [this](const ReceivedRequest& r) { return validateEmail(r); });
    m_cloud->handle("POST", root + "/identity/3.0/sklid/login", [this](const ReceivedRequest& r) { return emailLogin(r); });
    m_cloud->handle("POST", root + "/identity/2.0/sklid/register",
                    [this](const ReceivedRequest& r) { return emailRegistration(r); });
    m_cloud->handle("POST", root + "/identity/2.0/sklid/reset/password",
                    [this](const ReceivedRequest& r) { return passwordReset(r); });
}

// The map is keyed by account, so this walks it and compares addresses exactly, upper and lower
// case being different. An empty result means that no account has the address. It takes no lock
// itself: the callers hold m_lock, which a thread cannot lock twice.
std::string LocalCloud::accountWithEmail(const std::string& email) const
{
    for (const auto& [account, address] : m_emails)
        if (address == email)
            return account;
    return std::string();
}

// Replaces any earlier digest of the account. The salt is new each time, so the same password
// gives a different text.
void LocalCloud::keepPassword(const std::string& account, const std::string& password)
{
    m_passwordDigests[account] = saltedDigest(password);
}

Answer LocalCloud::validateEmail(const ReceivedRequest& request)
{
    if (!m_cloud->issuer().honours(request.header("X-Access-Token")))
        return json(401, {{"error", "device token required"}});
    const std::string email = formValue(request.form(), "email");
    std::lock_guard<std::mutex> lock(m_lock);
    // Both outcomes are a 200; the caller tells them apart by the code, 0 or 10.
    return json(200, {{"code", accountWithEmail(email).empty() ? ADDRESS_FREE : ADDRESS_REGISTERED}});
}

// 404 for an address no account has, 401 for a wrong password.
Answer LocalCloud::emailLogin(const ReceivedRequest& request)
{
    if (!m_cloud->issuer().honours(request.header("X-Access-Token")))
        return json(401, {{"error", "device token required"}});
    const Pairs form = request.form();
    std::string account;
    {
        // The block copies the account out and releases m_lock before userTokens is called.
        std::lock_guard<std::mutex> lock(m_lock);
        account = accountWithEmail(formValue(form, "email"));
        if (account.empty())
            return json(404, {{"error", "no account has this address"}});
        const auto digest = m_passwordDigests.find(account);
        // An account that has an address but no kept digest is answered like a wrong password.
        if (digest == m_passwordDigests.end() || !matchesDigest(digest->second, formValue(form, "password")))
            return json(401, {{"error", "wrong password"}});
    }
    return userTokens(account);
}

// 400 for a malformed address or no password, 412 for an address taken.
Answer LocalCloud::emailRegistration(const ReceivedRequest& request)
{
    if (!m_cloud->issuer().honours(request.header("X-Access-Token")))
        return json(401, {{"error", "device token required"}});
    const Pairs form = request.form();
    const std::string email = formValue(form, "email");
    const std::string password = formValue(form, "password");
    if (!looksLikeAddress(email) || password.empty())
        return json(400, {{"error", "an e-mail address and a password are needed"}});
    std::string account;
    {
        // The search and the insertion share one lock, so two simultaneous registrations of an
        // address cannot both find it free.
        std::lock_guard<std::mutex> lock(m_lock);
        if (!accountWithEmail(email).empty())
            return json(412, {{"error", "the address is registered"}});
        // The number is taken only once every check has passed, so a refused registration uses
        // none up. With the counter at 1 the account is "local-1" and the counter moves to 2.
        account = "local-" + std::to_string(m_nextAccount++);
        m_emails[account] = email;
        keepPassword(account, password);
    }
    return userTokens(account);
}

// Nothing is mailed; 404 for an address no account has.
Answer LocalCloud::passwordReset(const ReceivedRequest& request)
{
    // The reset only reports whether the address is known; the kept digest stays, so the old
    // password still signs in.
    if (!m_cloud->issuer().honours(request.header("X-Access-Token")))
        return json(401, {{"error", "device token required"}});
    std::lock_guard<std::mutex> lock(m_lock);
    if (accountWithEmail(formValue(request.form(), "email")).empty())
        return json(404, {{"error", "no account has this address"}});
    return json(200, nlohmann::json::object());
}

} // namespace fakecloud
