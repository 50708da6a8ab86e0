// Texture properties nobody assigned: they draw with the built-in texture
// their default names, or the default texture of their dimension.

#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/render/RenderManager.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/textures/BuiltinTextures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Orvex::render_test
{
namespace
{
using Pixel = std::vector<int>;

// The colour times the texture's centre texel, through a program or through a fixed-function stage.
std::string TexturedColorShader(const std::string& defaultTexture, bool program)
{
    // The name is placed between quotes, so an empty name still gives a valid property with an
    // empty default.
    const std::string properties = "Properties { _MainTex (\"T\", 2D) = \"" + defaultTexture +
                                   "\" {} _Color (\"C\", Color) = (1, 1, 1, 1) }\n";
    // The fixed-function form multiplies the texture by the colour in a texture stage and needs no
    // program source.
    if (!program)
        return "Shader \"Test/TexturedColorStage\" { " + properties +
               "SubShader { Pass { Cull Off SetTexture [_MainTex] { constantColor [_Color] combine texture * "
               "constant } } } Fallback Off }";
    // The fragment program samples at a constant (0.5, 0.5), so the mesh's texture coordinates
    // play no part. Fallback Off keeps another shader from standing in for this one.
    return "Shader \"Test/TexturedColor\" { " + properties + R"(SubShader { Pass { Cull Off
  Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
void main() { gl_FragColor = texture2D(_MainTex, vec2(0.5, 0.5)) * _Color; }
#endif
" } } } } Fallback Off })";
}

class BuiltinTextureFrameTest : public RenderFrameTest
{
protected:
    void SetUp() override
    {
        RenderFrameTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here. The flag then stays false and TearDown skips the texture cleanup.
        if (HasFatalFailure())
            return;
        InitializeBuiltinTextures();
        m_Initialized = true;
    }

    void TearDown() override
    {
        // The built-in textures go before the base fixture is torn down, the reverse of the order
        // in SetUp.
        if (m_Initialized)
            CleanupBuiltinTextures();
        RenderFrameTest::TearDown();
    }

    // Leaves _MainTex unassigned, which is what makes the draw depend on the default name; only
    // the shader and _Color are set.
    Material* MakeTexturedMaterial(const std::string& defaultTexture, bool program)
    {
        Material* material = ProduceObject<Material>(kMemShader);
        material->Reset();
        material->AwakeAfterLoad(kAwakeCreatedOrCloned);
        material->SetShader(MakeShader(TexturedColorShader(defaultTexture, program)));
        material->SetColor(FastPropertyName("_Color"), ColorRGBAf{0.2f, 0.6f, 1.0f, 1});
        return material;
    }

    bool m_Initialized = false;
};

TEST_F(BuiltinTextureFrameTest, UnassignedTexturesDrawWithTheTextureTheirDefaultNames)
{
    struct Case
    {
        const char* defaultTexture;
        Pixel expected; // (0.2, 0.6, 1.0) times the texture
    };
    // White gives the colour itself: 0.2, 0.6 and 1.0 times 255 are 51, 153 and 255. The gray row
    // matches a factor of 127/255 (51 becomes 25.4) and the last row 128/255 (25.6, rounded to
    // 26). The two differ by at most 1, which is within the tolerance below.
    const Case cases[] = {
        {"white", {51, 153, 255}},
        {"black", {0, 0, 0}},
        {"red", {51, 0, 0}},
        {"gray", {25, 76, 127}},
        // No built-in of that name and no global texture: the default 2D texture (grey 0x80).
        {"", {26, 77, 128}},
    };
    Camera& camera = MakeCamera("camera", Vector3f(0, 0, -3), 0);
    // A green background reads as (0, 255, 0), which matches none of the cases, so a box that
    // fails to draw cannot pass.
    camera.SetBackgroundColor(ColorRGBAf{0, 1, 0, 1});
    MeshRenderer& box = MakeBox("box", Vector3f(0, 0, 0), nullptr);
    for (const bool program : {true, false})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(program ? "program, " : "texture stage, ") + "default \"" + c.defaultTexture +
                         "\"");
            // Each case gets a fresh material on the same box, so no texture or colour carries
            // over from the case before.
            box.SetMaterial(MakeTexturedMaterial(c.defaultTexture, program), 0);
            RenderFrameCameras();
            const Pixel pixel = ReadPixel(kSize / 2, kSize / 2);
            // Only red, green and blue are compared, each allowed to be off by 2 of 255 for
            // rounding.
            for (size_t i = 0; i < 3; ++i)
                EXPECT_LE(std::abs(pixel[i] - c.expected[i]), 2) << "channel " << i << " is " << pixel[i];
        }
    }
}

} // namespace
} // namespace Orvex::render_test
