/*
 * Checks how procedural materials clamp, set, time, resolve, save and release their inputs and
 * linked data. The clamp cases run one table through ClampSubstanceInputValue on a free-standing
 * input. The other tests build real objects through the fixture, which records them and destroys
 * them at the end. Most of them start from a material whose input flags were zeroed, so a flag
 * found later was set by the call being checked.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/shaders/procedural/objects/tests/ProceduralTestSupport.h"

#include <gtest/gtest.h>

using namespace Orvex;
using namespace Orvex::procedural_test;

namespace
{
// One table row: how the input is declared, the number that comes in and the number expected
// afterwards. Only the first component is filled in and compared.
struct ClampCase
{
    const char* what;
    int type;
    int internalType;
    // 0x10 turns the range on. Without it a float of 1.5 passes a range of -1 to 1 unchanged.
    uint32_t flags;
    float minimum, maximum;
    // Used by rows of type 7. An empty list makes the input behave as a plain number, so 4.4
    // becomes 4.
    std::vector<int32_t> enumValues;
    float in;
    float expected;
};

class ClampTest : public testing::TestWithParam<ClampCase>
{
};

TEST_P(ClampTest, RestrictsTheIncomingValue)
{
    const ClampCase& c = GetParam();
    SubstanceInput input;
    input.type = c.type;
    input.internalType = c.internalType;
    input.flags = c.flags;
    input.minimum = c.minimum;
    input.maximum = c.maximum;
    for (int32_t v : c.enumValues)
        input.enumValues.push_back({v, "item"});
    SubstanceValue value;
    value.scalar[0] = c.in;
    ClampSubstanceInputValue(input, value);
    // All rows share this one check, so the row's text is what tells a failing case apart.
    EXPECT_FLOAT_EQ(value.scalar[0], c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Inputs, ClampTest,
                         testing::Values(ClampCase{"clamped integer above", 1, 4, 0x10, 0, 10, {}, 10.6f, 10},
                                         ClampCase{"clamped integer below", 1, 4, 0x10, 0, 10, {}, -3, 0},
                                         ClampCase{"free integer rounds up", 1, 4, 0, 0, 10, {}, 2.5f, 3},
                                         ClampCase{"free integer -0.7", 1, 4, 0, 0, 10, {}, -0.7f, 0},
                                         ClampCase{"clamped float", 1, 0, 0x10, -1, 1, {}, 1.5f, 1},
                                         ClampCase{"free float kept", 1, 0, 0, -1, 1, {}, 1.5f, 1.5f},
                                         ClampCase{"enumeration unknown value", 7, 4, 0, 0, 0, {3, 5}, 4, 3},
                                         ClampCase{"enumeration known value", 7, 4, 0, 0, 0, {3, 5}, 5, 5},
                                         ClampCase{"empty enumeration is numeric", 7, 4, 0, 0, 0, {}, 4.4f, 4},
                                         ClampCase{"image has no numbers", 1, 5, 0x10, 0, 1, {}, 7, 7}));

class ProceduralMaterialTest : public ProceduralObjectsTest
{
protected:
    // The inputs are put in after NewMaterial has resolved the material, so they are not linked to
    // anything. Tests index them by position: 0 is the float, 1 the integer and 2 the texture.
    ProceduralMaterial* MaterialWithInputs()
    {
        ProceduralMaterial* material = NewMaterial(NewPackage(), {NewTexture(1)});
        material->m_Inputs = {MakeInput("scale", 0), MakeInput("tiles", 4), MakeInput("pattern", 5)};
        material->m_Inputs[2].type = kSubstanceInputTypeTexture;
        for (SubstanceInput& input : material->m_Inputs)
            input.flags = 0;
        return material;
    }
};

TEST_F(ProceduralMaterialTest, SettingTheCurrentValueMarksNothingButATextureAlwaysChanges)
{
    ProceduralMaterial* material = MaterialWithInputs();
    material->m_LoadingBehavior = 4;
    SubstanceValue value;
    // The input still holds its default value, so passing another default value is no change and
    // must set neither the input's flag nor the material's.
    material->SetInputValue("scale", value);
    EXPECT_EQ(material->m_Inputs[0].flags & kSubstanceInputChanged, 0u);
    EXPECT_EQ(material->m_Flags & ProceduralMaterial::kInputsChanged, 0u);

    value.scalar[0] = 0.5f;
    material->SetInputValue("scale", value);
    EXPECT_FLOAT_EQ(material->m_Inputs[0].value.scalar[0], 0.5f);
    EXPECT_NE(material->m_Inputs[0].flags & kSubstanceInputChanged, 0u);
    EXPECT_NE(material->m_Flags & ProceduralMaterial::kInputsChanged, 0u);

    // The same default value again, but a texture input is marked even so. The material's flag is
    // already set by the step before and would prove nothing here.
    material->SetInputValue("pattern", SubstanceValue());
    EXPECT_NE(material->m_Inputs[2].flags & kSubstanceInputChanged, 0u);
}

TEST_F(ProceduralMaterialTest, UnknownInputNamesAreIgnored)
{
    ProceduralMaterial* material = MaterialWithInputs();
    SubstanceValue value;
    // Differs from the inputs' default, so a write to the wrong input would show up as a changed
    // flag.
    value.scalar[0] = 3;
    material->SetInputValue("missing", value);
    for (const SubstanceInput& input : material->m_Inputs)
        EXPECT_EQ(input.flags, 0u);
}

TEST_F(ProceduralMaterialTest, TimeFollowsTheUpdateRateAndGoingBack)
{
    ProceduralMaterialManager& manager = CreateProceduralMaterialManager();
    ProceduralMaterial* material = MaterialWithInputs();
    // Added last, which is why the checks below read it through back().
    material->m_Inputs.push_back(MakeInput("$time", 0));
    material->SetLastAnimationTime(1.0f);
    struct Step
    {
        float now;
        bool updates;
    };
    // Each step starts from the time the one before left behind. From 1.0, a step of 0.04 is too
    // short and 0.05 is enough. 0.5 lies before the stored 1.05 and updates at once.
    for (Step step : {Step{1.04f, false}, Step{1.05f, true}, Step{0.5f, true}})
    {
        const float before = material->GetLastAnimationTime();
        material->UpdateTimeInput(step.now);
        EXPECT_EQ(material->GetLastAnimationTime() != before, step.updates) << step.now;
        if (step.updates)
        {
            EXPECT_FLOAT_EQ(material->m_Inputs.back().value.scalar[0], step.now); // unlinked: applied at once
        }
    }
    // A rate of 0 stops the updates: 9.0 is far ahead, yet the last time stays at the 0.5 of the
    // final step.
    material->m_AnimationUpdateRate = 0;
    material->UpdateTimeInput(9.0f);
    EXPECT_FLOAT_EQ(material->GetLastAnimationTime(), 0.5f);
    // The fixture destroys the material only after the test body, when the manager is gone, so it
    // has to leave the manager first.
    manager.RemoveMaterial(*material);
    DestroyProceduralMaterialManager();
}

TEST_F(ProceduralMaterialTest, MaterialsWithoutTexturesOrPackageAreBroken)
{
    ProceduralMaterial* noTextures = NewMaterial(NewPackage(), {});
    EXPECT_TRUE(noTextures->IsBroken());
    ProceduralMaterial* noPackage = NewMaterial(nullptr, {NewTexture(1)});
    EXPECT_TRUE(noPackage->IsBroken());
    // Built by hand because NewMaterial resolves before it returns, and the loading behaviour has
    // to be in place by then. With the value 3, a material that has a texture but no package is
    // not broken.
    ProceduralMaterial* baked = ProceduralMaterial::Create(kAwakeCreatedOrCloned);
    m_Objects.push_back(baked);
    baked->m_Textures.push_back(PPtr<ProceduralTexture>::FromInstanceID(NewTexture(1)->GetInstanceID()));
    baked->m_LoadingBehavior = 3;
    baked->m_Flags = 0;
    baked->ResolveReferences(false);
    EXPECT_FALSE(baked->IsBroken());
}

TEST_F(ProceduralMaterialTest, SerializedFormRoundTripsAndClearsTransientFlags)
{
    ProceduralMaterial* source = MaterialWithInputs();
    source->SetName("Bricks");
    // Left empty on purpose: the copy is expected to come back with the object's name, "Bricks",
    // as its prototype.
    source->m_PrototypeName.clear();
    source->m_Width = 10;
    source->m_Height = 11;
    source->m_GenerateMipmaps = false;
    // Of these bits only 0x4 and 0x20 come back in the copy; 0x1 and the changed mark do not
    // survive.
    source->m_Flags = 0x1 | 0x4 | 0x20 | ProceduralMaterial::kInputsChanged;
    source->m_LoadingBehavior = 2;
    source->m_AnimationUpdateRate = 100;
    // The last byte of the hash, so a transfer that stops short is noticed.
    source->m_Hash[15] = 0xAB;
    source->m_Inputs[1].alteredTexturesUID = {7, 3};
    source->m_Inputs[1].enumValues = {{2, "two"}};
    source->m_Inputs[1].componentLabels = {"x"};
    // The flags do not come back as written: 0x4 is dropped, 0x10 is kept and 0x8 is added, so
    // 0x14 turns into 0x18.
    source->m_Inputs[1].flags = 0x4 | 0x10;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes);
    // Writing clears the mark on the source object too, not just in the bytes.
    EXPECT_EQ(source->m_Flags & ProceduralMaterial::kInputsChanged, 0u);

    ProceduralMaterial* copy = MaterialWithInputs();
    // Emptied so that the three inputs counted below can only come from the bytes.
    copy->m_Inputs.clear();
    ReadObjectFromVector(*copy, bytes);
    EXPECT_EQ(copy->m_Width, 10);
    EXPECT_EQ(copy->m_Height, 11);
    EXPECT_FALSE(copy->m_GenerateMipmaps);
    EXPECT_EQ(copy->m_Flags, 0x4u | 0x20u);
    EXPECT_EQ(copy->m_LoadingBehavior, 2);
    EXPECT_EQ(copy->m_AnimationUpdateRate, 100);
    EXPECT_EQ(copy->m_Hash[15], 0xAB);
    EXPECT_EQ(copy->m_PrototypeName, "Bricks");
    EXPECT_EQ(copy->m_SubstancePackage.GetInstanceID(), source->m_SubstancePackage.GetInstanceID());
    ASSERT_EQ(copy->m_Inputs.size(), 3u);
    EXPECT_EQ(copy->m_Inputs[1].name, "tiles");
    EXPECT_EQ(copy->m_Inputs[1].alteredTexturesUID, (std::set<uint32_t>{3, 7}));
    EXPECT_EQ(copy->m_Inputs[1].enumValues.at(0).text, "two");
    EXPECT_EQ(copy->m_Inputs[1].componentLabels, std::vector<std::string>{"x"});
    EXPECT_EQ(copy->m_Inputs[1].flags, 0x10u | 0x8u);
    ASSERT_EQ(copy->m_Textures.size(), 1u);
}

TEST_F(ProceduralMaterialTest, ReleasingSharedLinkedDataFreesItWithTheLastHolder)
{
    ProceduralMaterial* first = MaterialWithInputs();
    ProceduralMaterial* second = MaterialWithInputs();
    // Starts with no holders; each TakeLinkedData adds one. The test never deletes it, since the
    // last release does.
    auto* linked = new LinkedSubstanceData;
    first->TakeLinkedData(linked);
    second->TakeLinkedData(linked);
    EXPECT_EQ(linked->referenceCount, 2);
    EXPECT_TRUE(first->GetLinkedData() == linked);
    first->ReleaseLinkedData();
    EXPECT_EQ(linked->referenceCount, 1);
    EXPECT_EQ(first->GetLinkedData(), nullptr);
    // Values sent to the old linked data are lost with it, so a release marks the inputs to be
    // sent again.
    EXPECT_NE(first->m_Inputs[0].flags & kSubstanceInputResend, 0u);
    // This frees the data, so from here on `linked` must not be read and only the material's own
    // pointer is checked.
    second->ReleaseLinkedData();
    EXPECT_EQ(second->GetLinkedData(), nullptr);
}

TEST_F(ProceduralMaterialTest, AlphaSourcesTakeThePackageIdentifierOfTheirTypedOutput)
{
    ProceduralTexture* colour = NewTexture(11);
    ProceduralTexture* height = NewTexture(22);
    height->m_Type = 5;
    // Matches the type of `height`, so `colour` takes that texture's package identifier, 22.
    // `height` ends up with no alpha identifier, which reads as 0.
    colour->m_AlphaSource = 5;
    ProceduralMaterial* material = NewMaterial(NewPackage(), {colour, height});
    material->FixAlphaSources();
    EXPECT_EQ(colour->GetPackageAlphaIdentifier(), 22u);
    EXPECT_EQ(height->GetPackageAlphaIdentifier(), 0u);
}

} // namespace
