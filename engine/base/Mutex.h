#pragma once

// Recursive mutex. Any engine mutex may be locked again by the
// thread that holds it; it needs as many Unlock calls.

#include <pthread.h>

namespace Orvex
{
// Holds a lock for the life of a scope.
template <class Lockable>
class ScopedLock
{
public:
    explicit ScopedLock(Lockable& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~ScopedLock() { m_Lock.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Lockable& m_Lock;
};

class Mutex
{
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    bool TryLock();
    // True when another thread holds it (tries the lock and releases it).
    bool IsLocked();

    typedef ScopedLock<Mutex> AutoLock;

private:
    pthread_mutex_t m_Mutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
};

} // namespace Orvex
