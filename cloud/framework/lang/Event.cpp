#include "cloud/framework/lang/Event.h"

#include "cloud/framework/lang/Mutex.h"

#include <atomic>
#include <mutex>

namespace lang::event
{

namespace
{

using Entry = std::pair<float, std::function<void()>>;

struct Queue
{
    Mutex mutex; // guards `pending` only
    std::vector<Entry> pending;
    std::vector<Entry> active; // update thread only
    std::size_t passIndex = 0; // update thread only
};

// Never destroyed: detached threads may still post while the process exits.
Queue& queue()
{
    static Queue* instance = new Queue;
    return *instance;
}

} // namespace

namespace detail
{

int nextEventId()
{
    // Events are made on any thread (inside objects made there).
    static std::atomic<int> next{1};
    return next++;
}

void enqueuePosted(float delay, std::function<void()> function)
{
    Queue& q = queue();
    std::lock_guard<Mutex> lock(q.mutex);
    q.pending.emplace_back(delay, std::move(function));
}

} // namespace detail

const Event<void(std::function<void()>)> EXECUTE;

Link::~Link()
{
    if (m_connector)
        disconnect();
}

void process(float elapsedSeconds)
{
    const Ptr<Link> executor = listen(EXECUTE, [](const std::function<void()>& function) { function(); });
    Queue& q = queue();
    {
        std::lock_guard<Mutex> lock(q.mutex);
        q.active.insert(q.active.end(), std::make_move_iterator(q.pending.begin()),
                        std::make_move_iterator(q.pending.end()));
        q.pending.clear();
    }
    // The index is kept in the queue so that a call that throws resumes the
    // next pass after itself.
    for (std::size_t i = q.passIndex; i < q.active.size(); i = q.passIndex)
    {
        q.passIndex = i + 1;
        Entry& entry = q.active[i];
        entry.first -= elapsedSeconds;
        if (entry.first > 0.0f)
            continue;
        entry.second();
    }
    std::erase_if(q.active, [](const Entry& entry) { return !(entry.first > 0.0f); });
    q.passIndex = 0;
}

} // namespace lang::event
