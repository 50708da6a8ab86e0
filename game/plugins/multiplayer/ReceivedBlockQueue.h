#pragma once
// A first-in first-out queue of received byte blocks, bounded: a block above
// the maximum size is dropped with a warning; blocks arriving while the
// maximum count waits are dropped and counted, in one line a second at most
// (a flood is not a line per block). Safe for one writer and one reader on
// different threads.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace game_plugins
{
class ReceivedBlockQueue
{
public:
    static constexpr std::size_t kMaxBlockSize = 64 * 1024;
    static constexpr std::size_t kMaxBlocks = 1024;

    // `what` names the queue in the warnings.
    explicit ReceivedBlockQueue(std::string what) : m_What(std::move(what)) {}

    // False when the block was dropped.
    bool Push(const std::uint8_t* bytes, std::size_t length);
    // The oldest block, removed; false when none waits.
    bool Pop(std::vector<std::uint8_t>& block);
    std::size_t Count() const;
    void Clear();

    // Seconds of a monotonic clock; tests step their own.
    using Clock = std::function<double()>;
    void SetClock(Clock clock);
    // Full-queue drops not yet reported.
    std::size_t UnreportedDrops() const;

private:
    // Under the lock: the drop line, once a second at most (or whatever is due).
    void ReportDrops(bool force);

    Clock m_Clock;
    std::size_t m_Dropped = 0;
    double m_LastReport = 0;
    bool m_Reported = false;
    std::string m_What;
    mutable std::mutex m_Mutex;
    std::deque<std::vector<std::uint8_t>> m_Blocks;
};

// The oldest block in a malloc'd copy for a script that frees it; 0 and the
// out pointer untouched when none waits. Empty blocks are skipped.
std::int32_t HandOverNextBlock(ReceivedBlockQueue& queue, std::uint8_t** out);
} // namespace game_plugins
