/*
 * Runs DeformSkinnedMesh on tiny hand-filled vertex buffers and compares the floats it writes with
 * results worked out separately. Each test fills a SkinDeformInfo with raw source and destination
 * pointers, a stride and a vertex count, then checks the returned bool before it looks at the
 * output. The two bone tests share one palette, and Blended recomputes the expected blend from the
 * same matrices. The blend shape test sets no bone fields, so the offsets of the shape frames
 * alone move its vertex.
 */
#include "engine/mesh/SkinnedMeshDeform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex
{
namespace
{
// Two bones: one turned 90 degrees about z and moved, one moved along y.
void TwoBonePalette(Matrix4x4f bones[2])
{
    // Maps (x, y, z) to (1 - y, 2 + x, 3 + z), so a swapped axis or a lost translation shows in
    // the result.
    bones[0].SetTR(Vector3f(1, 2, 3), Quaternionf(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)));
    bones[1].SetTranslate(Vector3f(0, -4, 0.5f));
}

// Linear blend skinning: transform by each bone, then sum by weight. With point set the
// translation counts; without it only the rotation does, as directions need. The result is not
// renormalised, so a blended normal may be shorter than one.
Vector3f Blended(const Matrix4x4f bones[2], float w0, float w1, const Vector3f& p, bool point)
{
    const Vector3f a = point ? bones[0].MultiplyPoint3(p) : bones[0].MultiplyVector3(p);
    const Vector3f b = point ? bones[1].MultiplyPoint3(p) : bones[1].MultiplyVector3(p);
    return a * w0 + b * w1;
}

void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
} // namespace

// Every vertex layout skinned with two bones per vertex against a hand-made reference;
// the packed layouts go through the optimised kernels, position + tangent through the generic one.
TEST(SkinnedMeshDeformTest, TwoBonesMatchTheReferenceInEveryLayout)
{
    struct Layout
    {
        const char* name;
        int normalOffset, tangentOffset, stride;
    };
    // Offsets and strides are in bytes and -1 marks a missing channel. Position and normal take 12
    // bytes each and a tangent 16, so PNT is 12 + 12 + 16 = 40.
    const Layout layouts[] = {{"P", -1, -1, 12}, {"PN", 12, -1, 24}, {"PNT", 12, 24, 40}, {"PT", -1, 12, 28}};
    Matrix4x4f bones[2];
    TwoBonePalette(bones);
    // Weights come first, then bone indices. The last vertex names its bones in reverse order, so
    // its 0.6 belongs to bone 1.
    const BoneInfluence2 influences[3] = {{{1, 0}, {0, 1}}, {{0.25f, 0.75f}, {0, 1}}, {{0.6f, 0.4f}, {1, 0}}};
    for (const Layout& layout : layouts)
    {
        std::vector<float> source;
        for (int v = 0; v < 3; ++v)
        {
            std::vector<float> vertex(layout.stride / 4, 0.0f);
            // The three positions are (0, 1, 2), (0.5, 0, 2) and (1, -1, 2).
            vertex[0] = 0.5f * v;
            vertex[1] = 1.0f - v;
            vertex[2] = 2.0f;
            if (layout.normalOffset >= 0)
            {
                vertex[layout.normalOffset / 4] = 0;
                vertex[layout.normalOffset / 4 + 1] = 0.6f;
                vertex[layout.normalOffset / 4 + 2] = 0.8f;
            }
            if (layout.tangentOffset >= 0)
            {
                vertex[layout.tangentOffset / 4] = 1;
                vertex[layout.tangentOffset / 4 + 3] = -1;
            }
            source.insert(source.end(), vertex.begin(), vertex.end());
        }
        std::vector<float> out(source.size(), 0.0f);
        SkinDeformInfo info;
        info.bonesPerVertex = 2;
        info.influences = influences;
        info.boneCount = 2;
        info.boneMatrices = bones;
        info.source = reinterpret_cast<const uint8_t*>(source.data());
        info.destination = reinterpret_cast<uint8_t*>(out.data());
        info.stride = static_cast<uint32_t>(layout.stride);
        info.vertexCount = 3;
        info.normalOffset = layout.normalOffset;
        info.tangentOffset = layout.tangentOffset;
        ASSERT_TRUE(DeformSkinnedMesh(info)) << layout.name;
        const int floats = layout.stride / 4;
        for (int v = 0; v < 3; ++v)
        {
            const float* in = source.data() + v * floats;
            const float* skinned = out.data() + v * floats;
            // Finds bone 0's weight whichever slot holds it; the rest is bone 1's because each
            // pair sums to one. Vertex 1 has w0 = 0.25: bone 0 gives (1, 2.5, 5), bone 1 gives
            // (0.5, -4, 2.5), and the blend is (0.625, -2.375, 3.125).
            const float w0 = influences[v].boneIndex[0] == 0 ? influences[v].weight[0] : influences[v].weight[1];
            const float w1 = 1.0f - w0;
            ExpectNear(Vector3f(skinned[0], skinned[1], skinned[2]),
                       Blended(bones, w0, w1, Vector3f(in[0], in[1], in[2]), true), 1e-5f);
            for (int offset : {layout.normalOffset, layout.tangentOffset})
            {
                if (offset < 0)
                    continue;
                const int i = offset / 4;
                ExpectNear(Vector3f(skinned[i], skinned[i + 1], skinned[i + 2]),
                           Blended(bones, w0, w1, Vector3f(in[i], in[i + 1], in[i + 2]), false), 1e-5f);
            }
            if (layout.tangentOffset >= 0)
            {
                EXPECT_EQ(skinned[layout.tangentOffset / 4 + 3], -1.0f) << "the tangent's w is carried over";
            }
        }
    }
}

