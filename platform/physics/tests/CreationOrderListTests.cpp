#include "platform/physics/internal/CreationOrderList.h"
#include "platform/physics/Shape.h"
#include "platform/physics/internal/KitImpl.h"
#include "platform/physics/tests/KitSceneTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>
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

// The reading walk visits the live entries in order, stops when asked, and
// leaves the holes for the owner to close.
TEST(CreationOrderList, ReadingWalkStepsOverHolesAndLeavesThem)
{
    int values[5] = {};
    CreationOrderList<int*> list;
    for (std::uint64_t serial = 0; serial < 5; ++serial)
        list.Insert(serial, &values[serial]);
    ASSERT_TRUE(list.Remove(0));
    ASSERT_TRUE(list.Remove(2));
    ASSERT_TRUE(list.HasHoles());

    std::vector<int*> seen;
    list.ForEachLive(
        [&](int* value)
        {
            seen.push_back(value);
            return true;
        });
    EXPECT_EQ(seen, (std::vector<int*>{&values[1], &values[3], &values[4]}));
    EXPECT_TRUE(list.HasHoles());

    seen.clear();
    list.ForEachLive(
        [&](int* value)
        {
            seen.push_back(value);
            return seen.size() < 2;
        });
    EXPECT_EQ(seen, (std::vector<int*>{&values[1], &values[3]}));

    EXPECT_EQ(list.Entries(), (std::vector<int*>{&values[1], &values[3], &values[4]}));
    EXPECT_FALSE(list.HasHoles());
}

class SceneLists : public KitSceneTest
{
protected:
    // A falling box, far enough from the others never to touch them.
    Actor* Box(int index) { return &MakeBox({3.0f * static_cast<float>(index), 10.0f, 0.0f}); }
    std::vector<Actor*> AwakeActors() const
    {
        std::vector<Actor*> actors;
        for (const AwakeActor& entry : m_Scene->GetAwakeActors())
            actors.push_back(entry.actor);
        return actors;
    }
    void Step()
    {
        m_Scene->Simulate(1.0f / 60.0f);
        m_Scene->FetchResults();
    }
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
    ASSERT_EQ(AwakeActors(), boxes);

    for (int gone : {2, 0, 11, 5, 6})
        m_Scene->ReleaseActor(*boxes[static_cast<std::size_t>(gone)]);
    boxes[7]->SetSolverIterationCount(8);
    const std::vector<Actor*> left{boxes[1], boxes[3], boxes[4], boxes[7], boxes[8], boxes[9], boxes[10]};
    EXPECT_EQ(m_Scene->GetActorCount(), 7);
    EXPECT_EQ(AwakeActors(), left);
    EXPECT_EQ(OverlappingShapes(), 7);

    m_Scene->ReleaseActor(*boxes[9]);
    boxes[3]->RaiseBodyFlag(kBodyKinematic);
    boxes[3]->ClearBodyFlag(kBodyKinematic);
    Actor* newer = Box(20);
    m_Scene->Simulate(1.0f / 60.0f);
    m_Scene->FetchResults();
    const std::vector<Actor*> after{boxes[1], boxes[3], boxes[4], boxes[7], boxes[8], boxes[10], newer};
    EXPECT_EQ(AwakeActors(), after);
    EXPECT_EQ(m_Scene->GetActorCount(), 7);

    for (Actor* actor : after)
        m_Scene->ReleaseActor(*actor);
    EXPECT_EQ(m_Scene->GetActorCount(), 0);
    EXPECT_TRUE(m_Scene->GetAwakeActors().empty());
    EXPECT_EQ(OverlappingShapes(), 0);
}

void ExpectSamePose(const Pose& listed, const Pose& actual)
{
    EXPECT_EQ(listed.position.x, actual.position.x);
    EXPECT_EQ(listed.position.y, actual.position.y);
    EXPECT_EQ(listed.position.z, actual.position.z);
    EXPECT_EQ(listed.rotation.x, actual.rotation.x);
    EXPECT_EQ(listed.rotation.y, actual.rotation.y);
    EXPECT_EQ(listed.rotation.z, actual.rotation.z);
    EXPECT_EQ(listed.rotation.w, actual.rotation.w);
}

