/*
 * Checks materials from three sides: pixels read back after a draw, the saved properties compared
 * with the live property sheet, and values that survive serialization or a built data file. Saved
 * properties hold what is written to disk, while the sheet holds what the shader receives, and
 * several tests depend on the difference between them. Most tests create a material from a small
 * shader text, set values, call SetPass and draw a quad. SetPass comes before each draw and must
 * return non-null.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/assets/tests/ShaderTestSupport.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/textures/Texture2D.h"
#include "tools/databuilder/DataBuilder.h"
#include "tools/databuilder/FieldValue.h"
#include "tools/databuilder/generators/TextureContent.h"

#include <cmath>

using namespace Orvex;
using namespace Orvex::shader_test;

namespace
{
class MaterialTest : public ShaderAssetTest
{
protected:
    void TearDown() override
    {
        // The colour space is global, so the test that switches it to linear must not affect the
        // ones after it.
        SetActiveColorSpace(0);
        ShaderAssetTest::TearDown();
    }
    // Makes a 2 by 2 texture of one opaque colour, so the pixel read back does not depend on where
    // the texture is sampled.
    Texture2D* MakeTexture(uint8_t r, uint8_t g, uint8_t b)
    {
        Texture2D* texture = ProduceObject<Texture2D>(kMemTexture);
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 4; ++i)
            pixels.insert(pixels.end(), {r, g, b, 255});
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(FillTextureFromPixels(*texture, 2, 2, kTexFormatRGBA32, pixels, false, error)) << error;
        texture->AwakeAfterLoad(kAwakeCreatedOrCloned);
        return texture;
    }
    Material* ColorTextureMaterial() { return MakeMaterial(MakeShader(kColorTextureShaderText)); }
};

const FastPropertyName kColor("_Color");
const FastPropertyName kMainTex("_MainTex");
const FastPropertyName kTint("_Tint");
const FastPropertyName kGloss("_Gloss");

// Colour and texture are multiplied: (0, 1, 1) times yellow (1, 1, 0) leaves green. The second
// draw changes just the colour, giving (1, 0, 0), and so shows that a new SetPass picks up a value
// changed after the first one.
TEST_F(MaterialTest, SetPassDrawsWithTheMaterialsColourAndTexture)
{
    Material* material = ColorTextureMaterial();
    ASSERT_TRUE(material->GetShader()->IsSupported());
    material->SetColor(kColor, ColorRGBAf{0, 1, 1, 1});
    material->SetTexture(kMainTex, MakeTexture(255, 255, 0));
    ClearScreen();
    ASSERT_NE(nullptr, material->SetPass(0));
    DrawQuad();
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), ReadPixel(8, 8));

    material->SetColor(kColor, ColorRGBAf{1, 0, 0, 1});
    ClearScreen();
    ASSERT_NE(nullptr, material->SetPass(0));
    DrawQuad();
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), ReadPixel(4, 4));
}

// Declares no properties, so _Weights reaches it through the sheet alone. The eight vectors take
// 32 floats, twice the 16 of a matrix, and the elements 4 and 7 that it reads lie wholly in the
// second half.
const char* const kWeightsShaderText = R"(Shader "Test/Weights" {
SubShader { Pass {
  ZTest Always ZWrite Off Cull Off
  Program "vp" { SubProgram "gles " {
    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
uniform highp vec4 _Weights[8];
void main() { gl_FragColor = vec4(_Weights[0].x, _Weights[4].y, _Weights[7].w, 1.0); }
#endif
" } }
} } })";

TEST_F(MaterialTest, AnArrayLongerThanAMatrixReachesTheShaderWhole)
{
    Material* material = MakeMaterial(MakeShader(kWeightsShaderText));
    ASSERT_TRUE(material->GetShader()->IsSupported());
    // Element 0 x, element 4 y (float 17) and element 7 w (float 31).
    struct Case
    {
        float x, y, w;
        std::vector<int> pixel;
    };
    // The second case swaps x and y, so values left over from the first would show up in the
    // pixel.
    for (const Case& c : {Case{1, 0, 1, {255, 0, 255, 255}}, Case{0, 1, 1, {0, 255, 255, 255}}})
    {
        std::vector<float> weights(32, 0.0f);
        weights[0] = c.x;
        weights[17] = c.y;
        weights[31] = c.w;
        // Scripts hand arrays to the material's sheet as one block of floats.
        const_cast<Veltrace::PropertySheet&>(material->GetProperties())
            .SetFloatArray(FastPropertyName("_Weights").id, 32, weights.data());
        ClearScreen();
        ASSERT_NE(nullptr, material->SetPass(0));
        DrawQuad();
        EXPECT_EQ(c.pixel, ReadPixel(8, 8));
    }
}

// Each element is set under its own name, the array's name followed by the index, and _Weights
// itself is not set. Element 0 is left out and must read as zero: red 0, green 1 from element 4,
// blue 1 from the w of element 7.
TEST_F(MaterialTest, ArrayElementsSetOneByOneStillDrawWithoutTheWholeArray)
{
    Material* material = MakeMaterial(MakeShader(kWeightsShaderText));
    ASSERT_TRUE(material->GetShader()->IsSupported());
    material->SetColor(FastPropertyName("_Weights4"), ColorRGBAf{0, 1, 0, 0});
    material->SetColor(FastPropertyName("_Weights7"), ColorRGBAf{0, 0, 0, 1});
    ClearScreen();
    ASSERT_NE(nullptr, material->SetPass(0));
    DrawQuad();
    EXPECT_EQ((std::vector<int>{0, 255, 255, 255}), ReadPixel(8, 8));
}

// Nothing is set here, so every value found comes from the shader's defaults. Vector properties
// are saved among the colours, as _Tint shows. Texture placement is saved as scale 1 and offset 0
// in the texture entry and not as a separate _MainTex_ST colour.
TEST_F(MaterialTest, BuildingAddsShaderDefaultsToTheSavedProperties)
{
    Material* material = ColorTextureMaterial();
    const OrvexPropertySheet& saved = material->GetSavedProperties();
    ASSERT_EQ(1u, saved.floats.count(kGloss));
    EXPECT_FLOAT_EQ(0.5f, saved.floats.at(kGloss));
    ASSERT_EQ(1u, saved.colors.count(kColor));
    EXPECT_EQ(1u, saved.colors.count(kTint));
    EXPECT_EQ(0u, saved.colors.count(FastPropertyName("_MainTex_ST")));
    ASSERT_EQ(1u, saved.texEnvs.count(kMainTex));
    EXPECT_FLOAT_EQ(1, saved.texEnvs.at(kMainTex).scale.x);
    EXPECT_FLOAT_EQ(0, saved.texEnvs.at(kMainTex).offset.y);
    EXPECT_TRUE(saved.texEnvs.at(kMainTex).texture.IsNull());
}

TEST_F(MaterialTest, PropertiesOfEveryKindSetAndGet)
{
    Material* material = ColorTextureMaterial();
    material->SetFloat(kGloss, 0.25f);
    EXPECT_FLOAT_EQ(0.25f, material->GetFloat(kGloss));
    EXPECT_FLOAT_EQ(0.25f, material->GetSavedProperties().floats.at(kGloss));

    material->SetColorComponent(kColor, 2, 0.75f);
    EXPECT_FLOAT_EQ(0.75f, material->GetColor(kColor).b);
    EXPECT_FLOAT_EQ(0.75f, material->GetSavedProperties().colors.at(kColor).b);

    // The shader text does not need to declare a name for HasProperty to find it; a value in the
    // sheet is enough, as with the buffer further down.
    const float matrix[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    const FastPropertyName kMatrix("_Matrix");
    material->SetMatrix(kMatrix, matrix);
    EXPECT_TRUE(material->HasProperty(kMatrix));

    Texture2D* texture = MakeTexture(1, 2, 3);
    material->SetTexture(kMainTex, texture);
    EXPECT_EQ(texture, material->GetTexture(kMainTex));
    material->SetTextureScale(kMainTex, 2, 3);
    material->SetTextureOffset(kMainTex, 0.5f, 0.25f);
    // Component 1 is the vertical scale, so this replaces the 3 set above with 4. The sheet keeps
    // scale and offset in one vector, here (2, 4, 0.5, 0.25), which is why indices 1 and 3 are
    // checked below.
    material->SetTexturePlacementComponent(kMainTex, 1, 4);
    const OrvexTexEnv& texEnv = material->GetSavedProperties().texEnvs.at(kMainTex);
    EXPECT_FLOAT_EQ(2, texEnv.scale.x);
    EXPECT_FLOAT_EQ(4, texEnv.scale.y);
    EXPECT_FLOAT_EQ(0.5f, texEnv.offset.x);
    const Veltrace::TexturePropertyValue* value = material->GetProperties().FindTextureValue(kMainTex.id);
    ASSERT_NE(nullptr, value);
    EXPECT_FLOAT_EQ(4, value->scaleOffset[1]);
    EXPECT_FLOAT_EQ(0.25f, value->scaleOffset[3]);

    const FastPropertyName kBuffer("_Buffer");
    material->SetBuffer(kBuffer, 42);
    EXPECT_EQ(42, material->GetProperties().GetHandle(kBuffer.id));
    EXPECT_TRUE(material->HasProperty(kBuffer));
    EXPECT_FALSE(material->HasProperty(FastPropertyName("_Nothing")));
}

TEST_F(MaterialTest, UndeclaredNamesLiveInTheSheetOnly)
{
    Material* material = ColorTextureMaterial();
    const FastPropertyName kExtra("_Extra");
    material->SetFloat(kExtra, 3);
    EXPECT_FLOAT_EQ(3, material->GetFloat(kExtra));
    EXPECT_EQ(0u, material->GetSavedProperties().floats.count(kExtra));
    // Setting even the same shader builds the sheet anew from the saved properties, and _Extra was
    // not among them, so it reads as 0 afterwards.
    material->SetShader(material->GetShader());
    EXPECT_FLOAT_EQ(0, material->GetFloat(kExtra));
}

// The saved colour keeps the value as given and the sheet gets the linear one: ((0.5 + 0.055) /
// 1.055) to the power 2.4 is about 0.214. Alpha is not converted, and GetColor converts back,
// hence the small tolerance.
TEST_F(MaterialTest, ColoursAreLinearInTheSheetWhenRenderingLinear)
{
    SetActiveColorSpace(1);
    Material* material = ColorTextureMaterial();
    material->SetColor(kColor, ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(0.5f, material->GetSavedProperties().colors.at(kColor).r);
    const Vector4f sheet = material->GetProperties().Vectors().at(kColor.id);
    EXPECT_NEAR(0.214f, sheet.x, 0.002f);
    EXPECT_FLOAT_EQ(0.5f, sheet.w);
    EXPECT_NEAR(0.5f, material->GetColor(kColor).r, 1e-4f);
    // A vector property is not a colour: no conversion.
    material->SetColor(kTint, ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(0.5f, material->GetProperties().Vectors().at(kTint.id).x);
}

TEST_F(MaterialTest, RenderQueueAndKeywords)
{
    Material* material = ColorTextureMaterial();
    // With no custom queue set, the value comes from the shader; a custom one then takes its
    // place.
    EXPECT_EQ(3000, material->GetRenderQueue());
    material->SetCustomRenderQueue(3100);
    EXPECT_EQ(3100, material->GetRenderQueue());

    std::vector<std::string> keywords = {"MAT_KEY_A"};
    // Together with the first keyword this makes 71, more than a single 64-bit mask could hold.
    for (int i = 0; i < 70; ++i)
        keywords.push_back("MAT_FILL_" + std::to_string(i));
    material->SetShaderKeywords(keywords);
    EXPECT_TRUE(material->GetKeywordSet().IsEnabled(GetShaderKeywordIndex("MAT_KEY_A")));
    // The material's keywords may apply while its pass is being set, but the global set must be
    // the same afterwards.
    const ShaderKeywordSet before = GlobalShaderKeywords();
    material->SetPass(0);
    EXPECT_EQ(before, GlobalShaderKeywords());
}

TEST_F(MaterialTest, SaveAndLoadRoundTripKeepsUnknownSavedValues)
{
    Material* material = ColorTextureMaterial();
    material->SetName("Round");
    material->SetColor(kColor, ColorRGBAf{0.1f, 0.2f, 0.3f, 0.4f});
    material->SetCustomRenderQueue(2500);
    material->SetShaderKeywords({"ROUND_TRIP"});
    // Written straight into the saved map under a name the shader does not declare. Loading must
    // keep it, although the shader has no use for it.
    material->GetSavedProperties().floats[FastPropertyName("_Unknown")] = 7;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*material, bytes);

    Material* read = ProduceObject<Material>(kMemShader);
    ReadObjectFromVector(*read, bytes);
    // Reading fills just the serialized fields; the material is usable, and its state key
    // comparable, after this call.
    read->AwakeAfterLoad(kAwakeFromFile);
    EXPECT_STREQ("Round", read->GetName());
    EXPECT_EQ(material->GetShader(), read->GetShader());
    EXPECT_EQ(2500, read->GetRenderQueue());
    EXPECT_EQ(std::vector<std::string>{"ROUND_TRIP"}, read->GetShaderKeywords());
    EXPECT_FLOAT_EQ(0.3f, read->GetColor(kColor).b);
    EXPECT_FLOAT_EQ(7, read->GetSavedProperties().floats.at(FastPropertyName("_Unknown")));
    EXPECT_EQ(material->GetStateKey(), read->GetStateKey());
}

// The copy carries the source's values and is tied to owner 77. Asking again with the copy and the
// same owner returns the copy itself, so repeated requests do not pile up instances.
TEST_F(MaterialTest, InstantiatedCopyBelongsToItsRenderer)
{
    Material* source = ColorTextureMaterial();
    source->SetName("Base");
    source->SetColor(kColor, ColorRGBAf{0, 0, 1, 1});
    Material* copy = Material::GetInstantiatedMaterial(source, 77, false);
    ASSERT_NE(source, copy);
    EXPECT_STREQ("Base (Instance)", copy->GetName());
    EXPECT_EQ(77, copy->GetInstanceOwner());
    EXPECT_FLOAT_EQ(1, copy->GetColor(kColor).b);
    EXPECT_EQ(copy, Material::GetInstantiatedMaterial(copy, 77, false));
}

// Covers the whole path from a text description through built files to a drawn pixel. The colour
// entry names only g and a, so r and b must come out as 0.
TEST_F(MaterialTest, ShaderAndMaterialLoadFromFilesWrittenByTheDataBuilder)
{
    const std::string description =
        "file \"assets\"\nobject 1 Shader\n  m_Script = " + QuoteString(kColorTextureShaderText) +
        "\nobject 2 Material\n  m_Name = \"Built\"\n  m_Shader = ref 1\n"
        "  m_CustomRenderQueue = 2100\n"
        "  m_SavedProperties.m_Colors[0].first.name = \"_Color\"\n"
        "  m_SavedProperties.m_Colors[0].second.g = 1\n"
        "  m_SavedProperties.m_Colors[0].second.a = 1\n";
    {
        // The builder lives in its own block, so it is gone before the load and the objects below
        // come from the files.
        DataBuilder builder;
        DataDescription parsed;
        std::string error;
        ASSERT_TRUE(ParseDataDescription(description, parsed, error)) << error;
        ASSERT_TRUE(builder.Build(parsed, error)) << error;
        ASSERT_TRUE(builder.WriteAll(Folder(), error)) << error;
    }
    const int materialID = GetPersistentManager().GetInstanceIDForPath("assets", 2);
    // Unlike the NoLoad variant, this loads the object; its shader is then reached through the
    // reference to object 1.
    Object* object = InstanceIDToObject(materialID);
    ASSERT_NE(nullptr, object);
    ASSERT_TRUE(object->IsDerivedFrom(kMaterialClassID));
    Material* material = static_cast<Material*>(object);
    EXPECT_STREQ("Built", material->GetName());
    ASSERT_NE(nullptr, material->GetShader());
    EXPECT_STREQ("Test/ColorTexture", material->GetShader()->GetName());
    EXPECT_TRUE(material->GetShader()->IsSupported());
    // The description does not set this: writing a shader stores the baked flag as true.
    EXPECT_TRUE(material->GetShader()->IsBaked());
    EXPECT_EQ(2100, material->GetRenderQueue());
    const ColorRGBAf color = material->GetColor(kColor);
    EXPECT_EQ(0, color.r);
    EXPECT_EQ(1, color.g);
    EXPECT_EQ(1, color.a);
    material->SetTexture(kMainTex, MakeTexture(255, 255, 255));
    ClearScreen();
    ASSERT_NE(nullptr, material->SetPass(0));
    DrawQuad();
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), ReadPixel(8, 8));
}

} // namespace
