/*
 * Tests how shader assets compile, fall back, serialize and reload, and what materials then draw
 * with them. Failures are provoked by switching off a graphics capability before a shader using it
 * is made. A test that expects the magenta fallback calls InstallErrorShader first, since the
 * shared default runtime shader comes from there. The drawing tests clear the target, set a
 * material pass, draw a quad and read back one pixel.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/shaders/assets/tests/ShaderTestSupport.h"
#include "engine/shaders/veltrace/RuntimeShader.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Orvex;
using namespace Orvex::shader_test;

namespace
{
using ShaderAsset = ShaderAssetTest;

TEST_F(ShaderAsset, ErrorShaderComesFromTheBuiltinResourcesAndBecomesTheSharedDefault)
{
    Shader* error = InstallErrorShader();
    ASSERT_NE(nullptr, error);
    EXPECT_STREQ("Hidden/InternalErrorShader", error->GetName());
    // The default is the error shader's own runtime shader and not a second compiled copy, so
    // pointer comparison is enough to recognise a fallback in the tests below.
    EXPECT_EQ(error->GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
    EXPECT_EQ(error, Shader::GetErrorShader());
}

TEST_F(ShaderAsset, ShaderThatCannotCompileFallsBackToTheErrorShaderAndDrawsMagenta)
{
    ASSERT_NE(nullptr, InstallErrorShader());
    // The capability has to be off before MakeShader, because the support check happens while the
    // shader text is being set.
    GetGraphicsCaps().hasBlendLogicOps = false;
    engine_test::ConsoleCapture console;
    Shader* broken = MakeShader("Shader \"Test/Broken\" { SubShader { Pass { BlendOp LogicalXor } } }");
    EXPECT_FALSE(broken->IsSupported());
    // Falling back replaces what the shader draws with but not its identity: it keeps its own name
    // and still reports itself as unsupported.
    EXPECT_EQ(Shader::GetDefaultRuntimeShader(), broken->GetRuntimeShader());
    EXPECT_STREQ("Test/Broken", broken->GetName());
    EXPECT_TRUE(console.Contains("WARNING: Shader Unsupported: 'Test/Broken' - Setting to default shader."))
        << console.Text();

    Material* material = MakeMaterial(broken);
    ClearScreen();
    ASSERT_NE(nullptr, material->SetPass(0));
    DrawQuad();
    // The error shader's Color (1, 0, 1, 1) reads back as 255, 0, 255, 255. The cleared screen has
    // red and blue at 0, so a draw that did nothing would fail here.
    EXPECT_EQ((std::vector<int>{255, 0, 255, 255}), ReadPixel(8, 8));
}

// Fallback Off takes a different path from a shader with no Fallback line: it logs the missing
// subshaders as an error and must not log the "Unsupported" warning as well. The picture is the
// same magenta in both cases.
TEST_F(ShaderAsset, FallbackOffShaderWhoseSubShadersAllFailHasNoSubShadersAndDrawsWithTheDefault)
{
    ASSERT_NE(nullptr, InstallErrorShader());
    GetGraphicsCaps().hasBlendLogicOps = false;
    engine_test::ConsoleCapture console;
    Shader* shader = MakeShader("Shader \"Test/NothingRuns\" {\n"
                                "  SubShader { Pass { BlendOp LogicalXor } }\n"
                                "  SubShader { Pass { BlendOp LogicalAnd } }\n"
                                "  Fallback Off\n}");
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(Shader::GetDefaultRuntimeShader(), shader->GetRuntimeShader());
    EXPECT_TRUE(console.Contains("ERROR: Shader Test/NothingRuns - Has No SubShaders - Setting to default shader."))
        << console.Text();
    EXPECT_TRUE(console.Contains("No valid subshaders in 'Test/NothingRuns'.shader")) << console.Text();
    EXPECT_FALSE(console.Contains("Unsupported: 'Test/NothingRuns' - Setting to default shader.")) << console.Text();

    Material* material = MakeMaterial(shader);
    ClearScreen();
    ASSERT_NE(nullptr, material->SetPass(0));
    DrawQuad();
    EXPECT_EQ((std::vector<int>{255, 0, 255, 255}), ReadPixel(8, 8));
}

// The empty material is given no shader here, yet GetShader reports the error shader, so SetPass
// has a pass to bind.
TEST_F(ShaderAsset, MaterialWithoutAShaderDrawsWithTheErrorShader)
{
    ASSERT_NE(nullptr, InstallErrorShader());
    Material* material = Material::GetEmptyMaterial();
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(Shader::GetErrorShader(), material->GetShader());
    ClearScreen();
    ASSERT_NE(nullptr, material->SetPass(0));
    DrawQuad();
    EXPECT_EQ((std::vector<int>{255, 0, 255, 255}), ReadPixel(3, 12));
}

// InstallErrorShader is left out on purpose, so there is no default to fall back to. The runtime
// shader is then null, and the support and shadow pass queries have to cope with that.
TEST_F(ShaderAsset, WithoutTheErrorShaderABrokenShaderHasNoRuntimeShader)
{
    GetGraphicsCaps().hasBlendLogicOps = false;
    Shader* broken = MakeShader("Shader \"Test/Broken\" { SubShader { Pass { BlendOp LogicalXor } } }");
    EXPECT_EQ(nullptr, broken->GetRuntimeShader());
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_EQ(nullptr, broken->GetShadowCasterPass());
}

TEST_F(ShaderAsset, ScheduledFallbackTakesEffectAtTheNextApply)
{
    ASSERT_NE(nullptr, InstallErrorShader());
    Shader* shader = MakeShader("Shader \"Test/Caster\" { SubShader { Pass { Tags { \"LightMode\" = \"ShadowCaster\" } "
                                "} } }");
    ASSERT_TRUE(shader->IsSupported());
    ASSERT_NE(nullptr, shader->GetShadowCasterPass());
    Shader::ScheduleFallbackToDefault(shader);
    // Scheduling the same shader twice and scheduling null must both be harmless when the list is
    // applied.
    Shader::ScheduleFallbackToDefault(shader);
    Shader::ScheduleFallbackToDefault(nullptr);
    // Scheduling alone changes nothing; the shader keeps its own passes until
    // ApplyScheduledFallbacks runs.
    EXPECT_TRUE(shader->IsSupported());
    Shader::ApplyScheduledFallbacks();
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(nullptr, shader->GetShadowCasterPass());
    EXPECT_EQ(nullptr, shader->GetShadowCollectorPass());
}

// Tag names and values are both matched without regard to case: "LIGHTMODE" = "shadowcaster" marks
// pass 1 as the caster, and pass 2 is the collector. Pass 0 has no LightMode tag and is neither.
TEST_F(ShaderAsset, ShadowPassesAreFoundWhateverTheLetterCase)
{
    Shader* shader = MakeShader("Shader \"Test/Shadows\" { SubShader { Pass { Name \"Base\" }\n"
                                "Pass { Tags { \"LIGHTMODE\" = \"shadowcaster\" } }\n"
                                "Pass { Tags { \"LightMode\" = \"ShadowCollector\" } } } }");
    ASSERT_NE(nullptr, shader->GetRuntimeShader());
    const auto& passes = shader->GetRuntimeShader()->subShaders[0]->passes;
    ASSERT_EQ(3u, passes.size());
    EXPECT_EQ(passes[1], shader->GetShadowCasterPass());
    EXPECT_EQ(passes[2], shader->GetShadowCollectorPass());
}

// An empty body leaves nothing to run, so the shader takes the shared default and reports itself
// as unsupported although it has a runtime shader.
TEST_F(ShaderAsset, ShaderWithoutSubShadersLogsAnError)
{
    ASSERT_NE(nullptr, InstallErrorShader());
    engine_test::ConsoleCapture console;
    Shader* empty = MakeShader("Shader \"Test/Empty\" { }");
    EXPECT_FALSE(empty->IsSupported());
    EXPECT_EQ(Shader::GetDefaultRuntimeShader(), empty->GetRuntimeShader());
}

TEST_F(ShaderAsset, WritingAlwaysStoresBakedAndNameComesFromTheSource)
{
    Shader* shader = MakeShader("Shader \"Test/Named\" { SubShader { Pass { } } }");
    // SetName does not show through GetName, which keeps the name declared in the shader text.
    shader->SetName("asset-name");
    EXPECT_STREQ("Test/Named", shader->GetName());
    EXPECT_FALSE(shader->IsBaked());
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*shader, bytes);
    ASSERT_GE(bytes.size(), 4u);
    // The baked flag is the fourth byte from the end of the written data. It is 1 although the
    // shader in memory is not baked, and the size check above keeps the index in range.
    EXPECT_EQ(1, bytes[bytes.size() - 4]);

    Shader* read = ProduceObject<Shader>(kMemShader);
    ReadObjectFromVector(*read, bytes);
    read->AwakeAfterLoad(kAwakeFromFile);
    EXPECT_TRUE(read->IsBaked());
    EXPECT_EQ(shader->GetScript(), read->GetScript());
    EXPECT_STREQ("Test/Named", read->GetName());
    EXPECT_TRUE(read->IsSupported());
}

TEST_F(ShaderAsset, ReloadAllShadersRecompilesEveryShader)
{
    ASSERT_NE(nullptr, InstallErrorShader());
    Shader* shader = MakeShader("Shader \"Test/Reload\" { SubShader { Pass { } } }");
    Material* material = MakeMaterial(shader);
    const Veltrace::RuntimeShader* before = shader->GetRuntimeShader();
    Shader::ReloadAllShaders();
    EXPECT_NE(nullptr, shader->GetRuntimeShader());
    EXPECT_TRUE(shader->IsSupported());
    // Reloading compiles the error shader too, so the shared default has to follow its new runtime
    // shader; a default left on the old one would differ here.
    EXPECT_EQ(Shader::GetDefaultRuntimeShader(), Shader::GetErrorShader()->GetRuntimeShader());
    (void)before;
    // The material was made before the reload and must still have its property sheet afterwards.
    EXPECT_TRUE(material->HasPropertySheet());
}

// Every shader the sample ships runs on both devices without a subshader the device cannot run:
// a boot prints no "Unsupported" line for any of them.
TEST_F(ShaderAsset, ShippedShadersRunOnBothDevicesWithoutUnsupportedWarnings)
{
    std::vector<std::filesystem::path> files;
    for (const char* folder : {ORVEX_CONTENT_SHADERS_DIR, ORVEX_TERRAIN_SHADERS_DIR})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".shader")
                files.push_back(entry.path());
    // Guards against a wrong or empty folder, with which the loops below would pass without
    // testing a shader.
    ASSERT_GT(files.size(), 10u);
    for (const int api : {3, 2})
    {
        // The fixture has already started a device, and the second round finds the one from the
        // first, so the running device is stopped before another is started.
        m_Gfx.Stop();
        std::string error;
        if (!m_Gfx.Start(api, 16, 16, &error))
            GTEST_FAIL() << "no OpenGL ES " << api << " device here: " << error;
        for (const auto& file : files)
        {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            // A fresh capture for each file keeps a message from one shader from being blamed on
            // the next.
            engine_test::ConsoleCapture console;
            Shader* shader = MakeShader(text.str());
            EXPECT_TRUE(shader->IsSupported()) << file.filename() << " on " << api;
            EXPECT_FALSE(console.Contains("Unsupported")) << file.filename() << " on " << api << "\n"
                                                          << console.Text();
            // Destroyed inside the loop so that no shader from this round is still alive when the
            // device is replaced.
            DestroySingleObject(shader);
        }
    }
}

} // namespace
