/*
 * Turns a list of typed entries into one packed array per type, then copies and blends those
 * arrays slot by slot. A constant gives each entry its type and its slot, and the creation
 * functions count entries per type to size both the values and the masks. The masked passes walk
 * slots directly and take their length from the array being written, so sources and masks must be
 * at least that long. Layer blending also carries a mask of slots still unwritten, which ties
 * successive calls together, so the order of layers matters.
 */
#include "engine/animation/runtime/ValueArrays.h"

#include "engine/animation/Float4.h"

#include <cstring>

namespace Orvex
{
namespace
{
// Bools and triggers live in the same array, so code that picks a counter for value storage maps
// both to kValueBool through this test.
bool IsBoolType(std::uint32_t type)
{
    return type == kValueBool || type == kValueTrigger;
}

// A failed allocation skips the fill loop and comes back as null, which the callers turn into a
// count of 0.
template <class T>
T* NewArray(Allocator& allocator, std::uint32_t count, const T& fill)
{
    T* elements = allocator.ConstructArray<T>(count);
    for (std::uint32_t i = 0; elements && i < count; ++i)
        elements[i] = fill;
    return elements;
}

// Skips a null array and clears the pointer after freeing, so a second call on the same field does
// nothing.
template <class T>
void Release(Allocator& allocator, OffsetPtr<T>& array)
{
    if (T* p = array.Get())
        allocator.Deallocate(p);
    array = nullptr;
}

// Copies only as many elements as both sides have: 5 source values into 3 slots copy 3, and 3 into
// 5 leave the last two as they were. The byte size comes from the source type, so both arrays must
// hold the same element type.
template <class A, class B>
void CopyPrefix(std::uint32_t sourceCount, const OffsetPtr<A>& source, std::uint32_t destinationCount,
                const OffsetPtr<B>& destination)
{
    const std::uint32_t n = sourceCount < destinationCount ? sourceCount : destinationCount;
    // With nothing to copy, the pointers may be null, and memcpy must not be given those.
    if (n)
        std::memcpy(destination.Get(), source.Get(), sizeof(A) * n);
}

// Adds w·q to the running sum, flipped onto the sum's side.
void AccumulateQuat(float4& sum, const float4& q, float w)
{
    // q and -q are the same rotation, and adding them unaligned would cancel them out. With a sum
    // of (0,0,0,0.5), q = (0,0,0,-1) and w = 0.5, the dot product is negative, so the sum grows to
    // (0,0,0,1) instead of falling to zero. Against an all-zero sum the dot product is 0, so the
    // first quaternion is added as is and sets the side.
    sum += Dot4(sum, q) < 0.0f ? q * -w : q * w;
}

// The mask is read for count slots without a length check, so it has to cover the whole array
// whose count is passed.
void ForMasked(std::uint32_t count, const OffsetPtr<bool>& mask, auto&& body)
{
    const bool* m = mask.Get();
    for (std::uint32_t i = 0; i < count; ++i)
        if (m[i])
            body(i);
}
} // namespace

std::uint32_t ValueSlotCount(const ValueArray& values, std::uint32_t type)
{
    switch (type)
    {
    case kValueFloat: return values.m_FloatCount;
    case kValueInt: return values.m_IntCount;
    case kValueBool:
    case kValueTrigger: return values.m_BoolCount;
    case kValuePosition: return values.m_PositionCount;
    case kValueQuaternion: return values.m_QuaternionCount;
    case kValueScale: return values.m_ScaleCount;
    default: return 0;
    }
}

// All entries share one type, so the slot of an entry equals its position. Null means the record
// itself could not be created; if only the entry array fails, the constant comes back with a count
// of 0.
ValueArrayConstant* CreateValueArrayConstant(std::uint32_t type, std::uint32_t count, Allocator& allocator)
{
    ValueArrayConstant* constant = allocator.Construct<ValueArrayConstant>();
    if (!constant)
        return nullptr;
    ValueConstant* entries = allocator.ConstructArray<ValueConstant>(count);
    constant->m_Count = entries ? count : 0;
    constant->m_ValueArray = entries;
    for (std::uint32_t i = 0; i < constant->m_Count; ++i)
    {
        entries[i].m_Type = type;
        entries[i].m_Index = i;
    }
    return constant;
}

ValueArrayConstant* CreateValueArrayConstantFromTypes(const std::uint32_t* types, std::uint32_t count,
                                                      Allocator& allocator)
{
    ValueArrayConstant* constant = CreateValueArrayConstant(kValueNone, count, allocator);
    if (!constant)
        return nullptr;
    // One running counter per type hands out the slots. Types float, bool, trigger, float get
    // slots 0, 0, 1, 1, because the trigger continues the bool counter.
    std::uint32_t next[kValueNone + 1] = {};
    for (std::uint32_t i = 0; i < constant->m_Count; ++i)
    {
        // Types above kValueNone share the last counter, which keeps the index inside next; the
        // entry still stores the type it was given.
        const std::uint32_t type = types[i] <= kValueNone ? types[i] : kValueNone;
        const std::uint32_t slot = IsBoolType(type) ? kValueBool : type;
        constant->m_ValueArray[i].m_Type = types[i];
        constant->m_ValueArray[i].m_Index = next[slot]++;
    }
    return constant;
}

// count may differ from the source: a smaller one cuts the list, and a larger one leaves the extra
// entries as kValueNone, which CreateValueArray gives no storage.
ValueArrayConstant* CloneValueArrayConstant(const ValueArrayConstant& source, std::uint32_t count,
                                            Allocator& allocator)
{
    ValueArrayConstant* constant = CreateValueArrayConstant(kValueNone, count, allocator);
    if (!constant)
        return nullptr;
    for (std::uint32_t i = 0; i < constant->m_Count && i < source.m_Count; ++i)
        constant->m_ValueArray[i] = source.m_ValueArray[i];
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, Allocator& allocator)
{
    if (!constant)
        return;
    // The entries go first, since their pointer is held in the record freed next.
    Release(allocator, constant->m_ValueArray);
    allocator.Deallocate(constant);
}

// The result is a position in the constant, not a slot in a value array; the slot and its type are
// read from that entry.
std::int32_t FindValueIndex(const ValueArrayConstant* constant, std::uint32_t id)
{
    if (!constant)
        return -1;
    for (std::uint32_t i = 0; i < constant->m_Count; ++i)
        if (constant->m_ValueArray[i].m_ID == id)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Works in two passes: count the entries of each type, then allocate each array once at its final
// size. Entries of type kValueNone or above take no storage.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, Allocator& allocator)
{
    ValueArray* values = allocator.Construct<ValueArray>();
    if (!values)
        return nullptr;
    std::uint32_t counts[kValueNone + 1] = {};
    for (std::uint32_t i = 0; i < constant.m_Count; ++i)
    {
        const std::uint32_t type = constant.m_ValueArray[i].m_Type;
        if (type < kValueNone)
            ++counts[IsBoolType(type) ? kValueBool : type];
    }
    auto fill = [&](std::uint32_t type, std::uint32_t& count, auto& array, const auto& value)
    {
        array = NewArray(allocator, counts[type], value);
        // The count follows the allocation, so an array that failed is seen as empty by the later
        // loops and slot checks rather than read through null.
        count = array.IsNull() ? 0 : counts[type];
    };
    fill(kValueBool, values->m_BoolCount, values->m_BoolValues, false);
    fill(kValueInt, values->m_IntCount, values->m_IntValues, std::int32_t(0));
    fill(kValueFloat, values->m_FloatCount, values->m_FloatValues, 0.0f);
    fill(kValuePosition, values->m_PositionCount, values->m_PositionValues, float4{0, 0, 0, 0});
    // The neutral rotation is the identity and the neutral scale is one; zeros would be neither a
    // valid rotation nor an unscaled size.
    fill(kValueQuaternion, values->m_QuaternionCount, values->m_QuaternionValues, kQuatIdentity);
    fill(kValueScale, values->m_ScaleCount, values->m_ScaleValues, float4{1, 1, 1, 1});
    return values;
}

// Serves value arrays and presence masks alike, because both use the same member names. The mask
// creator allocates no bool array, and Release passes over a null one.
template <class Record>
static void DestroyTyped(Record* record, Allocator& allocator)
{
    if (!record)
        return;
    Release(allocator, record->m_BoolValues);
    Release(allocator, record->m_IntValues);
    Release(allocator, record->m_FloatValues);
    Release(allocator, record->m_PositionValues);
    Release(allocator, record->m_QuaternionValues);
    Release(allocator, record->m_ScaleValues);
    allocator.Deallocate(record);
}

void DestroyValueArray(ValueArray* values, Allocator& allocator)
{
    DestroyTyped(values, allocator);
}

// Copies by slot without looking at types or identifiers, so it suits records with the same
// layout. Use the mapped copies when the layouts differ.
void CopyValueArray(const ValueArray& s, ValueArray& d)
{
    CopyPrefix(s.m_BoolCount, s.m_BoolValues, d.m_BoolCount, d.m_BoolValues);
    CopyPrefix(s.m_IntCount, s.m_IntValues, d.m_IntCount, d.m_IntValues);
    CopyPrefix(s.m_FloatCount, s.m_FloatValues, d.m_FloatCount, d.m_FloatValues);
    CopyPrefix(s.m_PositionCount, s.m_PositionValues, d.m_PositionCount, d.m_PositionValues);
    CopyPrefix(s.m_QuaternionCount, s.m_QuaternionValues, d.m_QuaternionCount, d.m_QuaternionValues);
    CopyPrefix(s.m_ScaleCount, s.m_ScaleValues, d.m_ScaleCount, d.m_ScaleValues);
}

// Slots with a false mask byte keep their destination value. Bools and triggers are not touched
// here.
void CopyValuesMasked(const ValueArray& s, ValueArray& d, const ValuePresenceMask& m)
{
    ForMasked(d.m_PositionCount, m.m_PositionValues, [&](auto i) { d.m_PositionValues[i] = s.m_PositionValues[i]; });
    ForMasked(d.m_QuaternionCount, m.m_QuaternionValues,
              [&](auto i) { d.m_QuaternionValues[i] = s.m_QuaternionValues[i]; });
    ForMasked(d.m_ScaleCount, m.m_ScaleValues, [&](auto i) { d.m_ScaleValues[i] = s.m_ScaleValues[i]; });
    ForMasked(d.m_FloatCount, m.m_FloatValues, [&](auto i) { d.m_FloatValues[i] = s.m_FloatValues[i]; });
    ForMasked(d.m_IntCount, m.m_IntValues, [&](auto i) { d.m_IntValues[i] = s.m_IntValues[i]; });
}

static void CopyEntry(const ValueArray& s, std::uint32_t si, ValueArray& d, std::uint32_t di, std::uint32_t type)
{
    // Both slots are checked against the real array sizes, so an entry whose array is shorter or
    // failed to allocate is skipped silently. Unknown types have a size of 0 and stop here too.
    if (si >= ValueSlotCount(s, type) || di >= ValueSlotCount(d, type))
        return;
    switch (type)
    {
    case kValueFloat: d.m_FloatValues[di] = s.m_FloatValues[si]; break;
    case kValueInt: d.m_IntValues[di] = s.m_IntValues[si]; break;
    case kValueBool:
    case kValueTrigger: d.m_BoolValues[di] = s.m_BoolValues[si]; break;
    case kValuePosition: d.m_PositionValues[di] = s.m_PositionValues[si]; break;
    case kValueQuaternion: d.m_QuaternionValues[di] = s.m_QuaternionValues[si]; break;
    case kValueScale: d.m_ScaleValues[di] = s.m_ScaleValues[si]; break;
    default: break;
    }
}

// map needs one element per destination entry. With map = {2, -1}, destination entry 0 takes
// source entry 2 and entry 1 keeps its value.
void CopyValuesMapped(const ValueArrayConstant& sc, const ValueArray& s, const ValueArrayConstant& dc, ValueArray& d,
                      const std::int32_t* map)
{
    for (std::uint32_t i = 0; i < dc.m_Count; ++i)
    {
        if (map[i] < 0 || static_cast<std::uint32_t>(map[i]) >= sc.m_Count)
            continue;
        const ValueConstant& from = sc.m_ValueArray[map[i]];
        const ValueConstant& to = dc.m_ValueArray[i];
        // The types must match exactly: a bool is not copied to a trigger even though they share
        // storage.
        if (from.m_Type == to.m_Type)
            CopyEntry(s, from.m_Index, d, to.m_Index, to.m_Type);
    }
}

// Here map is indexed by source entry and needs one element for each. If two source entries name
// the same destination, the later one wins.
void CopyValuesMappedReverse(const ValueArrayConstant& sc, const ValueArray& s, const ValueArrayConstant& dc,
                             ValueArray& d, const std::int32_t* map)
{
    for (std::uint32_t i = 0; i < sc.m_Count; ++i)
    {
        if (map[i] < 0 || static_cast<std::uint32_t>(map[i]) >= dc.m_Count)
            continue;
        const ValueConstant& from = sc.m_ValueArray[i];
        const ValueConstant& to = dc.m_ValueArray[map[i]];
        if (from.m_Type == to.m_Type)
            CopyEntry(s, from.m_Index, d, to.m_Index, to.m_Type);
    }
}

// Only ints, floats, positions, rotations and scales get mask bytes, all starting false. Each
// array has the length of its counterpart in a value array built from the same constant.
ValuePresenceMask* CreateValuePresenceMask(const ValueArrayConstant& constant, Allocator& allocator)
{
    ValuePresenceMask* mask = allocator.Construct<ValuePresenceMask>();
    if (!mask)
        return nullptr;
    std::uint32_t counts[kValueNone + 1] = {};
    for (std::uint32_t i = 0; i < constant.m_Count; ++i)
        if (constant.m_ValueArray[i].m_Type < kValueNone)
            ++counts[constant.m_ValueArray[i].m_Type];
    auto fill = [&](std::uint32_t type, std::uint32_t& count, OffsetPtr<bool>& array)
    {
        array = NewArray(allocator, counts[type], false);
        count = array.IsNull() ? 0 : counts[type];
    };
    fill(kValueInt, mask->m_IntCount, mask->m_IntValues);
    fill(kValueFloat, mask->m_FloatCount, mask->m_FloatValues);
    fill(kValuePosition, mask->m_PositionCount, mask->m_PositionValues);
    fill(kValueQuaternion, mask->m_QuaternionCount, mask->m_QuaternionValues);
    fill(kValueScale, mask->m_ScaleCount, mask->m_ScaleValues);
    return mask;
}

void DestroyValuePresenceMask(ValuePresenceMask* mask, Allocator& allocator)
{
    DestroyTyped(mask, allocator);
}

// op receives the destination byte, then the source byte, and its result is stored in the
// destination. Without a source the second argument is false, which lets set and invert share the
// loop. Lengths come from the destination alone.
template <class Op>
static void ForEachMaskByte(ValuePresenceMask& d, const ValuePresenceMask* s, Op op)
{
    auto run = [&](std::uint32_t count, OffsetPtr<bool>& dm, const OffsetPtr<bool>* sm)
    {
        for (std::uint32_t i = 0; i < count; ++i)
            dm[i] = op(dm[i], sm ? (*sm)[i] : false);
    };
    run(d.m_IntCount, d.m_IntValues, s ? &s->m_IntValues : nullptr);
    run(d.m_FloatCount, d.m_FloatValues, s ? &s->m_FloatValues : nullptr);
    run(d.m_PositionCount, d.m_PositionValues, s ? &s->m_PositionValues : nullptr);
    run(d.m_QuaternionCount, d.m_QuaternionValues, s ? &s->m_QuaternionValues : nullptr);
    run(d.m_ScaleCount, d.m_ScaleValues, s ? &s->m_ScaleValues : nullptr);
}

void SetValuePresenceMask(ValuePresenceMask& mask, bool value)
{
    ForEachMaskByte(mask, nullptr, [value](bool, bool) { return value; });
}
void CopyValuePresenceMask(ValuePresenceMask& d, const ValuePresenceMask& s)
{
    ForEachMaskByte(d, &s, [](bool, bool b) { return b; });
}
void OrValuePresenceMask(ValuePresenceMask& d, const ValuePresenceMask& s)
{
    ForEachMaskByte(d, &s, [](bool a, bool b) { return a || b; });
}
void AndValuePresenceMask(ValuePresenceMask& d, const ValuePresenceMask& s)
{
    ForEachMaskByte(d, &s, [](bool a, bool b) { return a && b; });
}
void InvertValuePresenceMask(ValuePresenceMask& mask)
{
    ForEachMaskByte(mask, nullptr, [](bool a, bool) { return !a; });
}

// Each slot is summed in a local before it is stored, so the destination may also be one of the
// sources. Unmasked slots, bools and triggers keep their old values.
void BlendValues(const ValueArray* defaults, ValueArray& d, const ValueArray* const* sources, const float* weights,
                 std::uint32_t count, const ValuePresenceMask& mask)
{
    float total = 0.0f;
    for (std::uint32_t k = 0; k < count; ++k)
        total += weights[k];
    // Weights 0.5 and 0.3 leave 0.2 for the defaults. Without defaults nothing fills the gap, so a
    // single source value of 10 at weight 0.8 gives 8. Totals above 1 are not scaled back.
    const float rest = defaults && total < 1.0f ? 1.0f - total : 0.0f;

    // The member pointer lets one body handle both float and float4 arrays; multiplying the first
    // source by zero yields a zero of the right type.
    auto linear = [&](std::uint32_t n, const OffsetPtr<bool>& m, auto member)
    {
        ForMasked(n, m,
                  [&](std::uint32_t i)
                  {
                      auto sum = ((*sources[0]).*member)[i] * 0.0f;
                      for (std::uint32_t k = 0; k < count; ++k)
                          sum += ((*sources[k]).*member)[i] * weights[k];
                      if (rest > 0.0f)
                          sum += ((*defaults).*member)[i] * rest;
                      (d.*member)[i] = sum;
                  });
    };
    // Must come before the passes below, which read source 0 unconditionally. With no sources the
    // destination stays unchanged, even when defaults are given.
    if (count == 0)
        return;
    linear(d.m_PositionCount, mask.m_PositionValues, &ValueArray::m_PositionValues);
    linear(d.m_ScaleCount, mask.m_ScaleValues, &ValueArray::m_ScaleValues);
    linear(d.m_FloatCount, mask.m_FloatValues, &ValueArray::m_FloatValues);
    ForMasked(d.m_QuaternionCount, mask.m_QuaternionValues,
              [&](std::uint32_t i)
              {
                  float4 sum{0, 0, 0, 0};
                  for (std::uint32_t k = 0; k < count; ++k)
                      AccumulateQuat(sum, sources[k]->m_QuaternionValues[i], weights[k]);
                  if (rest > 0.0f)
                      AccumulateQuat(sum, defaults->m_QuaternionValues[i], rest);
                  // Normalizing removes the overall length, so only the ratio between the weights
                  // affects the rotation.
                  d.m_QuaternionValues[i] = QuatNormalize(sum);
              });
    // Integers cannot be mixed, so the heaviest source wins outright. The strict comparison gives
    // ties to the lower index: weights 0.4, 0.4, 0.2 pick source 0. The defaults take no part,
    // however large their share.
    ForMasked(d.m_IntCount, mask.m_IntValues,
              [&](std::uint32_t i)
              {
                  std::uint32_t best = 0;
                  for (std::uint32_t k = 1; k < count; ++k)
                      if (weights[k] > weights[best])
                          best = k;
                  d.m_IntValues[i] = sources[best]->m_IntValues[i];
              });
}

// Call once per layer in order, passing the same out and remaining. With a default of 10, a first
// layer of 20 at weight 0.25 writes 12.5; a second layer of 20 at 0.5 then starts from 12.5 and
// writes 16.25.
void BlendLayerValues(const ValueArray& defaults, const ValueArray& layer, const ValuePresenceMask& layerMask,
                      float w, bool additive, ValueArray& out, ValuePresenceMask& remaining)
{
    auto linear = [&](std::uint32_t n, const OffsetPtr<bool>& m, OffsetPtr<bool>& left, auto member)
    {
        ForMasked(n, m,
                  [&](std::uint32_t i)
                  {
                      const auto base = left[i] ? (defaults.*member)[i] : (out.*member)[i];
                      const auto value = (layer.*member)[i];
                      if (additive)
                          (out.*member)[i] = base + value * w;
                      else
                          (out.*member)[i] = w < 1.0f ? base + (value - base) * w : value;
                      // Cleared after the base has been chosen, and even at weight 0, because the
                      // slot then already holds the default and later layers must build on it.
                      left[i] = false;
                  });
    };
    linear(out.m_PositionCount, layerMask.m_PositionValues, remaining.m_PositionValues,
           &ValueArray::m_PositionValues);
    linear(out.m_ScaleCount, layerMask.m_ScaleValues, remaining.m_ScaleValues, &ValueArray::m_ScaleValues);
    linear(out.m_FloatCount, layerMask.m_FloatValues, remaining.m_FloatValues, &ValueArray::m_FloatValues);
    ForMasked(out.m_QuaternionCount, layerMask.m_QuaternionValues,
              [&](std::uint32_t i)
              {
                  const float4 base =
                      remaining.m_QuaternionValues[i] ? defaults.m_QuaternionValues[i] : out.m_QuaternionValues[i];
                  const float4 q = layer.m_QuaternionValues[i];
                  float4 result;
                  // Scaling x, y and z but not the quaternion's own w, then normalizing, shrinks
                  // the turn: weight 1 keeps it whole, while a 90 degree turn at 0.5 becomes about
                  // 53 degrees, not 45. The offset multiplies on the right, matching how
                  // SubtractReferenceValues forms it. An override instead blends linearly after
                  // flipping q to the side of base.
                  if (additive)
                      result = QuatMul(base, QuatNormalize(float4{q.x * w, q.y * w, q.z * w, q.w}));
                  else if (w < 1.0f)
                      result = QuatNormalize(base + ((Dot4(base, q) < 0.0f ? -q : q) - base) * w);
                  else
                      result = q;
                  out.m_QuaternionValues[i] = result;
                  remaining.m_QuaternionValues[i] = false;
              });
    // Integers switch instead of blending: the layer's value is taken only above 0.5, and exactly
    // 0.5 keeps the base. The additive flag has no effect on them.
    ForMasked(out.m_IntCount, layerMask.m_IntValues,
              [&](std::uint32_t i)
              {
                  const std::int32_t base = remaining.m_IntValues[i] ? defaults.m_IntValues[i] : out.m_IntValues[i];
                  out.m_IntValues[i] = w > 0.5f ? layer.m_IntValues[i] : base;
                  remaining.m_IntValues[i] = false;
              });
}

// Turns values in place into offsets from the reference, the form the additive branch of
// BlendLayerValues adds back. A scale of 1.5 against 1 becomes 0.5, a difference and not a ratio.
// Integers stay absolute, and a second call would subtract the reference again.
void SubtractReferenceValues(const ValueArray& reference, ValueArray& values, const ValuePresenceMask& mask)
{
    ForMasked(values.m_PositionCount, mask.m_PositionValues,
              [&](auto i) { values.m_PositionValues[i] -= reference.m_PositionValues[i]; });
    ForMasked(values.m_ScaleCount, mask.m_ScaleValues,
              [&](auto i) { values.m_ScaleValues[i] -= reference.m_ScaleValues[i]; });
    ForMasked(values.m_FloatCount, mask.m_FloatValues,
              [&](auto i) { values.m_FloatValues[i] -= reference.m_FloatValues[i]; });
    ForMasked(values.m_QuaternionCount, mask.m_QuaternionValues,
              [&](auto i)
              {
                  // Conjugate times value gives the turn d for which reference times d equals the
                  // value, so it has to be applied on the right later.
                  values.m_QuaternionValues[i] =
                      QuatNormalize(QuatMul(QuatConj(reference.m_QuaternionValues[i]), values.m_QuaternionValues[i]));
              });
}

// Adds a share v of the gap between stop and start, so the end of a clip meets its beginning. With
// start 2 and stop 10, a value of 10 at v = 1 becomes 2, and a value of 6 at v = 0.5 also becomes
// 2; at v = 0 nothing changes. The range of v is not checked, and integers are left alone.
void LoopBlendValues(const ValueArray& start, const ValueArray& stop, ValueArray& values, float v,
                     const ValuePresenceMask& mask)
{
    ForMasked(values.m_PositionCount, mask.m_PositionValues,
              [&](auto i)
              { values.m_PositionValues[i] += (start.m_PositionValues[i] - stop.m_PositionValues[i]) * v; });
    ForMasked(values.m_ScaleCount, mask.m_ScaleValues,
              [&](auto i) { values.m_ScaleValues[i] += (start.m_ScaleValues[i] - stop.m_ScaleValues[i]) * v; });
    ForMasked(values.m_FloatCount, mask.m_FloatValues,
              [&](auto i) { values.m_FloatValues[i] += (start.m_FloatValues[i] - stop.m_FloatValues[i]) * v; });
    ForMasked(values.m_QuaternionCount, mask.m_QuaternionValues,
              [&](auto i)
              {
                  // d is the turn that leads from stop to start. Its x, y and z are scaled by v as
                  // for additive layers, so at v = 1 a value equal to stop lands on start.
                  const float4 d = QuatMul(QuatConj(stop.m_QuaternionValues[i]), start.m_QuaternionValues[i]);
                  values.m_QuaternionValues[i] =
                      QuatMul(values.m_QuaternionValues[i], QuatNormalize(float4{d.x * v, d.y * v, d.z * v, d.w}));
              });
}

} // namespace Orvex
