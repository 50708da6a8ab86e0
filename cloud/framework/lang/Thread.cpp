/*
 * Runs a closure on a new pthread. The constructor hands a heap copy of the closure to the thread
 * function, which owns it from then on and decides how exceptions end the thread or the process;
 * the destructor joins or detaches.
 */
#include "cloud/framework/lang/Thread.h"

#include "cloud/framework/lang/AutoreleasePool.h"
#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Log.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <time.h>

namespace lang
{

namespace
{

void* executeThread(void* argument)
{
    std::unique_ptr<Functor> body(static_cast<Functor*>(argument));
    try
    {
        // Declared inside the try block, so the pool is gone before any handler below runs.
        AutoreleasePool pool;
        (*body)();
    }
    catch (const ThreadInterruptedException&)
    {
    }
    catch (const std::exception& e)
    {
        log::log("", __FILE__, "executeThread", __LINE__, log::ERROR,
                 "Unhandled exception, terminating. Exception message: %s", e.what());
        // terminate does not flush stdio buffers, so pending output is written first.
        std::fflush(stdout);
        std::terminate();
    }
    catch (...)
    {
        log::log("", __FILE__, "executeThread", __LINE__, log::ERROR, "Unhandled exception, terminating");
        std::fflush(stdout);
        std::terminate();
    }
    return nullptr;
}

} // namespace

Thread::Thread(const Functor& body, bool joinOnDestroy) : m_joinOnDestroy(joinOnDestroy)
{
    // The new thread may start after the caller's closure is gone, so it gets its own copy.
    auto* copy = new Functor(body);
    if (pthread_create(&m_handle, nullptr, executeThread, copy) != 0)
    {
        // No thread took the copy over, so it is freed here.
        delete copy;
        throw Exception(Format("Creating thread failed"));
    }
    m_running = true;
}

Thread::~Thread()
{
    if (!m_running)
        return;
    // A body that drops the last reference to its own thread cannot wait
    // for itself.
    if (m_joinOnDestroy && !pthread_equal(m_handle, pthread_self()))
        pthread_join(m_handle, nullptr);
    else
        pthread_detach(m_handle);
    m_running = false;
}

void Thread::sleep(unsigned milliseconds)
{
    timespec duration{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // An interrupted nanosleep writes the time left back into duration, and the loop sleeps just
    // that.
    while (nanosleep(&duration, &duration) != 0)
    {
    }
}

} // namespace lang
