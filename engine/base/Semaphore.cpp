/*
 * Wraps a POSIX semaphore private to the process; failures are logged rather than returned to the
 * caller, except in TryWait, which only answers false.
 */
#include "engine/base/Semaphore.h"

#include "engine/base/Log.h"

#include <cerrno>

namespace Orvex
{
namespace
{

// Reads errno itself, so it must directly follow the failed call.
void ReportSemaphoreError(const char* verb, int line)
{
    ReportLogEntry(LogFormat("Failed to %s a semaphore (errno:%d)\n", verb, errno).c_str(), 0, "", line, kLogModeError);
}

} // namespace

Semaphore::Semaphore()
{
    if (sem_init(&m_Semaphore, 0, 0) != 0)
        ReportSemaphoreError("open", 36);
}

Semaphore::~Semaphore()
{
    if (sem_destroy(&m_Semaphore) != 0)
        ReportSemaphoreError("close", 46);
}

void Semaphore::Signal()
{
    if (sem_post(&m_Semaphore) != 0)
        ReportSemaphoreError("post to", 66);
}

void Semaphore::WaitForSignal()
{
    // An interruption by a signal handler is not a wake-up: wait again.
    int result;
    do
        result = sem_wait(&m_Semaphore);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        ReportSemaphoreError("wait on", 56);
}

bool Semaphore::TryWait()
{
    int result;
    do
        result = sem_trywait(&m_Semaphore);
    while (result != 0 && errno == EINTR);
    // A zero count and a real error look the same here: both give false, without a report.
    return result == 0;
}

} // namespace Orvex
