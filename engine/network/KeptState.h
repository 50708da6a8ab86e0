#pragma once

// A view's last received state: the base its next delta update is read
// over. An observed kind's floats (a transform's 10, a rigidbody's 13) are
// held in the view itself, so that their common receive reads and replaces
// them there after one compare of their count; any other state is a byte
// vector, as a packer takes it. Either form turns into the other when the
// next receive needs it, which is rare: a view observes one kind. The bytes
// are held out of line, so that a kept state is one cache line: a receive
// of many views walks half the memory it would over bytes held inline.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace Orvex
{
class alignas(64) KeptState
{
public:
    static constexpr size_t kMostFloats = 13;

    KeptState() = default;
    KeptState(const KeptState& other) { *this = other; }
    KeptState& operator=(const KeptState& other);
    KeptState(KeptState&&) noexcept = default;
    KeptState& operator=(KeptState&&) noexcept = default;

    // The state as bytes, for a packer to read over.
    const std::vector<uint8_t>& Bytes()
    {
        if (m_FloatCount != 0)
            MoveFloatsToBytes();
        return HeldBytes();
    }
    // A packer's whole output becomes the state; output gets the old bytes'
    // buffer back, to be written over by the next receive.
    void TakeBytes(std::vector<uint8_t>& output)
    {
        m_FloatCount = 0;
        HeldBytes().swap(output);
    }
    void Clear()
    {
        m_FloatCount = 0;
        if (m_Bytes)
            m_Bytes->clear();
    }
    size_t Size() const
    {
        return m_FloatCount != 0 ? m_FloatCount * sizeof(float) : m_Bytes ? m_Bytes->size() : 0;
    }

    // The state's N floats in place, or nullptr when it is not N floats.
    template <size_t N>
    [[gnu::always_inline]] float* Floats()
    {
        static_assert(N > 0 && N <= kMostFloats);
        if (m_FloatCount == N) [[likely]]
            return m_InPlace;
        return FloatsFromBytes(N);
    }
    // Where the floats are held: the view itself (what Floats and
    // ZeroFloats return), so that a caller holding the view holds them.
    float* InPlace() { return m_InPlace; }
    // N zeros, as a first update is read over.
    template <size_t N>
    float* ZeroFloats()
    {
        static_assert(N > 0 && N <= kMostFloats);
        m_FloatCount = N;
        std::memset(m_InPlace, 0, N * sizeof(float));
        return m_InPlace;
    }

private:
    void MoveFloatsToBytes();
    float* FloatsFromBytes(size_t count);
    std::vector<uint8_t>& HeldBytes()
    {
        if (!m_Bytes)
            m_Bytes = std::make_unique<std::vector<uint8_t>>();
        return *m_Bytes;
    }

    float m_InPlace[kMostFloats] = {};
    // How many of m_InPlace hold the state; 0: m_Bytes holds it (none: empty).
    uint32_t m_FloatCount = 0;
    std::unique_ptr<std::vector<uint8_t>> m_Bytes;
};
static_assert(sizeof(KeptState) == 64);

} // namespace Orvex
