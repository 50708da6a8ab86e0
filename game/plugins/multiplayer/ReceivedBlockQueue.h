#pragma once
// A first-in first-out queue of received byte blocks, bounded: a block above
// the maximum size, or one arriving while the maximum count waits, is dropped
// with a warning (one per overflow, not one per block). Safe for one writer
// and one reader on different threads.

#include <cstddef>
#include <cstdint>
#include <deque>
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

private:
    std::string m_What;
    mutable std::mutex m_Mutex;
    std::deque<std::vector<std::uint8_t>> m_Blocks;
    bool m_WarnedFull = false;
};

// The oldest block in a malloc'd copy for a script that frees it; 0 and the
// out pointer untouched when none waits. Empty blocks are skipped.
std::int32_t HandOverNextBlock(ReceivedBlockQueue& queue, std::uint8_t** out);
} // namespace game_plugins
