/*
 * Answers the library's question whether two fixtures may touch, going from the bodies to the
 * colliders behind them, then to the layer matrix and last to the ignored pairs. The first test
 * that fails refuses the pair.
 */
#include "engine/physics2d/internal/ContactFilter2D.h"

#include "engine/core/scene/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/internal/Box2DAdapter.h"

namespace Orvex
{
bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const bool anyDynamic =
        fixtureA->GetBody()->GetType() == b2_dynamicBody || fixtureB->GetBody()->GetType() == b2_dynamicBody;
    // Two bodies that are static or kinematic get past this test only when one of the fixtures is
    // a sensor.
    if (!anyDynamic && !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr || !a->GetEnabled() || !b->GetEnabled())
        return false;
    GameObject* objectA = a->GetGameObjectPtr();
    GameObject* objectB = b->GetGameObjectPtr();
    if (objectA == nullptr || objectB == nullptr)
        return false;
    // Without settings no layer pair is excluded, and without a manager no pair counts as ignored.
    if (const Physics2DSettings* settings = GetPhysics2DSettings();
        settings != nullptr &&
        settings->GetIgnoreLayerCollision(static_cast<int>(objectA->GetLayer()), static_cast<int>(objectB->GetLayer())))
        return false;
    const Physics2DManager* manager = GetPhysics2DManager();
    return manager == nullptr || !manager->GetIgnoreCollision(a, b);
}

} // namespace Orvex
