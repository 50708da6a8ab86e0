#pragma once

// The trees of a terrain: prototypes (a prefab and how much it bends in the
// wind) and instances placed in terrain-normalised coordinates. Its arrays
// are serialized inside the detail database's record.

#include "engine/base/math/Color.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/object/PPtr.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Orvex
{
class GameObject;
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

class TreeDatabase
{
public:
    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}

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
};

} // namespace Orvex
