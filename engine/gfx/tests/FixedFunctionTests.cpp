/*
 * Checks the shaders generated for fixed-function state in two ways: as text, and as pixels drawn
 * by a device. The text cases pack a FixedFunctionState into a key, generate a shader from that
 * key and search it for exact statements, so even a change of spacing in the generator shows here.
 * The drawing cases set the state through the device, draw an immediate quad and compare what they
 * read back with colours worked out on the CPU. Some of the result depends on the graphics caps,
 * which outlive a case, so a case that changes them puts the old value back.
 */
#include "RenderTargetFixture.h"

#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/FixedFunctionProgramGLES.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"

#include <cmath>

namespace Orvex
{
namespace
{

// The generator is given the key and not the state, so whatever a case sets must survive the
// packing to show up in the text.
std::string VertexText(const FixedFunctionState& state, int fogMode = 0, int version = 200)
{
    FixedFunctionStateKey key;
    BuildFixedFunctionStateKey(state, fogMode, key);
    std::string text;
    GenerateFixedFunctionVertexShader(text, key, version, false);
    return text;
}

// Key and text are made anew on each call. That lets the alpha test case change a cap between two
// calls and get a different shader from the same state.
std::string FragmentText(const FixedFunctionState& state, int fogMode = 0, int version = 200)
{
    FixedFunctionStateKey key;
    BuildFixedFunctionStateKey(state, fogMode, key);
    std::string text;
    GenerateFixedFunctionFragmentShader(text, key, version);
    return text;
}

// State with a single 2D stage. The colour and alpha combiner words are passed apart because the
// generator writes one statement when they are equal and two when they differ.
FixedFunctionState OneStage(uint32_t color, uint32_t alpha)
{
    FixedFunctionState state;
    state.stageCount = 1;
    state.stages[0] = {color, alpha, kTexDim2D, 0, true, false};
    return state;
}

// Counts matches that don't overlap, as the search goes on from the end of the last one. The part
// must not be empty, or the search would never move forward.
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// With no lights the all-directional flag still holds, and lightTypes has all its bits set. The
// vertex colour is then only emission plus material ambient times the scene's ambient, with alpha
// from the material's diffuse colour, so no light parameters may be declared.
TEST(FixedFunctionKeyTest, LightingWithoutLightsDeclaresTheMaterialOnly)
{
    FixedFunctionState state;
    state.lighting = true;
    FixedFunctionStateKey key;
    BuildFixedFunctionStateKey(state, 0, key);
    EXPECT_NE(0, key.flags & FixedFunctionStateKey::kAllDirectional);
    EXPECT_EQ(0xFFFFFFFFu, key.lightTypes);
    const std::string text = VertexText(state);
    EXPECT_NE(std::string::npos, text.find("uniform MaterialParameters _glesFrontMaterial;"));
    EXPECT_EQ(std::string::npos, text.find("LightSourceParameters"));
    EXPECT_NE(std::string::npos, text.find("    vec3 color        = _glesFrontMaterial.emission.rgb + "
                                           "_glesFrontMaterial.ambient.rgb * _glesLightModel.ambient.rgb;\n"));
    EXPECT_NE(std::string::npos, text.find("    float alpha = _glesFrontMaterial.diffuse.a;\n"));
}

// The fifth light is dropped without an error. Declarations and calls have to stop at the same
// number, since a sum that reads an undeclared slot would not compile.
TEST(FixedFunctionKeyTest, FiveLightsDeclareFourSlotsAndSumFour)
{
    FixedFunctionState state;
    state.lighting = true;
    state.lightCount = 5;
    // Fills the whole array, so that no light's type is left to the state's defaults.
    for (int& type : state.lightTypes)
        type = kLightPoint;
    const std::string text = VertexText(state);
    EXPECT_EQ(4, Count(text, "uniform vec4 orvex_LightColor"));
    EXPECT_EQ(4, Count(text, "    color += computePointLight(light"));
    // A point light's direction differs from vertex to vertex, so the shader needs the vertex
    // position in eye space.
    EXPECT_NE(std::string::npos, text.find("highp vec4 eyePosition"));
}

// Out of range input is brought into range while the key is built: nine stages become eight, and
// fog mode -1 becomes 0, the value the helpers above use by default.
TEST(FixedFunctionKeyTest, StageCountIsCappedAtEight)
{
    FixedFunctionState state;
    state.stageCount = 9;
    FixedFunctionStateKey key;
    BuildFixedFunctionStateKey(state, -1, key);
    EXPECT_EQ(8, key.stageCount);
    EXPECT_EQ(0, key.fogMode);
}

// Equal colour and alpha words give one rgba statement; different words give an rgb statement
// followed by one for alpha. The second lowest byte of a word holds the operation, 1 being the
// product.
TEST(FixedFunctionKeyTest, CombinerStatements)
{
    const uint32_t modulate = (1u << 24) | (1u << 16) | (1u << 8) | 3u;
    const uint32_t replaceAlpha = (1u << 24) | (5u << 16);
    // The 128 added to the operation brings the doubling at the end of the expected line. The lerp
    // takes its weight from the texture's alpha.
    const uint32_t lerpDouble = (2u << 24) | (0u << 16) | ((128u + 1u) << 8) | 2u;
    const struct
    {
        uint32_t color, alpha;
        const char* expected;
    } cases[] = {
        {modulate, modulate, "        color = (texture).rgba * (v_color).rgba;\n"},
        {modulate, replaceAlpha,
         "        color.rgb = (texture).rgb * (v_color).rgb;\n        color.a = (texture).a;\n"},
        {lerpDouble, lerpDouble,
         "        color = mix((_glesTextureEnvColor0).rgba, (prev).rgba, (texture).a) * float(2.0);\n"},
    };
    for (const auto& c : cases)
        EXPECT_NE(std::string::npos, FragmentText(OneStage(c.color, c.alpha)).find(c.expected)) << c.expected;
}

// The shader tests the opposite of the function set: "greater" lets a pixel pass, so "less or
// equal" discards it.
TEST(FixedFunctionKeyTest, AlphaTestDiscardsUnlessTheDriverTestsAlpha)
{
    FixedFunctionState state;
    state.alphaFunc = kFuncGreater;
    EXPECT_NE(std::string::npos, FragmentText(state).find("    if (color.a <=_glesAlphaTestReference)\n"));
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool saved = caps.hasQCOMAlphaTest;
    // With this cap the driver tests alpha itself, so the same state must now give a shader
    // without any discard.
    caps.hasQCOMAlphaTest = true;
    EXPECT_EQ(std::string::npos, FragmentText(state).find("discard"));
    // EXPECT failures don't leave the test, so this line is reached after one too and later cases
    // find the cap as it was.
    caps.hasQCOMAlphaTest = saved;
}

TEST(FixedFunctionKeyTest, VersionThreeHundredUsesItsDialect)
{
    const std::string vertex = VertexText(OneStage(1u << 16, 1u << 16), 1, 300);
    // Position 0 matters: GLSL ES 3.00 accepts the version directive only at the very start of the
    // source.
    EXPECT_EQ(0u, vertex.find("#version 300 es\n"));
    EXPECT_NE(std::string::npos, vertex.find("in highp vec4 _glesVertex;"));
    EXPECT_NE(std::string::npos, vertex.find("out lowp vec4 _glesFogVar;"));
    const std::string fragment = FragmentText(OneStage(1u << 16, 1u << 16), 1, 300);
    EXPECT_NE(std::string::npos, fragment.find("texture(u_sampler0, v_texCoord0)"));
    EXPECT_NE(std::string::npos, fragment.find("    _glesFragColor = color * _glesFogVar + _glesFogColorPreMul;\n"));
}

// Each drawing case starts from an opaque black target with its depth at 1, so a quad that was
// never drawn reads as black.
class FixedFunctionDrawTest : public RenderTargetTest
{
protected:
    void SetUp() override
    {
        RenderTargetTest::SetUp();
        // A fatal failure in the base set-up only returns from that function. Without this check
        // the clear would go on with a device that may not have been made.
        if (HasFatalFailure())
            return;
        m_Device->Clear(kGfxClearAll, {0, 0, 0, 1}, 1.0f, 0);
    }

