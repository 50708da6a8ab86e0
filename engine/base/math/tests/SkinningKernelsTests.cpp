/*
 * Compares each fast skinning kernel with its scalar twin, then checks the scalar rules with small
 * worked cases. The fixture owns a random bone palette and makes matching vertices and influences;
 * Run passes them to a kernel and checks the return value and the memory behind the output. gtest
 * builds a new fixture for every test, so edits to the palette do not carry over.
 */
#include "engine/base/math/SkinningKernels.h"

#include "MathTestSupport.h"

#include <cstring>
#include <vector>

namespace Orvex
{
using namespace mathtest;

namespace
{

constexpr int kBones = 6;

using Kernel1 = bool (*)(const Matrix4x4f*, int32_t, const void*, const void*, const int32_t*, void*);
using Kernel2 = bool (*)(const Matrix4x4f*, int32_t, const void*, const void*, const SkinWeights2*, void*);
using Kernel4 = bool (*)(const Matrix4x4f*, int32_t, const void*, const void*, const SkinWeights4*, void*);

// Ties a kernel to its reference. The stride in floats is 3 for position, 6 with a normal, and 10
// with a four-float tangent; a wrong value would make the test buffers disagree with the kernel's
// layout.
template <class Kernel>
struct KernelPair
{
    const char* name;
    Kernel simd;
    Kernel scalar;
    int floatsPerVertex;
};

struct SkinningFixture : ::testing::Test
{
    // Must stay declared before palette: members are initialised in declaration order, and
    // MakePalette draws from this generator.
    std::mt19937 rng{42};
    std::vector<Matrix4x4f> palette = MakePalette();

    std::vector<Matrix4x4f> MakePalette()
    {
        std::vector<Matrix4x4f> p(kBones);
        for (auto& m : p)
            m = RandomMatrix(rng);
        return p;
    }

    std::vector<float> RandomVertices(int count, int floats)
    {
        std::uniform_real_distribution<float> dist(-3.0f, 3.0f);
        std::vector<float> v(size_t(count) * floats);
        for (float& f : v)
            f = dist(rng);
        return v;
    }

    template <class Influence>
    std::vector<Influence> RandomInfluences(int count)
    {
        // Both ends of this distribution are inclusive, so the upper one is kBones - 1, the last
        // valid index.
        std::uniform_int_distribution<int> bone(0, kBones - 1);
        std::uniform_real_distribution<float> weight(0.0f, 1.0f);
        std::vector<Influence> influences(count);
        for (auto& inf : influences)
        {
            // The plain index type has no weight member, so this has to be a compile-time branch;
            // an ordinary if would not compile for int32_t.
            if constexpr (std::is_same_v<Influence, int32_t>)
            {
                inf = bone(rng);
            }
            else
            {
                for (size_t j = 0; j < std::size(inf.weight); ++j)
                {
                    // Weights are not normalised, so their sum can be anywhere from 0 up to the
                    // number of bones; both kernels must treat such sums alike.
                    inf.weight[j] = weight(rng);
                    inf.boneIndex[j] = bone(rng);
                }
            }
        }
        return influences;
    }

    // Runs one kernel into a buffer with a guard tail and returns the output.
    template <class Kernel, class Influence>
    std::vector<float> Run(Kernel kernel, const std::vector<float>& in, const std::vector<Influence>& influences,
                           bool expectOk = true)
    {
        // Four extra floats, the width of one 128-bit store, follow the output. The fill value
        // lies outside the input range and also marks output a kernel did not write.
        std::vector<float> out(in.size() + 4, -777.0f);
        // The kernel gets the end of the input instead of a vertex count, so it has to derive the
        // count from its own stride.
        EXPECT_EQ(expectOk,
                  kernel(palette.data(), kBones, in.data(), in.data() + in.size(), influences.data(), out.data()));
        for (size_t i = in.size(); i < out.size(); ++i)
            EXPECT_EQ(out[i], -777.0f) << "wrote past the last vertex";
        return out;
    }

