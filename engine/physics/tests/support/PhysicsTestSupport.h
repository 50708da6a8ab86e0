#pragma once

// A physics world for tests: the object model with the player and physics
// classes, the kit with its scenes, a time manager with a 0.02 s fixed step
// and the physics manager in their slots, and a component that records the
// trigger, collision and joint-break messages its game object receives.

#include "engine/core/scene/Component.h"
#include "engine/core/scene/GameObject.h"
#include "engine/physics/PhysicsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
class Collider;
class Transform;

namespace physics_test
{
class ContactRecorder : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(ContactRecorder, Orvex::Component, 235)
public:
    ContactRecorder(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    int QueryWantedMessages() override { return wanted; }

    // Lines "<object> <message> side <n>" and "<object> <message> <other object>".
    static std::vector<std::string>& Lines();

    int wanted = kWantsCollisionStay | kWantsCollisionEnterExit;
    std::vector<float> breakForces;

private:
    void OnJointBreak(float force);
    void OnCollision(int messageID, MessageData& data);
    void OnTrigger(int messageID, MessageData& data);
};

// Counts "OnControllerColliderHit" messages; may disable a collider from inside the first one.
class ControllerHitRecorder : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(ControllerHitRecorder, Orvex::Component, 227)
public:
    ControllerHitRecorder(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    int hits = 0;
    Collider* disableOnHit = nullptr;
};

// Counts "OnDidVelocityChange" messages and keeps the last velocity; may move another
// transform from inside the first one.
class VelocityRecorder : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(VelocityRecorder, Orvex::Component, 219)
public:
    VelocityRecorder(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    int QueryWantedMessages() override;

    int messages = 0;
    Vector3f velocity;
    Transform* moveOnFirst = nullptr;
    Vector3f moveTo;
};

// Takes its target away (destroys it) the first time its own transform is
// moved: handler code run while the step writes poses back.
class DestroyerOnMove : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(DestroyerOnMove, Orvex::Component, 218)
public:
    DestroyerOnMove(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    int QueryWantedMessages() override;

    Object* target = nullptr;
};

void RegisterTestClasses();

class PhysicsWorld : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    GameObject& NewObject(const char* name, const Vector3f& position, Transform* parent = nullptr);
    void Step(int count = 1);
    std::vector<std::string> LinesOf(const std::string& prefix) const;

    PhysicsManager* m_Manager = nullptr;
    std::vector<GameObject*> m_Objects;
};

} // namespace physics_test

} // namespace Orvex
