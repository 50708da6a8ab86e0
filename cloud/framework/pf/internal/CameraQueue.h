#pragma once

// The camera's serial queue, labelled "orvex.pellbrook.pf.Camera": every
// change to a capture session's inputs, outputs, preset and running state
// runs on it, one block at a time in the order queued. Made on first use
// and kept for the life of the process, as its thread is.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace pf::internal
{

class CameraQueue
{
public:
    static CameraQueue& shared();
    static const char* label() { return "orvex.pellbrook.pf.Camera"; }

    void async(std::function<void()> block);
    // Runs the block after everything queued before it and waits for it; on
    // the queue's own thread it runs at once.
    void sync(const std::function<void()>& block);

private:
    CameraQueue();
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_blocks;
    std::thread::id m_threadId;
};

} // namespace pf::internal
