/*
 * Checks that programs created from identical source text sit on one linked GL program while each
 * user keeps its own parameter and channel description. The tests create several users, watch the
 * GL traffic through a GlCallRecorder and read back the middle pixel to see whose values a draw
 * used. A recorder counts from its construction or its last Clear, so its place in a test decides
 * which calls are judged. Besides sharing itself, the tests cover the points where it ends or must
 * not begin: the last user going away, differing text, other fog modes and a failed compile.
 */
#include "GlslProgramFixture.h"

#include "engine/gfx/GraphicsCaps.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{

class SharedGlslProgramTest : public GlslProgramTest
{
protected:
    // Draws `created` filling the view with `color` and returns the middle pixel.
    std::vector<int> DrawWith(Program& created, std::initializer_list<float> color)
    {
        // All three matrices are reset so that no transform left by an earlier draw can move the
        // quad off the pixel that is read.
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device->SetProjectionMatrix(identity);
        m_Device->SetViewMatrix(identity);
        m_Device->SetWorldMatrix(identity);
        // No test here expects black, so a draw that does nothing cannot pass.
        ClearTo(0, 0, 0);
        Activate(created.program.get(), created.output.parameters.get(), Pack(color));
        DrawQuad();
        return ReadPixel(16, 16);
    }
};

TEST_P(SharedGlslProgramTest, ProgramsFromTheSameSourceShareOneLinkedProgram)
{
    auto first = Create(kColorSource);
    ASSERT_TRUE(first->program->IsSupported());
    // The count is taken with the first program already listed; the check below then needs no
    // assumption about what else is in the list.
    const size_t listed = GetSharedGlslProgramCount();

    GlCallRecorder recorder;
    auto second = Create(kColorSource);
    ASSERT_TRUE(second->program->IsSupported());
    // Index 0 is the program as created; the fog variants of a later test are asked for by their
    // fog mode.
    EXPECT_EQ(first->program->GetGLProgram(0), second->program->GetGLProgram(0));
    EXPECT_EQ(listed, GetSharedGlslProgramCount());
    EXPECT_EQ(0u, recorder.CountOf("LinkProgram"));
    EXPECT_EQ(0u, recorder.CountOf("CompileShader"));
    EXPECT_EQ(0u, recorder.CountOf("CreateProgram"));

    // The second program knows its own parameters and channels all the same.
    ASSERT_EQ(1u, second->output.parameters->GetValueParams().size());
    EXPECT_STREQ("_Color", second->output.parameters->GetValueParams()[0].name.GetName());
    EXPECT_EQ(0, second->output.channelAssigns->GetSourceForTarget(ChannelAssigns::kTargetPosition));

    // The order first, second, first matters: the last draw would come out green if the first user
    // trusted that the red it had set was still in the program.
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(*first, {1, 0, 0, 1}));
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), DrawWith(*second, {0, 1, 0, 1}));
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(*first, {1, 0, 0, 1}));
}

TEST_P(SharedGlslProgramTest, AValueSetThroughOneUserIsNotTakenAsTheOthersLastValue)
{
    auto first = Create(kColorSource);
    auto second = Create(kColorSource);
    ASSERT_EQ(first->program->GetGLProgram(0), second->program->GetGLProgram(0));
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(*first, {1, 0, 0, 1}));
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), DrawWith(*second, {0, 0, 1, 1}));

    // The program holds blue now; red must be uploaded again for the first.
    GlCallRecorder recorder;
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(*first, {1, 0, 0, 1}));
    EXPECT_EQ(1u, recorder.CountOf("Uniform4fv"));
    recorder.Clear();
    // The second user itself last set blue, but the program has held red since the draw above. The
    // comparison must therefore be with the program's value: one kept per user would see blue
    // against red and upload needlessly.
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(*second, {1, 0, 0, 1}));
    EXPECT_EQ(0u, recorder.CountOf("Uniform4fv")) << "the same value is already in the shared program";
}

