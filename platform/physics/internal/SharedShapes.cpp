/*
 * Lets dynamic bodies with equal primitive shapes use one counted Bullet shape. BodyShape decides
 * between the shape's own Bullet object and a shared one, and swaps the shared one when the key
 * changes. The scene's map owns the shared shapes and counts their users, so each acquire needs
 * one release with the same key. KitShapeGroup goes the other way, from a Bullet shape back to
 * scene and group.
 */
#include "platform/physics/internal/KitImpl.h"

namespace platform::physics
{
namespace
{
bool Sharable(const ShapeImpl& shape)
{
    const bool primitive =
        shape.type == ShapeType::kBox || shape.type == ShapeType::kSphere || shape.type == ShapeType::kCapsule;
    return primitive && shape.actor->dynamic && !shape.IsTrigger();
}

SharedShapeKey KeyOf(const ShapeImpl& shape)
{
    SharedShapeKey key;
    key.type = shape.type;
    if (shape.type == ShapeType::kBox)
    {
        key.a = shape.dimensions.x;
        key.b = shape.dimensions.y;
        key.c = shape.dimensions.z;
    }
    else
    {
        key.a = shape.radius;
        // A sphere's height is left out of the key, so spheres of equal radius share whatever
        // their height field holds.
        key.b = shape.type == ShapeType::kCapsule ? shape.height : 0.0f;
    }
    key.material = shape.material;
    key.group = shape.group;
    return key;
}
} // namespace

btCollisionShape* SceneImpl::AcquireSharedShape(const SharedShapeKey& key)
{
    SharedShape& entry = sharedShapes[key];
    if (!entry.shape)
    {
        switch (key.type)
        {
        case ShapeType::kSphere:
            entry.shape = std::make_unique<btSphereShape>(key.a);
            break;
        case ShapeType::kCapsule:
            entry.shape = std::make_unique<btCapsuleShape>(key.a, key.b);
            break;
        default:
            entry.shape = std::make_unique<btBoxShape>(btVector3(key.a, key.b, key.c));
            break;
        }
        entry.scene = this;
        entry.group = key.group;
        // Bullet's shape points back at the map entry, so the entry must stay at this address
        // while the shape lives.
        entry.shape->setUserPointer(&entry);
        entry.shape->setUserIndex(key.material);
        entry.shape->setUserIndex2(kSharedShapeMark);
    }
    ++entry.users;
    return entry.shape.get();
}

void SceneImpl::ReleaseSharedShape(const SharedShapeKey& key)
{
    auto entry = sharedShapes.find(key);
    // The last user's release destroys the Bullet shape with the entry: with 2 users the first
    // call leaves 1, the second erases.
    if (entry != sharedShapes.end() && --entry->second.users == 0)
        sharedShapes.erase(entry);
}

btCollisionShape* ShapeImpl::BodyShape()
{
    if (!Sharable(*this))
    {
        ReleaseSharedShape();
        return shape.get();
    }
    const SharedShapeKey key = KeyOf(*this);
    if (shared != nullptr && key == sharedKey)
        return shared;
    // The new one first: a change back and forth keeps the same shape alive.
    btCollisionShape* next = actor->scene->AcquireSharedShape(key);
    ReleaseSharedShape();
    shared = next;
    sharedKey = key;
    return shared;
}

// Releases with the stored sharedKey, since the shape's own fields may have changed after it was
// acquired.
void ShapeImpl::ReleaseSharedShape()
{
    if (shared == nullptr)
        return;
    shared = nullptr;
    actor->scene->ReleaseSharedShape(sharedKey);
}

// Gives the body the shape that fits the current key; does nothing unless the direct shape is
// already shared.
void ActorImpl::RekeyDirectShape()
{
    if (direct == nullptr || direct->shared == nullptr)
        return;
    body->setCollisionShape(direct->BodyShape());
}

bool KitShapeGroup(const btCollisionShape* shape, const SceneImpl*& scene, int& group)
{
    if (shape == nullptr || shape->isCompound() || shape->getUserPointer() == nullptr)
        return false;
    // The mark tells which type the user pointer has, so it must be tested before either cast.
    if (shape->getUserIndex2() == kSharedShapeMark)
    {
        const auto* entry = static_cast<const SharedShape*>(shape->getUserPointer());
        scene = entry->scene;
        group = entry->group;
        return true;
    }
    const auto* own = static_cast<const ShapeImpl*>(shape->getUserPointer());
    scene = own->actor->scene;
    group = own->group;
    return true;
}
} // namespace platform::physics
