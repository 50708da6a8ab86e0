/*
 * Checks the run-time tables behind shader variants and material values without starting a
 * graphics device. Keyword names map to bit positions, those bits form the masks by which a
 * Program picks a variant, and property sheets answer look-ups by name id, falling back to a
 * global sheet and then to a default. The keyword table and the global sheet are shared by the
 * whole process, so what one test registers or sets there can be seen by the next. Devices,
 * textures and compiled programs are replaced by small hand-filled objects.
 */
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/veltrace/Program.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/RuntimeShader.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex;
using namespace Orvex::Veltrace;

namespace
{
// The fixed names hold indices 0 to 18, so the first new name gets 19, and asking again returns
// the same number.
TEST(ShaderKeywords, FixedNamesComeFirstAndNewOnesFollow)
{
    // Names registered by earlier tests would shift the numbers below, so the table is reset
    // first.
    CleanupShaderKeywords();
    EXPECT_EQ(19, GetShaderKeywordIndex("MY_FIRST"));
    EXPECT_EQ(0, GetShaderKeywordIndex("SPOT"));
    EXPECT_EQ(18, GetShaderKeywordIndex("HDR_LIGHT_PREPASS_ON"));
    EXPECT_EQ(19, GetShaderKeywordIndex("MY_FIRST"));
    // Indices 20 to 63 use up the remaining slots of a 64-bit mask.
    for (int i = 20; i < 64; ++i)
        EXPECT_EQ(i, GetShaderKeywordIndex(("K" + std::to_string(i)).c_str()));
    // A full table answers 64, one past the last bit, and does so again for the same name. Enable
    // must ignore that index, as the zero mask shows.
    EXPECT_EQ(64, GetShaderKeywordIndex("ONE_TOO_MANY"));
    EXPECT_EQ(64, GetShaderKeywordIndex("ONE_TOO_MANY"));
    ShaderKeywordSet set;
    set.Enable(64);
    EXPECT_EQ(0u, set.Mask());
    set.Enable(40);
    EXPECT_EQ(0u, set.words[0]);
    // The set is kept in 32-bit words: 40 = 32 + 8, so bit 8 of the second word.
    EXPECT_EQ(1u << 8, set.words[1]);
    EXPECT_TRUE(set.IsEnabled(40));
    set.Disable(40);
    EXPECT_FALSE(set.IsEnabled(40));
    // Leaves room for the tests that follow; otherwise the table would stay full.
    CleanupShaderKeywords();
}

ShaderErrors& Sink()
{
    // Static, so that the reference handed to each variant outlives the programs built in the
    // tests.
    static ShaderErrors errors;
    return errors;
}

// A variant whose device program runs, with the given keyword mask.
void AddRunningVariant(Program& program, uint64_t mask)
{
    auto variant = std::make_unique<SubProgram>(ParsedSubProgram{}, Sink(), nullptr);
    // Setting the device program by hand skips compilation. Without one, AddVariant drops the
    // variant, as the validity test shows.
    variant->program = new GpuProgram();
    program.AddVariant(std::move(variant), mask);
}

// The last field is a position in the list of masks, which is also the order in which the variants
// are added.
struct VariantCase
{
    std::vector<uint64_t> variants;
    uint64_t request;
    int chosen;
};

TEST(ProgramVariants, BestMatchByScore)
{
    constexpr uint64_t A = 1, B = 2;
    // A keyword that was not asked for counts against a variant: for A, the exact A beats A | B,
    // and for B the plain 0 beats A. Equal scores go to the variant added first. A lone variant is
    // returned even when nothing matches, as B is for A.
    const VariantCase cases[] = {
        {{0, A}, A, 1}, {{0, A}, B, 0}, {{A | B, A}, A, 1}, {{A, A}, A, 0}, {{A | B, A, B}, A | B, 0}, {{B}, A, 0},
    };
    for (const VariantCase& c : cases)
    {
        Program program(2, kProgramVertex);
        for (uint64_t mask : c.variants)
            AddRunningVariant(program, mask);
        EXPECT_EQ(program.Variant(static_cast<size_t>(c.chosen)), program.FindVariant(c.request))
            << "request " << c.request;
    }
}

TEST(ProgramVariants, ScoresAKeywordSetOnceThenServesItFromTheCache)
{
    Program program(2, kProgramVertex);
    AddRunningVariant(program, 0);
    AddRunningVariant(program, 1);
    program.FindVariant(1);
    program.FindVariant(1);
    EXPECT_EQ(1, program.ScoringCount());
    // Mask 2 matches neither variant, yet it is scored and counted: the cache is keyed by the
    // requested mask, not by the variant found.
    program.FindVariant(2);
    EXPECT_EQ(2, program.ScoringCount());
}

TEST(ProgramVariants, ValidityNeedsRunningVariantsOrAFixedProgram)
{
    // With no variants a look-up gives null, and only a fixed program ID makes the program valid.
    Program empty(0, kProgramVertex);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(nullptr, empty.FindVariant(0));
    empty.SetFixedProgramID(3);
    EXPECT_TRUE(empty.IsValid());

    Program broken(1, kProgramVertex);
    auto variant = std::make_unique<SubProgram>(ParsedSubProgram{}, Sink(), nullptr);
    broken.AddVariant(std::move(variant), 0); // no device program: cannot run
    EXPECT_FALSE(broken.IsValid());
    EXPECT_EQ(0u, broken.VariantCount());
}

TEST(ProgramVariants, ShadowKeywordsAreNoticed)
{
    Program program(1, kProgramFragment);
    AddRunningVariant(program, 0);
    EXPECT_FALSE(program.UsesShadowKeywords());
    // The mask is built from the looked-up index, so the test does not depend on where the name
    // sits in the table.
    ShaderKeywordSet shadows;
    shadows.Enable(GetShaderKeywordIndex("SHADOWS_SCREEN"));
    AddRunningVariant(program, shadows.Mask());
    EXPECT_TRUE(program.UsesShadowKeywords());
}

struct QueueCase
{
    const char* text;
    bool ok;
    int value;
};

TEST(RenderQueue, NamesAndOffsets)
{
    // A name gives its base and an optional number is added: Overlay 10 is 4000 + 10. Letters
    // after the number are ignored, but letters directly after the name make the whole text fail.
    const QueueCase cases[] = {
        {"Transparent", true, 3000}, {"Geometry+1", true, 2001},    {"geometry-1", true, 1999},
        {"Overlay 10", true, 4010},  {"Geometry+1abc", true, 2001}, {"GeometryX", false, 7},
        {"BACKGROUNDS", false, 7},   {"AlphaTest", true, 2450},     {"", false, 7},
    };
    for (const QueueCase& c : cases)
    {
        // A failed parse must leave the output alone, so 7 has to survive in those cases.
        int value = 7;
        EXPECT_EQ(c.ok, ParseRenderQueue(c.text, value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
}

TEST(PropertySheet, FloatArraysReuseTheirSlotOnlyWhenItIsLargeEnough)
{
    PropertySheet sheet;
    std::vector<float> sixteen(16, 2.0f), four(4, 3.0f);
    const int name = FastPropertyName("_ArrayForSlots").id;
    sheet.SetFloatArray(name, 16, sixteen.data());
    const float* first = sheet.GetFloatArray(name, nullptr);
    sheet.SetFloatArray(name, 4, four.data());
    int count = 0;
    // Four floats fit into the slot made for sixteen, so the address stays.
    EXPECT_EQ(first, sheet.GetFloatArray(name, &count));
    EXPECT_EQ(4, count);
    sheet.SetFloatArray(name, 16, sixteen.data());
    // Going back to sixteen moves the array, although the slot once held that many: the current
    // count of 4 decides. A pointer from GetFloatArray must therefore not be kept across a larger
    // set.
    EXPECT_NE(first, sheet.GetFloatArray(name, &count));
    EXPECT_EQ(16, count);
}

TEST(PropertySheet, LookupsSayWhichSourceAnswered)
{
    InitializeShaderGlobals();
    PropertySheet sheet;
    const int local = FastPropertyName("_LocalOnly").id;
    const int global = FastPropertyName("_GlobalOnly").id;
    const int handle = FastPropertyName("_HandleProp").id;
    sheet.SetFloat(local, 2.0f);
    GetGlobalPropertySheet().SetFloat(global, 3.0f);
    // A handle of 0 in the sheet counts as unset, so the global 9 answers.
    sheet.SetHandle(handle, 0);
    GetGlobalPropertySheet().SetHandle(handle, 9);
    int source = -1;
    EXPECT_EQ(2.0f, PropertySheet::LookupFloat(&sheet, local, &source));
    EXPECT_EQ(kSourceSheet, source);
    EXPECT_EQ(3.0f, PropertySheet::LookupFloat(&sheet, global, &source));
    EXPECT_EQ(kSourceGlobal, source);
    EXPECT_EQ(0.0f, PropertySheet::LookupFloat(&sheet, -1, &source));
    EXPECT_EQ(kSourceNoName, source);
    EXPECT_EQ(0.0f, PropertySheet::LookupFloat(&sheet, FastPropertyName("_Nowhere").id, &source));
    EXPECT_EQ(kSourceDefault, source);
    EXPECT_EQ(9, PropertySheet::LookupHandle(&sheet, handle, &source));
    EXPECT_EQ(kSourceGlobal, source);
    std::vector<float> four(4, 1.0f);
    sheet.SetFloatArray(local, 4, four.data());
    int count = 0;
    // The sheet holds only four floats under this name, too few for sixteen, so an identity matrix
    // comes back. The stored floats are all 1, hence the 0 at index 1 proves that they were not
    // used.
    const float* matrix = PropertySheet::LookupFloatArray(&sheet, local, 16, &count, &source);
    EXPECT_EQ(kSourceDefault, source);
    EXPECT_EQ(16, count);
    EXPECT_EQ(1.0f, matrix[0]);
    EXPECT_EQ(0.0f, matrix[1]);
}

// Texture 5: 64 x 32 texels.
TextureDesc Texture64x32()
{
    TextureDesc texture;
    texture.id = 5;
    texture.width = 64;
    texture.height = 32;
    texture.texelWidth = 1.0f / 64;
    texture.texelHeight = 1.0f / 32;
    return texture;
}

TEST(PropertySheet, RawTexturesScaleTheirCoordinatesWithoutTouchingTheTilingVector)
{
    PropertySheet sheet;
    TextureOptions options;
    options.dimension = 2;
    const int name = FastPropertyName("_RawTex").id;
    PropertySheet::TextureEntry& entry = sheet.AddTextureProperty(name, TexturePropertyValue(options));
    TexturePropertyValue& value = *entry.value;
    TextureDesc texture = Texture64x32();
    texture.mipBias = 1.5f;
    Vector4f texelSize;
    value.SetFromTexture(&texture, &texelSize, -1);
    EXPECT_EQ(Vector4f(1.0f / 64, 1.0f / 32, 64, 32), texelSize);
    EXPECT_EQ(5, value.effectiveTextureID);
    EXPECT_EQ(1.5f, value.mipBias);
    EXPECT_EQ(entry.scaleOffset, value.scaleOffsetVector) << "the sheet's tiling vector stays attached";

    // A camera's target: bound by its device ID, its coordinates scaled, no tiling vector written.
    value.SetRawTexture(9, 0.5f, 0.25f);
    // Copied by value before the call, so that a write through the attached pointer would show up.
    const Vector4f tiling = *entry.scaleOffset;
    value.OnTexCoordScaleChanged(2, 2);
    EXPECT_EQ(tiling, *entry.scaleOffset);
    // Set again because the scale change came in between; the matrix below must hold 0.5 and 0.25
    // on its diagonal. The bias of 1.5 left by the earlier texture is cleared as well.
    value.SetRawTexture(9, 0.5f, 0.25f);
    EXPECT_EQ(0.0f, value.mipBias);
    TextureBindingData binding;
    value.MakeBindingData(name, -1, sheet, binding);
    EXPECT_EQ(9, binding.textureID);
    EXPECT_EQ(0.5f, binding.matrix[0]);
    EXPECT_EQ(0.25f, binding.matrix[5]);
    EXPECT_FALSE(binding.IdentityMatrix());

    value.SetFromTexture(nullptr, &texelSize, -1);
    EXPECT_EQ(0, value.textureID);
    EXPECT_EQ(Vector4f(1, 1, 1, 1), texelSize);
}

TEST(PropertySheet, TexturesSetByHandleTakeTheirSizesAndScaleWithoutATextureObject)
{
    PropertySheet sheet;
    const int name = FastPropertyName("_HandleTex").id;
    TextureDesc texture = Texture64x32();
    sheet.SetTexture(name, &texture);
    EXPECT_EQ(Vector4f(1.0f / 64, 1.0f / 32, 64, 32),
              PropertySheet::LookupVector(&sheet, FastPropertyName("_HandleTex_TexelSize").id));

    sheet.SetTextureByHandle(name, 9, 100, 50, 0.01f, 0.02f, 0.5f, 0.25f);
    EXPECT_EQ(Vector4f(0.01f, 0.02f, 100, 50),
              PropertySheet::LookupVector(&sheet, FastPropertyName("_HandleTex_TexelSize").id));
    EXPECT_EQ(Vector4f(0.5f, 0.25f, 0, 0), PropertySheet::LookupVector(&sheet, FastPropertyName("_HandleTex_ST").id));
    const TexturePropertyValue& value = *sheet.FindTextureValue(name);
    // The two IDs differ in meaning: textureID needs a texture object, while effectiveTextureID is
    // what gets bound.
    EXPECT_EQ(0, value.textureID) << "no texture object behind the handle";
    EXPECT_EQ(9, value.effectiveTextureID);
    EXPECT_EQ(2, value.boundDimension);
    EXPECT_TRUE(value.hasTexture);

    // Handle 0 clears the texture, and the sizes passed along with it are ignored: the texel
    // vector goes back to ones.
    sheet.SetTextureByHandle(name, 0, 100, 50, 0.01f, 0.02f, 0.5f, 0.25f);
    EXPECT_FALSE(sheet.FindTextureValue(name)->hasTexture);
    EXPECT_EQ(Vector4f(1, 1, 1, 1), PropertySheet::LookupVector(&sheet, FastPropertyName("_HandleTex_TexelSize").id));
}

TEST(PropertySheet, TexturesGetDerivedVectorsAndMismatchesAreLogged)
{
    PropertySheet sheet;
    TextureOptions options;
    options.dimension = 2;
    const int name = FastPropertyName("_SheetTex").id;
    sheet.AddTextureProperty(name, TexturePropertyValue(options));
    const int st = FastPropertyName("_SheetTex_ST").id;
    const int texel = FastPropertyName("_SheetTex_TexelSize").id;
    EXPECT_EQ(1.0f, sheet.Vectors().at(st).x);
    EXPECT_EQ(0.0f, sheet.Vectors().at(st).z);
    EXPECT_EQ(1.0f, sheet.Vectors().at(texel).w);

    TextureDesc texture = Texture64x32();
    texture.uScale = 0.5f;
    sheet.SetTextureWithScaleOffset(name, &texture, 2, 2, 0.25f, 0);
    // The texture's own scale is multiplied in: 2 * 0.5 = 1 across, while the other axis keeps its
    // 2.
    EXPECT_EQ(1.0f, sheet.Vectors().at(st).x);
    EXPECT_EQ(2.0f, sheet.Vectors().at(st).y);
    EXPECT_EQ(0.25f, sheet.Vectors().at(st).z);
    EXPECT_EQ(64.0f, sheet.Vectors().at(texel).z);
    EXPECT_FALSE(sheet.FindTextureValue(name)->isIdentity);

    TextureDesc cube = texture;
    cube.dimension = 4;
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    sheet.SetTexture(name, &cube);
    EXPECT_EQ(1u, capture.EntriesContaining(
                      "Error assigning cubemap texture to 2D texture property '_SheetTex': Dimensions must match"));
    // The mismatch is only logged. The cube texture is still assigned, with its own dimension.
    EXPECT_EQ(4, sheet.FindTextureValue(name)->boundDimension);
    EXPECT_EQ(5, sheet.FindTextureValue(name)->textureID);
}

} // namespace