    template <class Kernel, class Influence>
    void ExpectSimdMatchesScalar(const KernelPair<Kernel>& k, int vertexCount)
    {
        SCOPED_TRACE(k.name);
        auto in = RandomVertices(vertexCount, k.floatsPerVertex);
        auto influences = RandomInfluences<Influence>(vertexCount);
        auto simd = Run(k.simd, in, influences);
        auto scalar = Run(k.scalar, in, influences);
        // The tolerance grows with the value: near 0 it is 1e-4, at 100 about 0.01. ASSERT stops
        // at the first mismatch, which avoids a flood of messages from one bad kernel.
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_NEAR(simd[i], scalar[i], 1e-4f * (1.0f + std::fabs(scalar[i]))) << "float " << i;
        if (k.floatsPerVertex != 10)
            return;
        // The tangent's fourth float is not transformed. Comparing raw bytes demands an exact
        // copy, where a float comparison would treat 0 and -0 as equal.
        for (int v = 0; v < vertexCount; ++v)
            EXPECT_EQ(0, std::memcmp(&simd[v * 10 + 9], &in[v * 10 + 9], 4)) << "tangent w";
    }
};

const KernelPair<Kernel1> kOneBone[] = {
    {"Skin1BoneP", Skin1BoneP, Skin1BonePScalar, 3},
    {"Skin1BonePN", Skin1BonePN, Skin1BonePNScalar, 6},
    {"Skin1BonePNT", Skin1BonePNT, Skin1BonePNTScalar, 10},
};
const KernelPair<Kernel2> kTwoBones[] = {
    {"Skin2BonesP", Skin2BonesP, Skin2BonesPScalar, 3},
    {"Skin2BonesPN", Skin2BonesPN, Skin2BonesPNScalar, 6},
    {"Skin2BonesPNT", Skin2BonesPNT, Skin2BonesPNTScalar, 10},
};
const KernelPair<Kernel4> kFourBones[] = {
    {"Skin4BonesP", Skin4BonesP, Skin4BonesPScalar, 3},
    {"Skin4BonesPN", Skin4BonesPN, Skin4BonesPNScalar, 6},
    {"Skin4BonesPNT", Skin4BonesPNT, Skin4BonesPNTScalar, 10},
};

} // namespace

TEST_F(SkinningFixture, EveryKernelAgreesWithItsScalarReference)
{
    // With one vertex the first is also the last, so any special handling at the end of the buffer
    // runs at once; 37 gives an odd, longer run.
    for (int count : {1, 2, 37})
    {
        // The influence type appears in no function parameter and cannot be deduced, so the
        // template arguments are spelled out.
        for (const auto& k : kOneBone)
            ExpectSimdMatchesScalar<Kernel1, int32_t>(k, count);
        for (const auto& k : kTwoBones)
            ExpectSimdMatchesScalar<Kernel2, SkinWeights2>(k, count);
        for (const auto& k : kFourBones)
            ExpectSimdMatchesScalar<Kernel4, SkinWeights4>(k, count);
    }
}

TEST_F(SkinningFixture, ScalarReferenceTransformsPositionNormalAndTangent)
{
    // Bone 1: scale (2, 3, 4) then translate by (10, 20, 30); row 3 garbage has no effect.
    palette[1].SetScale(Vector3f(2.0f, 3.0f, 4.0f));
    // Set after SetScale, which replaces the random matrix, so these entries are the translation
    // column.
    palette[1].Get(0, 3) = 10.0f;
    palette[1].Get(1, 3) = 20.0f;
    palette[1].Get(2, 3) = 30.0f;
    palette[1].Get(3, 0) = 5.0f;
    palette[1].Get(3, 3) = 9.0f;
    std::vector<float> in = {1, 1, 1, 0, 1, 0, 1, 0, 0, 0.25f};
    std::vector<int32_t> bone = {1};
    for (auto kernel : {Skin1BonePNT, Skin1BonePNTScalar})
    {
        auto out = Run(kernel, in, bone);
        // Position: 2 + 10, 3 + 20, 4 + 30. The normal (0, 1, 0) and tangent (1, 0, 0) are scaled
        // but not translated, and 0.25 passes through.
        std::vector<float> expected = {12, 23, 34, 0, 3, 0, 2, 0, 0, 0.25f};
        for (int i = 0; i < 10; ++i)
            EXPECT_FLOAT_EQ(out[i], expected[i]) << i; // normal length 3: not renormalised
    }
}

TEST_F(SkinningFixture, WeightsAreUsedAsStored)
{
    auto in = RandomVertices(3, 6);
    std::vector<int32_t> one = {2, 2, 2};
    auto reference = Run(Skin1BonePN, in, one);

    // Bone 4 has weight 0 and must add nothing, so the result matches one-bone skinning with bone
    // 2.
    std::vector<SkinWeights2> full(3, SkinWeights2{{1.0f, 0.0f}, {2, 4}});
    std::vector<SkinWeights2> halves(3, SkinWeights2{{0.5f, 0.5f}, {2, 2}});
    auto fromFull = Run(Skin2BonesPN, in, full);
    auto fromHalves = Run(Skin2BonesPN, in, halves);
    for (size_t i = 0; i < in.size(); ++i)
    {
        EXPECT_FLOAT_EQ(fromFull[i], reference[i]);
        // Adding two halves of the same matrix may round differently, so this case gets a relative
        // tolerance.
        EXPECT_NEAR(fromHalves[i], reference[i], 1e-5f * (1 + std::fabs(reference[i])));
    }

    // Weights summing to 0.5 scale the translation too.
    palette[0].SetTranslate(Vector3f(2.0f, 0.0f, 0.0f));
    std::vector<float> origin = {0, 0, 0};
    std::vector<SkinWeights2> half(1, SkinWeights2{{0.5f, 0.0f}, {0, 1}});
    auto moved = Run(Skin2BonesP, origin, half);
    // 0.5 * 2 = 1: the result is not divided by the sum of the weights.
    EXPECT_FLOAT_EQ(moved[0], 1.0f);
    EXPECT_FLOAT_EQ(moved[1], 0.0f);
    EXPECT_FLOAT_EQ(moved[2], 0.0f);
}

TEST_F(SkinningFixture, BoneIndexOutsidePaletteIsRejectedWithoutWriting)
{
    auto in = RandomVertices(4, 10);
    // One past the end, negative, and huge: 2^30 times a 64-byte matrix is 2^36, which wraps to 0
    // in 32 bits and would look like a valid offset.
    for (int32_t bad : {kBones, -1, 1 << 30})
    {
        SCOPED_TRACE(bad);
        // Two good vertices come before the bad one, so untouched output shows that all indices
        // are checked before the first write.
        std::vector<int32_t> one = {0, 1, bad, 2};
        auto out = Run(Skin1BonePNT, in, one, false);
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_EQ(out[i], -777.0f);

        std::vector<SkinWeights4> four(4, SkinWeights4{{0.25f, 0.25f, 0.25f, 0.25f}, {0, 1, 2, 3}});
        // The last influence of the last vertex, so a check that stops early or covers just the
        // first bone would miss it.
        four[3].boneIndex[3] = bad;
        out = Run(Skin4BonesPNTScalar, in, four, false);
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_EQ(out[i], -777.0f);
    }
    // A palette of zero bones accepts no vertex at all.
    std::vector<int32_t> zero = {0};
    std::vector<float> single(3, 0.0f);
    // Index 0 is fine for the palette in memory, but the bone count passed is 0 and that decides.
    EXPECT_FALSE(Skin1BoneP(palette.data(), 0, single.data(), single.data() + 3, zero.data(), single.data()));
}

} // namespace Orvex
