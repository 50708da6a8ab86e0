/*
 * Implements a manual-reset event with a pthread mutex, a condition variable and a flag. Setting
 * changes the flag under the mutex and wakes all waiters; waiting tests the flag first without the
 * mutex, then again under it before sleeping. Failures while constructing throw, whereas failures
 * of a later lock or wait are logged and abort the process.
 */
#include "cloud/framework/lang/Signal.h"

#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <pthread.h>
#include <time.h>

namespace lang
{

namespace
{

// The message is a format string whose arguments depend on name: with a name it takes a string and
// then the number, with null just the number.
[[noreturn]] void abortWith(const char* function, const char* message, const char* name, int error)
{
    if (name)
        log::log("lang::Signal", __FILE__, function, __LINE__, log::ERROR, message, name, error);
    else
        log::log("lang::Signal", __FILE__, function, __LINE__, log::ERROR, message, error);
    std::abort();
}

} // namespace

class Signal::Impl
{
public:
    explicit Impl(bool signalled) : state(signalled)
    {
        int error = pthread_mutex_init(&mutex, nullptr);
        if (error != 0)
            throw Exception(Format("lang::Signal: pthread_mutex_init: {0}", static_cast<double>(error)));
        pthread_condattr_t attributes;
        error = pthread_condattr_init(&attributes);
        if (error != 0)
        {
            // No destructor runs for an object whose constructor throws, so what was already
            // initialised is destroyed by hand.
            pthread_mutex_destroy(&mutex);
            throw Exception(Format("lang::Signal: pthread_condattr_init: {0}", static_cast<double>(error)));
        }
        // Timed waits run on the monotonic clock, immune to wall-clock changes.
        pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
        error = pthread_cond_init(&condition, &attributes);
        pthread_condattr_destroy(&attributes);
        if (error != 0)
        {
            pthread_mutex_destroy(&mutex);
            throw Exception(Format("lang::Signal: pthread_cond_init: {0}", static_cast<double>(error)));
        }
    }
    ~Impl()
    {
        pthread_cond_destroy(&condition);
        pthread_mutex_destroy(&mutex);
    }

    // Holds the mutex for one scope; name tells the log which operation failed to lock.
    class Lock
    {
    public:
        Lock(Impl& impl, const char* name) : m_impl(impl)
        {
            const int error = pthread_mutex_lock(&impl.mutex);
            if (error != 0)
                abortWith("Lock", "%s: pthread_mutex_lock: %d", name, error);
        }
        ~Lock() { pthread_mutex_unlock(&m_impl.mutex); }

    private:
        Impl& m_impl;
    };

    pthread_mutex_t mutex;
    pthread_cond_t condition;
    // Atomic because waits read it before locking; writes happen under the mutex.
    std::atomic<bool> state;
};

Signal::Signal(bool signalled) : m_impl(std::make_unique<Impl>(signalled))
{
}

Signal::~Signal() = default;

void Signal::set()
{
    // Without the mutex, a waiter could test the flag, miss the broadcast and then sleep on.
    Impl::Lock lock(*m_impl, "set");
    m_impl->state = true;
    pthread_cond_broadcast(&m_impl->condition);
}

void Signal::reset()
{
    Impl::Lock lock(*m_impl, "reset");
    m_impl->state = false;
}

void Signal::wait()
{
    if (m_impl->state)
        return;
    Impl::Lock lock(*m_impl, "wait");
    // A condition wait may wake without a broadcast, and a reset may come before the waiter runs,
    // so the flag is tested each time.
    while (!m_impl->state)
    {
        const int error = pthread_cond_wait(&m_impl->condition, &m_impl->mutex);
        if (error != 0)
            abortWith("wait", "wait: pthread_cond_wait: %d", nullptr, error);
    }
}

bool Signal::wait(unsigned milliseconds)
{
    if (m_impl->state)
        return true;
    // One deadline for the whole wait: a spurious wake-up only waits out
    // the time that is left.
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    // timedwait needs nanoseconds below one billion. At 10.7 s, a wait of 1500 ms first gives 11 s
    // and 1200000000 ns, which is carried to 12 s and 200000000 ns.
    if (deadline.tv_nsec >= 1000000000L)
    {
        ++deadline.tv_sec;
        deadline.tv_nsec -= 1000000000L;
    }
    Impl::Lock lock(*m_impl, "wait(timeout)");
    for (;;)
    {
        if (m_impl->state)
            return true;
        const int error = pthread_cond_timedwait(&m_impl->condition, &m_impl->mutex, &deadline);
        // The mutex is held again here, so a set that came just as time ran out still counts.
        if (error == ETIMEDOUT)
            return m_impl->state;
        if (error != 0)
            abortWith("wait", "wait(timeout): pthread_cond_wait: %d", nullptr, error);
    }
}

} // namespace lang
