#pragma once

#include "cloud/framework/lang/Object.h"

namespace lang
{

// Shared handle to a recursive mutex: copies lock the same mutex, which
// lives until its last handle goes. Usable with std::lock_guard.
class Mutex
{
public:
    Mutex();
    Mutex(const Mutex& other);
    Mutex& operator=(const Mutex& other);
    ~Mutex();

    void lock();
    void unlock();
    // True when the mutex was acquired without waiting.
    bool tryLock();
    bool try_lock() { return tryLock(); }

    class MutexImpl;

private:
    Ptr<MutexImpl> m_impl;
};

} // namespace lang
