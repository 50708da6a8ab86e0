#include "cloud/core/identity/Identity.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <mutex>

namespace tmv
{

namespace
{

constexpr int32_t RENEW_BEFORE_EXPIRY_SECONDS = 600;

} // namespace

class Identity::IdentityImpl
{
public:
    lang::Mutex mutex;
    Tokens tokens;
};

int32_t nowSeconds()
{
    return static_cast<int32_t>(std::time(nullptr));
}

int32_t expiryFromNow(int64_t seconds)
{
    // A huge lifetime must not wrap into the past, which would renew on
    // every call: the server's number is clamped before the sum, which would
    // overflow 64 bits for lifetimes near their limits.
    constexpr int64_t kLongest = int64_t(1) << 40;
    const int64_t lifetime = std::clamp<int64_t>(seconds, -kLongest, kLongest);
    const int64_t at = static_cast<int64_t>(nowSeconds()) + lifetime;
    return static_cast<int32_t>(
        std::clamp<int64_t>(at, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

Identity::Identity() : m_impl(new IdentityImpl)
{
}

Identity::~Identity()
{
    delete m_impl;
}

lang::Mutex& Identity::getTokenMutex()
{
    return m_impl->mutex;
}

bool Identity::needsRefresh()
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    const Tokens& t = m_impl->tokens;
    if (t.accessToken.empty())
        return true;
    return t.expiresAt != 0 &&
           static_cast<int64_t>(nowSeconds()) >= static_cast<int64_t>(t.expiresAt) - RENEW_BEFORE_EXPIRY_SECONDS;
}

void Identity::logout()
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    m_impl->tokens = Tokens();
}

bool Identity::isLoggedIn()
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    return !m_impl->tokens.accessToken.empty();
}

std::string Identity::getAccessToken(AccessTokenRetrievalMode)
{
    if (!needsRefresh())
        return getCurrentAccessToken();
    if (m_impl->mutex.tryLock())
    {
        std::lock_guard<lang::Mutex> lock(m_impl->mutex, std::adopt_lock);
        fetchTokens();
        return getCurrentAccessToken();
    }
    // Another thread is fetching: wait for it, then read what it stored
    // (or fetch once more when it failed).
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    return getAccessToken(RequireOwnToken);
}

std::string Identity::getRefreshToken()
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    if (needsRefresh())
        fetchTokens();
    return m_impl->tokens.refreshToken;
}

std::string Identity::getSegment()
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    return m_impl->tokens.segment;
}

std::string Identity::getCurrentAccessToken()
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    return m_impl->tokens.accessToken;
}

std::string Identity::getCurrentRefreshToken()
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    return m_impl->tokens.refreshToken;
}

void Identity::resetAccessToken()
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    m_impl->tokens.accessToken.clear();
}

void Identity::updateTokens(const Tokens& tokens)
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    m_impl->tokens = tokens;
}

void Identity::invalidateRefreshToken()
{
    std::lock_guard<lang::Mutex> lock(m_impl->mutex);
    m_impl->tokens.refreshToken.clear();
}

} // namespace tmv
