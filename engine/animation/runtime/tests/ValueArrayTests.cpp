/*
 * Checks value arrays on small hand-made layouts: how types map to slots, how weighted sources,
 * layers and loops blend, and how presence masks combine. Each test builds a Values helper from a
 * list of types, takes arrays and masks of that layout from it, writes a few slots and compares
 * the blended output with hand-computed numbers. The blend calls write into the output array or
 * mask passed to them, so tests that make several calls reuse one output and reset masks in
 * between. The last test covers the constant name table and uses no arrays.
 */
#include "engine/animation/AnimationId.h"
#include "engine/animation/Float4.h"
#include "engine/animation/runtime/ConstantNameTable.h"
#include "engine/animation/runtime/ValueArrays.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvex;

namespace
{
// Owns the memory behind a test's arrays and masks: the layout and whatever Array and Mask return
// come from this allocator, so the references must not outlive the Values object.
struct Values
{
    kinemora::memory::ChainedAllocator allocator{4096};
    ValueArrayConstant* constant;
    explicit Values(std::initializer_list<std::uint32_t> types)
    {
        std::vector<std::uint32_t> list(types);
        constant = CreateValueArrayConstantFromTypes(list.data(), static_cast<std::uint32_t>(list.size()), allocator);
    }
    // Makes a new array on each call, so several calls give independent arrays that share one
    // layout.
    ValueArray& Array() { return *CreateValueArray(*constant, allocator); }
    ValuePresenceMask& Mask(bool on)
    {
        ValuePresenceMask& mask = *CreateValuePresenceMask(*constant, allocator);
        SetValuePresenceMask(mask, on);
        return mask;
    }
};

void ExpectNear4(const float4& v, float x, float y, float z, float w)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
    EXPECT_NEAR(v.w, w, 1e-5f);
}
} // namespace

TEST(ValueArrays, TypesGetSlotsPerArrayWithBoolsAndTriggersSharingOne)
{
    Values v({kValueFloat, kValueBool, kValueTrigger, kValueFloat, kValueInt});
    // Slots count up separately per storage array. The floats at 0 and 3 get slots 0 and 1, the
    // bool and trigger share the bool array as 0 and 1, and the lone int gets 0.
    const std::uint32_t expected[] = {0, 0, 1, 1, 0};
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(v.constant->m_ValueArray[i].m_Index, expected[i]) << i;
    ValueArray& a = v.Array();
    EXPECT_EQ(a.m_BoolCount, 2u);
    EXPECT_FALSE(a.m_BoolValues[0]);
    EXPECT_FALSE(a.m_BoolValues[1]);
    EXPECT_EQ(a.m_FloatCount, 2u);
    EXPECT_EQ(a.m_IntCount, 1u);
    ValuePresenceMask& mask = v.Mask(false);
    EXPECT_EQ(mask.m_BoolCount, 0u) << "masks never select bools";
    EXPECT_EQ(FindValueIndex(nullptr, 1), -1);
}

TEST(ValueArrays, BlendValuesTable)
{
    Values v({kValuePosition, kValueInt, kValueQuaternion});
    ValueArray &a = v.Array(), &b = v.Array(), &defaults = v.Array(), &out = v.Array();
    ValuePresenceMask& all = v.Mask(true);
    a.m_PositionValues[0] = {1, 0, 0, 0};
    b.m_PositionValues[0] = {0, 1, 0, 0};
    defaults.m_PositionValues[0] = {100, 0, 0, 0};
    a.m_IntValues[0] = 1;
    b.m_IntValues[0] = 2;
    const float4 q = QuatAxisAngle({0, 1, 0, 0}, 0.7f);
    a.m_QuaternionValues[0] = q;
    // q and -q are the same rotation. A plain weighted sum at equal weights would cancel to zero,
    // so the check against q below holds only if the blend aligns the signs first.
    b.m_QuaternionValues[0] = -q;
    const ValueArray* sources[] = {&a, &b};

    float weights[] = {0.5f, 0.25f};
    BlendValues(&defaults, out, sources, weights, 2, all);
    // The weights sum to 0.75 and the defaults fill the remaining 0.25: x is 0.5 * 1 + 0.25 * 100
    // = 25.5, and y is 0.25 * 1.
    ExpectNear4(out.m_PositionValues[0], 25.5f, 0.25f, 0, 0);
    // Integers are not mixed; the source with the larger weight supplies the value.
    EXPECT_EQ(out.m_IntValues[0], 1);
    BlendValues(nullptr, out, sources, weights, 2, all);
    // Without defaults nothing fills the missing 0.25, and the sum is not scaled up to full
    // weight.
    ExpectNear4(out.m_PositionValues[0], 0.5f, 0.25f, 0, 0);

    struct IntCase
    {
        float wa, wb;
        // The last case is a tie, which the earlier source wins.
        int expected;
    } intCases[] = {{0.5f, 0.25f, 1}, {0.25f, 0.5f, 2}, {0.5f, 0.5f, 1}};
    for (const IntCase& c : intCases)
    {
        float w[] = {c.wa, c.wb};
        BlendValues(nullptr, out, sources, w, 2, all);
        EXPECT_EQ(out.m_IntValues[0], c.expected) << c.wa << " " << c.wb;
    }
    float equal[] = {0.5f, 0.5f};
    BlendValues(nullptr, out, sources, equal, 2, all);
    ExpectNear4(out.m_QuaternionValues[0], q.x, q.y, q.z, q.w);
}

