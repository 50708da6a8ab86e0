#pragma once

// The 3D collider of a terrain: a shape over the heightmap's shared height
// field, placed at the game object's position and never rotated or scaled
// with it. The heightmap keeps a list of its colliders and rebuilds their
// shapes when its samples change; the terrain data's destruction releases them.

#include "engine/physics/Collider.h"
#include "engine/terrain/TerrainClassIDs.h"

#include <vector>

namespace Orvex
{
class TerrainData;
class Heightmap;

class TerrainCollider : public Collider
{
    ORVEX_OBJECT_CLASS(TerrainCollider, Collider, kTerrainColliderClassIDValue)
public:
    TerrainCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~TerrainCollider() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void SetTerrainData(TerrainData* data);
    TerrainData* GetTerrainData() const;
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    int GetTreeColliderCount() const { return static_cast<int>(m_TreeShapes.size()); }
    // The capsule of the tree collider at the index, in the order of the trees.
    platform::physics::Shape* GetTreeShape(int index) const { return m_TreeShapes[index]; }
    const Vector3f& GetReciprocalTerrainSize() const { return m_ReciprocalSize; }

    void Cleanup() override;
    bool AcceptsMaterial() const override { return false; }
    // Called by the heightmap.
    void RebuildFromHeightmap() { CreateShape(nullptr); }
    void DetachHeightmap() { m_LinkedHeightmap = nullptr; }

protected:
    void CreateShape(Rigidbody* ignore) override;
    void ScaleChanged() override {}
    Quaternionf GetShapeTurn() const override;

private:
    void OnTerrainChanged(MessageData& data);
    void Unlink();
    void CreateTreeColliders(TerrainData& data);
    void ReleaseTreeColliders();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders = true;
    Heightmap* m_LinkedHeightmap = nullptr;
    std::vector<platform::physics::Shape*> m_TreeShapes; // one static capsule actor per tree
    Vector3f m_ReciprocalSize{1.0f, 1.0f, 1.0f};
};

} // namespace Orvex
