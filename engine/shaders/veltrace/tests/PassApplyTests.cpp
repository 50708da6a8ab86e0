/*
 * Compiles small shaders against a real OpenGL ES 2.0 context, applies their passes and checks the
 * device state, the GL calls or a pixel read back. The fixture stands in for the shader library:
 * Compile stores each result in a static map, and the service hooks look names up there for
 * Fallback and UsePass. A shader that others refer to must therefore be compiled before them.
 * Device state is kept as a list of records per pass, the first made at build time and further
 * ones added for other property values. Each test starts with a new device and an empty map.
 */
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/ShaderCompiler.h"
#include "engine/shaders/veltrace/ShaderServices.h"
#include "engine/shaders/veltrace/TextureStages.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/gfx/GlCallRecorder.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Orvex;
using namespace Orvex::Veltrace;

namespace
{
// A real off-screen OpenGL ES 2.0 context with a current device.
class PassApplyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // Everything else needs the current context, so this comes first. A fatal failure here
        // makes gtest skip the test body, but TearDown still runs.
        if (!m_Gfx.Start(2, 16, 16, &error))
            GTEST_FAIL() << "no OpenGL ES device here: " << error;
        m_Device = GetGfxDevice();
        GetShaderServices().findShaderForBuild = &Find;
        GetShaderServices().getDefaultRuntimeShader = &ErrorShader;
    }

    void TearDown() override
    {
        // Shaders go before the device stops, while the objects they created there can still be
        // released. The hooks are cleared so that later code in the process cannot call into this
        // fixture.
        Shaders().clear();
        GetShaderServices().findShaderForBuild = nullptr;
        GetShaderServices().getDefaultRuntimeShader = nullptr;
        m_Gfx.Stop();
        m_Device = nullptr;
    }

    // Static because the hooks are plain function pointers and have no fixture instance to reach.
    static std::map<std::string, std::unique_ptr<RuntimeShader>>& Shaders()
    {
        static std::map<std::string, std::unique_ptr<RuntimeShader>> shaders;
        return shaders;
    }
    // Names must match exactly. The map keeps ownership; an unknown name gives null.
    static RuntimeShader* Find(const std::string& name, void*, int)
    {
        auto it = Shaders().find(name);
        return it != Shaders().end() ? it->second.get() : nullptr;
    }
    static RuntimeShader* ErrorShader() { return Find("Hidden/Error", nullptr, 0); }

    // Returns a borrowed pointer, or null with the reason in errors. Finish chooses the active
    // subshader before the shader is stored. Compiling another shader of the same name destroys
    // the earlier one, so pointers to it must not be used afterwards.
    RuntimeShader* Compile(const std::string& text, ShaderErrors& errors)
    {
        std::unique_ptr<ParsedShader> parsed;
        RuntimeShader* shader =
            CompileShaderSource(text, nullptr, 0, &parsed, errors, m_Device->GetRenderer(), nullptr);
        if (shader)
        {
            shader->Finish();
            Shaders()[parsed->name].reset(shader);
        }
        return shader;
    }

    // Reads from the current target, whose origin is at the lower left. The target is 16 x 16, so
    // (8, 8) lies next to the centre, well inside the quad.
    std::vector<int> ReadPixel(int x, int y) const
    {
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    void DrawQuad()
    {
        // Lets the device flush its pending state before the raw GL calls below draw with it.
        m_Device->BeforeDrawCall(false);
        // Four corners as x, y, z, w in strip order. With an identity matrix they cover the whole
        // clip space.
        static const float kQuad[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        // With no buffer bound, GL reads the pointer below as client memory, not as an offset into
        // a buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kQuad);
        glEnableVertexAttribArray(0);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
    }

    // Members are destroyed in reverse order, so the device goes before the data directory it may
    // still use.
    engine_test::ScopedDataHome m_Home;
    engine_test::HeadlessGfxDevice m_Gfx;
    GfxDevice* m_Device = nullptr;
};

// The default colour is green and the source blend factor comes from a property, so a wrong value
// source shows in the pixel: green for an ignored sheet colour, black for a factor of 0. The raw
// string ends at the first closing parenthesis followed directly by a quote, so the text must not
// contain that pair.
const char* const kColorShader = R"(Shader "Test/Color" {
Properties { _Color ("Colour", Color) = (0, 1, 0, 1) _SrcBlend ("Src", Float) = 1 }
SubShader { Pass {
  Blend [_SrcBlend] Zero
  ZTest Always ZWrite Off Cull Off
  Program "vp" { SubProgram "gles " {
    Vector 0 [_Color]
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
" } }
} } })";

TEST_F(PassApplyTest, AppliedPassSetsItsStateObjectsAndDrawsWithItsProgram)
{
    ShaderErrors errors;
    RuntimeShader* shader = Compile(kColorShader, errors);
    ASSERT_NE(nullptr, shader) << (errors.Empty() ? "" : errors.Entries().begin()->message);
    RuntimePass* pass = shader->subShaders[0]->passes[0];
    PropertySheet* sheet = shader->CreatePropertySheet();
    sheet->SetVector(FastPropertyName("_Color").id, {1, 0, 0, 1});

    // The record made at build time reads the global sheet, where the
    // blend property is absent (0); a material keys its own values.
    EXPECT_EQ(kBlendZero, pass->renderState.deviceStates.front().blend->sourceState.srcBlend);
    // The key is a hash over the float properties that the state depends on. Sheets with equal
    // values share one record.
    const int key = static_cast<int>(HashFloatProperties(shader->stateProperties, sheet));
    shader->PreparePasses(key, sheet);
    // One record from the build and one for this key, which is added at the end.
    ASSERT_EQ(2u, pass->renderState.deviceStates.size());
    const DeviceStateRecord& record = pass->renderState.deviceStates.back();
    EXPECT_EQ(kFuncAlways, record.depth->sourceState.depthFunc);
    EXPECT_EQ(0, record.depth->sourceState.depthWrite);
    EXPECT_EQ(kCullOff, record.raster->sourceState.cullMode);
    EXPECT_EQ(kBlendOne, record.blend->sourceState.srcBlend);
    EXPECT_EQ(kBlendZero, record.blend->sourceState.dstBlend);
    EXPECT_FALSE(pass->renderState.keyPerApply); // the blend property is declared

    // Blue appears in neither the default nor the sheet colour, so a draw that missed the pixel
    // would be noticed.
    m_Device->Clear(kGfxClearAll, {0, 0, 1, 1}, 1.0f, 0);
    // Created after the clear, so that the calls it holds come from Apply alone.
    GlCallRecorder recorder;
    ASSERT_NE(nullptr, pass->Apply(key, sheet, nullptr));
    // 519 is GL_ALWAYS and 2884 is GL_CULL_FACE, written in decimal as the recorder prints them.
    EXPECT_TRUE(recorder.Contains("DepthFunc(519)")) << ::testing::PrintToString(recorder.Calls());
    EXPECT_TRUE(recorder.Contains("Disable(2884)")); // no culling
    DrawQuad();
    // Source factor one and target factor zero leave plain red: 1 * red + 0 * blue.
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(8, 8));
    sheet->Release();
}