TEST(ValueArrays, BlendLayerValuesOverrideAdditiveAndRemainingMask)
{
    Values v({kValuePosition, kValueQuaternion, kValueInt});
    ValueArray &defaults = v.Array(), &layer = v.Array(), &out = v.Array();
    ValuePresenceMask& mask = v.Mask(true);
    ValuePresenceMask& remaining = v.Mask(true);
    defaults.m_PositionValues[0] = {10, 20, 30, 0};
    layer.m_PositionValues[0] = {1, 2, 3, 0};
    BlendLayerValues(defaults, layer, mask, 0.5f, false, out, remaining);
    // Override moves halfway from the defaults to the layer: 10 to 1 gives 5.5, 20 to 2 gives 11,
    // 30 to 3 gives 16.5.
    ExpectNear4(out.m_PositionValues[0], 5.5f, 11, 16.5f, 0);
    EXPECT_FALSE(remaining.m_PositionValues[0]);

    // The previous call cleared the flag of the value it wrote. With the flag set again, blending
    // starts from the defaults and not from the 5.5 still in out.
    SetValuePresenceMask(remaining, true);
    BlendLayerValues(defaults, layer, mask, 0.5f, true, out, remaining);
    // Additive adds the weighted layer to the base: 10 + 0.5 * 1 = 10.5.
    ExpectNear4(out.m_PositionValues[0], 10.5f, 21, 31.5f, 0);

    // Additive rotation: base ⊗ layer.
    SetValuePresenceMask(remaining, true);
    defaults.m_QuaternionValues[0] = QuatAxisAngle({1, 0, 0, 0}, 1.5707964f);
    layer.m_QuaternionValues[0] = QuatAxisAngle({0, 1, 0, 0}, 1.5707964f);
    BlendLayerValues(defaults, layer, mask, 1.0f, true, out, remaining);
    // Both quarter turns have 0.7071 as sine and cosine of the half angle, so each product is 0.5.
    // The positive z fixes the order of multiplication; the reverse order would give -0.5.
    ExpectNear4(out.m_QuaternionValues[0], 0.5f, 0.5f, 0.5f, 0.5f);

    // An integer at exactly 0.5 keeps the base.
    SetValuePresenceMask(remaining, true);
    defaults.m_IntValues[0] = 7;
    layer.m_IntValues[0] = 9;
    BlendLayerValues(defaults, layer, mask, 0.5f, false, out, remaining);
    EXPECT_EQ(out.m_IntValues[0], 7);
}

TEST(ValueArrays, LoopBlendAndMaskAlgebra)
{
    Values v({kValueFloat, kValueFloat});
    ValueArray &start = v.Array(), &stop = v.Array(), &values = v.Array();
    ValuePresenceMask& mask = v.Mask(true);
    start.m_FloatValues[0] = 1;
    stop.m_FloatValues[0] = 3;
    values.m_FloatValues[0] = 5;
    LoopBlendValues(start, stop, values, 0.0f, mask);
    EXPECT_FLOAT_EQ(values.m_FloatValues[0], 5);
    LoopBlendValues(start, stop, values, 1.0f, mask);
    // The expected 3 is 5 + (start - stop) = 5 + (1 - 3), the full correction at weight 1; weight
    // 0 above leaves 5 alone.
    EXPECT_FLOAT_EQ(values.m_FloatValues[0], 3);

    mask.m_FloatValues[1] = false;
    InvertValuePresenceMask(mask);
    // Inverting twice must restore the uneven pattern of true, false.
    InvertValuePresenceMask(mask);
    EXPECT_TRUE(mask.m_FloatValues[0]);
    EXPECT_FALSE(mask.m_FloatValues[1]);
    ValuePresenceMask& other = v.Mask(false);
    other.m_FloatValues[1] = true;
    OrValuePresenceMask(mask, other);
    EXPECT_TRUE(mask.m_FloatValues[1]);
    // The mask is now true, true and other is false, true, so only the second flag survives.
    AndValuePresenceMask(mask, other);
    EXPECT_FALSE(mask.m_FloatValues[0]);
}

TEST(ConstantNameTable, IdentifiersAreTheNamesHashes)
{
    EXPECT_EQ(GetConstantNameID(43), ComputeAnimationId("GravityWeight"));
    EXPECT_EQ(GetConstantNameID(0), ComputeAnimationId("T"));
    EXPECT_EQ(GetConstantNameID(102), ComputeAnimationId("DynamicCurve"));
    EXPECT_EQ(GetConstantNameTable(), GetConstantNameTable()) << "built once";
    EXPECT_EQ(GetConstantNameID(103), 0u);
}