TEST_P(SharedGlslProgramTest, DestroyingOneUserKeepsTheOtherDrawing)
{
    auto first = Create(kColorSource);
    auto second = Create(kColorSource);
    // The name is kept as a plain number because it is still checked after the program object it
    // came from is destroyed.
    const GLuint name = first->program->GetGLProgram(0);
    ASSERT_EQ(name, second->program->GetGLProgram(0));

    GlCallRecorder recorder;
    first.reset();
    EXPECT_EQ(0u, recorder.CountOf("DeleteProgram"));
    // This check alone would not be enough, since GL keeps a deleted program alive while it is in
    // use; hence the DeleteProgram count as well.
    EXPECT_EQ(GL_TRUE, glIsProgram(name));
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), DrawWith(*second, {0, 1, 0, 1}));

    // A program made after that still shares the one left.
    auto third = Create(kColorSource);
    EXPECT_EQ(name, third->program->GetGLProgram(0));
    third.reset();
    // Clearing after the third user is released limits the count to what releasing the last user
    // does.
    recorder.Clear();
    second.reset();
    EXPECT_EQ(1u, recorder.CountOf("DeleteProgram"));
    const std::vector<std::string> calls = recorder.Calls();
    // The count does not tell which program was deleted, so the call is also looked up with its
    // name.
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), GlCallRecorder::Format("DeleteProgram", name)));

    // With its last user gone the program is linked anew.
    auto fresh = Create(kColorSource);
    ASSERT_TRUE(fresh->program->IsSupported());
    // The new name is not compared with the old one, because GL may hand out a deleted name again.
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(*fresh, {1, 0, 0, 1}));
}

TEST_P(SharedGlslProgramTest, DifferentTextsAndFogVariantsGetTheirOwnPrograms)
{
    auto plain = Create(kColorSource);
    // The extra line makes the text differ, and that is enough for a separate program, whatever
    // the shader does with the define.
    auto defined = Create(std::string("#define DARKER 1\n") + kColorSource);
    ASSERT_TRUE(defined->program->IsSupported());
    EXPECT_NE(plain->program->GetGLProgram(0), defined->program->GetGLProgram(0));
    auto other = Create(WithFragment("void main() { gl_FragColor = vec4(1.0, 1.0, 0.0, 1.0); }\n"));
    ASSERT_TRUE(other->program->IsSupported());
    EXPECT_NE(plain->program->GetGLProgram(0), other->program->GetGLProgram(0));
    // This fragment shader writes constant yellow, so the red passed in must not show.
    EXPECT_EQ((std::vector<int>{255, 255, 0, 255}), DrawWith(*other, {1, 0, 0, 1}));
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), DrawWith(*plain, {1, 0, 0, 1}));

    auto twin = Create(kColorSource);
    GpuProgramParameters fogParams;
    // The twin gets a parameter object of its own, so the last check shows that it is filled even
    // when the variant is shared.
    GpuProgramParameters twinFogParams;
    ChannelAssigns channels;
    // The returned mode must be the one asked for, or the comparisons below would not be looking
    // at fog variants.
    ASSERT_EQ(kFogLinear, Threadable().GetFogVariantProgram(plain->program.get(), kFogLinear, fogParams, channels));
    ASSERT_EQ(kFogExp, Threadable().GetFogVariantProgram(plain->program.get(), kFogExp, fogParams, channels));
    ASSERT_EQ(kFogLinear, Threadable().GetFogVariantProgram(twin->program.get(), kFogLinear, twinFogParams, channels));
    EXPECT_NE(plain->program->GetGLProgram(0), plain->program->GetGLProgram(kFogLinear));
    EXPECT_NE(plain->program->GetGLProgram(kFogLinear), plain->program->GetGLProgram(kFogExp));
    EXPECT_EQ(plain->program->GetGLProgram(kFogLinear), twin->program->GetGLProgram(kFogLinear));
    EXPECT_NE(nullptr, twinFogParams.FindParam(FastPropertyName("_Color")));
}

