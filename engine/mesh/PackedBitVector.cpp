/*
 * Packs floats, integers and quaternions into a dense bit stream and reads them back. The pack
 * functions first fix item count and bit width, size the byte array with zeros, then push values
 * through a BitWriter; the unpack functions walk the same widths in the same order with a
 * BitReader. Nothing in the stream marks where an item starts, so both sides must agree on every
 * width. The range, start and bit size kept beside the bytes are needed to decode them.
 */
#include "engine/mesh/PackedBitVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
// Appends values at a bit cursor that runs on from call to call. It only sets bits and never
// clears or grows, so the target must already be zeroed and large enough.
class BitWriter
{
public:
    explicit BitWriter(std::vector<uint8_t>& data) : m_Data(data) {}
    void Write(uint32_t value, int bits)
    {
        for (int b = 0; b < bits; ++b, ++m_Bit)
        {
            // Bit b of the value goes to byte m_Bit / 8 at position m_Bit % 8; stream bit 10, for
            // example, is bit 2 of byte 1.
            if ((value >> b) & 1u)
                m_Data[m_Bit >> 3] |= static_cast<uint8_t>(1u << (m_Bit & 7));
        }
    }

private:
    std::vector<uint8_t>& m_Data;
    size_t m_Bit = 0;
};

// Bits past the stored bytes read as 0: a short stream from a file gives
// zeros, never a read outside it.
class BitReader
{
public:
    BitReader(const std::vector<uint8_t>& data, size_t firstBit) : m_Data(data), m_Bit(firstBit) {}
    uint32_t Read(int bits)
    {
        uint32_t value = 0;
        for (int b = 0; b < bits; ++b, ++m_Bit)
        {
            const size_t byte = m_Bit >> 3;
            if (byte < m_Data.size() && ((m_Data[byte] >> (m_Bit & 7)) & 1u))
                value |= 1u << b;
        }
        return value;
    }

private:
    const std::vector<uint8_t>& m_Data;
    size_t m_Bit;
};

// Sets the header and zeroes whole bytes for the items, rounding up: 5 items of 3 bits are 15
// bits, so 2 bytes. The product is taken in size_t so that large counts do not wrap at 32 bits.
void ResizeForItems(PackedBitVector& vector, uint32_t count, int bitSize)
{
    vector.m_NumItems = count;
    vector.m_BitSize = static_cast<uint8_t>(bitSize);
    vector.m_Data.assign((static_cast<size_t>(bitSize) * count + 7) / 8, 0);
}

// The largest code of a width, 255 for 8 bits and 0 for 0 bits. A double holds the 32-bit maximum
// exactly, which a float would round up to 2^32.
double MaxQuantised(int bits)
{
    return std::ldexp(1.0, bits) - 1.0;
}

template <class T>
void PackIntegers(PackedBitVector& vector, const T* values, int count)
{
    uint32_t largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    // The width of the largest value: exact where a float logarithm would round.
    const int bits = largest == 0 ? 0 : 32 - std::countl_zero(largest);
    // With a largest value of 5 the width is 32 - 29 = 3 bits. All zeros give width 0 and no
    // bytes, and the item count alone restores them.
    ResizeForItems(vector, static_cast<uint32_t>(std::max(count, 0)), bits);
    BitWriter writer(vector.m_Data);
    for (int i = 0; i < count; ++i)
        writer.Write(values[i], bits);
}

template <class T>
void UnpackIntegers(const PackedBitVector& vector, T* out)
{
    const int bits = std::min<int>(vector.m_BitSize, 32);
    // Shifting a 32-bit one by 32 is undefined, so the full width has its own mask.
    const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
    BitReader reader(vector.m_Data, 0);
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
        out[i] = static_cast<T>(reader.Read(bits) & mask);
}
} // namespace

bool PackedBitVector::HasAllItems() const
{
    // Quaternions have a fixed 32 bits and packing them leaves m_BitSize alone, so it cannot be
    // used for them. The 64-bit type keeps the product from wrapping on a huge item count.
    const uint64_t bits = form == PackedBitVectorForm::kQuaternion ? 32 : m_BitSize;
    return (bits * m_NumItems + 7) / 8 <= m_Data.size();
}

void PackedBitVector::PackFloats(PackedBitVector& vector, const float* data, int itemsPerChunk, int chunkStride,
                                 int chunkCount, int bitSize, bool adjustBitSize)
{
    // The stride counts bytes, not floats, so chunks can be picked out of interleaved vertex data.
    auto chunk = [&](int c)
    { return reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(data) + size_t(chunkStride) * c); };
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    for (int c = 0; c < chunkCount; ++c)
    {
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            low = std::min(low, chunk(c)[i]);
            high = std::max(high, chunk(c)[i]);
        }
    }
    vector.m_Range = high - low;
    vector.m_Start = low;
    // Keeps the step size about the same whatever the range: 10 bits become 12 for a range of 4
    // and 8 for a range of 0.25. A zero range is skipped because its logarithm is minus infinity.
    if (adjustBitSize && vector.m_Range != 0.0f && std::isfinite(vector.m_Range))
        bitSize += static_cast<int>(std::ceil(std::log2(vector.m_Range)));
    // A very small range would ask for fewer than no bits.
    bitSize = std::clamp(bitSize, 0, 32);
    ResizeForItems(vector, static_cast<uint32_t>(std::max(itemsPerChunk * chunkCount, 0)), bitSize);
    const float inverseRange = 1.0f / vector.m_Range;
    const double scale = MaxQuantised(bitSize);
    BitWriter writer(vector.m_Data);
    for (int c = 0; c < chunkCount; ++c)
    {
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            float t = (chunk(c)[i] - vector.m_Start) * inverseRange;
            // A zero range makes this 0 times infinity, which is NaN; it becomes code 0 and
            // decodes to the start value.
            t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
            // The product is formed in double so that t = 1 at 32 bits gives 4294967295, which
            // still fits the integer. The cast rounds down.
            writer.Write(static_cast<uint32_t>(static_cast<double>(t) * scale), bitSize);
        }
    }
}