TEST_F(PassApplyTest, PassWithoutProgramsDrawsItsTextureStagesThroughTheDevice)
{
    ShaderErrors errors;
    RuntimeShader* shader = Compile(R"(Shader "Test/Stages" {
Properties { _MainTex ("Base", 2D) = "white" {} _Tint ("Tint", Color) = (1, 1, 1, 1) }
SubShader { Pass { ZTest Always ZWrite Off Cull Off
  SetTexture [_MainTex] { constantColor [_Tint] combine texture * constant }
} } })",
                                    errors);
    ASSERT_NE(nullptr, shader) << (errors.Empty() ? "" : errors.Entries().begin()->message);
    RuntimePass* pass = shader->subShaders[0]->passes[0];
    // A pass without programs needs this handle, which shows that the device accepted its texture
    // stages.
    ASSERT_NE(0u, pass->combinerHandle);
    PropertySheet* sheet = shader->CreatePropertySheet();
    const TextureID yellow = m_Device->CreateTextureID();
    const uint8_t texel[] = {255, 255, 0, 255};
    m_Device->UploadTexture2D(yellow, kTexDim2D, texel, 1, 1, kTexFormatRGBA32, 1, 0, 0);
    TextureDesc desc;
    desc.id = yellow;
    sheet->SetTexture(FastPropertyName("_MainTex").id, &desc);

    const struct
    {
        // The stage multiplies texel and tint: yellow (1, 1, 0) times (0, 1, 1) gives (0, 1, 0),
        // pure green.
        Vector4f tint;
        std::vector<int> expected;
    } cases[] = {
        {{1, 1, 1, 1}, {255, 255, 0, 255}}, // the texture itself
        {{0, 1, 1, 1}, {0, 255, 0, 255}},   // modulated by the constant colour
    };
    for (const auto& c : cases)
    {
        // The tint is changed without recompiling, so Apply has to read the sheet anew each time.
        sheet->SetVector(FastPropertyName("_Tint").id, c.tint);
        m_Device->Clear(kGfxClearAll, {0, 0, 1, 1}, 1.0f, 0);
        pass->Apply(0, sheet, nullptr);
        DrawQuad();
        EXPECT_EQ(c.expected, ReadPixel(8, 8)) << c.tint.x;
    }
    const StageTextureModes modes = GetStageTextureModes(FastPropertyName("_MainTex").id, sheet);
    EXPECT_EQ(yellow, modes.texture);
    EXPECT_EQ(0, modes.texGen);
    // A property that does not exist reports -1, which keeps it apart from 0, a texture without
    // generated coordinates.
    EXPECT_EQ(-1, GetStageTextureModes(FastPropertyName("_Nowhere").id, sheet).texGen);
    sheet->Release();
}

