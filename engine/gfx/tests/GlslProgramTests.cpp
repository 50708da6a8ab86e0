/*
 * Checks how GLSL programs are compiled, linked, fed with uniforms and drawn on real OpenGL ES
 * contexts, by reading pixels, counting GL calls and searching console text. A drawing case runs
 * in a set order: Create() builds the program, Activate() hands over its prepared bytes,
 * DrawQuad() lets the device upload its state and draws, and ReadPixel() fetches the result. The
 * graphics capabilities are state shared by the whole process, so a case that lowers a limit puts
 * the old value back. The GlslSource cases work on plain text and need no device.
 */
#include "GlslProgramFixture.h"

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "engine/gfx/gles2/GlslSource.h"
#include "engine/gfx/gles3/GfxDeviceGLES30.h"
#include "engine/gfx/internal/GpuProgramFactory.h"
#include "engine/shaders/CustomPropertyBlock.h"
#include "tests/support/gfx/GlCallRecorder.h"

#include <algorithm>

namespace Orvex
{
namespace
{

using Call = GlCallRecorder;

// Sets the first two diagonal elements and leaves z and w alone, so Scale(0.5f, 0.5f) takes the
// corner (1, 1, 0, 1) to (0.5, 0.5, 0, 1).
Matrix4x4f Scale(float x, float y)
{
    Matrix4x4f m;
    m.SetIdentity();
    m[0] = x;
    m[5] = y;
    return m;
}

// The text of the vertex shader a program was linked from.
std::string VertexShaderText(GLuint program)
{
    // Two slots are enough: an OpenGL ES 2 or 3 drawing program links one vertex and one fragment
    // shader. Their order is not relied on, so the loop asks each for its type.
    GLuint shaders[2] = {};
    GLsizei count = 0;
    glGetAttachedShaders(program, 2, &count, shaders);
    for (GLsizei i = 0; i < count; ++i)
    {
        GLint type = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
        if (type != GL_VERTEX_SHADER)
            continue;
        GLint length = 0;
        glGetShaderiv(shaders[i], GL_SHADER_SOURCE_LENGTH, &length);
        // The reported length counts the closing null, which therefore stays in the string;
        // searching with find() is not disturbed by it. The lower bound of 1 keeps the buffer from
        // being empty when the length is 0.
        std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderSource(shaders[i], length, nullptr, text.data());
        return text;
    }
    // Without a vertex shader the text is empty, so a caller searching it for a name finds nothing
    // instead of failing.
    return std::string();
}

// Follows one program from its source to pixels: first what was discovered about its inputs, then
// a draw whose position proves that projection and world matrix both reached the shader.
TEST_P(GlslProgramTest, CompilesLinksAndDrawsWithBuiltinTransforms)
{
    auto created = Create(kColorSource);
    ASSERT_NE(nullptr, created->program);
    ASSERT_TRUE(created->program->IsSupported());
    GpuProgramParameters& params = *created->output.parameters;
    EXPECT_TRUE(params.GetBuiltinParams().slots[kPerDrawMatrixMVP].IsUsed());
    ASSERT_EQ(1u, params.GetValueParams().size());
    EXPECT_STREQ("_Color", params.GetValueParams()[0].name.GetName());
    EXPECT_EQ(4, params.GetValueParams()[0].columns);
    // One vec4 of four floats takes 16 bytes, the size of what Pack() makes from four numbers
    // below.
    EXPECT_EQ(16, params.GetValuesSize());
    EXPECT_TRUE(created->output.channelAssigns->GetSourceMap() & 1u); // position feeds the vertex input
    EXPECT_EQ(0, created->output.channelAssigns->GetSourceForTarget(ChannelAssigns::kTargetPosition));

    // The object fills half the view, shifted right by the projection.
    Matrix4x4f projection;
    projection.SetIdentity();
    // Matrices are stored column by column, so element 12 is the x translation.
    projection[12] = 0.5f;
    m_Device->SetProjectionMatrix(projection);
    Matrix4x4f view;
    view.SetIdentity();
    m_Device->SetViewMatrix(view);
    // The quad shrinks to -0.5..0.5 on both axes, then the projection moves it to x 0..1. On the
    // 32 by 32 target that is columns 16 to 31 and rows 8 to 23.
    m_Device->SetWorldMatrix(Scale(0.5f, 0.5f));

    ClearTo(0, 0, 1);
    Activate(created->program.get(), &params, Pack({1, 0, 0, 1}));
    DrawQuad();
    // Pixel (20, 16) lies inside that area and is red. The next two lie left of it and above it,
    // so they must keep the blue of the clear.
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(20, 16));
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), ReadPixel(6, 16));
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), ReadPixel(20, 28));
}

