/*
 * Steps two identical Bullet worlds, one over btDbvtBroadphase and one over the kit's broadphase,
 * and demands the same overlapping pairs in the same order after every change. Order matters as
 * much as content, because Bullet's solver works through contacts in sequence and its results
 * depend on it. A second test looks at where the kit's proxies lie in memory and which slot a new
 * one gets.
 */
#include "platform/physics/internal/KitBroadphase.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace platform::physics
{
namespace
{
// A world of falling boxes over a chosen broadphase, so Bullet's own and the kit's can be stepped alike.
struct BoxWorld
{
    explicit BoxWorld(std::unique_ptr<btBroadphaseInterface> chosen) : broadphase(std::move(chosen))
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        // The ground is half a unit thick either way, so centring it at -0.5 puts its top at y =
        // 0.
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addRigidBody(&ground);
    }
    // Bodies leave the world before the members are destroyed. The list of bodies is declared last
    // and so dies first, and the world's destructor would otherwise visit freed bodies to clean up
    // their proxies.
    ~BoxWorld()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        world.removeRigidBody(&ground);
    }

    // Boxes one unit wide stand 0.9 apart in rows of six, so neighbours overlap from the start.
    // Box 7, for example, goes to (0.9, 2.1, 0.9).
    void AddBox(int i)
    {
        btVector3 inertia;
        box.calculateLocalInertia(1.0f, inertia);
        auto body =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &box, inertia));
        // The transform is set before the body joins the world, since its proxy is created from
        // the bounds it has at that moment.
        body->setWorldTransform(
            btTransform(btQuaternion(0.1f * static_cast<float>(i % 5), 0.2f, 0.0f),
                        btVector3(static_cast<float>(i % 6) * 0.9f, 1.0f + static_cast<float>(i / 6) * 1.1f,
                                  0.3f * static_cast<float>(i % 4))));
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }

    void RemoveBox(std::size_t at)
    {
        // The world holds a plain pointer, so it must let go before the erase frees the body.
        // Later bodies then move down one index.
        world.removeRigidBody(bodies[at].get());
        bodies.erase(bodies.begin() + static_cast<long>(at));
    }

    // Each pair as its two proxies' ids, in the cache's order.
    std::vector<std::pair<int, int>> Pairs()
    {
        std::vector<std::pair<int, int>> pairs;
        const btBroadphasePairArray& array = world.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < array.size(); ++i)
            pairs.emplace_back(array[i].m_pProxy0->m_uniqueId, array[i].m_pProxy1->m_uniqueId);
        return pairs;
    }

    // Declaration order matters from here on: the world is built from the members above it, and
    // each body from a shape declared before it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    std::unique_ptr<btBroadphaseInterface> broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, broadphase.get(), &solver, &configuration};
    btBoxShape groundShape{btVector3(20, 0.5f, 20)};
    btRigidBody ground{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape)};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

TEST(KitBroadphase, FindsBulletsPairsInBulletsOrderThroughAddsStepsAndRemovals)
{
    BoxWorld bullet(std::make_unique<btDbvtBroadphase>());
    BoxWorld kit(std::make_unique<KitBroadphase>(nullptr));
    const auto both = [&](auto&& change)
    {
        change(bullet);
        change(kit);
        EXPECT_EQ(kit.Pairs(), bullet.Pairs());
    };
    // Boxes added into overlapping places pair at once; then they fall, settle, and some go.
    both(
        [](BoxWorld& w)
        {
            for (int i = 0; i < 60; ++i)
                w.AddBox(i);
        });
    EXPECT_FALSE(bullet.Pairs().empty());
    // With zero substeps allowed, Bullet advances by exactly the time given, one step per call, so
    // pairs are compared after every single step.
    for (int step = 0; step < 40; ++step)
        both([](BoxWorld& w) { w.world.stepSimulation(1.0f / 50.0f, 0); });
    both(
        [](BoxWorld& w)
        {
            // The list shrinks as the index grows by three, so boxes 0, 4, 8 up to 56 go: 15 of
            // the 60, the same ones in both worlds.
            for (std::size_t at = 0; at < w.bodies.size(); at += 3)
                w.RemoveBox(at);
        });
    both(
        [](BoxWorld& w)
        {
            for (int i = 60; i < 70; ++i)
                w.AddBox(i);
        });
    for (int step = 0; step < 20; ++step)
        both([](BoxWorld& w) { w.world.stepSimulation(1.0f / 50.0f, 0); });
    // The comparison is exact, without tolerance: equal pairs in equal order should lead to
    // identical arithmetic.
    for (std::size_t i = 0; i < bullet.bodies.size(); ++i)
        EXPECT_EQ(kit.bodies[i]->getWorldTransform().getOrigin(), bullet.bodies[i]->getWorldTransform().getOrigin());
}

TEST(KitBroadphase, ProxiesLieSideBySideAndTheLowestFreeSlotIsTakenFirst)
{
    BoxWorld kit(std::make_unique<KitBroadphase>(nullptr));
    for (int i = 0; i < 4; ++i)
        kit.AddBox(i);
    const auto proxyOf = [&](std::size_t at) { return reinterpret_cast<char*>(kit.bodies[at]->getBroadphaseHandle()); };
    const std::ptrdiff_t stride = proxyOf(1) - proxyOf(0);
    // A slot may be somewhat larger than btDbvtProxy, but not so large that a second one would
    // fit.
    EXPECT_GE(stride, static_cast<std::ptrdiff_t>(sizeof(btDbvtProxy)));
    EXPECT_LT(stride, static_cast<std::ptrdiff_t>(2 * sizeof(btDbvtProxy)));
    EXPECT_EQ(proxyOf(3) - proxyOf(2), stride);
    char* const second = proxyOf(1);
    kit.RemoveBox(1);
    kit.AddBox(4);
    // Removing index 1 moved the later boxes down, so index 3 is now the new box, and it must
    // occupy the slot just freed.
    EXPECT_EQ(proxyOf(3), second);
}
} // namespace
} // namespace platform::physics