// The awake list carries each actor's user data and global pose to the last
// bit: after a step (a plain box, a spinning one, one whose centre of mass is
// off its origin), after each way of placing an actor between steps, and
// after a placement while its centre of mass moves; an actor released while
// the list is walked by index leaves a null entry and the others keep theirs.
TEST_F(SceneLists, TheAwakeListCarriesEachActorsPoseAsItIsNow)
{
    std::vector<Actor*> boxes;
    int owners[5] = {};
    for (int i = 0; i < 5; ++i)
        boxes.push_back(&MakeBox({3.0f * static_cast<float>(i), 10.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, &owners[i]));
    boxes[1]->SetAngularVelocity({1.0f, 2.0f, 0.5f});
    boxes[2]->SetCMassOffsetLocalPosition({0.3f, -0.2f, 0.1f});
    boxes[2]->SetAngularVelocity({0.0f, 0.0f, 3.0f});
    const auto expectListedPoses = [&](const char* when)
    {
        SCOPED_TRACE(when);
        for (const AwakeActor& entry : m_Scene->GetAwakeActors())
            if (entry.actor != nullptr)
            {
                EXPECT_EQ(entry.userData, entry.actor->userData);
                ExpectSamePose(entry.pose, entry.actor->GetGlobalPose());
            }
    };
    for (int step = 0; step < 3; ++step)
        Step();
    ASSERT_EQ(AwakeActors(), boxes);
    expectListedPoses("after the steps");

    boxes[0]->SetGlobalPosition({1.0f, 2.0f, 3.0f});
    boxes[1]->SetGlobalOrientation({0.0f, 0.6f, 0.0f, 0.8f});
    boxes[2]->SetGlobalPose({{0.6f, 0.0f, 0.0f, 0.8f}, {-4.0f, 5.0f, 6.0f}});
    boxes[3]->SetCMassOffsetLocalPosition({0.0f, 0.4f, 0.0f});
    expectListedPoses("after the placements");
    const std::vector<AwakeActor>& listed = m_Scene->GetAwakeActors();
    EXPECT_EQ(listed[0].pose.position.y, 2.0f);
    EXPECT_EQ(listed[2].pose.position.x, -4.0f);

    for (std::size_t i = 0; i < listed.size(); ++i)
        if (i == 1)
            m_Scene->ReleaseActor(*boxes[3]);
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[3].actor, nullptr);
    EXPECT_EQ(listed[3].userData, nullptr);
    m_Scene->ReleaseActor(*boxes[4]);
    EXPECT_EQ(listed.size(), 3u);
    expectListedPoses("after the releases");
    Step();
    expectListedPoses("after the next step");
    EXPECT_EQ(AwakeActors(), (std::vector<Actor*>{boxes[0], boxes[1], boxes[2]}));
}

// A bounds query (what job workers run) finds the actors left after the
// oldest went, and leaves the list's holes where they are: only the main
// thread moves entries.
TEST_F(SceneLists, BoundsQueryLeavesTheActorListAsItIs)
{
    std::vector<Actor*> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.push_back(Box(i));
    m_Scene->ReleaseActor(*boxes[0]);
    m_Scene->ReleaseActor(*boxes[2]);
    const auto& actors = static_cast<SceneImpl*>(m_Scene)->actors;
    ASSERT_TRUE(actors.HasHoles());

    std::vector<Shape*> found(8);
    ASSERT_EQ(m_Scene->OverlapBoundsShapes({{-1000, -1000, -1000}, {1000, 1000, 1000}}, kAllShapes, 8, found.data(),
                                           0xFFFFFFFFu),
              2);
    EXPECT_EQ(&found[0]->GetActor(), boxes[1]);
    EXPECT_EQ(&found[1]->GetActor(), boxes[3]);
    EXPECT_TRUE(actors.HasHoles());

    m_Scene->SetGravity({0.0f, -1.0f, 0.0f});
    EXPECT_FALSE(actors.HasHoles());
    EXPECT_EQ(OverlappingShapes(), 2);
}

// Workers query the scene and ray-test every shape they find, each holding
// the scene for its batch, while the main thread makes actors and shapes and
// releases them oldest first (leaving holes in the list): every shape a
// worker finds is whole for as long as it holds the scene.
TEST_F(SceneLists, WorkerQueriesMeetOnlyWholeShapesWhileActorsComeAndGo)
{
    auto makeStatic = [&](int index)
    {
        ActorDesc desc;
        desc.globalPose.position = {2.0f * static_cast<float>(index % 40), 0.0f, 0.0f};
        desc.shapes.emplace_back();
        desc.shapes.back().dimensions = {0.5f, 0.5f, 0.5f};
        return m_Scene->CreateActor(desc);
    };
    std::vector<Actor*> live;
    for (int i = 0; i < 40; ++i)
        live.push_back(makeStatic(i));

    constexpr int kBatches = 400;
    std::atomic<int> misses{0};
    std::atomic<int> running{4};
    auto worker = [&]
    {
        std::vector<Shape*> found(256);
        for (int batch = 0; batch < kBatches; ++batch)
        {
            // Between batches the main thread gets its turn.
            std::this_thread::yield();
            const auto holding = m_Scene->HoldActorsForQueries();
            const int count = m_Scene->OverlapBoundsShapes({{-10, -10, -10}, {100, 10, 10}}, kAllShapes,
                                                           static_cast<int>(found.size()), found.data(), 0xFFFFFFFFu);
            for (int s = 0; s < count; ++s)
            {
                const Bounds b = found[static_cast<std::size_t>(s)]->GetWorldBounds();
                const Vec3 centre{(b.min.x + b.max.x) * 0.5f, 5.0f, (b.min.z + b.max.z) * 0.5f};
                RaycastHit hit;
                if (!found[static_cast<std::size_t>(s)]->Raycast({centre, {0.0f, -1.0f, 0.0f}}, 20.0f, hit))
                    ++misses;
            }
        }
        --running;
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back(worker);

    std::mt19937 random(7);
    int steps = 0;
    for (; running.load() > 0; ++steps)
    {
        m_Scene->ReleaseActor(*live.front());
        live.erase(live.begin());
        if (random() % 3 == 0)
        {
            Actor& actor = *live[random() % live.size()];
            ShapeDesc shape;
            shape.dimensions = {0.25f, 0.25f, 0.25f};
            if (Shape* extra = actor.CreateShape(shape); extra != nullptr && random() % 2 == 0)
                actor.ReleaseShape(*extra);
        }
        live.push_back(makeStatic(steps));
    }
    for (std::thread& thread : workers)
        thread.join();
    EXPECT_EQ(misses.load(), 0);
    EXPECT_EQ(m_Scene->GetActorCount(), 40);
}

} // namespace
} // namespace platform::physics