// Properties set on the device win over the prepared material values for exactly one draw, after
// which the same program shows the prepared values again.
TEST_P(GlslProgramTest, PerDrawPropertiesOverrideOneDraw)
{
    auto created = Create(kColorSource);
    ASSERT_TRUE(created->program->IsSupported());
    GpuProgramParameters& params = *created->output.parameters;
    const std::vector<uint8_t> red = Pack({1, 0, 0, 1});
    ClearTo(0, 0, 0);

    CustomPropertyBlock block;
    block.AddVector(FastPropertyName("_Color"), Vector4f(0, 1, 0, 1));
    // A name the program lacks must be passed over without spoiling the property that does match.
    block.AddFloat(FastPropertyName("_NotInTheProgram"), 3.0f);
    m_Device->SetMaterialProperties(block);
    // The prepared value is red while the block says green, so the colour read back tells which of
    // the two won.
    Activate(created->program.get(), &params, red);
    DrawQuad();
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), ReadPixel(16, 16));
    // The draw has to clear the pending mark, or the green would leak into the next object drawn.
    EXPECT_FALSE(static_cast<GfxDeviceGLES*>(m_Device)->HasPendingMaterialProperties());

    DrawQuad(); // the copy was used up
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(16, 16));
}

// Redundant uploads are left out by comparing with what GL already holds. The first draw fills
// that state, and the recorder is made after it so that its calls are not counted.
TEST_P(GlslProgramTest, UnchangedUniformsAndProgramsAreNotUploadedAgain)
{
    auto created = Create(kColorSource);
    GpuProgramParameters& params = *created->output.parameters;
    const std::vector<uint8_t> red = Pack({1, 0, 0, 1});
    Activate(created->program.get(), &params, red);
    DrawQuad();

    GlCallRecorder recorder;
    // Preparing a draw is enough to trigger the uploads, so no quad is needed here.
    m_Device->BeforeDrawCall(false);
    EXPECT_EQ(0u, recorder.CountOf("Uniform4fv"));
    EXPECT_EQ(0u, recorder.CountOf("UseProgram"));
    EXPECT_EQ(1u, recorder.CountOf("UniformMatrix4fv")) << "matrices are always uploaded";

    const std::vector<uint8_t> blue = Pack({0, 0, 1, 1});
    Activate(created->program.get(), &params, blue);
    m_Device->BeforeDrawCall(false);
    // The recorder was not cleared, so this is the total for both preparations: none for the
    // repeated red and one for the blue.
    EXPECT_EQ(1u, recorder.CountOf("Uniform4fv"));
}

// UseProgramCached() skips the GL call when the name is the one it remembers. The memory must go
// when a program goes, or a new program given the same number would never be made current.
TEST_P(GlslProgramTest, ADeletedProgramsNameIsNotTrustedAsCurrent)
{
    auto created = Create(kColorSource);
    // Index 0 is the program without fog; the fog modes are the other indices.
    const GLuint name = created->program->GetGLProgram(0);
    GlCallRecorder recorder;
    UseProgramCached(name);
    EXPECT_EQ(0u, recorder.CountOf("UseProgram")) << "already current after creation";

    // The driver may hand the same name to the next program it makes.
    ForgetCurrentGlProgram(name);
    UseProgramCached(name);
    // Comparing the whole list also proves that the first, skipped call left nothing behind.
    EXPECT_EQ(std::vector<std::string>{Call::Format("UseProgram", name)}, recorder.Calls());

    // Destroying the owner has to drop the remembered name just as the explicit call did;
    // otherwise the next use would be skipped and the count would stay 0.
    created.reset();
    recorder.Clear();
    UseProgramCached(name);
    EXPECT_EQ(1u, recorder.CountOf("UseProgram"));
}

TEST_P(GlslProgramTest, IntegerUniformsAreTruncatedTowardZero)
{
    auto created = Create(WithFragment("uniform int _Count;\n"
                                       "void main() { gl_FragColor = vec4(float(_Count) * 0.25, 0.0, 0.0, 1.0); }\n"));
    ASSERT_TRUE(created->program->IsSupported());
    GpuProgramParameters& params = *created->output.parameters;
    ASSERT_EQ(1u, params.GetValueParams().size());
    EXPECT_EQ(kShaderParamInt, params.GetValueParams()[0].type);
    // The location is looked up from the parameter because the driver chooses it at link time.
    const int location = params.GetValueParams()[0].location;

    GlCallRecorder recorder;
    Activate(created->program.get(), &params, Pack({2.7f, 0, 0, 0}));
    DrawQuad();
    Activate(created->program.get(), &params, Pack({-2.7f, 0, 0, 0}));
    m_Device->BeforeDrawCall(false);
    EXPECT_TRUE(recorder.Contains(Call::Format("Uniform1iv", location, 1, static_cast<const int*>(nullptr))));
    // One upload for each value, since 2 and -2 differ and the second cannot be skipped as
    // unchanged.
    EXPECT_EQ(2u, recorder.CountOf("Uniform1iv"));
    GLint value = 0;
    // Reads the value back from the program object, so it is the last one uploaded, -2, that is
    // seen.
    glGetUniformiv(created->program->GetGLProgram(0), location, &value);
    EXPECT_EQ(-2, value);
}