void PackedBitVector::UnpackFloats(const PackedBitVector& vector, float* out, int itemsPerChunk, int chunkStride,
                                   int firstItem, int chunkCount)
{
    if (itemsPerChunk <= 0 || firstItem < 0)
        return;
    // Whole chunks only: 10 items from item 4 on in chunks of 3 give 2. A start past the end gives
    // none.
    const int available = (static_cast<int>(vector.m_NumItems) - firstItem) / itemsPerChunk;
    chunkCount = chunkCount < 0 ? available : std::min(chunkCount, available);
    const int bits = std::min<int>(vector.m_BitSize, 32);
    // Codes per unit of value. With 8 bits and a range of 2 it is 127.5, so code 255 decodes to an
    // offset of 2.
    const double divisor = static_cast<double>(1.0f / vector.m_Range) * MaxQuantised(bits);
    BitReader reader(vector.m_Data, static_cast<size_t>(firstItem) * bits);
    for (int c = 0; c < chunkCount; ++c)
    {
        float* chunk = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(out) + size_t(chunkStride) * c);
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            const uint32_t q = reader.Read(bits);
            // A zero range (or no bits) decodes every item as the start.
            const double offset = divisor > 0.0 && std::isfinite(divisor) ? q / divisor : 0.0;
            chunk[i] = static_cast<float>(offset) + vector.m_Start;
        }
    }
}

void PackedBitVector::PackInts(PackedBitVector& vector, const uint32_t* values, int count)
{
    PackIntegers(vector, values, count);
}

void PackedBitVector::PackInts(PackedBitVector& vector, const uint16_t* values, int count)
{
    PackIntegers(vector, values, count);
}

void PackedBitVector::UnpackInts(const PackedBitVector& vector, uint32_t* out)
{
    UnpackIntegers(vector, out);
}

void PackedBitVector::UnpackInts(const PackedBitVector& vector, uint16_t* out)
{
    UnpackIntegers(vector, out);
}

// Stores each unit quaternion in 3 + 9 + 10 + 10 = 32 bits, leaving out the component of largest
// magnitude, which the unit length gives back.
void PackedBitVector::PackQuaternions(PackedBitVector& vector, const Quaternionf* quaternions, int count)
{
    vector.m_NumItems = static_cast<uint32_t>(std::max(count, 0));
    vector.m_Data.assign(size_t(vector.m_NumItems) * 4, 0);
    BitWriter writer(vector.m_Data);
    for (int i = 0; i < count; ++i)
    {
        const Quaternionf& q = quaternions[i];
        int largest = 0;
        for (int c = 1; c < 4; ++c)
        {
            if (std::fabs(q[c]) > std::fabs(q[largest]))
                largest = c;
        }
        // The low two bits name the dropped component and the third holds its sign. Without the
        // sign the rebuilt quaternion would be another rotation, as the other components keep
        // theirs.
        writer.Write(static_cast<uint32_t>(largest + (q[largest] < 0.0f ? 4 : 0)), 3);
        for (int c = 0; c < 4; ++c)
        {
            if (c == largest)
                continue;
            // The component after the dropped one, wrapping from 3 to 0, takes the 9 bits;
            // UnpackQuaternions must use the same test or the rest of the stream shifts.
            const int bits = c == (largest + 1) % 4 ? 9 : 10;
            // A NaN component (damaged keys) is stored as 0, like a NaN float above.
            float t = (q[c] + 1.0f) * 0.5f;
            t = std::isnan(t) ? 0.5f : std::clamp(t, 0.0f, 1.0f);
            writer.Write(static_cast<uint32_t>(t * static_cast<float>(MaxQuantised(bits))), bits);
        }
    }
}

void PackedBitVector::UnpackQuaternions(const PackedBitVector& vector, Quaternionf* out)
{
    BitReader reader(vector.m_Data, 0);
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
    {
        const uint32_t code = reader.Read(3);
        const int largest = static_cast<int>(code & 3);
        Quaternionf q(0, 0, 0, 0);
        float sum = 0.0f;
        for (int c = 0; c < 4; ++c)
        {
            if (c == largest)
                continue;
            const int bits = c == (largest + 1) % 4 ? 9 : 10;
            // Maps the code back to [-1, 1]. A component of 0.5 was stored as 767 of 1023 and
            // returns as about 0.4995.
            q[c] = static_cast<float>(reader.Read(bits)) / (static_cast<float>(MaxQuantised(bits)) * 0.5f) - 1.0f;
            sum += q[c] * q[c];
        }
        // Rounding can bring the sum of squares slightly above 1, and the clamp keeps the root
        // from becoming NaN.
        q[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
        if (code & 4)
            q[largest] = -q[largest];
        out[i] = q;
    }
}

} // namespace Orvex
