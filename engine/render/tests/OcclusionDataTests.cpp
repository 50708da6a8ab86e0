// TransferChecks.h leans on these two being included before it.
#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/TypeTree.h"

#include "engine/core/object/SerializeUtility.h"
#include "engine/core/tests/TransferChecks.h"
#include "engine/render/SceneSettings.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
// A kit whose every tome is of an old format.
class DeprecatedKit final : public IOcclusionKit
{
public:
    // The handle is the address of a member, used only as a non-null token. This kit never reads
    // through it, so no real tome is needed for the load to get as far as the deprecation check.
    Tome* LoadTome(const uint8_t*, size_t) override { return reinterpret_cast<Tome*>(&m_Token); }
    bool IsDeprecatedTome(const Tome&) const override { return true; }
    const std::vector<uint8_t>& GetTomeBytes(const Tome&) const override { return m_Empty; }
    // Nothing was allocated, so there is nothing to free; the count lets the test see that the
    // tome was handed back.
    void ReleaseTome(Tome*) override { ++released; }
    int GetObjectCount(const Tome&) const override { return 0; }
    int GetGateCount(const Tome&) const override { return 0; }
    bool IsBoxVisible(const Tome&, const Vector3f&, const Vector3f&) const override { return false; }
    int released = 0;

private:
    int m_Token = 0;
    // GetTomeBytes returns a reference, so the empty vector has to be a member that lives as long
    // as the kit.
    std::vector<uint8_t> m_Empty;
};
} // namespace

TEST(OcclusionData, BytesLoadAndSaveUnchangedAndTheNullKitSeesEverything)
{
    SceneSettings* settings = ProduceObject<SceneSettings>();
    settings->Reset();
    EXPECT_TRUE(TransferRoundTripsExactly(*settings));
    // Baseline size with no tome loaded. The array's count is already in it, so baking adds only
    // the payload: 5 bytes padded to 8.
    std::vector<uint8_t> empty;
    WriteObjectToVector(*settings, empty);
    EXPECT_EQ(settings->GetTome(), nullptr);

    const std::vector<uint8_t> baked = {7, 1, 2, 3, 250};
    settings->LoadOcclusionData(baked);
    ASSERT_NE(settings->GetTome(), nullptr);
    // The kit must hand back the very bytes it was given, since these are what is saved again.
    EXPECT_EQ(GetOcclusionKit().GetTomeBytes(*settings->GetTome()), baked);
    EXPECT_TRUE(GetOcclusionKit().IsBoxVisible(*settings->GetTome(), Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    EXPECT_TRUE(TransferRoundTripsExactly(*settings));

    std::vector<uint8_t> written;
    WriteObjectToVector(*settings, written);
    // Five bytes after their count, aligned to four.
    EXPECT_EQ(written.size(), empty.size() + 8);

    TypeTree tree;
    GenerateTypeTree(*settings, tree);
    for (const char* field : {"m_PVSData", "m_PVSObjectsArray", "m_PVSPortalsArray"})
        EXPECT_NE(tree.FindChildByPath(field), nullptr) << field;

    // Loading an empty list drops the current tome, leaving the settings as they were before the
    // bake.
    settings->LoadOcclusionData({});
    EXPECT_EQ(settings->GetTome(), nullptr);
    DestroySingleObject(settings);
}

TEST(OcclusionData, DeprecatedDataIsRefusedWithAWarning)
{
    DeprecatedKit kit;
    // The kit is set globally through a pointer to a local, so it has to be unset before this
    // function returns, and only after the settings that may use it are destroyed.
    SetOcclusionKit(&kit);
    SceneSettings* settings = ProduceObject<SceneSettings>();
    {
        engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
        settings->LoadOcclusionData({1, 2, 3});
        EXPECT_EQ(console.EntriesContaining("Loading deprecated Occlusion Culling is not supported. Please rebake the "
                                            "occlusion culling data."),
                  1u);
    }
    EXPECT_EQ(settings->GetTome(), nullptr);
    // Read before the settings are destroyed, so the one release counted is the refusal giving the
    // tome back, not the cleanup of the object.
    EXPECT_EQ(kit.released, 1);
    DestroySingleObject(settings);
    SetOcclusionKit(nullptr);
}

} // namespace Orvex