// A mat3 uniform is fed from a 4x4 matrix, both for a material value and for the built-in normal
// matrix. Dropping the fourth row means skipping every fourth float, not copying the first nine.
TEST_P(GlslProgramTest, ThreeByThreeMatricesTakeTheUpperLeftOfTheirFourByFour)
{
    auto created = Create("#ifdef VERTEX\n"
                          "attribute vec4 _glesVertex;\n"
                          "uniform mat3 _glesNormalMatrix;\n"
                          "varying vec3 n;\n"
                          "void main() { n = _glesNormalMatrix * vec3(0.0, 0.0, 1.0); gl_Position = _glesVertex; }\n"
                          "#endif\n"
                          "#ifdef FRAGMENT\n"
                          "uniform mat3 _Basis;\n"
                          "varying vec3 n;\n"
                          "void main() { gl_FragColor = vec4(_Basis * n, 1.0); }\n"
                          "#endif\n");
    ASSERT_TRUE(created->program->IsSupported());
    GpuProgramParameters& params = *created->output.parameters;
    ASSERT_EQ(1u, params.GetValueParams().size());
    EXPECT_EQ(3, params.GetValueParams()[0].rows);
    ASSERT_TRUE(params.GetBuiltinParams().slots[kPerDrawMatrixNormal].IsUsed());

    Matrix4x4f world;
    // Sixteen different numbers make a wrongly picked element visible.
    for (int i = 0; i < 16; ++i)
        world[i] = static_cast<float>(i + 1);
    Matrix4x4f identity;
    identity.SetIdentity();
    // With an identity view the normal matrix depends on the world matrix alone, so both uniforms
    // can be held against the same nine numbers.
    m_Device->SetViewMatrix(identity);
    m_Device->SetWorldMatrix(world);

    // A prepared matrix is a 32-bit element count followed by its floats: 4 + 64 = 68 bytes here.
    // The count is 16 although the shader takes a mat3.
    const int32_t count = 16;
    std::vector<uint8_t> values(4 + sizeof(world.m_Data));
    std::memcpy(values.data(), &count, 4);
    std::memcpy(values.data() + 4, world.m_Data, sizeof(world.m_Data));
    Activate(created->program.get(), &params, values);
    DrawQuad();

    // Elements 0-2, 4-6 and 8-10 of the sixteen; 4, 8 and 12 belong to the fourth row and are
    // missing.
    const std::vector<float> upperLeft = {1, 2, 3, 5, 6, 7, 9, 10, 11};
    const GLuint program = created->program->GetGLProgram(0);
    for (const char* name : {"_Basis", "_glesNormalMatrix"})
    {
        std::vector<float> uploaded(9, 0.0f);
        glGetUniformfv(program, glGetUniformLocation(program, name), uploaded.data());
        EXPECT_EQ(upperLeft, uploaded) << name;
    }
}

