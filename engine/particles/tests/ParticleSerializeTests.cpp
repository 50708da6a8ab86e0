// A particle system's settings and modules through the engine's transfers.
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"

#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/TypeTree.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// Writes the system under the root name "Base" and returns the raw bytes. The read helper must use
// the same root name and transfer to mirror it.
std::vector<uint8_t> WriteBytes(ParticleSimulation& ps)
{
    std::vector<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    transfer.Transfer(ps, "Base");
    // Completes the write before `bytes` is returned, and its result tells whether the write
    // succeeded.
    EXPECT_TRUE(transfer.GetCursor().Complete());
    return bytes;
}

void ReadBytes(const std::vector<uint8_t>& bytes, ParticleSimulation& ps)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    transfer.Transfer(ps, "Base");
    // The read must end exactly at the last byte written. A field present on only one side would
    // shift the end or cause an error.
    EXPECT_EQ(transfer.GetCursor().End(), bytes.size());
    EXPECT_FALSE(transfer.GetCursor().HasError());
}

TEST(ParticleSerialize, TypeTreeNamesSettingsThenModules)
{
    ParticleSimulation ps;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.Transfer(ps, "Base");
    EXPECT_EQ(std::string(tree.m_Type.c_str()), "ParticleSystem");
    struct Field
    {
        const char* path;
        const char* type;
    };
    for (const Field& f :
         {Field{"lengthInSec", "float"}, Field{"randomSeed", "unsigned int"}, Field{"moveWithTransform", "bool"},
          Field{"InitialModule", "InitialModule"}, Field{"InitialModule.enabled", "bool"},
          Field{"InitialModule.startLifetime", "MinMaxCurve"},
          Field{"InitialModule.startLifetime.minMaxState", "SInt16"},
          Field{"InitialModule.startColor", "MinMaxGradient"},
          Field{"InitialModule.startColor.maxGradient", "GradientNEW"}, Field{"ShapeModule.boxZ", "float"},
          Field{"ShapeModule.m_Mesh", "PPtr<Mesh>"}, Field{"EmissionModule.rate", "MinMaxCurve"},
          Field{"EmissionModule.cnt3", "UInt16"}, Field{"EmissionModule.m_BurstCount", "UInt8"}})
    {
        // A dotted path descends one level per name. A missing node gives null, so the assertion
        // must stop the test before the type is read.
        const TypeTree* node = tree.FindChildByPath(f.path);
        ASSERT_NE(node, nullptr) << f.path;
        EXPECT_EQ(std::string(node->m_Type.c_str()), f.type) << f.path;
    }
}

TEST(ParticleSerialize, WriteReadRoundTripKeepsEverySetting)
{
    ParticleSimulation a;
    a.GetSettings().lengthInSec = 3.5f;
    a.GetSettings().randomSeed = 77;
    a.GetSettings().looping = false;
    // Values that differ from one another are used throughout, so a swapped or skipped field shows
    // after loading.
    a.initialModule.startLifetime.SetTwoConstants(1.0f, 3.0f);
    a.initialModule.startColor.minMaxState = 2;
    a.initialModule.startColor.minColor = ColorRGBA32(1, 2, 3, 4);
    a.initialModule.maxNumParticles = 250;
    a.shapeModule.type = kShapeBox;
    a.shapeModule.boxY = 4.0f;
    a.emissionModule.rate.SetConstant(33.0f);
    a.emissionModule.m_BurstCount = 1;
    a.emissionModule.burstTime[0] = 0.25f;
    a.emissionModule.burstCount[0] = 12;
    const std::vector<uint8_t> bytes = WriteBytes(a);

    ParticleSimulation b;
    ReadBytes(bytes, b);
    EXPECT_EQ(b.GetSettings().lengthInSec, 3.5f);
    EXPECT_EQ(b.GetSettings().randomSeed, 77u);
    EXPECT_FALSE(b.GetSettings().looping);
    // The second argument chooses between the two constants: 1 selects the upper one, 3.
    EXPECT_EQ(b.initialModule.startLifetime.Evaluate(0.0f, 1.0f), 3.0f);
    EXPECT_EQ(b.initialModule.startColor.Evaluate(0.0f, 0), ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(b.initialModule.maxNumParticles, 250);
    EXPECT_EQ(b.shapeModule.type, kShapeBox);
    EXPECT_EQ(b.shapeModule.boxY, 4.0f);
    EXPECT_TRUE(b.emissionModule.rate.isOptimized);
    EXPECT_EQ(b.emissionModule.rate.Evaluate(0.5f, 0.5f), 33.0f);
    // The single burst of 12 at 0.25 s lies between 0 and 1, so all 12 are counted.
    EXPECT_EQ(b.emissionModule.CountBursts(0.0f, 1.0f), 12);
    // Writing the loaded system again must give the same bytes, which also covers the written
    // fields that have no check of their own above.
    EXPECT_EQ(WriteBytes(b), bytes);

    // Both systems, reseeded by the load, start identical particles.
    a.AwakeFromLoad();
    // Both systems hold seed 77 and are awakened alike, so the same steps must draw the same
    // random values.
    b.AwakeFromLoad();
    a.Update(0.2f, false);
    b.Update(0.2f, false);
    // Makes sure there is something to compare, as two empty systems would be equal too.
    ASSERT_GT(a.GetParticleCount(), 0u);
    const auto& pa = a.GetParticles().position;
    const auto& pb = b.GetParticles().position;
    EXPECT_EQ(std::vector<Vector3f>(pa.begin(), pa.end()), std::vector<Vector3f>(pb.begin(), pb.end()));
}

} // namespace
} // namespace Orvex
