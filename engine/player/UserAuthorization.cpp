/*
 * Tracks granted bits and a single open request. Request creates an operation that polls the
 * manager's requested mask, and Reply clears that mask before running the completion callback.
 */
#include "engine/player/UserAuthorization.h"

#include "engine/base/Log.h"
#include "engine/serialize/streaming/AsyncOperation.h"

namespace Orvex
{
namespace
{

class UserAuthorizationErrorOperation : public AsyncOperation
{
public:
    bool IsDone() override { return true; }
    float GetProgress() override { return 0.0f; }
};

class UserAuthorizationOperation : public AsyncOperation
{
public:
    explicit UserAuthorizationOperation(const UserAuthorizationManager& manager) : m_Manager(manager) {}
    bool IsDone() override { return m_Manager.GetRequestedMask() == 0; }
    float GetProgress() override { return 0.0f; }

private:
    const UserAuthorizationManager& m_Manager;
};

} // namespace

AsyncOperation* UserAuthorizationManager::Request(int mode)
{
    if (m_Pending != nullptr)
    {
        ErrorString("A RequestUserAuthorization is already pending.");
        return new UserAuthorizationErrorOperation();
    }
    // Each requested bit must already be granted: with 1 granted, asking for 3 still opens a
    // request.
    if ((m_Authorized & mode) == mode)
        return new UserAuthorizationErrorOperation();
    m_Requested = mode;
    m_Pending = new UserAuthorizationOperation(*this);
    // The extra reference is the manager's own, given up in Reply or Reset.
    m_Pending->Retain();
    return m_Pending;
}

void UserAuthorizationManager::Reply(bool granted)
{
    if (granted)
        m_Authorized |= m_Requested;
    m_Requested = 0;
    if (m_Pending == nullptr)
        return;
    // The member is cleared before the callback runs, so a callback may start a new request
    // without being told one is pending.
    AsyncOperation* pending = m_Pending;
    m_Pending = nullptr;
    pending->InvokeCompletionCallback();
    pending->Release();
}

void UserAuthorizationManager::Reset()
{
    m_Authorized = 0;
    m_Requested = 0;
    // Dropped without running the completion callback.
    if (m_Pending != nullptr)
    {
        m_Pending->Release();
        m_Pending = nullptr;
    }
}

UserAuthorizationManager& GetUserAuthorizationManager()
{
    static UserAuthorizationManager manager;
    return manager;
}

} // namespace Orvex
