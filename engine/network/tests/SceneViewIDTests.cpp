/*
 * Covers how network views get their scene IDs: the choice of a free number, the repair of missing
 * or duplicate IDs on awakening, and the level prefix given to views loaded from a file. The views
 * sit on one holder object and are awakened explicitly by the tests, since the outcome depends on
 * the awake mode, on the global mode flag and on which IDs other views hold by then.
 */
#include "engine/core/GlobalModeFlag.h"
#include "engine/network/NetworkModule.h"
#include "engine/network/NetworkView.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace
{
using engine_test::AddNew;
using engine_test::NewGameObject;

// Views with the given IDs on one inactive game object.
class SceneViewIDTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Holder = &NewGameObject("Views", nullptr, false); }
    void TearDown() override
    {
        // One test sets the flag to 0. Putting it back here keeps later tests in the playing mode
        // even if that test ends early.
        SetGlobalModeFlag(1);
        engine_test::DestroyHierarchy(*m_Holder);
    }

    // The holder owns the view; m_Views only points to it and is the list the ID functions search.
    NetworkView& View(const NetworkViewID& id)
    {
        NetworkView& view = AddNew<NetworkView>(*m_Holder);
        view.SetViewID(id);
        m_Views.push_back(&view);
        return view;
    }

    GameObject* m_Holder = nullptr;
    std::vector<NetworkView*> m_Views;
};

TEST_F(SceneViewIDTest, InvalidOrTakenIDsBecomeTheNextSceneID)
{
    EXPECT_EQ(NetworkView::NextSceneViewID(m_Views), NetworkViewID::Scene(1));
    NetworkView& two = View(NetworkViewID::Scene(2));
    View(NetworkViewID::Scene(7));
    View(NetworkViewID::Allocated(50));
    // The next ID is one above the highest scene ID: 2 and 7 give 8. The gap from 3 to 6 is not
    // filled, and the allocated 50 does not count.
    EXPECT_EQ(NetworkView::NextSceneViewID(m_Views), NetworkViewID::Scene(8));

    struct Case
    {
        NetworkViewID id;
        NetworkViewID expected;
    };
    const Case cases[] = {
        {NetworkViewID::Scene(2), NetworkViewID::Scene(2)},     // its own ID
        {NetworkViewID::Scene(9), NetworkViewID::Scene(9)},     // free
        {NetworkViewID::Scene(7), NetworkViewID::Scene(8)},     // another view's
        {NetworkViewID::Scene(0), NetworkViewID::Scene(8)},     // zero
        {NetworkViewID::Allocated(3), NetworkViewID::Scene(8)}, // not a scene ID
    };
    // Validation only returns an ID and leaves the view as it is, so the cases do not affect each
    // other: had Scene(9) been stored, the later cases would expect 10.
    for (const Case& c : cases)
        EXPECT_EQ(NetworkView::ValidateSceneViewID(two, c.id, m_Views), c.expected) << c.id.ToString();
}

TEST_F(SceneViewIDTest, AwakeGivesSceneIDsOnlyWhileTheWorldIsNotPlaying)
{
    GameObject& scene = NewGameObject("Scene");
    View(NetworkViewID::Scene(4)).AwakeAfterLoad(kAwakeDefault);
    NetworkView& fresh = AddNew<NetworkView>(scene);
    NetworkView& copy = AddNew<NetworkView>(scene);
    copy.SetViewID(NetworkViewID::Scene(4));

    fresh.AwakeAfterLoad(kAwakeDefault);
    copy.AwakeAfterLoad(kAwakeDefault);
    // With the flag at 1 neither the missing ID nor the duplicate is touched.
    EXPECT_TRUE(fresh.GetViewID().IsZero());
    EXPECT_EQ(copy.GetViewID(), NetworkViewID::Scene(4));

    SetGlobalModeFlag(0);
    // The order decides the numbers. The highest ID is 4, so fresh takes 5; then copy finds its 4
    // held by the holder's view and takes 6.
    fresh.AwakeAfterLoad(kAwakeDefault);
    copy.AwakeAfterLoad(kAwakeDefault);
    EXPECT_EQ(fresh.GetViewID(), NetworkViewID::Scene(5));
    EXPECT_EQ(copy.GetViewID(), NetworkViewID::Scene(6));
    engine_test::DestroyHierarchy(scene);
}

TEST_F(SceneViewIDTest, SceneViewsLoadedFromAFileTakeTheLevelPrefix)
{
    StartNetworkModule();
    NetworkManager& manager = *GetNetworkManagerIfExists();
    manager.SetLevelPrefix(3);
    manager.SetLevelPrefix(-1); // refused
    // Has no effect either: the loaded view below still gets the 3.
    manager.SetLevelPrefix(40000);
    NetworkView& loaded = View(NetworkViewID::Scene(5));
    NetworkView& allocated = View(NetworkViewID::Allocated(60));
    NetworkView& created = View(NetworkViewID::Scene(6));
    // The prefix needs both a scene ID and loading from a file. The allocated view fails the first
    // condition and the created one the second, so both keep what they had.
    loaded.AwakeAfterLoad(kAwakeFromFile);
    allocated.AwakeAfterLoad(kAwakeFromFile);
    created.AwakeAfterLoad(kAwakeCreatedOrCloned);
    EXPECT_EQ(loaded.GetViewID().levelPrefix, 3u);
    EXPECT_EQ(loaded.GetViewID().id, 5u);
    EXPECT_EQ(allocated.GetViewID(), NetworkViewID::Allocated(60));
    EXPECT_EQ(created.GetViewID().levelPrefix, 0u);

    // The session's end starts the numbering of levels again.
    manager.Disconnect(0, true);
    EXPECT_EQ(manager.GetLevelPrefix(), 0);
    ShutdownNetworkModule();
}

} // namespace
} // namespace Orvex
