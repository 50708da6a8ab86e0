#include "platform/physics/internal/CreationOrderList.h"
#include "platform/physics/tests/KitSceneTest.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace platform::physics
{
namespace
{

// Random appends of new entries, returns of old ones, removals (some of
// entries not there) and walks: every walk sees what an ordered map holds,
// in serial order, and the count is right after every step.
TEST(CreationOrderList, WalksExactlyWhatAPlainOrderedListHolds)
{
    constexpr std::uint64_t kSerials = 300;
    std::vector<int> values(kSerials);
    CreationOrderList<int*> list;
    std::map<std::uint64_t, int*> expected;
    std::uint64_t next = 0;
    std::mt19937 random(49);
    for (int step = 0; step < 6000; ++step)
    {
        const unsigned kind = random() % 10;
        const std::uint64_t old = next == 0 ? 0 : random() % next;
        if (kind < 3 && next < kSerials)
        {
            list.Insert(next, &values[next]);
            expected[next] = &values[next];
            ++next;
        }
        else if (kind < 5 && next > 0 && expected.count(old) == 0)
        {
            list.Insert(old, &values[old]);
            expected[old] = &values[old];
        }
        else if (kind < 9 && next > 0)
        {
            ASSERT_EQ(list.Remove(old), expected.erase(old) == 1) << "step " << step;
        }
        else
        {
            const std::vector<int*>& entries = list.Entries();
            ASSERT_EQ(entries.size(), expected.size()) << "step " << step;
            std::size_t i = 0;
            for (const auto& [serial, value] : expected)
            {
                ASSERT_EQ(entries[i], value) << "step " << step << ", entry " << i;
                ASSERT_EQ(list.SerialAt(i), serial) << "step " << step << ", entry " << i;
                ++i;
            }
        }
        ASSERT_EQ(list.Size(), expected.size()) << "step " << step;
    }
}

class SceneLists : public KitSceneTest
{
protected:
    // A falling box, far enough from the others never to touch them.
    Actor* Box(int index) { return &MakeBox({3.0f * static_cast<float>(index), 10.0f, 0.0f}); }
    int OverlappingShapes()
    {
        std::vector<Shape*> found(64);
        return m_Scene->OverlapBoundsShapes({{-1000, -1000, -1000}, {1000, 1000, 1000}}, kAllShapes,
                                            static_cast<int>(found.size()), found.data(), 0xFFFFFFFFu);
    }
};

// Releasing actors oldest, newest and in between, and taking one out of the
// step's lists and back (a new solver count) while others have gone: the
// awake list, the count and the queries see the actors left, in the order
// they were made, before and after the next step; new actors come last.
TEST_F(SceneLists, ReleasedActorsLeaveTheOthersInCreationOrder)
{
    std::vector<Actor*> boxes;
    for (int i = 0; i < 12; ++i)
        boxes.push_back(Box(i));
    m_Scene->Simulate(1.0f / 60.0f);
    m_Scene->FetchResults();
    ASSERT_EQ(m_Scene->GetAwakeActors(), boxes);

    for (int gone : {2, 0, 11, 5, 6})
        m_Scene->ReleaseActor(*boxes[static_cast<std::size_t>(gone)]);
    boxes[7]->SetSolverIterationCount(8);
    const std::vector<Actor*> left{boxes[1], boxes[3], boxes[4], boxes[7], boxes[8], boxes[9], boxes[10]};
    EXPECT_EQ(m_Scene->GetActorCount(), 7);
    EXPECT_EQ(m_Scene->GetAwakeActors(), left);
    EXPECT_EQ(OverlappingShapes(), 7);

    m_Scene->ReleaseActor(*boxes[9]);
    boxes[3]->RaiseBodyFlag(kBodyKinematic);
    boxes[3]->ClearBodyFlag(kBodyKinematic);
    Actor* newer = Box(20);
    m_Scene->Simulate(1.0f / 60.0f);
    m_Scene->FetchResults();
    const std::vector<Actor*> after{boxes[1], boxes[3], boxes[4], boxes[7], boxes[8], boxes[10], newer};
    EXPECT_EQ(m_Scene->GetAwakeActors(), after);
    EXPECT_EQ(m_Scene->GetActorCount(), 7);

    for (Actor* actor : after)
        m_Scene->ReleaseActor(*actor);
    EXPECT_EQ(m_Scene->GetActorCount(), 0);
    EXPECT_TRUE(m_Scene->GetAwakeActors().empty());
    EXPECT_EQ(OverlappingShapes(), 0);
}

} // namespace
} // namespace platform::physics
