#pragma once

// Height fields: rows x columns samples in the kit's sample format 1, one
// 32-bit word each: bits 0-15 a signed height, bits 16-22 the material of the
// cell's first triangle, bit 23 the tessellation flag, bits 24-30 the
// material of its second triangle. Sample (r, c) is word r * columns + c;
// rows run along the shape's local x, columns along its z.
//
// Cell (r, c) spans samples r..r+1 and c..c+1. With the tessellation flag of
// sample (r, c) set, it is split along the diagonal from (r, c) to
// (r + 1, c + 1): the first triangle is (r, c), (r + 1, c + 1), (r + 1, c),
// the second (r, c), (r, c + 1), (r + 1, c + 1). Without it the diagonal runs
// from (r + 1, c) to (r, c + 1): first (r, c), (r, c + 1), (r + 1, c), second
// (r + 1, c), (r, c + 1), (r + 1, c + 1). Both face up (+y).
//
// A height-field shape scales the heights, rows and columns, takes a
// triangle's material as (its 7 bits | the shape's high bits << 7), and
// leaves out triangles of its hole material. A field stays alive while a
// shape still uses it, even after its release; shapes see reloaded samples.

#include "platform/physics/KitTypes.h"

#include <cstdint>

namespace platform::physics
{
enum HeightFieldFormat : std::uint32_t
{
    kHeightFieldS16TM = 1, // the only format: the sample word above
};

constexpr std::uint32_t kHeightFieldMaterialBits = 0x7F;
constexpr std::uint32_t kHeightFieldTessellationFlag = 1u << 23;

struct HeightFieldDesc
{
    std::uint32_t nbRows = 0;
    std::uint32_t nbColumns = 0;
    std::uint32_t format = kHeightFieldS16TM;
    std::uint32_t sampleStride = 4; // bytes from one sample to the next
    const void* samples = nullptr;
    float verticalExtent = 0.0f;
    float thickness = 0.0f;
    float convexEdgeThreshold = 0.0f;
    std::uint32_t flags = 0;

    // At least 2 x 2 samples of a known format, a stride that holds a word.
    bool IsValid() const;
};

class HeightField
{
public:
    // New samples for the field and every shape on it; false, keeping the
    // old ones, when the description is not valid.
    bool LoadFromDesc(const HeightFieldDesc& desc);

    std::uint32_t GetRows() const;
    std::uint32_t GetColumns() const;
    // The sample word at (row, column); 0 outside the field.
    std::uint32_t GetSample(std::uint32_t row, std::uint32_t column) const;
    float GetConvexEdgeThreshold() const;
    // Shapes still using the field.
    int GetReferenceCount() const;

protected:
    HeightField() = default;
    ~HeightField() = default;
};

} // namespace platform::physics
