#pragma once

// Items of a fixed bit size packed one after another, least significant bit
// first, into bytes filled from their lowest bit up. Three stored forms:
// floats quantised over [start, start + range], plain integers, and unit
// quaternions in 32 bits (a 3-bit code for the dropped largest component,
// then 9 and 10-bit components). Mesh compression and compressed rotation
// curves store their streams this way. Packing allocates the output once.

#include "engine/base/math/Quaternion.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
enum class PackedBitVectorForm : uint8_t
{
    kFloat,
    kInteger,
    kQuaternion,
};

struct PackedBitVector
{
    PackedBitVector() = default;
    explicit PackedBitVector(PackedBitVectorForm f) : form(f) {}

    PackedBitVectorForm form = PackedBitVectorForm::kInteger;
    uint32_t m_NumItems = 0;
    float m_Range = 0.0f;
    float m_Start = 0.0f;
    std::vector<uint8_t> m_Data;
    uint8_t m_BitSize = 0;

    // True when m_Data holds every item the header announces.
    bool HasAllItems() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NumItems, "m_NumItems");
        if (form == PackedBitVectorForm::kFloat)
        {
            transfer.Transfer(m_Range, "m_Range");
            transfer.Transfer(m_Start, "m_Start");
        }
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        if (form != PackedBitVectorForm::kQuaternion)
        {
            transfer.Transfer(m_BitSize, "m_BitSize");
            transfer.Align();
        }
    }

    // chunkCount chunks of itemsPerChunk consecutive floats, chunk c at
    // data + c * chunkStride bytes. adjustBitSize widens (or narrows) the bit
    // size by ceil(log2(range)).
    static void PackFloats(PackedBitVector& vector, const float* data, int itemsPerChunk, int chunkStride,
                           int chunkCount, int bitSize, bool adjustBitSize);
    // From item firstItem on; chunkCount -1 means every remaining chunk.
    // Reads nothing past the stored items.
    static void UnpackFloats(const PackedBitVector& vector, float* out, int itemsPerChunk, int chunkStride,
                             int firstItem, int chunkCount);

    static void PackInts(PackedBitVector& vector, const uint32_t* values, int count);
    static void PackInts(PackedBitVector& vector, const uint16_t* values, int count);
    // out has room for m_NumItems values.
    static void UnpackInts(const PackedBitVector& vector, uint32_t* out);
    static void UnpackInts(const PackedBitVector& vector, uint16_t* out);

    static void PackQuaternions(PackedBitVector& vector, const Quaternionf* quaternions, int count);
    static void UnpackQuaternions(const PackedBitVector& vector, Quaternionf* out);
};

} // namespace Orvex
