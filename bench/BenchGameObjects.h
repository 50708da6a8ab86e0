#pragma once

// Game objects for benchmarks that drive engine components without a scene
// file: an active object with its transform, and components added to it.

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

namespace bench_objects
{

inline Orvex::GameObject& NewGameObject(const Orvex::Vector3f& position,
                                        const Orvex::Quaternionf& rotation = Orvex::Quaternionf())
{
    auto* gameObject = Orvex::ProduceObject<Orvex::GameObject>();
    gameObject->Reset();
    auto* transform = Orvex::ProduceObject<Orvex::Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(*transform);
    gameObject->Activate();
    transform->SetPositionAndRotation(position, rotation);
    return *gameObject;
}

template <class T>
T& AddNew(Orvex::GameObject& gameObject)
{
    T* component = Orvex::ProduceObject<T>();
    component->Reset();
    gameObject.AddComponentInternal(*component);
    return *component;
}

} // namespace bench_objects
