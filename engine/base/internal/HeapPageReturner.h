#pragma once

// Runs the give-back of freed heap pages on a thread of its own, so that the
// thread that asks for it (the main thread, at the end of an unload of unused
// assets) does not spend the C library's walk over every free block, up to a
// millisecond or more, inside its frame. Asks that come while a give-back
// runs are met by one more after it: none is lost, none waits for another.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <sys/types.h>
#include <thread>

namespace Orvex
{
class HeapPageReturner
{
public:
    typedef void (*GiveBack)();

    explicit HeapPageReturner(GiveBack giveBack) : m_GiveBack(giveBack) {}
    // Waits for what was asked, then for the thread.
    ~HeapPageReturner();
    HeapPageReturner(const HeapPageReturner&) = delete;
    HeapPageReturner& operator=(const HeapPageReturner&) = delete;

    // Returns at once; the thread starts at the first ask. Without a thread
    // (none to spare, or in a child forked since it started) it gives back here.
    void Request();
    // Until every give-back asked for before has run.
    void WaitUntilDone();

private:
    bool HasThreadHere() const;
    void Loop();

    GiveBack m_GiveBack;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::uint64_t m_Asked = 0;
    std::uint64_t m_Done = 0;
    bool m_Quit = false;
    std::thread m_Thread;
    pid_t m_ThreadProcess = 0;
};

} // namespace Orvex
