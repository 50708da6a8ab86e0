#pragma once

#include "cloud/framework/lang/Functor.h"
#include "cloud/framework/lang/Object.h"

#include <pthread.h>

namespace lang
{

// Runs a closure on a new thread from construction on. A body that throws
// ThreadInterruptedException ends its thread quietly; any other exception is
// logged ("Unhandled exception, terminating...") and ends the process.
class Thread : public Object
{
public:
    // Throws Exception "Creating thread failed" when no thread can be made.
    Thread(const Functor& body, bool joinOnDestroy);
    // Waits for the body (join on destroy) or lets it run on alone.
    ~Thread() override;

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    static void sleep(unsigned milliseconds);

private:
    pthread_t m_handle{};
    bool m_running = false;
    bool m_joinOnDestroy;
};

} // namespace lang
