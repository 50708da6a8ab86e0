/*
 * Queues functions from any thread for the main thread, with one mutex guarding the shared list.
 */
#include "engine/player/MainThreadTasks.h"

#include <mutex>
#include <vector>

namespace Orvex
{
namespace
{
std::mutex& TasksMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& Tasks()
{
    static std::vector<std::function<void()>> tasks;
    return tasks;
}
} // namespace

void PostMainThreadTask(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(TasksMutex());
    Tasks().push_back(std::move(task));
}

void RunMainThreadTasks()
{
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(TasksMutex());
        // Takes the whole queue under the lock, then runs it unlocked, so a task may post another
        // without deadlocking.
        due.swap(Tasks());
    }
    for (auto& task : due)
        task();
}

} // namespace Orvex
