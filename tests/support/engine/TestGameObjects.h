#pragma once

// Game objects built and torn down by hand, for tests that run the object
// model without loading scenes.

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

namespace Orvex
{
namespace engine_test
{

// A new component of class T, reset and added to the game object.
template <class T>
T& AddNew(Orvex::GameObject& gameObject)
{
    T* component = ProduceObject<T>();
    component->Reset();
    gameObject.AddComponentInternal(*component);
    return *component;
}

// A game object with a Transform, under the parent when one is given, active when asked.
Orvex::GameObject& NewGameObject(const char* name, Transform* parent = nullptr, bool activate = true);

// Destroys the game object, its components and its children, deepest first.
void DestroyHierarchy(Orvex::GameObject& gameObject);

} // namespace engine_test

} // namespace Orvex