TEST_F(PassApplyTest, UndeclaredStatePropertiesKeyEachApply)
{
    ShaderErrors errors;
    RuntimeShader* shader = Compile("Shader \"Test/Keyed\" { SubShader { Pass { ZTest [_ZTestMode] } } }", errors);
    ASSERT_NE(nullptr, shader);
    RuntimePass* pass = shader->subShaders[0]->passes[0];
    // The shader has no Properties block, so the build cannot list this name among the values to
    // hash. Each Apply must work out the key itself.
    EXPECT_TRUE(pass->renderState.keyPerApply);
    PropertySheet sheet;
    sheet.SetFloat(FastPropertyName("_ZTestMode").id, 14.0f); // clamped to 8
    pass->Apply(0, &sheet, nullptr);
    // The key argument is 0 in both calls, so the new records come from the sheet's values alone:
    // the build's record, then one for 8 and one for 0.
    ASSERT_EQ(2u, pass->renderState.deviceStates.size());
    EXPECT_EQ(kFuncAlways, pass->renderState.deviceStates[1].depth->sourceState.depthFunc);
    sheet.SetFloat(FastPropertyName("_ZTestMode").id, -3.0f); // clamped to 0
    pass->Apply(0, &sheet, nullptr);
    ASSERT_EQ(3u, pass->renderState.deviceStates.size());
    EXPECT_EQ(kFuncDisabled, pass->renderState.deviceStates[2].depth->sourceState.depthFunc);
}

TEST_F(PassApplyTest, StencilOfTheWholeBlockGoesToTheFacesThatAreDrawn)
{
    struct Case
    {
        const char* cull;
        bool front, back;
    };
    // Culled faces keep the default operation. Cull Front draws only back faces, so Replace goes
    // to the back and the front stays at Keep; Cull Off gives it to both.
    const Case cases[] = {{"Cull Front", false, true}, {"Cull Off", true, true}, {"Cull Back", true, false}};
    for (const Case& c : cases)
    {
        ShaderErrors errors;
        const std::string text = std::string("Shader \"Test/Stencil\" { SubShader { Pass { ") + c.cull +
                                 " Stencil { Comp Always Pass Replace } } } }";
        // Each round replaces the previous shader of this name in the map, so nothing from an
        // earlier round may be read here.
        RuntimeShader* shader = Compile(text, errors);
        ASSERT_NE(nullptr, shader);
        const GfxStencilState& s = shader->subShaders[0]->passes[0]->renderState.deviceStates[0].stencil->sourceState;
        EXPECT_EQ(1, s.stencilEnable) << c.cull;
        EXPECT_EQ(c.front ? kStencilOpReplace : kStencilOpKeep, s.stencilPassOpFront) << c.cull;
        EXPECT_EQ(c.back ? kStencilOpReplace : kStencilOpKeep, s.stencilPassOpBack) << c.cull;
    }
    ShaderErrors errors;
    RuntimeShader* refOnly = Compile("Shader \"Test/Ref\" { SubShader { Pass { Stencil { Ref 3 } } } }", errors);
    ASSERT_NE(nullptr, refOnly);
    // A reference value alone changes neither test nor operation, so stencil stays disabled.
    EXPECT_EQ(0, refOnly->subShaders[0]->passes[0]->renderState.deviceStates[0].stencil->sourceState.stencilEnable);
}

