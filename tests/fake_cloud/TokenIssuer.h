#pragma once

// Issues device and user token sets with expiries and remembers which it
// still honours. Thread-safe.

#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace fakecloud
{

struct IssuedTokens
{
    std::string accessToken;
    std::string refreshToken;
    std::string segment;
    int expiresIn = 0;
};

class TokenIssuer
{
public:
    enum Kind
    {
        DEVICE,
        USER
    };

    IssuedTokens issue(Kind kind, int expiresIn);
    // Known, of that kind, and not past its expiry (expiresIn < 1: never).
    bool honours(const std::string& accessToken) const;
    bool honoursRefresh(Kind kind, const std::string& refreshToken) const;
    // Makes a refresh token that the server will accept, as if issued in an
    // earlier run.
    std::string seedRefreshToken(Kind kind);
    // Honours a refresh token kept from an earlier run of the server.
    void acceptRefreshToken(Kind kind, const std::string& refreshToken);
    // From now on tokens carry 128 random bits instead of a serial number
    // (a server that other local processes could otherwise guess into).
    void setUnguessable(bool unguessable);
    void revokeAll();
    int issuedCount(Kind kind) const;
    // Told of each token set as it is issued, with the issuer's lock held
    // (it must not call the issuer back).
    void setIssueListener(std::function<void(const IssuedTokens&)> listener);

private:
    struct Entry
    {
        Kind kind;
        std::time_t expiresAt; // 0: never
    };

    mutable std::mutex m_lock;
    std::map<std::string, Entry> m_access;
    std::map<std::string, Kind> m_refresh;
    int m_serial = 0;
    bool m_unguessable = false;
    int m_issued[2] = {0, 0};
    std::function<void(const IssuedTokens&)> m_listener;
};

} // namespace fakecloud