// Uniform arrays are split into numbered names, light structures are renamed, built-ins are kept
// apart and vertex attributes get fixed slots. One program uses them all, because a linker may
// drop what is not used.
TEST_P(GlslProgramTest, DiscoversArraysAndFixedFunctionNames)
{
    auto created =
        Create("#ifdef VERTEX\n"
               "attribute vec4 _glesVertex;\n"
               "attribute vec3 _glesNormal;\n"
               "attribute vec4 _glesTANGENT;\n"
               "struct LightSource { vec4 diffuse; vec4 atten; };\n"
               "uniform LightSource _glesLightSource[4];\n"
               "uniform vec4 lights[4];\n"
               "uniform vec4 single[1];\n"
               "uniform mat4 _Object2World;\n"
               "uniform vec4 orvex_Scale;\n"
               "varying vec4 v;\n"
               "void main() {\n"
               "  v = lights[0] + lights[3] + single[0] + _glesLightSource[2].atten + _glesLightSource[1].diffuse\n"
               "    + orvex_Scale + vec4(_glesNormal, 0.0) + _glesTANGENT;\n"
               "  gl_Position = _Object2World * _glesVertex;\n"
               "}\n"
               "#endif\n"
               "#ifdef FRAGMENT\n"
               "varying vec4 v;\n"
               "void main() { gl_FragColor = v; }\n"
               "#endif\n");
    ASSERT_TRUE(created->program->IsSupported());
    GpuProgramParameters& params = *created->output.parameters;
    for (const char* name :
         {"lights0", "lights1", "lights2", "lights3", "single0", "orvex_LightAtten2", "orvex_LightColor1"})
        EXPECT_NE(nullptr, params.FindParam(FastPropertyName(name))) << name;
    // The whole array is offered too, for materials that set it in one block.
    const GpuProgramParameters::ValueParameter* whole = params.FindParam(FastPropertyName("lights"));
    // Both the whole array and its first element start at the same location, so "lights" can be
    // set in one call of four vectors or piece by piece.
    ASSERT_NE(nullptr, whole);
    EXPECT_EQ(4, whole->arraySize);
    EXPECT_EQ(params.FindParam(FastPropertyName("lights0"))->location, whole->location);
    // An array of one element is offered as "single0" and gets no second entry under its bare
    // name.
    EXPECT_EQ(nullptr, params.FindParam(FastPropertyName("single")));
    EXPECT_NE(params.FindParam(FastPropertyName("lights1"))->location,
              params.FindParam(FastPropertyName("lights0"))->location);
    // Per-draw built-ins never become ordinary parameters.
    EXPECT_EQ(nullptr, params.FindParam(FastPropertyName("_Object2World")));
    EXPECT_TRUE(params.GetBuiltinParams().slots[kPerDrawMatrixObjectToWorld].IsUsed());
    EXPECT_EQ(4, params.GetBuiltinParams().slots[kPerDrawVectorScaleSlot].rows);

    // "TANGENT" named twice: the tangent takes the first free texture coordinate target.
    const ChannelAssigns& channels = *created->output.channelAssigns;
    // Sources are vertex channels and targets are where they go. Source 1 is the normal and source
    // 5 the tangent, and the attribute location below is that same 5.
    EXPECT_EQ(1, channels.GetSourceForTarget(ChannelAssigns::kTargetNormal));
    EXPECT_EQ(5, channels.GetSourceForTarget(7));
    EXPECT_EQ(5, glGetAttribLocation(created->program->GetGLProgram(0), "_glesTANGENT"));

    // Named once only, the tangent is not bound.
    ChannelAssigns once;
    // An empty program object is enough: attribute names can be bound before any shader is
    // attached or linked.
    const GLuint program = glCreateProgram();
    EXPECT_TRUE(BindGlesVertexAttributes("attribute vec4 _glesVertex; // TANGENT\n", once, program));
    // Bit 5 of the source map stands for the tangent, the channel found at location 5 above.
    EXPECT_EQ(0u, once.GetSourceMap() & (1u << 5));
    glDeleteProgram(program);
}

// A texture reaches a sampler through the same prepared bytes as other values, as a
// TextureBindingData block copied in whole.
TEST_P(GlslProgramTest, SamplesTexturesBoundThroughPreparedValues)
{
    auto created = Create(WithFragment("uniform sampler2D _MainTex;\n"
                                       "void main() { gl_FragColor = texture2D(_MainTex, vec2(0.5)); }\n"));
    ASSERT_TRUE(created->program->IsSupported());
    GpuProgramParameters& params = *created->output.parameters;
    ASSERT_EQ(1u, params.GetTextureParams().size());
    EXPECT_EQ(80, params.GetValuesSize());

    const TextureID texture = m_Device->CreateTextureID();
    m_Device->SetTextureParams(texture, kTexDim2D, 0, 1, 1, false);
    const GLuint name = m_Device->GetNativeTextureID(texture);
    ASSERT_NE(0u, name);
    const unsigned char yellow[4] = {255, 255, 0, 255};
    // The texel is uploaded with plain GL calls, using the native name the device gave its texture
    // ID. A single texel makes the sampled coordinate irrelevant.
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, yellow);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_Device->InvalidateState(); // the test touched GL behind the device's back

    // Fields not set below start at zero before the structure is copied as bytes.
    TextureBindingData binding{};
    binding.textureID = texture;
    binding.flags = kTexDim2D | 0x100;
    std::vector<uint8_t> values(sizeof(binding));
    std::memcpy(values.data(), &binding, sizeof(binding));
    ClearTo(0, 0, 0);
    Activate(created->program.get(), &params, values);
    DrawQuad();
    EXPECT_EQ((std::vector<int>{255, 255, 0, 255}), ReadPixel(16, 16));

    // Programs compute their own coordinates: no unit asks for positions then.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m_Device->SetTextureTransform(0, kTexDim2D, kTexGenEyeLinear, false, identity);
    EXPECT_FALSE(m_Device->IsPositionRequiredForTexGen(0));
    EXPECT_FALSE(m_Device->IsPositionRequiredForTexGen());

    glDeleteTextures(1, &name);
}

