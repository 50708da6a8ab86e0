/*
 * Wraps a recursive pthread mutex in a reference-counted object, so copied handles lock the same
 * mutex.
 */
#include "cloud/framework/lang/Mutex.h"

#include <pthread.h>

namespace lang
{

class Mutex::MutexImpl : public Object
{
public:
    MutexImpl()
    {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        // The owning thread may lock again, but must unlock as often as it locked.
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(&mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }
    ~MutexImpl() override { pthread_mutex_destroy(&mutex); }

    pthread_mutex_t mutex;
};

Mutex::Mutex() : m_impl(new MutexImpl)
{
}

// Copies the pointer only; no second mutex is made.
Mutex::Mutex(const Mutex& other) = default;
Mutex& Mutex::operator=(const Mutex& other) = default;
Mutex::~Mutex() = default;

void Mutex::lock()
{
    pthread_mutex_lock(&m_impl->mutex);
}

void Mutex::unlock()
{
    pthread_mutex_unlock(&m_impl->mutex);
}

bool Mutex::tryLock()
{
    // Any nonzero result, such as EBUSY while another thread holds it, reads as not acquired.
    return pthread_mutex_trylock(&m_impl->mutex) == 0;
}

} // namespace lang
