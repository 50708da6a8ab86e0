/*
 * Keeps access tokens with their expiry and refresh tokens with their kind in two maps, and
 * answers from them whether a token is still accepted. Tokens leave the maps only through
 * revokeAll(); an expired access token stays but is no longer honoured. Each public method takes
 * the one mutex, so none may call another while holding it.
 */
#include "tests/fake_cloud/TokenIssuer.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <utility>

namespace fakecloud
{

namespace
{

std::string randomHex()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for a token");
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes)
    {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

} // namespace

IssuedTokens TokenIssuer::issue(Kind kind, int expiresIn)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The counter is shared by both kinds and by seeded tokens: a device set and then a user set
    // give device-access-1 and user-access-2.
    const std::string serial = m_unguessable ? randomHex() : std::to_string(++m_serial);
    const std::string prefix = kind == DEVICE ? "device" : "user";
    IssuedTokens tokens{prefix + "-access-" + serial, prefix + "-refresh-" + serial, kind == DEVICE ? "7" : "3, 17",
                        expiresIn};
    // With expiresIn 60 at time 1000 this stores 1060: the token is honoured at 1059 and refused
    // at 1060.
    m_access[tokens.accessToken] = Entry{kind, expiresIn >= 1 ? std::time(nullptr) + expiresIn : 0};
    m_refresh[tokens.refreshToken] = kind;
    ++m_issued[kind];
    if (m_listener)
        m_listener(tokens);
    return tokens;
}

bool TokenIssuer::honours(const std::string& accessToken) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_access.find(accessToken);
    if (found == m_access.end())
        return false;
    return found->second.expiresAt == 0 || std::time(nullptr) < found->second.expiresAt;
}

bool TokenIssuer::honoursRefresh(Kind kind, const std::string& refreshToken) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_refresh.find(refreshToken);
    // A refresh token has no expiry, but one issued to a device is refused for a user.
    return found != m_refresh.end() && found->second == kind;
}

std::string TokenIssuer::seedRefreshToken(Kind kind)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string token = std::string(kind == DEVICE ? "device" : "user") + "-seeded-" + std::to_string(++m_serial);
    m_refresh[token] = kind;
    return token;
}

void TokenIssuer::acceptRefreshToken(Kind kind, const std::string& refreshToken)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_refresh[refreshToken] = kind;
}

void TokenIssuer::setUnguessable(bool unguessable)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_unguessable = unguessable;
}

void TokenIssuer::revokeAll()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The serial and the issue counts are kept, so numbered tokens made later do not repeat
    // revoked ones.
    m_access.clear();
    m_refresh.clear();
}

int TokenIssuer::issuedCount(Kind kind) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_issued[kind];
}

void TokenIssuer::setIssueListener(std::function<void(const IssuedTokens&)> listener)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_listener = std::move(listener);
}

} // namespace fakecloud