// Two samplers against a limit of one unit: the program object is still returned, but reports
// itself unsupported.
TEST_P(GlslProgramTest, ProgramsWithMoreTexturesThanUnitsAreNotSupported)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const int units = caps.maxTexImageUnits;
    caps.maxTexImageUnits = 1;
    auto created =
        Create(WithFragment("uniform sampler2D _A;\n"
                            "uniform sampler2D _B;\n"
                            "void main() { gl_FragColor = texture2D(_A, vec2(0.5)) + texture2D(_B, vec2(0.5)); }\n"));
    // The limit is put back before the first assertion, because a failing ASSERT leaves the test
    // at once and later cases would run with the lowered value.
    caps.maxTexImageUnits = units;
    ASSERT_NE(nullptr, created->program);
    EXPECT_FALSE(created->program->IsSupported());
}

// A failed compile still gives a program object, but no parameters. Code using the result must ask
// IsSupported() before it touches output.parameters.
TEST_P(GlslProgramTest, CompileErrorsLeaveAnUnsupportedProgram)
{
    auto created = Create("#ifdef VERTEX\nvoid main() { gl_Position = undefinedThing; }\n#endif\n"
                          "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n");
    ASSERT_NE(nullptr, created->program);
    EXPECT_FALSE(created->program->IsSupported());
    EXPECT_EQ(nullptr, created->output.parameters);
}