TEST_F(PassApplyTest, UnsupportedBlendDropsTheSubShaderAndFallbackFillsIn)
{
    engine_test::ConsoleCapture console;
    ShaderErrors errors;
    // Has to be compiled first: the fallback below is resolved by name while the other shader is
    // being built.
    ASSERT_NE(nullptr, Compile("Shader \"Hidden/Error\" { SubShader { Pass { Color (1, 0, 1, 1) } } }", errors));
    // The capability is read at compile time, so it must be switched off before the shaders that
    // use LogicalXor.
    GetGraphicsCaps().hasBlendLogicOps = false;
    RuntimeShader* shader = Compile("Shader \"Test/Logic\" { SubShader { Pass { BlendOp LogicalXor } }\n"
                                    "Fallback \"Hidden/Error\" }",
                                    errors);
    ASSERT_NE(nullptr, shader);
    ASSERT_EQ(1u, shader->subShaders.size());
    // The fallback's pass is shared, not copied: the same pointer sits in both shaders, and the
    // count of 2 keeps it alive until both are gone.
    EXPECT_EQ(Find("Hidden/Error", nullptr, 0)->subShaders[0]->passes[0], shader->subShaders[0]->passes[0]);
    EXPECT_EQ(2, shader->subShaders[0]->passes[0]->refCount);

    // Without a fallback nothing can run: the compile yields nothing.
    ShaderErrors more;
    EXPECT_EQ(nullptr, Compile("Shader \"Test/Logic2\" { SubShader { Pass { BlendOp LogicalXor } } }", more));
    EXPECT_EQ("No subshaders can run on this graphics card", more.Entries().begin()->message);
    // Under Fallback Off the empty shader comes back, without that message, for its asset to report.
    ShaderErrors off;
    // Fallback Off is told apart from a missing Fallback: this one gives a non-null shader without
    // subshaders, so a caller must check the list before it takes the first entry.
    RuntimeShader* empty =
        Compile("Shader \"Test/Logic3\" { SubShader { Pass { BlendOp LogicalXor } } Fallback Off }", off);
    ASSERT_NE(nullptr, empty);
    EXPECT_TRUE(empty->subShaders.empty());
    EXPECT_TRUE(off.Entries().empty());
    EXPECT_TRUE(console.Contains("Shader 'Test/Logic': fallback") == false);
}

TEST_F(PassApplyTest, UsePassSharesThePassAndFindsOnlyTheFirstSubShader)
{
    ShaderErrors errors;
    ASSERT_NE(nullptr, Compile("Shader \"Lib\" { SubShader { Pass { Name \"Base\" } }\n"
                               "SubShader { Pass { Name \"Second\" } } }",
                               errors));
    RuntimeShader* user = Compile("Shader \"User\" { SubShader { UsePass \"Lib/BASE\" } }", errors);
    // The name "Base" was stored as BASE, so only the upper-case path finds it. The path itself is
    // not converted, which is why Lib/Base fails.
    ASSERT_NE(nullptr, user);
    EXPECT_EQ(2, user->subShaders[0]->passes[0]->refCount);
    EXPECT_EQ(nullptr, Compile("Shader \"User2\" { SubShader { UsePass \"Lib/Base\" } }", errors));
    // This spelling is right, but the pass sits in the second subshader, which is not searched.
    EXPECT_EQ(nullptr, Compile("Shader \"User3\" { SubShader { UsePass \"Lib/SECOND\" } }", errors));
}

TEST_F(PassApplyTest, LodChoosesTheActiveSubShader)
{
    ShaderErrors errors;
    RuntimeShader* shader = Compile("Shader \"Lod\" { SubShader { LOD 600 Pass { } } SubShader { LOD 300 Pass { } }\n"
                                    "SubShader { LOD 100 Pass { } } }",
                                    errors);
    ASSERT_NE(nullptr, shader);
    // The limit takes effect only when Finish runs again. 600 is above 400 and 300 is the first
    // that fits, hence index 1.
    shader->maximumLOD = 400;
    shader->Finish();
    EXPECT_EQ(1, shader->activeSubShader);
    shader->maximumLOD = 50;
    shader->Finish();
    // No subshader is at or below 50, so the choice falls back to the first one instead of none.
    EXPECT_EQ(0, shader->activeSubShader);
}

} // namespace
