#include "engine/terrain/TerrainCollider.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/Transform.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainManager.h"
#include "platform/physics/CollisionMesh.h"

namespace Orvex
{
TerrainCollider::~TerrainCollider()
{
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

void TerrainCollider::OnTerrainChanged(MessageData& data)
{
    if (data.GetInt() == kTerrainChangedWillBeDestroyed)
        Cleanup();
}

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

void TerrainCollider::Unlink()
{
    if (m_LinkedHeightmap != nullptr)
        m_LinkedHeightmap->RemoveCollider(*this);
    m_LinkedHeightmap = nullptr;
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    Unlink();
}

Quaternionf TerrainCollider::GetShapeTurn() const
{
    // Undo the transform's rotation: the height field stays axis-aligned.
    const Transform* transform = QueryTransform();
    if (transform == nullptr)
        return Quaternionf();
    const Quaternionf q = transform->GetRotation();
    return Quaternionf(-q.x, -q.y, -q.z, q.w);
}

void TerrainCollider::CreateShape(Rigidbody* ignore)
{
    Cleanup();
    TerrainData* data = m_TerrainData.Get();
    ITerrainManager* manager = GetTerrainManager();
    if (data == nullptr || manager == nullptr)
        return;
    Heightmap& map = data->GetHeightmap();
    platform::physics::CollisionMesh* field = manager->GetHeightField(map);
    if (field == nullptr)
        return;
    platform::physics::ShapeDesc desc;
    desc.type = platform::physics::ShapeType::kMesh;
    desc.mesh = field;
    desc.materialIndex = static_cast<std::uint16_t>(manager->GetDefaultPhysicMaterialIndex(map));
    const Vector3f size = manager->GetTerrainSize(map);
    m_ReciprocalSize = Vector3f(1.0f / size.x, 1.0f / size.y, 1.0f / size.z);
    CompleteShapeCreation(desc, false, ignore);
    if (m_Shape != nullptr)
    {
        map.AddCollider(*this);
        m_LinkedHeightmap = &map;
    }
}

} // namespace Orvex
