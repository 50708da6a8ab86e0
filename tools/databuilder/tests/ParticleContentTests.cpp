// Particle systems written by the builder and described back from the file.
#include "tools/databuilder/DataBuilder.h"

#include "engine/base/Files.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
const char* const kFountain = R"(file "level0"
object 1 GameObject
  m_Name = "Fountain"
  m_IsActive = 1
  m_Component[0].first = 198
  m_Component[0].second = ref 2
  m_Component[1].first = 199
  m_Component[1].second = ref 3
object 2 ParticleSystem
  m_GameObject = ref 1
  lengthInSec = 2.5
  randomSeed = 1234
  looping = 0
  InitialModule.startLifetime.scalar = 3
  InitialModule.startSpeed.minMaxState = 3
  InitialModule.startColor.maxColor.rgba = 4278190335
  InitialModule.maxNumParticles = 500
  ShapeModule.type = 5
  ShapeModule.boxY = 2
  ShapeModule.m_Mesh = ref 4
  EmissionModule.rate.scalar = 40
  EmissionModule.m_BurstCount = 1
  EmissionModule.cnt0 = 12
  EmissionModule.time0 = 0.5
object 3 ParticleSystemRenderer
  m_GameObject = ref 1
  m_RenderMode = 1
  m_LengthScale = 3.5
  m_SortMode = 2
  m_Mesh1 = ref 4
object 4 Mesh
  m_Name = "Spark"
  generated = "box 0.1 0.1 0.1"
)";

TEST(ParticleContent, ASystemWrittenByTheBuilderReadsBackWithItsSettings)
{
    const engine_test::ScopedTempFolder folder{"orvex-particles"};
    DataDescription description;
    std::string error;
    ASSERT_TRUE(ParseDataDescription(kFountain, description, error)) << error;
    DataBuilder builder;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    ASSERT_TRUE(builder.WriteFile("level0", bytes, error)) << error;
    const std::string path = folder.Path() + "/level0";
    ASSERT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), path));

    DataDescription dumped;
    dumped.files.emplace_back();
    ASSERT_TRUE(DescribeSerializedFile(path, "level0", dumped.files.back(), error)) << error;
    const std::string text = FormatDataDescription(dumped);
    for (const char* line :
         {"object 2 ParticleSystem\n", "  lengthInSec = 2.5\n", "  randomSeed = 1234\n", "  looping = 0\n",
          "  InitialModule.startLifetime.scalar = 3\n", "  InitialModule.startSpeed.minMaxState = 3\n",
          "  InitialModule.maxNumParticles = 500\n", "  ShapeModule.type = 5\n", "  ShapeModule.boxY = 2\n", "  ShapeModule.m_Mesh = ref 4\n",
          "  EmissionModule.rate.scalar = 40\n", "  EmissionModule.cnt0 = 12\n", "  EmissionModule.time0 = 0.5\n",
          "object 3 ParticleSystemRenderer\n", "  m_RenderMode = 1\n", "  m_LengthScale = 3.5\n",
          "  m_SortMode = 2\n", "  m_Mesh1 = ref 4\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    DataDescription again;
    ASSERT_TRUE(ParseDataDescription(text, again, error)) << error;
    DataBuilder rebuilder;
    std::vector<std::uint8_t> rebuilt;
    ASSERT_TRUE(rebuilder.Build(again, error)) << error;
    ASSERT_TRUE(rebuilder.WriteFile("level0", rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, bytes);
}

} // namespace
} // namespace Orvex
