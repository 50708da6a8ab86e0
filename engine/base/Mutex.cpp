#include "engine/base/Mutex.h"

namespace Orvex
{
Mutex::Mutex()
{
    // Already initialised as a recursive mutex by its member initialiser.
}

Mutex::~Mutex()
{
    pthread_mutex_destroy(&m_Mutex);
}

void Mutex::Lock()
{
    pthread_mutex_lock(&m_Mutex);
}

void Mutex::Unlock()
{
    pthread_mutex_unlock(&m_Mutex);
}

bool Mutex::TryLock()
{
    return pthread_mutex_trylock(&m_Mutex) == 0;
}

bool Mutex::IsLocked()
{
    if (pthread_mutex_trylock(&m_Mutex) == 0)
    {
        pthread_mutex_unlock(&m_Mutex);
        return false;
    }
    return true;
}

} // namespace Orvex
