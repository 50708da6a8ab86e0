// Particle systems written by the builder and described back from the file.
#include "tools/databuilder/DataBuilder.h"

#include "engine/base/Files.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
// Both components hang off object 1: 198 leads to the ParticleSystem and 199 to its renderer. Mesh
// 4 is shared, referred to by the shape module and by the renderer. Most of the values set here
// are looked for as whole lines in the fountain test below, so a value changed here has to change
// there too.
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

// The later modules, a trail and the legacy components.
const char* const kSparks = R"(file "level0"
object 1 GameObject
  m_Name = "Sparks"
  m_IsActive = 1
  m_Component[0].first = 4
  m_Component[0].second = ref 9
  m_Component[1].first = 198
  m_Component[1].second = ref 2
  m_Component[2].first = 96
  m_Component[2].second = ref 3
  m_Component[3].first = 15
  m_Component[3].second = ref 4
  m_Component[4].first = 12
  m_Component[4].second = ref 5
  m_Component[5].first = 26
  m_Component[5].second = ref 6
object 9 Transform
  m_GameObject = ref 1
object 2 ParticleSystem
  m_GameObject = ref 1
  ColorModule.enabled = 1
  ColorModule.gradient.minMaxState = 1
  SizeBySpeedModule.range.y = 7
  UVModule.enabled = 1
  UVModule.tilesX = 4
  UVModule.cycles = 2
  ClampVelocityModule.dampen = 0.5
  CollisionModule.enabled = 1
  CollisionModule.plane2 = ref 9
  CollisionModule.quality = 1
  SubModule.subEmitterDeath1 = ref 2
object 3 TrailRenderer
  m_GameObject = ref 1
  m_Time = 2
  m_EndWidth = 0.25
  m_Autodestruct = 1
object 4 EllipsoidParticleEmitter
  m_GameObject = ref 1
  maxEmission = 80
  m_OneShot = 1
  m_MinEmitterRange = 0.5
object 5 ParticleAnimator
  m_GameObject = ref 1
  damping = 0.25
  autodestruct = 1
object 6 ParticleRenderer
  m_GameObject = ref 1
  m_StretchParticles = 3
)";

// Builds the description, describes the file back and rebuilds it from that text.
std::string RoundTrip(const char* source)
{
    // Declared first, so it is destroyed last, after the file below it has been written and
    // described.
    const engine_test::ScopedTempFolder folder{"orvex-particles"};
    DataDescription description;
    std::string error;
    // The checks in this function are EXPECT and not ASSERT because gtest's ASSERT macros return
    // without a value and so fit void functions only. A failed step is recorded and the remaining
    // steps still run, so the first failure reported is the one to look at.
    EXPECT_TRUE(ParseDataDescription(source, description, error)) << error;
    DataBuilder builder;
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(builder.Build(description, error)) << error;
    // The name has to be the one in the source's file line, which is why both scenes in this file
    // are called "level0".
    EXPECT_TRUE(builder.WriteFile("level0", bytes, error)) << error;
    const std::string path = folder.Path() + "/level0";
    EXPECT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), path));
    DataDescription dumped;
    // DescribeSerializedFile fills an entry it is handed, so one has to exist before back() is
    // called; back() on an empty vector is undefined.
    dumped.files.emplace_back();
    EXPECT_TRUE(DescribeSerializedFile(path, "level0", dumped.files.back(), error)) << error;
    const std::string text = FormatDataDescription(dumped);
    DataDescription again;
    EXPECT_TRUE(ParseDataDescription(text, again, error)) << error;
    // A second builder, so the rebuild rests on the dumped text alone and not on anything the
    // first one holds.
    DataBuilder rebuilder;
    std::vector<std::uint8_t> rebuilt;
    EXPECT_TRUE(rebuilder.Build(again, error)) << error;
    EXPECT_TRUE(rebuilder.WriteFile("level0", rebuilt, error)) << error;
    // Stricter than the line checks in the tests: a setting that the dump leaves out or the parser
    // reads differently fails here if it changes the bytes, even when no test lists its line.
    EXPECT_EQ(rebuilt, bytes);
    return text;
}

TEST(ParticleContent, LaterModulesTrailsAndLegacyComponentsReadBack)
{
    // The source gives object 9 ahead of object 2, and the system refers to that Transform as a
    // collision plane and to itself as a sub-emitter, so references out of number order and to the
    // object itself are covered.
    const std::string text = RoundTrip(kSparks);
    // The two leading spaces and the line break pin each entry to a whole line: "  m_Time = 2\n"
    // is not found in "  m_Time = 25\n". The search covers the entire text, so neither the order
    // of the lines nor the object they stand under is checked.
    for (const char* line : {"  ColorModule.enabled = 1\n",
                             "  SizeBySpeedModule.range.y = 7\n",
                             "  UVModule.tilesX = 4\n",
                             "  UVModule.cycles = 2\n",
                             "  ClampVelocityModule.dampen = 0.5\n",
                             "  CollisionModule.plane2 = ref 9\n",
                             "  CollisionModule.quality = 1\n",
                             "  SubModule.subEmitterDeath1 = ref 2\n",
                             "object 3 TrailRenderer\n",
                             "  m_Time = 2\n",
                             "  m_EndWidth = 0.25\n",
                             "  m_Autodestruct = 1\n",
                             "object 4 EllipsoidParticleEmitter\n",
                             "  maxEmission = 80\n",
                             "  m_OneShot = 1\n",
                             "  m_MinEmitterRange = 0.5\n",
                             "object 5 ParticleAnimator\n",
                             "  damping = 0.25\n",
                             "  autodestruct = 1\n",
                             "object 6 ParticleRenderer\n",
                             "  m_StretchParticles = 3\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(ParticleContent, ASystemWrittenByTheBuilderReadsBackWithItsSettings)
{
    const std::string text = RoundTrip(kFountain);
    // The start colour, the burst count and the generated mesh have no line here; for them only
    // the byte comparison in RoundTrip speaks.
    for (const char* line :
         {"object 2 ParticleSystem\n", "  lengthInSec = 2.5\n", "  randomSeed = 1234\n", "  looping = 0\n",
          "  InitialModule.startLifetime.scalar = 3\n", "  InitialModule.startSpeed.minMaxState = 3\n",
          "  InitialModule.maxNumParticles = 500\n", "  ShapeModule.type = 5\n", "  ShapeModule.boxY = 2\n",
          "  ShapeModule.m_Mesh = ref 4\n", "  EmissionModule.rate.scalar = 40\n", "  EmissionModule.cnt0 = 12\n",
          "  EmissionModule.time0 = 0.5\n", "object 3 ParticleSystemRenderer\n", "  m_RenderMode = 1\n",
          "  m_LengthScale = 3.5\n", "  m_SortMode = 2\n", "  m_Mesh1 = ref 4\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

} // namespace
} // namespace Orvex
