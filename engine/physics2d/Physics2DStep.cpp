#include "engine/base/math/QuaternionMath.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/Object.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/player/TimeManager.h"

#include <box2d/box2d.h>

#include <cmath>

namespace Orvex
{
namespace
{
constexpr float kDefaultFixedDeltaTime = 0.02f;
// How many bodies ahead of the write-back a rigidbody, then its body and game
// object, then the game object's component list, then its transform, is asked
// for: each needs the link before it to have arrived, and a busy machine's
// memory is slow enough that each link wants a few bodies' work to come.
constexpr std::size_t kPrefetchRigidbody = 20;
constexpr std::size_t kPrefetchObjects = 14;
constexpr std::size_t kPrefetchComponents = 8;
constexpr std::size_t kPrefetchTransform = 4;

float FixedDeltaTime()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFixedDeltaTime() : kDefaultFixedDeltaTime;
}

// Rotation about z by angle radians, applied before q.
Quaternionf RotateAboutZ(float angle, const Quaternionf& q)
{
    const Quaternionf d(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
    return d * q;
}

void WritePose(Rigidbody2D& rigidbody, Transform& transform, const Vector3f& position, const Quaternionf& rotation)
{
    rigidbody.m_WritingTransform = true;
    transform.SetPositionAndRotation(position, rotation);
    rigidbody.m_WritingTransform = false;
}

} // namespace

void Physics2DManager::FixedUpdate()
{
    CreatePendingColliderShapes();
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    m_Interpolated.ForEach(
        [](Rigidbody2D& rigidbody)
        {
            if (!rigidbody.IsBodyActive())
                return;
            if (rigidbody.GetInterpolation() != kInterpolateNone)
                rigidbody.StorePreviousPose();
            else
                rigidbody.m_PreviousPoseValid = false;
        });

    const Physics2DSettings* settings = GetPhysics2DSettings();
    world->Step(FixedDeltaTime(), settings != nullptr ? settings->GetVelocityIterations() : 8,
                settings != nullptr ? settings->GetPositionIterations() : 3);

    SetColliderTransformMessages(false);
    // Without rigidbodies below others, a write reaches only its own rigidbody, which
    // ignores it: its handler is left out.
    bool nested = false;
    for (int depth = 1; depth < kDepthBuckets && !nested; ++depth)
        nested = !m_Buckets[depth].IsEmpty();
    MessageHandler& handler = GetMessageHandler();
    if (!nested)
        handler.SetSupportedMessage(kRigidbody2DClassID, kTransformChanged.messageID, false);
    const bool rebuild = m_InterpolationListStale;
    if (rebuild)
        m_Interpolated.Clear();
    // Listed, so that every body's objects can be asked for a few bodies ahead of their use, and
    // kept while the buckets stay as they were: following their links costs a miss a body.
    if (m_WriteBackListed != s_BucketChanges)
        ListWriteBack();
    const std::size_t count = m_WriteBack.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + kPrefetchRigidbody < count)
            m_WriteBack[i + kPrefetchRigidbody]->PrefetchWriteBackFields();
        if (i + kPrefetchObjects < count)
        {
            const Rigidbody2D* ahead = m_WriteBack[i + kPrefetchObjects];
            __builtin_prefetch(ahead->GetBody());
            // The component list is what is read of the game object, and may lie on its next line.
            if (const GameObject* object = ahead->GetGameObjectPtr())
                __builtin_prefetch(&object->GetComponentList());
        }
        if (i + kPrefetchComponents < count)
            if (const GameObject* ahead = m_WriteBack[i + kPrefetchComponents]->GetGameObjectPtr())
                __builtin_prefetch(ahead->GetComponentList().data());
        if (i + kPrefetchTransform < count)
            if (const Transform* ahead = m_WriteBack[i + kPrefetchTransform]->QueryTransform())
                ahead->PrefetchPose();
        Rigidbody2D& rigidbody = *m_WriteBack[i];
        if (!rigidbody.IsBodyActive())
            continue;
        rigidbody.RestoreAngularOverride();
        if (rebuild && rigidbody.GetInterpolation() != kInterpolateNone)
            m_Interpolated.PushBack(rigidbody.m_InterpolationNode);
        if (rigidbody.IsSleeping())
            continue;
        WriteBackBody(rigidbody);
    }
    m_InterpolationListStale = false;
    if (!nested)
        handler.SetSupportedMessage(kRigidbody2DClassID, kTransformChanged.messageID, true);
    SetColliderTransformMessages(true);

    const bool wasDisabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    GetCollisionListener2D().SendContactMessages();
    SetDisableImmediateDestruction(wasDisabled);
}

