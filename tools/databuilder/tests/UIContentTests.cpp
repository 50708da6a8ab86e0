// UI components written by the builder and read back with their fields.

#include "tools/databuilder/DataBuilder.h"

#include "engine/base/Files.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
// The component entries tie class IDs to objects: 224 to the RectTransform, 223 to the Canvas, 225
// to the CanvasGroup and 222 to the CanvasRenderer. Several fields are left out on purpose of the
// test below, which expects them in the dump with values of their own.
const char* const kCanvasScene = R"(file "level1"
object 1 GameObject
  m_Name = "Canvas"
  m_IsActive = 1
  m_Component[0].first = 224
  m_Component[0].second = ref 2
  m_Component[1].first = 223
  m_Component[1].second = ref 3
  m_Component[2].first = 225
  m_Component[2].second = ref 4
  m_Component[3].first = 222
  m_Component[3].second = ref 5
object 2 RectTransform
  m_GameObject = ref 1
  m_AnchorMin.x = 0
  m_AnchorMax.y = 1
  m_AnchoredPosition.x = 12.5
  m_SizeDelta.x = 640
  m_Pivot.y = 0.25
object 3 Canvas
  m_GameObject = ref 1
  m_Enabled = 1
  m_RenderMode = 0
  m_PlaneDistance = 50
  m_PixelPerfect = 1
  m_SortingOrder = -3
object 4 CanvasGroup
  m_GameObject = ref 1
  m_Enabled = 1
  m_Alpha = 0.5
  m_BlocksRaycasts = 0
object 5 CanvasRenderer
  m_GameObject = ref 1
)";

TEST(UIContent, CanvasSceneComponentsRoundTrip)
{
    const engine_test::ScopedTempFolder folder("orvex-ui-builder");
    DataDescription description;
    std::string error;
    // ASSERT ends the test at the first failed step, since each later step needs the result of the
    // one before.
    ASSERT_TRUE(ParseDataDescription(kCanvasScene, description, error)) << error;
    DataBuilder builder;
    ASSERT_TRUE(builder.Build(description, error)) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(builder.WriteFile("level1", bytes, error)) << error;
    const std::string path = folder.Path() + "/level1";
    ASSERT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), path));

    DataDescription dumped;
    // The entry that DescribeSerializedFile fills through back().
    dumped.files.emplace_back();
    ASSERT_TRUE(DescribeSerializedFile(path, "level1", dumped.files.back(), error)) << error;
    const std::string text = FormatDataDescription(dumped);
    // Four of these lines are not in the scene text: m_SizeDelta.y = 100, m_AnchorMin.y = 0.5,
    // m_ReceivesEvents = 1 and m_Interactable = 1. They show what a field gets when the
    // description does not name it, even where its neighbour is named, as with m_SizeDelta.x =
    // 640. A changed default therefore fails here.
    for (const char* line : {"object 2 RectTransform\n", "  m_AnchoredPosition.x = 12.5\n", "  m_SizeDelta.x = 640\n",
                             "  m_SizeDelta.y = 100\n", "  m_Pivot.y = 0.25\n", "  m_AnchorMin.y = 0.5\n",
                             "object 3 Canvas\n", "  m_PlaneDistance = 50\n", "  m_SortingOrder = -3\n",
                             "  m_ReceivesEvents = 1\n", "object 4 CanvasGroup\n", "  m_Alpha = 0.5\n",
                             "  m_BlocksRaycasts = 0\n", "  m_Interactable = 1\n", "object 5 CanvasRenderer\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

} // namespace

} // namespace Orvex
