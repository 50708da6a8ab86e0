// TransferChecks.h leans on these two being included before it.
#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/TypeTree.h"

#include "engine/core/object/SerializeUtility.h"
#include "engine/core/tests/TransferChecks.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/shaders/assets/Shader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
// Covers the empty list, an exact write-and-read round trip, a read into a second object and the
// generated type tree. The objects are made by hand, so the test also destroys them one by one.
TEST(GraphicsSettings, AlwaysIncludedShadersRoundTripInOrder)
{
    GraphicsSettings* settings = ProduceObject<GraphicsSettings>();
    settings->Reset();
    EXPECT_TRUE(settings->GetAlwaysIncludedShaders().empty());
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*settings, bytes);
    // The four zero bytes are a 32-bit count of 0 with no elements after it.
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(4, 0)) << "an empty list is its count alone";

    std::vector<Shader*> shaders;
    std::vector<PPtr<Shader>> references;
    for (int i = 0; i < 3; ++i)
    {
        shaders.push_back(ProduceObject<Shader>());
        references.emplace_back(shaders.back());
    }
    settings->SetAlwaysIncludedShaders(references);
    EXPECT_TRUE(TransferRoundTripsExactly(*settings));

    GraphicsSettings* copy = ProduceObject<GraphicsSettings>();
    bytes.clear();
    WriteObjectToVector(*settings, bytes);
    ReadObjectFromVector(*copy, bytes);
    // The size is asserted because the loop below indexes the copied list up to 2.
    ASSERT_EQ(copy->GetAlwaysIncludedShaders().size(), 3u);
    // Ids are compared position by position, so the right shaders in another order would fail.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy->GetAlwaysIncludedShaders()[i].GetInstanceID(), shaders[i]->GetInstanceID()) << i;

    TypeTree tree;
    GenerateTypeTree(*settings, tree);
    EXPECT_EQ(tree.m_Version, 2);
    EXPECT_NE(tree.FindChildByPath("m_AlwaysIncludedShaders"), nullptr);

    DestroySingleObject(copy);
    DestroySingleObject(settings);
    for (Shader* shader : shaders)
        DestroySingleObject(shader);
}

} // namespace
} // namespace Orvex
