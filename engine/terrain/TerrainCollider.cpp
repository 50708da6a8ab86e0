/*
 * Builds the physics shapes of a terrain: one height-field shape, and a separate capsule actor for
 * each tree whose prefab has a capsule collider. CreateShape begins with Cleanup, so a rebuild
 * drops the old shape, the tree actors and the heightmap link before it makes new ones. The link
 * runs both ways, with the heightmap listing the collider and m_LinkedHeightmap pointing back, so
 * whichever side goes first has to tell the other.
 */
#include "engine/terrain/TerrainCollider.h"

#include "engine/base/Log.h"
#include "engine/core/GlobalModeFlag.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainManager.h"
#include "platform/physics/Actor.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/HeightField.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
// The tree capsules carry this object as user data and the heightmap lists it, so both ties are
// cut before the object is gone.
TerrainCollider::~TerrainCollider()
{
    ReleaseTreeColliders();
    Unlink();
}

template <class TransferFunction>
void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
}

ORVEX_IMPLEMENT_CLASS(TerrainCollider)

void TerrainCollider::InitializeClass()
{
    RegisterMessageHandler<TerrainCollider, &TerrainCollider::OnTerrainChanged>(kTerrainChanged, kMessageInt);
}

// Only the destruction notice matters here. Changed samples arrive through RebuildFromHeightmap
// instead.
void TerrainCollider::OnTerrainChanged(MessageData& data)
{
    if (data.GetInt() == kTerrainChangedWillBeDestroyed)
        Cleanup();
}

// The second step covers a collider that still has no shape after ReCreate, for instance because
// it had no data until now. It must be enabled and on a game object.
void TerrainCollider::SetTerrainData(TerrainData* data)
{
    m_TerrainData = data;
    ReCreate();
    if (m_Shape == nullptr && GetGameObjectPtr() != nullptr && GetEnabled())
        CreateShape(nullptr);
}

TerrainData* TerrainCollider::GetTerrainData() const
{
    return m_TerrainData.Get();
}

// Does nothing when no link exists. DetachHeightmap nulls the pointer without calling back, so a
// heightmap that has already let go is not touched again.
void TerrainCollider::Unlink()
{
    if (m_LinkedHeightmap != nullptr)
        m_LinkedHeightmap->RemoveCollider(*this);
    m_LinkedHeightmap = nullptr;
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    ReleaseTreeColliders();
    Unlink();
}

// Each tree has an actor of its own, so releasing the shape's actor removes that tree entirely.
// Without a scene the pointers are just dropped.
void TerrainCollider::ReleaseTreeColliders()
{
    platform::physics::Scene* scene = GetMainScene();
    for (platform::physics::Shape* shape : m_TreeShapes)
        if (scene != nullptr)
            scene->ReleaseActor(shape->GetActor());
    m_TreeShapes.clear();
}