// Each case lowers one capability just for the creation and expects both an unsupported program
// and a message naming the reason.
TEST_P(GlslProgramTest, DriverLimitsFailCreationWithAMessage)
{
    struct Case
    {
        const char* name;
        // A pointer to member lets one loop change a different limit for each case.
        int GraphicsCaps::*limit;
        int value;
        std::string source;
        const char* message;
    };
    // The second source has only two attributes and yet must fail at a limit of 3, so the check
    // does not go by their plain number.
    const Case cases[] = {
        {"vertex textures", &GraphicsCaps::maxVertexTextureUnits, 0,
         "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform sampler2D _Height;\n"
         "void main() { gl_Position = _glesVertex + texture2D(_Height, vec2(0.0)); }\n#endif\n"
         "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
         "GLES20: vprog textures are used, but not supported."},
        {"vertex attributes", &GraphicsCaps::maxVertexAttribs, 3,
         "#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\nvarying vec4 uv;\n"
         "void main() { uv = _glesMultiTexCoord0; gl_Position = _glesVertex; }\n#endif\n"
         "#ifdef FRAGMENT\nvarying vec4 uv;\nvoid main() { gl_FragColor = uv; }\n#endif\n",
         "Shader uses too many vertex attributes for this platform"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GraphicsCaps& caps = GetGraphicsCaps();
        const int saved = caps.*c.limit;
        caps.*c.limit = c.value;
        // Without clearing, the warning left by the previous case would satisfy the checks for
        // this one.
        m_Console.Clear();
        auto created = Create(c.source);
        caps.*c.limit = saved;
        ASSERT_NE(nullptr, created->program);
        EXPECT_FALSE(created->program->IsSupported());
        EXPECT_TRUE(m_Console.Contains(c.message));
        EXPECT_TRUE(m_Console.Contains("Warning: Creation of shader '' failed."));
    }
}

// Fog is added by making a variant of a linked program. Where the fog is worked out depends on the
// varyings the device offers, and both forms must give the same picture.
TEST_P(GlslProgramTest, FogVariantsMixTowardTheFogColour)
{
    // Enough varyings give the per-vertex form; too few the per-fragment one.
    struct Case
    {
        const char* name;
        int maxVaryingVectors;
        bool perVertex;
    };
    const Case cases[] = {{"per vertex", 8, true}, {"per fragment", 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GraphicsCaps& caps = GetGraphicsCaps();
        const int saved = caps.maxVaryingVectors;
        caps.maxVaryingVectors = c.maxVaryingVectors;
        auto created = Create(kColorSource);
        ASSERT_TRUE(created->program->IsSupported());
        GpuProgramParameters fogParams;
        ChannelAssigns channels;
        // Returns the fog mode when the variant exists and 0 when it does not, and fills
        // parameters and channels belonging to the variant.
        const int variant = Threadable().GetFogVariantProgram(created->program.get(), kFogLinear, fogParams, channels);
        // The lowered limit has to last until here, since the variant is made by the call above
        // and not by Create().
        caps.maxVaryingVectors = saved;
        ASSERT_EQ(kFogLinear, variant);
        EXPECT_NE(0u, created->program->GetGLProgram(kFogLinear));
        // The premultiplied fog colour appears in the vertex text only in the per-vertex form, so
        // its presence tells which form was built.
        EXPECT_EQ(c.perVertex,
                  VertexShaderText(created->program->GetGLProgram(kFogLinear)).find("_orvex_FogColorPreMul") !=
                      std::string::npos);
        // The fog uniforms are left to the device, so materials must not find them among the
        // ordinary parameters.
        EXPECT_EQ(nullptr, fogParams.FindParam(FastPropertyName("_orvex_FogParams")));
        ASSERT_NE(nullptr, fogParams.FindParam(FastPropertyName("_Color")));

        GfxFogParams fog;
        fog.mode = kFogLinear;
        fog.color = {0, 0, 1, 1};
        // Linear fog keeps (end - z) / (end - start) of the colour: (1 - 0) / 2 = 0.5. Half red
        // and half blue gives about 128 in each channel, with 2 allowed for rounding.
        fog.start = -1.0f;
        fog.end = 1.0f; // half fogged at depth 0
        m_Device->EnableFog(fog);
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device->SetProjectionMatrix(identity);
        m_Device->SetViewMatrix(identity);
        ClearTo(0, 0, 0);
        // Takes the variant's own parameters, because uniform locations belong to one linked
        // program and need not agree with those of the plain one.
        Activate(created->program.get(), &fogParams, Pack({1, 0, 0, 1}));
        DrawQuad();
        const std::vector<int> pixel = ReadPixel(16, 16);
        EXPECT_NEAR(128, pixel[0], 2);
        EXPECT_NEAR(128, pixel[2], 2);

        // With fog off the same program object must go back to its plain form and draw unmixed
        // red.
        m_Device->DisableFog();
        Activate(created->program.get(), created->output.parameters.get(), Pack({1, 0, 0, 1}));
        DrawQuad();
        EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(16, 16));
    }
}

// Runs every TEST_P case of the suite twice, on an OpenGL ES 2.0 and on a 3.0 device.
ORVEX_GFX_DEVICE_TEST_SUITE(GlslProgramTest);

// Fixes the version for cases that need OpenGL ES 3.0. They are TEST_F cases and have no test
// parameter, so the override also keeps the base class from calling GetParam().
class GlslProgramGLES30Test : public GlslProgramTest
{
protected:
    int ApiVersion() const override { return 3; }
};

TEST_F(GlslProgramGLES30Test, UniformBlockSizesUpToTheDriverLimitAreKept)
{
    // The index comes from the pixel position, so the linker cannot reduce the block to a few
    // constant elements.
    auto created = Create("#version 300 es\n"
                          "#ifdef VERTEX\n"
                          "in vec4 _glesVertex;\n"
                          "void main() { gl_Position = _glesVertex; }\n"
                          "#endif\n"
                          "#ifdef FRAGMENT\n"
                          "layout(std140) uniform BigBlock { vec4 data[4096]; };\n"
                          "out vec4 fragColor;\n"
                          "void main() { fragColor = data[int(gl_FragCoord.x)]; }\n"
                          "#endif\n");
    ASSERT_TRUE(created->program->IsSupported());
    const auto& buffers = created->output.parameters->GetConstantBuffers();
    ASSERT_EQ(1u, buffers.size());
    EXPECT_STREQ("BigBlock", buffers[0].name.GetName());
    // 4096 vectors of 16 bytes make 65536, one more than 16 bits can hold; a size kept in 16 bits
    // would come out as 0.
    EXPECT_EQ(65536, buffers[0].size);
}

// The transform of a quad drawn by a program whose model-view-projection matrix is `declaration`.
std::string TransformSource(const char* declaration)
{
    // The colour depends only on the pixel position, so two frames differ only where the quad
    // covers different pixels.
    return std::string("#version 300 es\n"
                       "#ifdef VERTEX\n"
                       "in vec4 _glesVertex;\n") +
           declaration +
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "out lowp vec4 fragColor;\n"
           "void main() { fragColor = vec4(gl_FragCoord.x / 32.0, gl_FragCoord.y / 32.0, 0.5, 1.0); }\n"
           "#endif\n";
}

// A built-in matrix may stand alone or inside a uniform block. Both must give the same frame, and
// the block's buffer should be sent only when its contents change.
TEST_F(GlslProgramGLES30Test, BuiltinMatricesInAUniformBlockDrawTheSameFrameAsPlainUniforms)
{
    auto plain = Create(TransformSource("uniform highp mat4 glstate_matrix_mvp;\n"));
    auto block = Create(TransformSource("layout(std140) uniform Transforms { highp mat4 glstate_matrix_mvp; };\n"));
    ASSERT_TRUE(plain->program->IsSupported());
    ASSERT_TRUE(block->program->IsSupported());
    ASSERT_EQ(1u, block->output.parameters->GetConstantBuffers().size());

    Matrix4x4f world;
    world.SetIdentity();
    // The second index is the column, so column 3 holds the translation. The corner (1, 1) goes to
    // x = 0.5 + 0.25 + 0.3 = 1.05 and y = -0.2 + 0.6 - 0.1 = 0.3.
    world.Get(0, 0) = 0.5f; // squeezed, turned a little and moved: every pixel tells a wrong matrix
    world.Get(0, 1) = 0.25f;
    world.Get(1, 0) = -0.2f;
    world.Get(1, 1) = 0.6f;
    world.Get(0, 3) = 0.3f;
    world.Get(1, 3) = -0.1f;
    // Captures the world matrix by reference, so the change made further down is seen by the next
    // frame.
    const auto frame = [&](Program& program)
    {
        ClearTo(0, 0, 0);
        m_Device->SetWorldMatrix(world);
        Activate(program.program.get(), program.output.parameters.get(), {});
        DrawQuad();
        std::vector<std::vector<int>> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(ReadPixel(x, y));
        return pixels;
    };
    const auto expected = frame(*plain);
    // Pixels are stored row by row, so index 16 + 512 is pixel (16, 16), inside the quad, while
    // the first is an uncovered corner. Two equal but empty frames would otherwise pass.
    EXPECT_NE(expected.front(), expected[kWidth / 2 + kWidth * kHeight / 2]) << "the quad covers part of the frame";

    GlCallRecorder recorder;
    EXPECT_EQ(frame(*block), expected);
    EXPECT_EQ(recorder.CountOf("BufferData"), 1u) << "the changed block goes up once";
    recorder.Clear();
    EXPECT_EQ(frame(*block), expected);
    EXPECT_EQ(recorder.CountOf("BufferData"), 0u) << "an unchanged block is not sent again";
    // Moves the quad by 0.6 in clip space, about 10 of the 32 pixels, which must cause one new
    // upload and a different frame.
    world.Get(0, 3) = -0.3f;
    recorder.Clear();
    const auto moved = frame(*block);
    EXPECT_EQ(recorder.CountOf("BufferData"), 1u);
    EXPECT_NE(moved, expected);
}

// A block over the limit is reported by name and adds no buffer, while one that fits is still
// accepted afterwards.
TEST_F(GlslProgramGLES30Test, AUniformBlockLargerThanTheDeviceAllowsIsRefused)
{
    const int limit = GetGraphicsCaps().maxUniformBlockSize;
    ASSERT_GT(limit, 0);
    auto& device = static_cast<GfxDeviceGLES30&>(*m_Device);
    const size_t before = device.GetUniformBuffers().GetCount();
    m_Console.Clear();
    // One vec4 more than the limit, so the size remains a multiple of 16 and only its amount can
    // be the reason for refusal.
    m_Device->SetConstantBufferInfo(FastPropertyName("TooBig").id, limit + 16);
    EXPECT_TRUE(m_Console.Contains("Uniform block 'TooBig' of")) << m_Console.Text();
    EXPECT_EQ(device.GetUniformBuffers().GetCount(), before);
    // OpenGL ES 3.0 guarantees blocks of at least 16384 bytes, so 256 fits on any such device.
    m_Device->SetConstantBufferInfo(FastPropertyName("JustRight").id, 256);
    EXPECT_EQ(device.GetUniformBuffers().GetCount(), before + 1);
}

// When no fog code can be added, the result is 0, the plain program, and the object is drawn
// without fog instead of vanishing.
TEST_F(GlslProgramGLES30Test, AFogVariantThatCannotBeMadeDrawsWithoutFog)
{
    auto created = Create("#version 300 es\n"
                          "#ifdef VERTEX\n"
                          "in vec4 _glesVertex;\n"
                          "void main() { gl_Position = _glesVertex; }\n"
                          "#endif\n"
                          "#ifdef FRAGMENT\n"
                          "out vec4 fragColor;\n"
                          "void main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n"
                          "#endif\n");
    ASSERT_TRUE(created->program->IsSupported());
    GpuProgramParameters fogParams;
    ChannelAssigns channels;
    m_Console.Clear();
    EXPECT_EQ(0, Threadable().GetFogVariantProgram(created->program.get(), kFogExp, fogParams, channels));
    EXPECT_TRUE(m_Console.Contains("failed to patch fog code into shader"));
    // Clearing here makes the next check speak for the second request alone: it must give 0 again
    // without repeating the work or the message.
    m_Console.Clear();
    EXPECT_EQ(0, Threadable().GetFogVariantProgram(created->program.get(), kFogExp, fogParams, channels));
    EXPECT_FALSE(m_Console.Contains("failed to patch")) << "a failed variant is not tried again";

    GfxFogParams fog;
    fog.mode = kFogExp;
    fog.density = 1.0f;
    m_Device->EnableFog(fog);
    ClearTo(0, 0, 0);
    Activate(created->program.get(), created->output.parameters.get(), {});
    DrawQuad();
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(16, 16));
}

