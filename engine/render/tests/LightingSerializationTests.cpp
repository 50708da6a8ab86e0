// TransferChecks.h leans on these two being included before it.
#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/TypeTree.h"

#include "engine/core/object/SerializeUtility.h"
#include "engine/core/tests/TransferChecks.h"
#include "engine/render/lighting/Flare.h"
#include "engine/render/lighting/LensFlare.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightmapSettings.h"
#include "engine/render/lighting/RenderSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
// Copies the bytes out with memcpy because a field inside the buffer need not be aligned for T.
// The offset is not checked, so offset + sizeof(T) must lie within the vector, and the value is
// read in the host's byte order.
template <class T>
T ReadAt(const std::vector<std::uint8_t>& bytes, size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// Checks the flare's binary layout at fixed offsets, so adding, removing or reordering a
// transferred field shifts them and fails here even when the round trip still succeeds.
TEST(LightingSerialization, FlareElementsAre32ByteRecordsAfterTheirCount)
{
    Flare* flare = ProduceObject<Flare>();
    flare->Reset();
    // Reset leaves exactly one element. That is asserted, not just expected, because the element
    // is indexed below as the first of the two records.
    ASSERT_EQ(flare->GetElements().size(), 1u);
    FlareElement second;
    second.m_ImageIndex = 3;
    second.m_Position = 2.0f;
    second.m_Rotate = true;
    flare->SetElements({flare->GetElements()[0], second});
    flare->SetTextureLayout(3);
    EXPECT_TRUE(TransferRoundTripsExactly(*flare));

    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*flare, bytes);
    // Empty name (4), texture reference (8), layout, element count, two records, fog flag padded.
    ASSERT_EQ(bytes.size(), 4u + 8u + 4u + 4u + 64u + 4u);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 12), 3);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 16), 2);
    // The records start at 4 + 8 + 4 + 4 = 20, so the second one starts at 52. Its image index is
    // at 52, its position at 56 and its rotate flag, a single byte, at 81.
    EXPECT_EQ(ReadAt<uint32_t>(bytes, 20 + 32), 3u);
    EXPECT_EQ(ReadAt<float>(bytes, 20 + 32 + 4), 2.0f);
    EXPECT_EQ(bytes[20 + 32 + 29], 1u); // rotate
    DestroySingleObject(flare);

    LensFlare* lens = ProduceObject<LensFlare>();
    lens->Reset();
    EXPECT_EQ(lens->GetIgnoreLayers(), 6u);
    EXPECT_FLOAT_EQ(lens->GetFadeSpeed(), 3.0f);
    EXPECT_TRUE(TransferRoundTripsExactly(*lens));
    DestroySingleObject(lens);
}

