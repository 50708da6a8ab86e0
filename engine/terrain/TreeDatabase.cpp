/*
 * Cleans the instance list in one pass, clamping positions and dropping instances without a
 * prototype while the rest keep their order.
 */
#include "engine/terrain/TreeDatabase.h"

#include <algorithm>

namespace Orvex
{
std::set<int> TreeDatabase::ValidateInstances()
{
    std::set<int> removed;
    const int prototypeCount = static_cast<int>(m_Prototypes.size());
    std::vector<TreeInstance> kept;
    kept.reserve(m_Instances.size());
    for (TreeInstance instance : m_Instances)
    {
        instance.position.x = std::clamp(instance.position.x, 0.0f, 1.0f);
        instance.position.y = std::clamp(instance.position.y, 0.0f, 1.0f);
        instance.position.z = std::clamp(instance.position.z, 0.0f, 1.0f);
        // With three prototypes, -1 and 3 are dropped, and the set lists each once however many
        // instances used it.
        if (instance.index < 0 || instance.index >= prototypeCount)
            removed.insert(instance.index);
        else
            kept.push_back(instance);
    }
    m_Instances.swap(kept);
    return removed;
}

} // namespace Orvex