// One combined source and the text expected for each of its two stages.
struct DefineBlockCase
{
    const char* text;
    const char* vertex;
    const char* fragment;
};

// Each stage gets the common text plus the body of its own block. The body begins with the line
// break after "#ifdef VERTEX", which is why "common\n" and "v\n" are joined with an empty line
// between them.
TEST(GlslSource, SplitsTheStagesOfACombinedSource)
{
    const DefineBlockCase cases[] = {
        {"common\n#ifdef VERTEX\nv\n#endif\n#ifdef FRAGMENT\nf\n#endif\n", "common\n\nv\n", "common\n\nf\n"},
        // No vertex block: the vertex stage is the common text alone.
        {"common\n#ifdef FRAGMENT\nf\n#endif\n", "common\n", "common\n\nf\n"},
        // Nested conditionals stay inside their block.
        {"#ifdef FRAGMENT\n#if A\nx\n#else\ny\n#endif\nz\n#endif\n", "", "\n#if A\nx\n#else\ny\n#endif\nz\n"},
        // A block without its "#endif" is no block: the common text stays whole.
        {"c\n#ifdef VERTEX\nv\n", "c\n#ifdef VERTEX\nv\n", "c\n#ifdef VERTEX\nv\n"},
    };
    for (const DefineBlockCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string vertex, fragment;
        SplitGlslStages(c.text, vertex, fragment);
        EXPECT_EQ(c.vertex, vertex);
        EXPECT_EQ(c.fragment, fragment);
    }
}