// Checks two views of the same light: the bytes it writes at fixed offsets, and the type tree,
// which gives each field its type and meta flags.
TEST(LightingSerialization, LightWritesItsFieldsInOrderWithTheirFlags)
{
    Light* light = ProduceObject<Light>();
    light->Reset();
    // Each value set here is read back below at the offset of its own field, so two fields swapped
    // in the transfer order would show up.
    light->SetType(kLightSpot);
    light->SetRange(7.5f);
    ShadowSettings shadows;
    shadows.m_Type = kShadowsSoft;
    shadows.m_Bias = 0.25f;
    light->SetShadowSettings(shadows);
    light->SetLightmapping(kLightmappingBakedOnly);
    EXPECT_TRUE(TransferRoundTripsExactly(*light));

    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*light, bytes);
    // Game object (8) and enabled flag padded (4), then the light's own fields.
    ASSERT_EQ(bytes.size(), 104u);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 12), kLightSpot);
    // The light's own fields start at 12. The type takes 4 bytes, the colour 16 and the intensity
    // 4, which puts the range at 12 + 24 = 36.
    EXPECT_EQ(ReadAt<float>(bytes, 36), 7.5f);           // after type, colour and intensity
    EXPECT_EQ(ReadAt<int32_t>(bytes, 48), kShadowsSoft); // the shadow settings
    EXPECT_EQ(ReadAt<float>(bytes, 60), 0.25f);          // their bias
    EXPECT_EQ(ReadAt<uint32_t>(bytes, 96), 0xFFFFFFFFu); // culling mask, after the flare
    EXPECT_EQ(ReadAt<int32_t>(bytes, 100), kLightmappingBakedOnly);

    TypeTree tree;
    GenerateTypeTree(*light, tree);
    EXPECT_EQ(tree.m_Version, 3);
    // The last path has a dot in it and looks up a field nested inside the shadow settings. The
    // node is asserted before use, so a renamed field ends the test with its name and not with a
    // null dereference.
    for (const char* field : {"m_Type", "m_Color", "m_Range", "m_SpotAngle", "m_DrawHalo", "m_Shadows.m_Type"})
    {
        const TypeTree* node = tree.FindChildByPath(field);
        ASSERT_NE(node, nullptr) << field;
        EXPECT_NE(node->m_MetaFlag & kMetaSettingsField, 0) << field;
    }
    EXPECT_NE(tree.FindChildByPath("m_ActuallyLightmapped")->m_MetaFlag & kMetaBitwiseDiff, 0);
    // The intensity is the counterexample: it must not carry the settings flag. Masking with one
    // flag lets a field have others without failing the check.
    EXPECT_EQ(tree.FindChildByPath("m_Intensity")->m_MetaFlag & kMetaSettingsField, 0);
    EXPECT_EQ(tree.FindChildByPath("m_Flare")->m_Type, "PPtr<Flare>");
    EXPECT_EQ(tree.FindChildByPath("m_Cookie")->m_Type, "PPtr<Texture>");
    DestroySingleObject(light);
}

TEST(LightingSerialization, RenderAndLightmapSettingsRoundTrip)
{
    RenderSettings* render = ProduceObject<RenderSettings>();
    render->Reset();
    render->SetUseFog(true);
    render->SetFogMode(kFogModeLinear);
    render->SetLinearFogEnd(42.0f);
    EXPECT_TRUE(TransferRoundTripsExactly(*render));
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*render, bytes);
    // The fog flag with its padding takes 4 bytes and the colour 16, hence the mode at 20. The
    // linear end lies 12 bytes further on, at 32.
    EXPECT_EQ(bytes[0], 1);                                // fog, then three padding bytes
    EXPECT_EQ(ReadAt<int32_t>(bytes, 20), kFogModeLinear); // after the colour
    EXPECT_EQ(ReadAt<float>(bytes, 32), 42.0f);
    TypeTree tree;
    GenerateTypeTree(*render, tree);
    EXPECT_NE(tree.FindChildByPath("m_SkyboxMaterial")->m_MetaFlag & kMetaSettingsField, 0);
    EXPECT_EQ(tree.FindChildByPath("m_HaloStrength")->m_MetaFlag & kMetaSettingsField, 0);
    DestroySingleObject(render);

    LightmapSettings* lightmaps = ProduceObject<LightmapSettings>();
    lightmaps->SetLightmaps(std::vector<LightmapData>(3));
    // No lightmaps mode is set in this test, so the dual mode read at offset 60 is what the
    // settings hold without a call to SetLightmapsMode.
    lightmaps->SetUseDualLightmapsInForward(true);
    EXPECT_TRUE(TransferRoundTripsExactly(*lightmaps));
    // The vector still holds the bytes of the render settings, and the size checked next must
    // count the lightmap settings alone.
    bytes.clear();
    WriteObjectToVector(*lightmaps, bytes);
    // Probes (8), the count and two references per lightmap, mode, colour space, the flag padded.
    ASSERT_EQ(bytes.size(), 8u + 4u + 3u * 16u + 4u + 4u + 4u);
    // The count follows the 8 bytes of the probes reference. Three lightmaps of 16 bytes come
    // after it, so the mode is at 8 + 4 + 48 = 60.
    EXPECT_EQ(ReadAt<int32_t>(bytes, 8), 3);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 60), kLightmapsDual);
    DestroySingleObject(lightmaps);
}

} // namespace
} // namespace Orvex
