// A stored reference to a collider, as components that keep colliders hold
// it: it resolves to a collider only when the object's class derives from
// Collider.

#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
using ColliderReference = physics_test::PhysicsWorld;

TEST_F(ColliderReference, ResolvesOnlyObjectsOfACollidersClass)
{
    GameObject& object = NewObject("holder", Vector3f(0, 0, 0));
    BoxCollider& box = engine_test::AddNew<BoxCollider>(object);

    EXPECT_EQ(PPtr<Collider>::FromInstanceID(box.GetInstanceID()).Get(), &box);
    // A transform under the same reference type is no collider.
    const int transformID = object.QueryComponent<Transform>()->GetInstanceID();
    EXPECT_EQ(PPtr<Collider>::FromInstanceID(transformID).Get(), nullptr);
    EXPECT_EQ(PPtr<Collider>::FromInstanceID(0).Get(), nullptr);
    EXPECT_EQ(PPtr<Collider>::FromInstanceID(-12345).Get(), nullptr);
}

} // namespace
} // namespace Orvex