// GLSL wants #extension lines before any other code, so the precision statement goes behind the
// leading directives, or to the very front when there are none. The flag chooses highp over
// mediump.
TEST(GlslSource, PrecisionGoesAfterLeadingDirectives)
{
    EXPECT_EQ(
        "\n#extension GL_OES_standard_derivatives : enable\n#define X 1\nprecision mediump float;\nvoid main(){}",
        AddFragmentPrecision("\n#extension GL_OES_standard_derivatives : enable\n#define X 1\nvoid main(){}", false));
    EXPECT_EQ("precision highp float;\nvoid main(){}", AddFragmentPrecision("void main(){}", true));
}

using GpuProgramTextTest = GfxDeviceTest;

// The prefix of the text decides which kind of program is made, if any, and the device version
// decides whether that kind is available.
TEST_P(GpuProgramTextTest, PicksProgramsByPrefixAndRenderer)
{
    // One output serves all calls, so its errors add up. Of the five refusals only the empty and
    // the unknown text leave a message; the known but unusable prefixes give null silently. The
    // message quotes the first 10 characters, "bogus prog".
    CreateGpuProgramOutput output;
    EXPECT_EQ(nullptr, CreateGpuProgramFromText("", output));
    EXPECT_EQ(nullptr, CreateGpuProgramFromText("!!ARBvp1.0 stuff", output));
    EXPECT_EQ(nullptr, CreateGpuProgramFromText("vs_2_0 stuff", output));
    EXPECT_EQ(nullptr, CreateGpuProgramFromText("!!error", output));
    EXPECT_EQ(nullptr, CreateGpuProgramFromText("bogus program text", output));
    EXPECT_EQ((std::vector<std::string>{"Empty program string", "Unrecognized program string: bogus prog ..."}),
              output.errors);

    const bool gles3 = ApiVersion() == 3;
    // "!!GLES3" also begins with "!!GLES", so the longer prefix has to be told apart, or an OpenGL
    // ES 2.0 device would accept version 3 text.
    EXPECT_EQ(!gles3, IsGpuProgramTextSupported("!!GLES x"));
    EXPECT_EQ(gles3, IsGpuProgramTextSupported("!!GLES3 x"));
    EXPECT_FALSE(IsGpuProgramTextSupported("!!GLSL"));
    // A program for the other OpenGL ES version is not made.
    const char* other = gles3 ? "!!GLES void main(){}" : "!!GLES3 void main(){}";
    EXPECT_EQ(nullptr, CreateGpuProgramFromText(other, output));
}

ORVEX_GFX_DEVICE_TEST_SUITE(GpuProgramTextTest);

} // namespace

} // namespace Orvex
