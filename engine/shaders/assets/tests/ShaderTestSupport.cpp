/*
 * Implements the environment shared by the shader and material tests. SetUp builds it in layers,
 * from the working directory and persistent manager through the texture and shader modules to a 16
 * by 16 device, and TearDown destroys the remaining assets before taking those layers down.
 * Shaders and materials made by the helpers are left to TearDown, so tests need not free them. For
 * a drawing test the order is ClearScreen, SetPass on a material, DrawQuad, then ReadPixel.
 */
#include "engine/shaders/assets/tests/ShaderTestSupport.h"

#include "engine/base/Files.h"
#include "engine/core/object/Object.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/TexturesModule.h"
#include "tools/databuilder/DataBuilder.h"
#include "tools/databuilder/FieldValue.h"

#include <GLES2/gl2.h>

namespace Orvex::shader_test
{
const char* const kErrorShaderText = R"(Shader "Hidden/InternalErrorShader" {
SubShader { Pass { ZTest Always ZWrite Off Cull Off Color (1, 0, 1, 1) } }
Fallback Off })";

// The fragment program samples at a fixed (0.5, 0.5), so the quad needs positions but no texture
// coordinates, and the whole target gets one colour.
const char* const kColorTextureShaderText = R"(Shader "Test/ColorTexture" {
Properties { _Color ("Colour", Color) = (1, 1, 1, 1) _MainTex ("Base", 2D) = "white" {} _Tint ("Tint", Vector) = (1, 1, 1, 1) _Gloss ("Gloss", Float) = 0.5 }
SubShader { Tags { "Queue" = "Transparent" } Pass {
  ZTest Always ZWrite Off Cull Off
  Program "vp" { SubProgram "gles " {
    Vector 0 [_Color]
    SetTexture 0 [_MainTex] 2D 0
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform sampler2D _MainTex;
void main() { gl_FragColor = _Color * texture2D(_MainTex, vec2(0.5, 0.5)); }
#endif
" } }
} } })";

void ShaderAssetTest::SetUp()
{
    SetWorkingDirectory(m_Home.Path());
    CreatePersistentManager();
    StartTexturesModule();
    StartShadersModule();
    std::string error;
    if (!m_Gfx.Start(2, 16, 16, &error))
        GTEST_FAIL() << "no OpenGL ES device here: " << error;
}

void ShaderAssetTest::TearDown()
{
    // Materials go before the shaders they refer to, and shaders before textures.
    for (int classID : {kMaterialClassID, kShaderClassID, kTextureClassID, kScriptMapperClassID})
    {
        std::vector<int> ids;
        Object::FindAllDerivedObjects(classID, &ids, false);
        for (int id : ids)
        {
            // The IDs were collected beforehand, and destroying one object may take another with
            // it, so each ID is looked up again without loading and skipped if it is gone.
            if (Object* object = InstanceIDToObjectNoLoad(id))
                DestroySingleObject(object);
        }
    }
    // The calls from here to the built-in resource manager drop process-wide state that would
    // otherwise carry objects of this test into the next one.
    Material::ForgetProcessMaterials();
    Shader::CleanupDefaultShader();
    GetBuiltinResourceManager() = BuiltinResourceManager();
    ShutdownShadersModule();
    ShutdownTexturesModule();
    DestroyPersistentManager();
    m_Gfx.Stop();
}

Shader* ShaderAssetTest::MakeShader(const std::string& text)
{
    Shader* shader = ProduceObject<Shader>(kMemShader);
    shader->SetScriptText(text);
    return shader;
}

Material* ShaderAssetTest::MakeMaterial(Shader* shader)
{
    Material* material = ProduceObject<Material>(kMemShader);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    material->SetShader(shader);
    return material;
}

// Builds a real resource file in the data home from a text description holding one Shader object,
// then loads it the way built-in resources are loaded. The file has to be written before
// InitializeBuiltinResources runs. The checks are EXPECT because ASSERT cannot be used in a
// function that returns a value.
Shader* ShaderAssetTest::InstallErrorShader()
{
    DataBuilder builder;
    DataDescription description;
    std::string error;
    const std::string text =
        "file \"Library/orvex default resources\"\nobject 17 Shader\n  m_Script = " + QuoteString(kErrorShaderText) +
        "\n";
    EXPECT_TRUE(ParseDataDescription(text, description, error)) << error;
    EXPECT_TRUE(builder.Build(description, error)) << error;
    EXPECT_TRUE(builder.WriteAll(m_Home.Path(), error)) << error;
    InitializeBuiltinResources();
    return Shader::GetErrorShader();
}

// Returns red, green, blue and alpha as 0 to 255. Coordinates count from the lower left corner,
// and both must stay below 16 to lie inside the target.
std::vector<int> ShaderAssetTest::ReadPixel(int x, int y) const
{
    unsigned char pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void ShaderAssetTest::ClearScreen()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ShaderAssetTest::DrawQuad()
{
    // Gives the device its chance to apply pending state before the raw GL calls; the material
    // pass must already be set.
    GetGfxDevice()->BeforeDrawCall(false);
    static const float kQuad[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
    // With a buffer bound, GL would read the pointer below as an offset into it and not as an
    // address in memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Sixteen floats make four tightly packed vertices of x, y, z, w, and the strip spans -1 to 1
    // on both axes.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kQuad);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
}

} // namespace Orvex::shader_test