    std::vector<int> Center() { return ReadPixel(kWidth / 2, kHeight / 2); }

    // Clamps first and then rounds to the nearest byte: 0.25 gives 63.75 and so 64, while 1.3
    // gives 255 and -0.2 gives 0. Expected sums may therefore leave the 0 to 1 range.
    static std::vector<int> Bytes(float r, float g, float b, float a)
    {
        const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {byte(r), byte(g), byte(b), byte(a)};
    }
};

TEST_P(FixedFunctionDrawTest, UnlitVertexColourIsDrawnAsIs)
{
    DrawImmediateQuad({0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_TRUE(ColorNear(Bytes(0.25f, 0.5f, 0.75f, 1.0f), Center(), 2));
}

TEST_P(FixedFunctionDrawTest, DirectionalLightMatchesTheCpuColour)
{
    const ColorRGBAf diffuse = {0.5f, 0.25f, 1.0f, 0.75f};
    const ColorRGBAf ambient = {0.2f, 0.1f, 0.0f, 1.0f};
    const ColorRGBAf lightColor = {1.0f, 0.5f, 0.4f, 1.0f};
    m_Device->SetFFLighting(true, false, 0);
    m_Device->SetMaterial({1, 1, 1, 1}, diffuse, {0, 0, 0, 1}, {0.1f, 0.0f, 0.0f, 1.0f}, 0.0f);
    m_Device->SetAmbient(ambient);
    GfxVertexLight light = {};
    light.position = {0.0f, 0.6f, 0.8f, 0.0f}; // travels away from the viewer, tilted
    light.color = lightColor;
    light.type = kLightDirectional;
    m_Device->SetLight(0, light);
    // Light 0 has to stay on through this call, as the expected colour includes its share.
    m_Device->DisableLights(1);
    // The quad's own colour is black, so it would show at once if it were drawn in place of the
    // lit colour.
    DrawImmediateQuad({0, 0, 0, 1});

    // The surface faces the viewer (normal -z); the light comes from -direction.
    const float nDotL = std::max(0.0f, 0.0f * -0.0f + 0.0f * -0.6f + -1.0f * -0.8f);
    // nDotL is 0.8, so green is 0.1 + 0.8 * 0.25 * 0.5 = 0.2 and blue is 0.8 * 1.0 * 0.4 = 0.32.
    // The light's share is capped at one by itself, before the sum is clamped in Bytes; alpha is
    // the material's diffuse alpha, unlit.
    std::vector<int> expected =
        Bytes(0.1f + 1.0f * ambient.r + std::min(1.0f, nDotL * diffuse.r * lightColor.r),
              0.0f + 1.0f * ambient.g + std::min(1.0f, nDotL * diffuse.g * lightColor.g),
              0.0f + 1.0f * ambient.b + std::min(1.0f, nDotL * diffuse.b * lightColor.b), diffuse.a);
    EXPECT_TRUE(ColorNear(expected, Center(), 3));
}

TEST_P(FixedFunctionDrawTest, LinearFogMatchesTheCpuColour)
{
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.color = {0.0f, 0.0f, 1.0f, 1.0f};
    fog.start = 0.0f;
    fog.end = 2.0f;
    m_Device->EnableFog(fog);
    const float z = 0.5f;
    DrawImmediateQuad({1.0f, 0.5f, 0.0f, 1.0f}, z);
    // (2 - 0.5) / 2 = 0.75 of the quad's colour is left and 0.25 of the blue fog is added, which
    // gives 0.75, 0.375, 0.25.
    const float visible = std::clamp((fog.end - z) / (fog.end - fog.start), 0.0f, 1.0f);
    EXPECT_TRUE(ColorNear(Bytes(1.0f * visible, 0.5f * visible, 1.0f * (1 - visible), 1.0f), Center(), 3));
}

// Colour and alpha use the same word, so one CPU function predicts all four channels. Some results
// leave the range on purpose of the clamp: adding gives red 0.78 + 0.5, drawn as 255, and
// subtracting gives green 0.39 - 1, drawn as 0.
TEST_P(FixedFunctionDrawTest, TextureCombinersMatchTheCpuColour)
{
    const std::vector<uint8_t> texel = {200, 100, 50, 255};
    const TextureID texture = MakeTexture(1, 1, texel);
    const ColorRGBAf primary = {0.5f, 1.0f, 0.5f, 1.0f};
    const float t[4] = {200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1.0f};
    const float p[4] = {primary.r, primary.g, primary.b, primary.a};
    const struct
    {
        uint32_t operation;
        float (*combine)(float texture, float primary);
    } cases[] = {
        {1, [](float a, float b) { return a * b; }},
        {2, [](float a, float b) { return a + b; }},
        {3, [](float a, float b) { return a + b - 0.5f; }},
        {4, [](float a, float b) { return a - b; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.operation);
        const uint32_t word = (1u << 24) | (1u << 16) | (c.operation << 8) | 3u;
        UseTextureStage(texture, word, word);
        // Clears between cases, so a draw that does nothing can't pass with the previous case's
        // pixel.
        m_Device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
        DrawImmediateQuad(primary);
        EXPECT_TRUE(
            ColorNear(Bytes(c.combine(t[0], p[0]), c.combine(t[1], p[1]), c.combine(t[2], p[2]), c.combine(t[3], p[3])),
                      Center(), 3));
    }
    m_Device->DeleteTexture(texture);
}

// The stage's texture matrix reaches the generated program (in the "_ffUVTransform" block on 3.0).
TEST_P(FixedFunctionDrawTest, TextureMatrixMovesTheStageCoordinates)
{
    const TextureID texture = MakeTexture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}); // red | green, clamped
    const uint32_t colorWord = (1u << 24) | (1u << 16);                             // the texture as it is
    const uint32_t alphaWord = (1u << 24) | (5u << 16);
    const struct
    {
        float shiftU;
        std::vector<int> left, right;
    } cases[] = {
        {0.0f, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {-0.5f, {255, 0, 0, 255}, {255, 0, 0, 255}}, // the right half now reads the left texel
        {0.5f, {0, 255, 0, 255}, {0, 255, 0, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shiftU);
        TextureBindingData binding = {};
        binding.textureID = texture;
        // The 0x100 bit is set only in the case without a shift, where the matrix filled in below
        // stays the identity.
        binding.flags = kTexDim2D | (c.shiftU == 0.0f ? 0x100 : 0);
        for (int i = 0; i < 16; ++i)
            binding.matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
        // Element 12 is the x translation of a column-major matrix, so it is added to u. With -0.5
        // the right reading point goes from 0.75 to 0.25, the red texel, and the left one to
        // -0.25, which clamps to red as well.
        binding.matrix[12] = c.shiftU;
        const ColorRGBAf constant = {0, 0, 0, 0};
        m_Device->SetTextureUnits(1, &binding, &constant, &colorWord, &alphaWord);
        m_Device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
        DrawImmediateQuad();
        EXPECT_EQ(c.left, ReadPixel(kWidth / 4, kHeight / 2));
        EXPECT_EQ(c.right, ReadPixel(kWidth * 3 / 4, kHeight / 2));
    }
    m_Device->DeleteTexture(texture);
}

// Alpha is tested in the fragment shader, so another alpha function needs a new program and
// fragment shader but must find the vertex shader already made.
TEST_P(FixedFunctionDrawTest, KeysDifferingOnlyInAlphaTestShareTheVertexShader)
{
    const FixedFunctionProgramCache& cache = static_cast<GfxDeviceGLES&>(*m_Device).GetFixedFunctionPrograms();
    // Makes the shaders the starting state needs before the counts are taken, and paints the
    // target white for the pixel check further down.
    DrawImmediateQuad();
    const size_t programs = cache.ProgramCount();
    const size_t vertexShaders = cache.VertexShaderCount();
    const size_t fragmentShaders = cache.FragmentShaderCount();

    GfxBlendState blend = {};
    // One and zero replace the target's colour, so a quad that got past the alpha test would show
    // as plain red.
    blend.srcBlend = blend.srcBlendAlpha = kBlendOne;
    blend.dstBlend = blend.dstBlendAlpha = kBlendZero;
    blend.renderTargetWriteMask = 15;
    blend.alphaTest = kFuncGreater;
    // The reference is 0.5 and the next quad's alpha 0.25, so "greater" fails for each of its
    // pixels.
    m_Device->SetBlendState(m_Device->CreateBlendState(blend), 0.5f);
    DrawImmediateQuad({1, 0, 0, 0.25f});
    EXPECT_EQ((std::vector<int>{255, 255, 255, 255}), Center()) << "the alpha test discarded the red quad";
    EXPECT_EQ(programs + 1, cache.ProgramCount());
    EXPECT_EQ(vertexShaders, cache.VertexShaderCount());
    EXPECT_EQ(fragmentShaders + 1, cache.FragmentShaderCount());
}

ORVEX_GFX_DEVICE_TEST_SUITE(FixedFunctionDrawTest);

} // namespace
} // namespace Orvex
