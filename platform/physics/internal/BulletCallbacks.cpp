#include "platform/physics/internal/KitImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace platform::physics
{
namespace
{
// Shapes of two actors meet only when the scene lets their groups collide.
bool ChildShapesMayCollide(const btCollisionShape* shape0, const btCollisionShape* shape1)
{
    const SceneImpl* scene = nullptr;
    const SceneImpl* other = nullptr;
    int group0 = 0, group1 = 0;
    if (!KitShapeGroup(shape0, scene, group0) || !KitShapeGroup(shape1, other, group1))
        return true;
    return scene->GroupsCollide(group0, group1);
}

// The Bullet shape of the kit shape a contact is on: a triangle of a mesh
// child reaches the callback as its own shape, its parent is the kit shape.
const btCollisionShape* KitBulletShapeOf(const btCollisionObjectWrapper* wrapper)
{
    for (; wrapper != nullptr; wrapper = wrapper->m_parent)
    {
        const btCollisionShape* shape = wrapper->getCollisionShape();
        if (!shape->isCompound() && shape->getUserPointer() != nullptr)
            return shape;
    }
    return nullptr;
}

// Materials ride on the Bullet shapes' user index, so a new point reads no kit object.
// A height field's triangles carry their own materials.
std::uint16_t MaterialOf(const btCollisionShape& shape, int partId, int index)
{
    const ShapeImpl* kit = ShapeOf(&shape);
    if (kit == nullptr || partId < 0)
        return static_cast<std::uint16_t>(shape.getUserIndex());
    return kit->MaterialAt(index);
}

bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int partId0, int index0,
                  const btCollisionObjectWrapper* wrapper1, int partId1, int index1)
{
    const btCollisionShape* a = KitBulletShapeOf(wrapper0);
    const btCollisionShape* b = KitBulletShapeOf(wrapper1);
    if (a == nullptr || b == nullptr)
        return true;
    const SceneImpl* scene = tCollidingScene;
    int group = 0;
    if (scene == nullptr && !KitShapeGroup(a, scene, group))
        return true;
    scene->CombineMaterials(MaterialOf(*a, partId0, index0), MaterialOf(*b, partId1, index1), point,
                            *wrapper0->getCollisionObject(), *wrapper1->getCollisionObject());
    return true;
}
} // namespace

thread_local const SceneImpl* tCollidingScene = nullptr;

ShapeImpl* ShapeOf(const btCollisionShape* shape)
{
    if (shape == nullptr || shape->isCompound() || shape->getUserIndex2() == kSharedShapeMark)
        return nullptr;
    return static_cast<ShapeImpl*>(shape->getUserPointer());
}

ActorImpl* ActorOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == kActorObject)
        return static_cast<ActorImpl*>(object->getUserPointer());
    if (object->getUserIndex() == kTriggerObject)
        return static_cast<ShapeImpl*>(object->getUserPointer())->actor;
    return nullptr;
}

ShapeImpl* TriggerShapeOf(const btCollisionObject* object)
{
    return object->getUserIndex() == kTriggerObject ? static_cast<ShapeImpl*>(object->getUserPointer()) : nullptr;
}

ShapeImpl* ShapeAt(const btCollisionObject* object, int childIndex)
{
    if (ShapeImpl* trigger = TriggerShapeOf(object))
        return trigger;
    const ActorImpl* actor = ActorOf(object);
    if (actor == nullptr)
        return nullptr;
    if (actor->direct != nullptr)
        return actor->direct;
    if (!actor->compound || childIndex < 0 || childIndex >= actor->compound->getNumChildShapes())
        return nullptr;
    return ShapeOf(actor->compound->getChildShape(childIndex));
}

ShapeImpl* ShapeAtPart(const btCollisionObject* object, int partId, int index)
{
    if (partId < 0)
        return ShapeAt(object, index);
    if (ShapeImpl* trigger = TriggerShapeOf(object))
        return trigger;
    // A triangle: its mesh child, the first one when the actor has several.
    const ActorImpl* actor = ActorOf(object);
    if (actor != nullptr)
        for (ShapeImpl* shape : actor->shapes)
            if (shape->IsConcave() && !shape->IsTrigger())
                return shape;
    return nullptr;
}

void InstallBulletCallbacks()
{
    gCompoundChildShapePairCallback = &ChildShapesMayCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
    gContactAddedCallback = &ContactAdded;
}

} // namespace platform::physics