TEST(SkinnedMeshDeformTest, BoneIndexOutsideThePaletteLeavesTheDestinationAlone)
{
    Matrix4x4f bones[2];
    TwoBonePalette(bones);
    // With one bone per vertex the influences are plain indices. Index 2 is the first one past a
    // palette of two, while vertex 0 has a valid index.
    const int32_t influences[2] = {0, 2};
    const float source[6] = {1, 2, 3, 4, 5, 6};
    float out[6] = {9, 9, 9, 9, 9, 9};
    SkinDeformInfo info;
    info.bonesPerVertex = 1;
    info.influences = influences;
    info.boneCount = 2;
    info.boneMatrices = bones;
    info.source = reinterpret_cast<const uint8_t*>(source);
    info.destination = reinterpret_cast<uint8_t*>(out);
    info.stride = 12;
    info.vertexCount = 2;
    EXPECT_FALSE(DeformSkinnedMesh(info));
    // Vertex 0 would skin to x = -1, so a 9 here means that not even the valid vertex was written
    // before the call failed.
    EXPECT_EQ(out[0], 9.0f);
}

// One channel with frames at full weights 50 and 100: each frame moves vertex 0 along its own axis.
TEST(SkinnedMeshDeformTest, BlendShapeWeightsPickAndMixFrames)
{
    BlendShapeData shapes;
    shapes.vertices = {{{1, 0, 0}, {}, {}, 0}, {{0, 1, 0}, {}, {}, 0}};
    shapes.shapes = {{0, 1, false, false}, {1, 1, false, false}};
    shapes.channels = {{"open", 7, 0, 2}};
    shapes.fullWeights = {50, 100};
    struct Case
    {
        float weight;
        Vector3f expected;
    };
    // 25 is half of the first frame's 50. 75 lies midway between 50 and 100, so both frames count
    // half. 150 holds the last frame and does not extrapolate.
    const Case cases[] = {
        {25, {0.5f, 0, 0}}, {75, {0.5f, 0.5f, 0}}, {100, {0, 1, 0}}, {150, {0, 1, 0}}, {0.00005f, {0, 0, 0}}};
    for (const Case& c : cases)
    {
        // The source vertex is at the origin, so the output is the blended offset itself.
        const float source[3] = {0, 0, 0};
        float out[3] = {};
        float weight = c.weight;
        SkinDeformInfo info;
        info.source = reinterpret_cast<const uint8_t*>(source);
        info.destination = reinterpret_cast<uint8_t*>(out);
        info.stride = 12;
        info.vertexCount = 1;
        info.blendWeights = &weight;
        info.activeBlendWeights = 1;
        info.shapes = &shapes;
        ASSERT_TRUE(DeformSkinnedMesh(info));
        ExpectNear(Vector3f(out[0], out[1], out[2]), c.expected, 1e-6f);
    }
}

} // namespace Orvex