// Trees with an invalid prototype index or no capsule on their prefab are skipped, so shape
// indices can differ from tree indices: if tree 0 is skipped, tree 1 owns shape 0.
void TerrainCollider::CreateTreeColliders(TerrainData& data)
{
    platform::physics::Scene* scene = GetMainScene();
    GameObject* gameObject = GetGameObjectPtr();
    if (scene == nullptr || gameObject == nullptr)
        return;
    // Just the position is taken from the transform; like the height field, the trees ignore its
    // rotation and scale.
    const Vector3f p = QueryTransform()->GetPosition();
    const Vector3f size = data.GetHeightmap().TerrainSize();
    const TreeDatabase& trees = data.GetTreeDatabase();
    platform::physics::ShapeDesc capsule;
    capsule.type = platform::physics::ShapeType::kCapsule;
    capsule.userData = this;
    platform::physics::ActorDesc actor;
    // Contact reports as for any static collider of this object.
    const int wanted = gameObject->GetWantedMessages();
    // Stay reports win over enter and exit reports: group 2 if stay is wanted, 1 if only enter or
    // exit is, and 0 for neither.
    actor.group = (wanted & kWantsCollisionStay) ? 2 : ((wanted & kWantsCollisionEnterExit) ? 1 : 0);
    for (const TreeInstance& tree : trees.GetInstances())
    {
        if (tree.index < 0 || tree.index >= static_cast<int>(trees.GetPrototypes().size()))
            continue;
        GameObject* prefab = trees.GetPrototypes()[tree.index].prefab.Get();
        const auto* shape =
            prefab != nullptr
                ? static_cast<CapsuleCollider*>(prefab->QueryComponentDerivedFrom(kCapsuleColliderClassID))
                : nullptr;
        if (shape == nullptr)
            continue;
        // The capsule's height here is the straight part between its round ends. Radius 0.5 and
        // height 4 with width scale 2 and height scale 1 give r = 1 and a height of 4 - 2 = 2.
        // Absolute values handle negative scales, and the 1e-5 floor handles trees no taller than
        // they are wide.
        const float ws = tree.widthScale, hs = tree.heightScale;
        const float r = std::fabs(ws) * shape->GetRadius();
        capsule.radius = std::max(1e-5f, r);
        capsule.height = std::max(1e-5f, std::max(1e-5f, std::fabs(hs * shape->GetHeight())) - 2 * r);
        capsule.group = static_cast<std::uint16_t>(prefab->GetLayer());
        const Vector3f& c = shape->GetCenter();
        // Tree positions are fractions of the terrain size, while the capsule's centre is scaled
        // by the tree. With p.x = 100, size.x = 500, position 0.5, centre 0.5 and width scale 2, x
        // is 100 + 250 + 1 = 351.
        actor.globalPose.position = {p.x + size.x * tree.position.x + c.x * ws,
                                     p.y + size.y * tree.position.y + c.y * hs,
                                     p.z + size.z * tree.position.z + c.z * ws};
        actor.shapes = {capsule};
        platform::physics::Actor* created = scene->CreateActor(actor);
        // One failure gives up on all trees: the capsules already recorded are released, so the
        // count reads 0 and not some part of the forest.
        if (created == nullptr || created->GetShapeCount() == 0)
        {
            ErrorString("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?");
            ReleaseTreeColliders();
            return;
        }
        m_TreeShapes.push_back(created->GetShape(0));
    }
}

Quaternionf TerrainCollider::GetShapeTurn() const
{
    // Undo the transform's rotation: the height field stays axis-aligned.
    const Transform* transform = QueryTransform();
    if (transform == nullptr)
        return Quaternionf();
    // For a unit quaternion, negating x, y and z gives the inverse rotation, so a quarter turn
    // about y becomes a quarter turn back.
    const Quaternionf q = transform->GetRotation();
    return Quaternionf(-q.x, -q.y, -q.z, q.w);
}

// Returns with no shape at all if the data, the manager or the height field is missing, because
// the old one is already gone by then. A rebuild also takes this collider off the heightmap's list
// and adds it again, so that list changes while RebuildFromHeightmap runs.
void TerrainCollider::CreateShape(Rigidbody* ignore)
{
    Cleanup();
    TerrainData* data = m_TerrainData.Get();
    ITerrainManager* manager = GetTerrainManager();
    if (data == nullptr || manager == nullptr)
        return;
    Heightmap& map = data->GetHeightmap();
    if (manager->GetHeightField(map) == nullptr)
        return;
    // The triangles carry the material (the samples' 7 bits and the high bits here).
    platform::physics::ShapeDesc desc;
    desc.type = platform::physics::ShapeType::kHeightField;
    desc.materialIndex = 0;
    desc.heightField = manager->GetHeightField(map);
    // Stored samples are integers, and this factor maps the largest one, kHeightSampleMax, to the
    // heightmap's full y scale.
    desc.heightScale = map.GetScale().y / kHeightSampleMax;
    desc.rowScale = map.GetScale().x;
    desc.columnScale = map.GetScale().z;
    // The index is split at 7 bits. Index 300 is 2 * 128 + 44, so 2 goes here and 44 is left to
    // the samples.
    desc.materialIndexHighBits = static_cast<std::uint16_t>(manager->GetDefaultPhysicMaterialIndex(map) >> 7);
    desc.holeMaterial = platform::physics::kHeightFieldHoleMaterial;
    desc.meshFlags = platform::physics::kMeshSmoothSphereCollisions;
    const Vector3f size = manager->GetTerrainSize(map);
    m_ReciprocalSize = Vector3f(1.0f / size.x, 1.0f / size.y, 1.0f / size.z);
    CompleteShapeCreation(desc, false, ignore);
    // The heightmap learns of this collider only once a shape exists, so a failed creation leaves
    // no link to undo.
    if (m_Shape != nullptr)
    {
        map.AddCollider(*this);
        m_LinkedHeightmap = &map;
    }
    // Trees collide only in a playing world.
    if (m_CreateTreeColliders && GetGlobalModeFlag() == 1)
        CreateTreeColliders(*data);
}

} // namespace Orvex
