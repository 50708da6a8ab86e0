/*
 * Keeps received blocks in order between a thread that pushes and one that pops, with one mutex
 * over the blocks and the drop counters. When the queue is full the newest block is refused and
 * counted, and ReportDrops later writes the count as one warning. No timer runs: a due warning
 * comes out with the next refused Push, Pop or Clear.
 */
#include "game/plugins/multiplayer/ReceivedBlockQueue.h"

#include "engine/base/Log.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace game_plugins
{
using namespace Orvex;

bool ReceivedBlockQueue::Push(const std::uint8_t* bytes, std::size_t length)
{
    // Null with length 0 is an empty block and is queued like others.
    if (bytes == nullptr && length > 0)
        return false;
    if (length > kMaxBlockSize)
    {
        WarningStringFormat("%s: a block of %zu bytes is above the limit of %zu and was dropped", m_What.c_str(),
                            length, kMaxBlockSize);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Blocks.size() >= kMaxBlocks)
    {
        // Counted before the report, so that the line includes this block.
        ++m_Dropped;
        ReportDrops(false);
        return false;
    }
    m_Blocks.emplace_back(bytes, bytes + length);
    return true;
}

void ReceivedBlockQueue::SetClock(Clock clock)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clock = std::move(clock);
}

std::size_t ReceivedBlockQueue::UnreportedDrops() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Dropped;
}

void ReceivedBlockQueue::ReportDrops(bool force)
{
    if (m_Dropped == 0)
        return;
    const double now = m_Clock ? m_Clock()
                               : std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The first drop is reported at once. After a line at 100.0, drops at 100.5 are held until a
    // call at 101.0 or later.
    if (m_Reported && now - m_LastReport < 1.0 && !force)
        return;
    WarningStringFormat("%s: %zu blocks wait unread; %zu newer blocks were dropped", m_What.c_str(), m_Blocks.size(),
                        m_Dropped);
    m_Dropped = 0;
    m_LastReport = now;
    m_Reported = true;
}

bool ReceivedBlockQueue::Pop(std::vector<std::uint8_t>& block)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Drops of a flood that has ended are still told, within a second.
    ReportDrops(false);
    if (m_Blocks.empty())
        return false;
    block = std::move(m_Blocks.front());
    m_Blocks.pop_front();
    return true;
}

std::size_t ReceivedBlockQueue::Count() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Blocks.size();
}

void ReceivedBlockQueue::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Reported before the blocks go, so the line still gives the number that waited; forced, so
    // that no count is left behind.
    ReportDrops(true);
    m_Blocks.clear();
}

std::int32_t HandOverNextBlock(ReceivedBlockQueue& queue, std::uint8_t** out)
{
    if (out == nullptr)
        return 0;
    std::vector<std::uint8_t> block;
    // An empty block would read as "none waits" and hold up the rest.
    do
    {
        if (!queue.Pop(block))
            return 0;
    } while (block.empty());
    // The copy comes from malloc because the receiver releases it with free.
    auto* copy = static_cast<std::uint8_t*>(std::malloc(block.size()));
    if (copy == nullptr)
        return 0;
    std::memcpy(copy, block.data(), block.size());
    *out = copy;
    // The cast cannot overflow: Push lets at most 65536 bytes in.
    return static_cast<std::int32_t>(block.size());
}
} // namespace game_plugins
