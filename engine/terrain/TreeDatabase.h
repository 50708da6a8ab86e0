#pragma once

// The trees of a terrain: prototypes (a prefab and how much it bends in the
// wind) and instances placed in terrain-normalised coordinates. Its arrays
// are serialized inside the detail database's record.

#include "engine/base/math/Color.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/geometry/AABB.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/object/PPtr.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Orvex
{
class GameObject;
class Material;
class Mesh;
class TerrainData;

struct TreePrototype
{
    PPtr<GameObject> prefab;
    float bendFactor = 1.0f;

    static const char* GetTypeString() { return "TreePrototype"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(prefab, "prefab");
        transfer.Transfer(bendFactor, "bendFactor");
    }
};

struct TreeInstance
{
    Vector3f position; // 0..1 of the terrain's size on each axis
    float widthScale = 0.0f;
    float heightScale = 0.0f;
    ColorRGBA32 color;
    ColorRGBA32 lightmapColor;
    std::int32_t index = 0;
    float temporaryDistance = 0.0f; // squared camera distance, runtime only

    static const char* GetTypeString() { return "TreeInstance"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(position, "position");
        transfer.Transfer(widthScale, "widthScale");
        transfer.Transfer(heightScale, "heightScale");
        transfer.Transfer(color, "color");
        transfer.Transfer(lightmapColor, "lightmapColor");
        transfer.Transfer(index, "index");
    }
};

// What the renderers need of one prototype's prefab: its mesh, private copies
// of its materials (and billboard variants of them), their colours and
// cutoffs, and its size figures.
struct TreePrototypeData
{
    TreePrototypeData() = default;
    ~TreePrototypeData();
    TreePrototypeData(const TreePrototypeData&) = delete;
    TreePrototypeData& operator=(const TreePrototypeData&) = delete;

    void Set(const TreePrototype& prototype, float bend, TerrainData* terrain);
    // False when the material's shader has no billboard variant.
    bool SetMaterial(int index, Material& material);

    PPtr<GameObject> prefab;
    PPtr<Mesh> mesh;
    std::vector<float> inverseAlphaCutoff;
    std::vector<Material*> materials;
    std::vector<ColorRGBAf> colors;
    std::vector<Material*> billboardMaterials;
    float height = 1.0f;
    float top = 1.0f;
    float width = 1.0f;
    float aspect = 1.0f;
    AABB bounds;
    float bendFactor = 0.0f;
};

class TreeDatabase
{
public:
    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}
    ~TreeDatabase();
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    // Rebuilds every prototype's record from its prefab, then tells the
    // terrain data's users (flag 8).
    void RefreshPrototypes();
    std::vector<std::unique_ptr<TreePrototypeData>>& GetPrototypeData() { return m_PrototypeData; }
    // The world position of instance i on a terrain at position with size.
    static Vector3f WorldPosition(const TreeInstance& tree, const Vector3f& position, const Vector3f& size)
    {
        return Vector3f(position.x + size.x * tree.position.x, position.y + size.y * tree.position.y,
                        position.z + size.z * tree.position.z);
    }
    TerrainData* GetOwner() const { return m_Owner; }

    // Clamps positions into the terrain and removes instances of unknown
    // prototypes; answers the distinct removed indices in ascending order.
    std::set<int> ValidateInstances();

    std::vector<TreePrototype>& GetPrototypes() { return m_Prototypes; }
    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    const std::vector<TreePrototype>& GetPrototypes() const { return m_Prototypes; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }

private:
    TerrainData* m_Owner;
    std::vector<TreePrototype> m_Prototypes;
    std::vector<TreeInstance> m_Instances;
    std::vector<std::unique_ptr<TreePrototypeData>> m_PrototypeData;
};

} // namespace Orvex