TEST_P(SharedGlslProgramTest, ASecondUserTakesTheUniformsAndSamplerUnitsWithoutAskingTheDriver)
{
    const std::string source =
        WithFragment("uniform sampler2D _A;\n"
                     "uniform sampler2D _B;\n"
                     "void main() {\n"
                     "  gl_FragColor = vec4(texture2D(_A, vec2(0.5)).r, texture2D(_B, vec2(0.5)).g,"
                     " 0.0, 1.0);\n"
                     "}\n");
    auto first = Create(source);
    ASSERT_TRUE(first->program->IsSupported());

    GlCallRecorder recorder;
    auto second = Create(source);
    ASSERT_TRUE(second->program->IsSupported());
    ASSERT_EQ(first->program->GetGLProgram(0), second->program->GetGLProgram(0));
    // Uniform1i is the call that assigns sampler units and BindAttribLocation only takes effect at
    // a link; the others query the linked program.
    for (const char* call :
         {"GetActiveUniform", "GetUniformLocation", "GetProgramiv", "Uniform1i", "BindAttribLocation"})
        EXPECT_EQ(0u, recorder.CountOf(call)) << call;

    const GpuProgramParameters& mine = *first->output.parameters;
    const GpuProgramParameters& theirs = *second->output.parameters;
    EXPECT_EQ(mine.GetValuesSize(), theirs.GetValuesSize());
    ASSERT_EQ(2u, theirs.GetTextureParams().size());
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(mine.GetTextureParams()[i].name, theirs.GetTextureParams()[i].name);
        EXPECT_EQ(mine.GetTextureParams()[i].index, theirs.GetTextureParams()[i].index);
    }
    EXPECT_EQ(mine.GetValueParams().size(), theirs.GetValueParams().size());
    EXPECT_EQ(0, second->output.channelAssigns->GetSourceForTarget(ChannelAssigns::kTargetPosition));

    // _A red and _B green: only samplers on their own units give yellow.
    const unsigned char red[4] = {255, 0, 0, 255};
    const unsigned char green[4] = {0, 255, 0, 255};
    auto textureOf = [this](const unsigned char* texel)
    {
        // The device makes the ID, but the single texel is uploaded with direct GL calls that the
        // device does not see.
        const TextureID texture = m_Device->CreateTextureID();
        m_Device->SetTextureParams(texture, kTexDim2D, 0, 1, 1, false);
        glBindTexture(GL_TEXTURE_2D, m_Device->GetNativeTextureID(texture));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glBindTexture(GL_TEXTURE_2D, 0);
        return texture;
    };
    const TextureID a = textureOf(red);
    const TextureID b = textureOf(green);
    m_Device->InvalidateState(); // the test touched GL behind the device's back
    auto valuesFor = [&](const GpuProgramParameters& params)
    {
        // The values are raw TextureBindingData records, one after another in the order of the
        // texture parameters.
        std::vector<uint8_t> values;
        for (const auto& texture : params.GetTextureParams())
        {
            TextureBindingData binding{};
            binding.textureID = texture.name == FastPropertyName("_A") ? a : b;
            binding.flags = kTexDim2D | 0x100;
            const auto* bytes = reinterpret_cast<const uint8_t*>(&binding);
            values.insert(values.end(), bytes, bytes + sizeof(binding));
        }
        return values;
    };
    // The second user draws first, so it cannot profit from anything a draw of the first has set
    // up.
    for (Program* created : {second.get(), first.get()})
    {
        ClearTo(0, 0, 0);
        Activate(created->program.get(), created->output.parameters.get(), valuesFor(*created->output.parameters));
        DrawQuad();
        // With both samplers on the red texture the pixel would be 255, 0, 0; on the green one 0,
        // 255, 0; with the two swapped, black.
        EXPECT_EQ((std::vector<int>{255, 255, 0, 255}), ReadPixel(16, 16));
    }
}

TEST_P(SharedGlslProgramTest, AProgramThatFailedIsNotHandedOut)
{
    const std::string broken = WithFragment("void main() { gl_FragColor = undefinedThing; }\n");
    auto first = Create(broken);
    // A compile error does not make Create fail: the object is still returned, and the failure is
    // read from IsSupported.
    ASSERT_FALSE(first->program->IsSupported());
    GlCallRecorder recorder;
    auto second = Create(broken);
    EXPECT_FALSE(second->program->IsSupported());
    EXPECT_EQ(1u, recorder.CountOf("CreateProgram")) << "compiled again, not taken from the failed one";
}

ORVEX_GFX_DEVICE_TEST_SUITE(SharedGlslProgramTest);

} // namespace
} // namespace Orvex
