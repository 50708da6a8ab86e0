#pragma once

// Typed values (parameters and animated properties): their constants, the
// value arrays and presence masks, and the blends clip and layer evaluation
// apply. Every operation after creation is a straight pass without
// allocation. Records taking part in one call are built from one constant.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/RuntimeMemory.h"
#include "engine/animation/runtime/ControllerConstant.h"

#include <cstdint>

namespace Orvex
{
enum ValueType : std::uint32_t
{
    kValueFloat = 1,
    kValueInt = 3,
    kValueBool = 4,
    kValuePosition = 6,
    kValueQuaternion = 7,
    kValueScale = 8,
    kValueTrigger = 9,
    kValueNone = 10,
};

using kinemora::memory::Allocator;

// Slots of the array that holds values of that type (0 for none or unknown).
std::uint32_t ValueSlotCount(const ValueArray& values, std::uint32_t type);

ValueArrayConstant* CreateValueArrayConstant(std::uint32_t type, std::uint32_t count, Allocator& allocator);
// Entry i gets types[i] and the next free slot of its array (bools and triggers share one).
ValueArrayConstant* CreateValueArrayConstantFromTypes(const std::uint32_t* types, std::uint32_t count,
                                                      Allocator& allocator);
ValueArrayConstant* CloneValueArrayConstant(const ValueArrayConstant& constant, std::uint32_t count,
                                            Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, Allocator& allocator);
// First entry with that identifier; -1 when none (or no constant).
std::int32_t FindValueIndex(const ValueArrayConstant* constant, std::uint32_t id);

ValueArray* CreateValueArray(const ValueArrayConstant& constant, Allocator& allocator);
void DestroyValueArray(ValueArray* values, Allocator& allocator);
void CopyValueArray(const ValueArray& source, ValueArray& destination);
void CopyValuesMasked(const ValueArray& source, ValueArray& destination, const ValuePresenceMask& mask);
// destination entry i := source entry map[i] (skipped for -1 or differing types).
void CopyValuesMapped(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                      const ValueArrayConstant& destinationConstant, ValueArray& destination, const std::int32_t* map);
// destination entry map[i] := source entry i.
void CopyValuesMappedReverse(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                             const ValueArrayConstant& destinationConstant, ValueArray& destination,
                             const std::int32_t* map);

ValuePresenceMask* CreateValuePresenceMask(const ValueArrayConstant& constant, Allocator& allocator);
void DestroyValuePresenceMask(ValuePresenceMask* mask, Allocator& allocator);
void SetValuePresenceMask(ValuePresenceMask& mask, bool value);
void CopyValuePresenceMask(ValuePresenceMask& destination, const ValuePresenceMask& source);
void OrValuePresenceMask(ValuePresenceMask& destination, const ValuePresenceMask& source);
void AndValuePresenceMask(ValuePresenceMask& destination, const ValuePresenceMask& source);
void InvertValuePresenceMask(ValuePresenceMask& mask);

// destination := Σ weights[k] × sources[k] (+ (1 − Σ) × defaults when given
// and the sum is below 1); rotations sign-aligned and normalized; integers
// from the heaviest source.
void BlendValues(const ValueArray* defaults, ValueArray& destination, const ValueArray* const* sources,
                 const float* weights, std::uint32_t count, const ValuePresenceMask& mask);
// One layer into the output; entries the remaining mask still holds start
// from the defaults. Written entries leave the remaining mask.
void BlendLayerValues(const ValueArray& defaults, const ValueArray& layer, const ValuePresenceMask& layerMask,
                      float weight, bool additive, ValueArray& output, ValuePresenceMask& remaining);
void SubtractReferenceValues(const ValueArray& reference, ValueArray& values, const ValuePresenceMask& mask);
void LoopBlendValues(const ValueArray& start, const ValueArray& stop, ValueArray& values, float position,
                     const ValuePresenceMask& mask);

} // namespace Orvex
