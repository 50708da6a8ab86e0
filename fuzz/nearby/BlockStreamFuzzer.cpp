// A session's byte stream cut into frames as the wire does (a 4-byte
// big-endian length, a kind byte, the payload): the greeting frames go to the
// greeting reader, the blocks through the bounded queue the scripts read.
// What comes out is what went in, in order, within the queue's limits.
#include "game/plugins/multiplayer/NearbyWire.h"
#include "game/plugins/multiplayer/ReceivedBlockQueue.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

using namespace game_plugins;
using namespace game_plugins::nearby;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReceivedBlockQueue queue("fuzz");
    std::deque<std::vector<uint8_t>> expected;
    size_t at = 0;
    while (size - at >= kFrameHeaderSize)
    {
        const size_t length = (size_t(data[at]) << 24) | (size_t(data[at + 1]) << 16) | (size_t(data[at + 2]) << 8) |
                              size_t(data[at + 3]);
        at += kFrameHeaderSize;
        if (length == 0 || length > size - at)
            break;
        const uint8_t* frame = data + at;
        at += length;
        if (frame[0] == kFrameGreeting)
        {
            (void)ParseGreeting(frame + 1, length - 1);
            continue;
        }
        if (frame[0] != kFrameBlock)
            continue;
        const bool kept = queue.Push(frame + 1, length - 1);
        if (kept != (length - 1 <= ReceivedBlockQueue::kMaxBlockSize && expected.size() < ReceivedBlockQueue::kMaxBlocks))
            std::abort();
        if (kept)
            expected.emplace_back(frame + 1, frame + length);
        // Now and then the reader catches up, as the scripts do each frame.
        if (length % 3 == 0)
        {
            uint8_t* block = nullptr;
            while (!expected.empty() && expected.front().empty())
                expected.pop_front();
            const int32_t taken = HandOverNextBlock(queue, &block);
            if (expected.empty() ? taken != 0
                                 : (taken != int32_t(expected.front().size()) ||
                                    std::memcmp(block, expected.front().data(), size_t(taken)) != 0))
                std::abort();
            if (taken > 0)
                expected.pop_front();
            std::free(block);
        }
    }
    if (queue.Count() != expected.size())
        std::abort();
    std::vector<uint8_t> block;
    while (queue.Pop(block))
    {
        if (expected.empty() || block != expected.front())
            std::abort();
        expected.pop_front();
    }
    return expected.empty() ? 0 : (std::abort(), 0);
}
