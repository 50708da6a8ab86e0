/*
 * Hands wind to a standalone tree's shaders just before it is drawn. Registration ties the
 * will-render message to one handler, which sums the wind zones over the renderer's world bounds
 * and stores the result in that renderer's property block. No state is kept between calls.
 */
#include "engine/terrain/Tree.h"

#include "engine/base/math/WindZones.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/player/TimeManager.h"
#include "engine/shaders/FastPropertyName.h"

namespace Orvex
{
namespace
{
const FastPropertyName& WindName()
{
    static const FastPropertyName name("_Wind");
    return name;
}
} // namespace

ORVEX_TRANSFER_BASE_FIELDS_ONLY(Tree)
ORVEX_IMPLEMENT_CLASS(Tree)

void Tree::InitializeClass()
{
    RegisterMessageHandler<Tree, &Tree::OnWillRenderObject>(kWillRenderObject);
}

int Tree::QueryWantedMessages()
{
    return kWantsWillRender;
}

void Tree::OnWillRenderObject()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // The lookup matches the exact class, so a renderer of a derived class is not found and gets
    // no wind.
    auto* renderer = static_cast<MeshRenderer*>(gameObject->QueryComponentExactClassID(kMeshRendererClassID));
    if (renderer == nullptr)
        return;
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    const TimeManager* time = GetTimeManager();
    const float t = time != nullptr ? static_cast<float>(time->GetTimeSinceLevelLoad()) : 0.0f;
    const Vector4f wind = SumWindForces(GetWindZoneList(), bounds, t);
    Vector3f local(wind.x, wind.y, wind.z);
    if (const Transform* transform = QueryTransform())
        local = transform->InverseTransformDirection(local);
    CustomPropertyBlock& block = renderer->GetOrCreateCustomProperties();
    // Clear drops whatever the block held before; the hash is recomputed last so that it covers
    // the new vector.
    block.Clear();
    block.AddVector(WindName(), Vector4f(local.x, local.y, local.z, wind.w));
    renderer->ComputeCustomPropertiesHash();
}

} // namespace Orvex
