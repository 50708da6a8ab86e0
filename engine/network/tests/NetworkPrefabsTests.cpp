/*
 * Builds a prefab with two network views and checks how NetworkPrefabs clones it by GUID, gives
 * the sender's view IDs to the clone, refuses requests it cannot meet and finds the GUID of a
 * given object. The fixture makes and registers a new prefab for each test, and the tests reach
 * the clone through GetLastInstantiated. The object classes come from a global environment that
 * gtest sets up before the first test runs.
 */
#include "engine/network/NetworkPrefabs.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/network/NetworkView.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
using engine_test::AddNew;
using engine_test::NewGameObject;

// The one object model of this test program (animation sync uses it too).
[[maybe_unused]] const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(
    new engine_test::EngineClassesEnvironment({&RegisterNetworkClasses, &RegisterLegacyAnimationClasses}));

// Registration takes this form and Instantiate the raw array below, so both must hold the same
// four words or the lookup fails.
const NetworkPrefabs::GUID kGUID = {1, 2, 3, 4};
const uint32_t kRawGUID[4] = {1, 2, 3, 4};
const float kPosition[3] = {1, 2, 3};
const float kRotation[4] = {0, 0, 0, 1};
const char* const kMismatch = "non-matching number of view id's";

// Counts up from 200, so a shorter list is a prefix of a longer one: IDs(2)[0] is also the first
// ID of IDs(3).
std::vector<NetworkViewID> IDs(int count)
{
    std::vector<NetworkViewID> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(NetworkViewID::Allocated(uint32_t(200 + i)));
    return ids;
}

// A prefab whose root and one child each carry a network view.
class NetworkPrefabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Prefab = &NewGameObject("Ship", nullptr, false);
        AddNew<NetworkView>(*m_Prefab);
        GameObject& turret = NewGameObject("Turret", m_Prefab->QueryComponent<Transform>(), false);
        AddNew<NetworkView>(turret);
        m_Prefabs.Register(kGUID, *m_Prefab);
    }
    void TearDown() override
    {
        // The first test destroys its clones itself, so this relies on GetLastInstantiated
        // returning null once the clone is gone.
        if (auto* clone = static_cast<GameObject*>(m_Prefabs.GetLastInstantiated()))
            engine_test::DestroyHierarchy(*clone);
        engine_test::DestroyHierarchy(*m_Prefab);
    }

    // Root first, then its first child, the order in which the IDs are handed out. Nothing is
    // checked for null, so the root must have the prefab's shape.
    static std::vector<NetworkViewID> ViewIDsOf(GameObject& root)
    {
        Transform& transform = *root.QueryComponent<Transform>();
        return {root.QueryComponent<NetworkView>()->GetViewID(),
                transform.GetChild(0)->GetGameObject().QueryComponent<NetworkView>()->GetViewID()};
    }

    GameObject* m_Prefab = nullptr;
    NetworkPrefabs m_Prefabs;
};

TEST_F(NetworkPrefabsTest, ViewsGetTheSendersIDsComponentsBeforeChildren)
{
    struct Case
    {
        int sent;
        std::vector<NetworkViewID> expected;
        bool mismatch;
    };
    // With three IDs sent, the views take 200 and 201 and 202 is left over; with one, the root
    // takes 200 and the child's ID stays zero.
    const Case cases[] = {
        {2, {IDs(2)[0], IDs(2)[1]}, false},
        {3, {IDs(2)[0], IDs(2)[1]}, true},          // one ID left over
        {1, {IDs(1)[0], NetworkViewID()}, true},     // the child keeps its own
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sent);
        engine_test::ConsoleCapture capture;
        // A wrong number of IDs is only logged: the call still succeeds and leaves a clone.
        // Component 255 stands for the whole object, as FindGUID reports it below.
        ASSERT_TRUE(m_Prefabs.Instantiate(kRawGUID, 255, kPosition, kRotation, IDs(c.sent), 0, {}));
        auto* clone = static_cast<GameObject*>(m_Prefabs.GetLastInstantiated());
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, m_Prefab);
        EXPECT_EQ(ViewIDsOf(*clone), c.expected);
        EXPECT_EQ(capture.Contains(kMismatch), c.mismatch) << capture.Text();
        const Vector3f position = clone->QueryComponent<Transform>()->GetPosition();
        EXPECT_EQ(position, Vector3f(1, 2, 3));
        engine_test::DestroyHierarchy(*clone);
    }
}

TEST_F(NetworkPrefabsTest, UnknownPrefabsAndBadComponentIndexesCreateNothing)
{
    const uint32_t unknown[4] = {9, 9, 9, 9};
    struct Case
    {
        const uint32_t* guid;
        int component;
        // The component count is the first index past the end and -1 the last one before the
        // start, so both edges of the range are tried.
        const char* error;
    } cases[] = {
        {unknown, 255, "asset couldn't be found"},
        {kRawGUID, m_Prefab->GetComponentCount(), "component index is out of bounds"},
        {kRawGUID, -1, "component index is out of bounds"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        engine_test::ConsoleCapture capture;
        // Instantiate wants a reference to an array of four, which the table's plain pointer has
        // lost; each entry must therefore point at four words.
        const uint32_t(&guid)[4] = *reinterpret_cast<const uint32_t(*)[4]>(c.guid);
        EXPECT_FALSE(m_Prefabs.Instantiate(guid, c.component, kPosition, kRotation, IDs(2), 0, {}));
        EXPECT_TRUE(capture.Contains(c.error)) << capture.Text();
        EXPECT_EQ(m_Prefabs.GetLastInstantiated(), nullptr);
    }
}

TEST_F(NetworkPrefabsTest, ThePrefabOrItsComponentFindsItsGUID)
{
    NetworkPrefabs::GUID guid{};
    int component = 0;
    ASSERT_TRUE(m_Prefabs.FindGUID(*m_Prefab, guid, component));
    EXPECT_EQ(guid, kGUID);
    EXPECT_EQ(component, 255);
    ASSERT_TRUE(m_Prefabs.FindGUID(*m_Prefab->QueryComponent<NetworkView>(), guid, component));
    // The index depends on the order of components, so it is checked by looking the component up
    // again and not against a fixed number.
    EXPECT_EQ(m_Prefab->GetComponentAtIndex(component), m_Prefab->QueryComponent<NetworkView>());
    EXPECT_EQ(NetworkPrefabs::CountViews(*m_Prefab), 2);
}

} // namespace
} // namespace Orvex
