#include "engine/base/TimeSinceStartup.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/tests/Physics2DTestSupport.h"
#include "engine/player/TimeManager.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Orvex
{
using physics2d_test::Physics2DTest;

namespace
{
double s_Clock = 0.0;
double TestClock()
{
    return s_Clock;
}

} // namespace

// A body gliding at 2 units/s along x (no gravity, no drag) and turning at
// 1 rad/s, on a clock of 0.03 s frames over 0.02 s fixed steps, so that frame
// and step times drift apart and the per-frame pose falls between steps.
class Interpolation2D : public Physics2DTest
{
protected:
    void SetUp() override
    {
        Physics2DTest::SetUp();
        s_Clock = 0.0;
        SetTimeSinceStartupSource(&TestClock);
        m_Time = ProduceObject<TimeManager>();
        SetManagerPtrInContext(kTimeManager, m_Time);
        m_Time->SetFixedDeltaTime(0.02f);
        m_Time->ResetTime();
        // The first frame and the pause step are the time manager's own.
        Frame(0.0);
        Frame(0.0);
    }

    void TearDown() override
    {
        SetManagerPtrInContext(kTimeManager, nullptr);
        DestroySingleObject(m_Time);
        SetTimeSinceStartupSource(nullptr);
        Physics2DTest::TearDown();
    }

    Rigidbody2D& Glider(int mode)
    {
        GameObject& object = Make("glider");
        Rigidbody2D& body = Add<Rigidbody2D>(object,
                                             [mode](Rigidbody2D& r)
                                             {
                                                 r.SetInterpolation(mode);
                                                 r.SetSleepingMode(kNeverSleep);
                                             });
        body.SetGravityScale(0.0f);
        body.AddForce(Vector2f(2.0f, 0.0f), 1);
        body.GetBody()->SetAngularVelocity(1.0f);
        // The first step files it for interpolation, the next ones keep a previous pose.
        Frame(0.03);
        return body;
    }

    // One player-loop frame: time, the granted fixed steps, the per-frame pose.
    void Frame(double seconds)
    {
        s_Clock += seconds;
        m_Time->Update();
        while (m_Time->StepFixedTime())
            Manager().FixedUpdate();
        Manager().DynamicUpdate();
    }

    // Frame time minus the last fixed step's time.
    float SinceStep() const
    {
        return static_cast<float>(m_Time->GetDynamicTime().m_CurFrameTime) -
               static_cast<float>(m_Time->GetFixedTime().m_CurFrameTime);
    }

    TimeManager* m_Time = nullptr;
};

TEST_F(Interpolation2D, InterpolateBlendsThePreviousAndTheSteppedPoseByTheTimeSinceTheStep)
{
    Rigidbody2D& body = Glider(kInterpolate);
    Transform& transform = *body.QueryTransform();
    for (int frame = 0; frame < 6; ++frame)
    {
        Frame(0.03);
        const float alpha = std::clamp(SinceStep() / 0.02f, 0.0f, 1.0f);
        ASSERT_TRUE(body.m_PreviousPoseValid);
        // One step apart: 0.04 units and 0.02 rad.
        EXPECT_NEAR(body.m_SteppedPose.position.x - body.m_PreviousPose.position.x, 0.04f, 1e-4f);
        const float expected = body.m_PreviousPose.position.x + 0.04f * alpha;
        EXPECT_NEAR(transform.GetPosition().x, expected, 1e-5f) << "frame " << frame << ", alpha " << alpha;
        EXPECT_NEAR(AngleAboutZ(transform.GetRotation()), AngleAboutZ(body.m_PreviousPose.rotation) + 0.02f * alpha,
                    1e-4f);
        // The body itself stays at its stepped pose.
        EXPECT_NEAR(body.GetBody()->GetPosition().x, body.m_SteppedPose.position.x, 1e-6f);
    }
}

TEST_F(Interpolation2D, ExtrapolatePredictsFromTheSteppedPoseWithTheBodysVelocities)
{
    Rigidbody2D& body = Glider(kExtrapolate);
    Transform& transform = *body.QueryTransform();
    for (int frame = 0; frame < 6; ++frame)
    {
        Frame(0.03);
        const float t = SinceStep();
        EXPECT_NEAR(transform.GetPosition().x, body.m_SteppedPose.position.x + 2.0f * t, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(AngleAboutZ(transform.GetRotation()), AngleAboutZ(body.m_SteppedPose.rotation) + 1.0f * t, 1e-4f);
    }
}

TEST_F(Interpolation2D, AFrameAtTheStepTimeShowsThePreviousPoseAndAlphaNeverPassesOne)
{
    Rigidbody2D& body = Glider(kInterpolate);
    Transform& transform = *body.QueryTransform();
    // Just past a step (the clocks are not exact enough to land on it).
    Frame(0.03 + 1e-6);
    ASSERT_NEAR(SinceStep(), 0.0f, 2e-6f);
    EXPECT_NEAR(transform.GetPosition().x, body.m_PreviousPose.position.x, 1e-5f);

    // A frame shorter than a step grants none: alpha 0.5 between the same two poses.
    Frame(0.01 - 1e-6);
    EXPECT_NEAR(SinceStep(), 0.01f, 1e-6f);
    EXPECT_NEAR(transform.GetPosition().x, body.m_PreviousPose.position.x + 0.02f, 1e-5f);

    // Without a manager step the frame time runs ahead: the pose stops at the stepped one.
    body.GetBody()->SetLinearVelocity(b2Vec2(2.0f, 0.0f));
    s_Clock += 0.05;
    m_Time->Update();
    Manager().DynamicUpdate();
    EXPECT_GT(SinceStep(), 0.02f);
    EXPECT_NEAR(transform.GetPosition().x, body.m_SteppedPose.position.x, 1e-6f);
}

TEST_F(Interpolation2D, SleepingAndNonInterpolatingBodiesAreLeftAlone)
{
    Rigidbody2D& none = Glider(kInterpolateNone);
    Rigidbody2D& sleeper = Glider(kInterpolate);
    Frame(0.03);
    Frame(0.03);
    sleeper.GetBody()->SetAwake(false);
    const float stopped = sleeper.QueryTransform()->GetPosition().x;
    Frame(0.03);
    EXPECT_EQ(sleeper.QueryTransform()->GetPosition().x, stopped);
    // A body without interpolation shows exactly its stepped pose.
    EXPECT_NEAR(none.QueryTransform()->GetPosition().x, none.GetBody()->GetPosition().x, 1e-6f);
}

TEST_F(Interpolation2D, AnEmptyInterpolationListTouchesNoMessageBits)
{
    Glider(kInterpolateNone);
    Frame(0.03);
    ASSERT_TRUE(Manager().IsInterpolationListEmpty());
    MessageHandler& handler = GetMessageHandler();
    handler.SetSupportedMessage(kRigidbody2DClassID, kTransformChanged.messageID, false);
    Manager().DynamicUpdate();
    EXPECT_FALSE(handler.HasMessageCallback(kRigidbody2DClassID, kTransformChanged.messageID));
    handler.SetSupportedMessage(kRigidbody2DClassID, kTransformChanged.messageID, true);
}

} // namespace Orvex
