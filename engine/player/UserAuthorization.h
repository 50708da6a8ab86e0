#pragma once

// The capabilities the user has granted (a bit mask) and the one pending
// request for more. A request returns an operation that is done once the
// request is answered through Reply: by the user in the host's dialog, or
// refused by a script.

namespace Orvex
{
class AsyncOperation;

class UserAuthorizationManager
{
public:
    // An operation with one reference for the caller. A request while one is
    // pending reports an error; a request for nothing new gets no message;
    // both return an operation that is already done.
    AsyncOperation* Request(int mode);
    // A granted reply adds the requested bits; either way the request ends
    // and its operation completes.
    void Reply(bool granted);
    int GetAuthorizedMask() const { return m_Authorized; }
    int GetRequestedMask() const { return m_Requested; }
    // Forgets the grants and drops the pending operation (shutdown, tests).
    void Reset();

private:
    int m_Authorized = 0;
    int m_Requested = 0;
    AsyncOperation* m_Pending = nullptr;
};

UserAuthorizationManager& GetUserAuthorizationManager();

} // namespace Orvex
