/*
 * Assembles game objects from their parts and takes hierarchies down by recursion over the
 * Transforms. Children are unlinked and destroyed before their parent's components, and the
 * GameObject itself is destroyed last.
 */
#include "tests/support/engine/TestGameObjects.h"

namespace Orvex
{
namespace engine_test
{

Orvex::GameObject& NewGameObject(const char* name, Transform* parent, bool activate)
{
    Orvex::GameObject* gameObject = ProduceObject<Orvex::GameObject>();
    gameObject->Reset();
    gameObject->SetName(name);
    Transform& transform = AddNew<Transform>(*gameObject);
    if (parent != nullptr)
        transform.SetParent(parent, kLocalPositionStays);
    if (activate)
        gameObject->Activate();
    return *gameObject;
}

void DestroyHierarchy(Orvex::GameObject& gameObject)
{
    if (Transform* transform = gameObject.QueryTransform())
    {
        while (transform->GetChildrenCount() > 0)
        {
            // Taking the last child leaves the other indices unchanged; erasing it before the
            // recursion shrinks the count, which ends the loop.
            Transform* child = transform->GetChild(transform->GetChildrenCount() - 1);
            transform->EraseChild(*child);
            DestroyHierarchy(child->GetGameObject());
        }
        transform->RemoveFromParent(false);
    }
    gameObject.Deactivate(kDeactivateDestroyingGameObject);
    gameObject.WillDestroyGameObject();
    while (gameObject.GetComponentCount() > 0)
    {
        // The pointer is fetched before the removal, because afterwards the slot no longer leads
        // to this component.
        Orvex::Component* component = gameObject.GetComponentAtIndex(0);
        gameObject.RemoveComponentAtIndex(0);
        DestroySingleObject(component);
    }
    DestroySingleObject(&gameObject);
}

} // namespace engine_test

} // namespace Orvex