void Physics2DManager::ListWriteBack()
{
    m_WriteBack.clear();
    for (IntrusiveList<Rigidbody2D>& bucket : m_Buckets)
        for (ListNode<Rigidbody2D>* node = bucket.First(); node != nullptr; node = bucket.Next(*node))
            m_WriteBack.push_back(node->GetOwner());
    m_WriteBackListed = s_BucketChanges;
}

void Physics2DManager::WriteBackBody(Rigidbody2D& rigidbody)
{
    b2Body* body = rigidbody.GetBody();
    Transform* transform = rigidbody.QueryTransform();
    if (transform == nullptr)
        return;
    b2Vec2 position = body->GetPosition();
    float angle = body->GetAngle();
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle))
    {
        rigidbody.ResetBody();
        position = body->GetPosition();
        angle = body->GetAngle();
    }
    Vector3f worldPosition;
    Quaternionf q;
    transform->GetPositionAndRotation(worldPosition, q);
    worldPosition.x = position.x;
    worldPosition.y = position.y;
    const float sa = std::sin(angle * 0.5f), ca = std::cos(angle * 0.5f);
    Quaternionf rotation;
    if (q.x == 0.0f && q.y == 0.0f)
    {
        // Turned about z alone, as nearly every 2D body is: the pose is the body's angle itself, unit
        // up to rounding and made afresh each step, so no length is taken and none builds up.
        rotation = Quaternionf(0.0f, 0.0f, sa, ca);
        rigidbody.m_WritingTransform = true;
        transform->SetPositionAndUnitRotation(worldPosition, rotation);
        rigidbody.m_WritingTransform = false;
    }
    else
    {
        // The turn from the transform's angle about z to the body's: the sine and
        // cosine of the transform's half angle come straight from its z and w.
        const float zw = std::sqrt(q.z * q.z + q.w * q.w);
        const float st = zw > 0.0f ? q.z / zw : 0.0f, ct = zw > 0.0f ? q.w / zw : 1.0f;
        const Quaternionf delta(0.0f, 0.0f, sa * ct - ca * st, ca * ct + sa * st);
        rotation = delta * q;
        WritePose(rigidbody, *transform, worldPosition, rotation);
    }
    // Both from the pose in hand: copying the one just stored would read it back
    // before its narrow stores could be forwarded whole.
    const Pose2D pose{worldPosition, rotation};
    rigidbody.m_SteppedPose = pose;
    rigidbody.m_LastWrittenPose = pose;
}

void Physics2DManager::DynamicUpdate()
{
    if (m_Interpolated.IsEmpty())
        return;
    SetColliderTransformMessages(false);
    MessageHandler& handler = GetMessageHandler();
    handler.SetSupportedMessage(kRigidbody2DClassID, kTransformChanged.messageID, false);

    const TimeManager* time = GetTimeManager();
    const float fixedDelta = FixedDeltaTime();
    float t = 0.0f;
    if (time != nullptr)
        t = static_cast<float>(time->GetDynamicTime().m_CurFrameTime) -
            static_cast<float>(time->GetFixedTime().m_CurFrameTime);
    float alpha = fixedDelta > 0.0f ? t / fixedDelta : 1.0f;
    alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);

    m_Interpolated.ForEach(
        [&](Rigidbody2D& rigidbody)
        {
            if (!rigidbody.IsBodyActive() || !rigidbody.m_PreviousPoseValid ||
                rigidbody.GetInterpolation() == kInterpolateNone || rigidbody.IsSleeping())
                return;
            Transform* transform = rigidbody.QueryTransform();
            if (transform == nullptr)
                return;
            const Pose2D& previous = rigidbody.m_PreviousPose;
            const Pose2D& stepped = rigidbody.m_SteppedPose;
            Pose2D pose;
            if (rigidbody.GetInterpolation() == kInterpolate)
            {
                pose.position = previous.position * (1.0f - alpha) + stepped.position * alpha;
                Slerp(pose.rotation, previous.rotation, stepped.rotation, alpha);
            }
            else
            {
                const b2Vec2 v = rigidbody.GetBody()->GetLinearVelocity();
                pose.position = stepped.position + Vector3f(v.x * t, v.y * t, 0.0f);
                const float omega = rigidbody.m_AngularOverride ? rigidbody.m_SavedAngularVelocity
                                                                : rigidbody.GetBody()->GetAngularVelocity();
                pose.rotation = std::fabs(omega) < 1e-6f ? stepped.rotation : RotateAboutZ(omega * t, stepped.rotation);
            }
            WritePose(rigidbody, *transform, pose.position, pose.rotation);
            rigidbody.m_LastWrittenPose = pose;
        });

    handler.SetSupportedMessage(kRigidbody2DClassID, kTransformChanged.messageID, true);
    SetColliderTransformMessages(true);
}

} // namespace Orvex
