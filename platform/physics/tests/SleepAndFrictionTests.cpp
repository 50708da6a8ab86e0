/*
 * Checks two behaviours of a simulated cube on a static box: how long a wake counter keeps it from
 * sleeping, and whether static or dynamic friction decides its motion. The fixture builds ground
 * and cube from the same angle so that their faces meet at the origin, and advances the inherited
 * m_Scene in fixed steps. Each test creates its material before the actors, which refer to it by
 * index, then steps the scene and looks at the cube.
 */
#include "platform/physics/tests/KitSceneTest.h"

#include <cmath>

namespace platform::physics
{
namespace
{
constexpr float kStep = 0.02f;

class SleepAndFriction : public KitSceneTest
{
protected:
    void Step(float seconds)
    {
        // Rounded, not truncated: 0.3 / 0.02 may come out just under 15 in floats, and truncation
        // would then lose a step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i)
        {
            m_Scene->Simulate(kStep);
            m_Scene->FetchResults();
        }
    }

    // A static box whose top face, turned by the given angle about z, passes through the origin.
    Actor& MakeGround(float angle, std::uint16_t material)
    {
        ActorDesc desc;
        desc.globalPose.rotation = {0, 0, std::sin(angle / 2), std::cos(angle / 2)};
        // The centre lies half a unit below the origin along the turned up axis (-sin, cos). With
        // tan(angle) = 0.5 that is about (0.224, -0.447), and the cube's centre mirrors it at
        // (-0.224, 0.447).
        desc.globalPose.position = {-std::sin(angle) * -0.5f, std::cos(angle) * -0.5f, 0};
        desc.shapes.emplace_back();
        desc.shapes.back().dimensions = {20.0f, 0.5f, 5.0f};
        desc.shapes.back().materialIndex = material;
        return *m_Scene->CreateActor(desc);
    }

    // A unit cube resting on that face, turned with it.
    Actor& MakeCube(float angle, std::uint16_t material, const BodyDesc& body)
    {
        ActorDesc desc;
        desc.body = &body;
        desc.globalPose.rotation = {0, 0, std::sin(angle / 2), std::cos(angle / 2)};
        desc.globalPose.position = {-std::sin(angle) * 0.5f, std::cos(angle) * 0.5f, 0};
        desc.shapes.emplace_back();
        desc.shapes.back().dimensions = {0.5f, 0.5f, 0.5f};
        desc.shapes.back().materialIndex = material;
        return *m_Scene->CreateActor(desc);
    }

    std::uint16_t Material(float staticFriction, float dynamicFriction)
    {
        MaterialDesc desc;
        desc.staticFriction = staticFriction;
        desc.dynamicFriction = dynamicFriction;
        return static_cast<std::uint16_t>(m_Scene->CreateMaterial(desc));
    }

    static float Distance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }
};
} // namespace

TEST_F(SleepAndFriction, WakeCounterIsHowLongARestingBodyStaysAwake)
{
    const std::uint16_t material = Material(0.5f, 0.5f);
    MakeGround(0, material);
    BodyDesc body;
    body.mass = 1;
    Actor& cube = MakeCube(0, material, body);
    for (int i = 0; i < 500 && !cube.IsSleeping(); ++i)
        Step(kStep);
    ASSERT_TRUE(cube.IsSleeping());
    for (const float counter : {0.4f, 5.0f})
    {
        cube.WakeUp(counter);
        EXPECT_FALSE(cube.IsSleeping()) << counter;
        // For 0.4 the two checks fall at 0.3 s and 0.6 s, for 5.0 at 4.9 s and 5.2 s, so each lies
        // at least five steps from the expiry.
        Step(counter - 0.1f);
        EXPECT_FALSE(cube.IsSleeping()) << counter;
        Step(0.3f);
        EXPECT_TRUE(cube.IsSleeping()) << counter;
    }
    // No time left to stay awake is sleep.
    cube.WakeUp(1.0f);
    cube.WakeUp(0.0f);
    EXPECT_TRUE(cube.IsSleeping());
}

TEST_F(SleepAndFriction, BodyDescriptionsWakeCounterHoldsANewBodyAwake)
{
    const std::uint16_t material = Material(0.5f, 0.5f);
    MakeGround(0, material);
    BodyDesc body;
    body.mass = 1;
    body.wakeUpCounter = 4.0f;
    Actor& cube = MakeCube(0, material, body);
    Step(3.6f);
    EXPECT_FALSE(cube.IsSleeping());
    Step(0.8f);
    EXPECT_TRUE(cube.IsSleeping());
}

TEST_F(SleepAndFriction, StaticFrictionHoldsAtRestAndDynamicFrictionActsWhileSliding)
{
    struct Case
    {
        const char* name;
        float slope; // radians
        float speed; // initial, along the slope
        float staticFriction;
        float dynamicFriction;
        float minTravel;
        float maxTravel;
    };
    // tan(slope) = 0.5 lies between the two frictions: only static friction keeps the cube.
    // Sliding at 3 m/s on the flat, dynamic friction 0.2 stops it after v^2 / (2 * 0.2 * g) = 2.29 m.
    const float slope = std::atan(0.5f);
    // The flat case tells the two frictions apart: with 0.9 acting, the cube would stop after
    // about 0.51 m, short of the 2.0 minimum. In the steep case it gains g * (sin - 0.2 * cos),
    // about 2.6 m/s^2, and covers nearly 12 m in 3 s.
    const Case cases[] = {
        {"resting on a slope", slope, 0.0f, 0.8f, 0.2f, 0.0f, 0.05f},
        {"sliding on the flat", 0.0f, 3.0f, 0.9f, 0.2f, 2.0f, 2.6f},
        {"slope steeper than static friction", slope, 0.0f, 0.4f, 0.2f, 2.0f, 100.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::uint16_t material = Material(c.staticFriction, c.dynamicFriction);
        Actor& ground = MakeGround(c.slope, material);
        BodyDesc body;
        body.mass = 1;
        // This is world x, which runs along the surface only when the slope is 0, as in the one
        // case with a speed.
        body.linearVelocity = {c.speed, 0, 0};
        Actor& cube = MakeCube(c.slope, material, body);
        const Vec3 start = cube.GetGlobalPosition();
        Step(3.0f);
        const float travel = Distance(cube.GetGlobalPosition(), start);
        EXPECT_GE(travel, c.minTravel);
        EXPECT_LE(travel, c.maxTravel);
        // The next case builds its own pair around the same origin, so this one has to go first.
        m_Scene->ReleaseActor(cube);
        m_Scene->ReleaseActor(ground);
    }
}

} // namespace platform::physics
