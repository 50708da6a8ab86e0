// Passes without programs reach their texture combiners through the device,
// and the device's built-in texture records hold the built-in textures.

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/ShaderLanguageHooks.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/assets/tests/ShaderTestSupport.h"
#include "engine/shaders/veltrace/TexturePropertyValue.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"

using namespace Orvex;
using namespace Orvex::shader_test;

namespace
{
// Green from a constant colour times the default "white" texture.
const char* const kFixedFunctionShaderText = R"(Shader "Test/FixedGreen" {
Properties { _MainTex ("Base", 2D) = "white" {} }
SubShader { Pass {
  ZTest Always ZWrite Off Cull Off
  SetTexture [_MainTex] { constantColor (0, 1, 0, 1) combine texture * constant }
} } })";

int g_DeviceSets = 0;
void (*g_LanguageSet)(TextureCombinersHandle, const void*) = nullptr;
// Counts the call and passes it on to the language's own function, so the pass still draws as
// usual.
void CountingSet(TextureCombinersHandle combiners, const void* sheet)
{
    ++g_DeviceSets;
    g_LanguageSet(combiners, sheet);
}

class DeviceCombinerTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        // The base set-up comes first and the built-in textures go first in TearDown, so they
        // exist only while the base environment does.
        InitializeBuiltinTextures();
    }
    void TearDown() override
    {
        CleanupBuiltinTextures();
        ShaderAssetTest::TearDown();
    }
};

// Swaps the hook for a counting one around a draw. One SetPass must give exactly one call, and the
// pixel proves that the forwarded call took effect: white (1, 1, 1, 1) times the constant (0, 1,
// 0, 1) is 0, 255, 0, 255.
TEST_F(DeviceCombinerTest, APassWithoutProgramsSetsItsCombinersThroughTheDevice)
{
    ShaderLanguageHooks& hooks = GetShaderLanguageHooks();
    ASSERT_NE(hooks.setTextureCombiners, nullptr);
    g_LanguageSet = hooks.setTextureCombiners;
    hooks.setTextureCombiners = &CountingSet;
    g_DeviceSets = 0;

    Material* material = MakeMaterial(MakeShader(kFixedFunctionShaderText));
    ASSERT_TRUE(material->GetShader()->IsSupported());
    ClearScreen();
    ASSERT_NE(nullptr, material->SetPass(0));
    DrawQuad();
    // Restored before the checks, so that later tests get the language's function.
    hooks.setTextureCombiners = g_LanguageSet;
    EXPECT_EQ(g_DeviceSets, 1);
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), ReadPixel(8, 8));
}

// The material sets no texture, so _MainTex falls back to the default "white". Using the pass must
// therefore fill record 0, while record 7, which this shader does not ask for, exists but holds
// nothing.
TEST_F(DeviceCombinerTest, TheDevicesBuiltinRecordHoldsTheBuiltinTexture)
{
    GfxDevice* device = GetGfxDevice();
    auto* white = static_cast<Veltrace::TexturePropertyValue*>(device->GetBuiltinTextureRecord(0));
    ASSERT_NE(white, nullptr);
    Material* material = MakeMaterial(MakeShader(kFixedFunctionShaderText));
    ASSERT_TRUE(material->GetShader()->IsSupported());
    ASSERT_NE(nullptr, material->SetPass(0));
    EXPECT_EQ(white->textureID, GetWhiteTexture()->GetTextureID());
    EXPECT_TRUE(white->hasTexture);
    // The others stay empty until asked for.
    auto* bump = static_cast<Veltrace::TexturePropertyValue*>(device->GetBuiltinTextureRecord(7));
    ASSERT_NE(bump, nullptr);
    EXPECT_FALSE(bump->hasTexture);
}

} // namespace
