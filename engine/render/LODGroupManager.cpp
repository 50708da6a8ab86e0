/*
 * Keeps one record per registered group that is enabled and, for a camera, turns the records into
 * a level mask and a fade value for each index. Index 0 is set aside for groups without a record,
 * so removal refuses it and its mask stays 0. Indexes aren't stable: removal moves the last record
 * into the gap and tells the moved group.
 */
#include "engine/render/LODGroupManager.h"

#include "engine/render/CullResults.h"
#include "engine/render/LODGroup.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Orvex
{
namespace
{
std::unique_ptr<LODGroupManager> g_Manager;

// Picks the first level whose distance is greater than q and returns its bit, or 0 past the last
// one. Within fadeDistance of the switch the next level's bit is added: with distances 10 and 20,
// fadeDistance 4 and q 8 unsquared, r is 2, fade is 0.5 and the mask is 1 | 2 = 3.
uint8_t ChooseLevel(const LODGroupRecord& record, int firstLevel, float q, bool squared, float& fade)
{
    for (int i = firstLevel; i < record.levelCount; ++i)
    {
        const float d = record.distances[i];
        if (q < (squared ? d * d : d))
        {
            const uint8_t bit = static_cast<uint8_t>(1u << i);
            const float r = d - (squared ? std::sqrt(q) : q);
            if (record.fadeDistance != 0.0f && record.fadeDistance > r)
            {
                fade = r / record.fadeDistance;
                return static_cast<uint8_t>(bit | (bit << 1));
            }
            fade = 1.0f;
            return bit;
        }
    }
    fade = 0.0f;
    return 0;
}
} // namespace

void LODGroupManager::AddLODGroup(LODGroup& group, const Vector3f& worldPoint, float worldSize)
{
    const int index = GetRecordCount();
    m_Records.emplace_back();
    group.SetLODGroupIndex(index);
    SetLODGroupRecord(index, group, worldPoint, worldSize);
}

void LODGroupManager::RemoveLODGroup(LODGroup& group)
{
    const int index = group.GetLODGroupIndex();
    if (index <= 0 || index >= GetRecordCount())
        return;
    const int last = GetRecordCount() - 1;
    if (index != last)
    {
        m_Records[index] = m_Records[last];
        if (LODGroup* moved = m_Records[index].group)
            moved->SetLODGroupIndex(index);
    }
    m_Records.pop_back();
    group.SetLODGroupIndex(-1);
}

void LODGroupManager::SetLODGroupRecord(int index, LODGroup& group, const Vector3f& worldPoint, float worldSize)
{
    LODGroupRecord& record = m_Records[index];
    record.worldReferencePoint = worldPoint;
    record.group = &group;
    const std::vector<LODGroup::LOD>& levels = group.GetLODs();
    record.levelCount = std::min<int>(static_cast<int>(levels.size()), kMaximumLODLevels);
    float largest = 0.0f;
    for (int i = 0; i < record.levelCount; ++i)
    {
        // A size of 2 and a height of 0.5 give 4, to be compared with the camera distance times
        // the view factor.
        record.distances[i] = worldSize / levels[i].screenRelativeHeight;
        largest = std::max(largest, record.distances[i]);
    }
    record.maxDistanceSqr = largest * largest;
    const float t = group.GetScreenRelativeTransitionHeight();
    record.fadeDistance = 0.0f;
    if (t > 0.00001f && record.levelCount > 0)
    {
        const float h0 = levels[0].screenRelativeHeight;
        // With size 2, h0 0.5 and t 0.1 this is 2 / 0.4 - 2 / 0.5 = 1.
        record.fadeDistance = worldSize / (h0 - t) - worldSize / h0;
    }
}

void LODGroupManager::SetLODSettings(float bias, int maximumLevel)
{
    // Divides the view factor in ComputeLODMasks, so it must not be zero; larger values keep
    // detailed levels farther out.
    m_LODBias = bias;
    m_MaximumLODLevel = maximumLevel;
}

void LODGroupManager::ComputeLODMasks(const SceneCullingParameters& camera, std::vector<uint8_t>& masks,
                                      std::vector<float>& fades) const
{
    const size_t count = m_Records.size();
    masks.assign(count, 0);
    fades.assign(count, 0.0f);
    float factor = camera.isOrthographic ? 2.0f * camera.orthoSize
                                         : 2.0f * std::tan(camera.fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    factor /= m_LODBias;
    const int first = std::max(m_MaximumLODLevel, 0);
    for (size_t r = 1; r < count; ++r)
    {
        const LODGroupRecord& record = m_Records[r];
        if (camera.isOrthographic)
        {
            // In an orthographic view the distance to the camera doesn't matter, so the factor
            // alone is compared, unsquared.
            masks[r] = ChooseLevel(record, first, factor, false, fades[r]);
            continue;
        }
        const Vector3f d = record.worldReferencePoint - camera.lodPosition;
        // With a 90 degree view and bias 1 the factor is 2: at distance 3 q is 36, beyond a switch
        // distance of 4 (squared 16), while at 1.5 it is 9 and within it.
        const float q = factor * factor * (d.x * d.x + d.y * d.y + d.z * d.z);
        if (q > record.maxDistanceSqr)
            continue;
        masks[r] = ChooseLevel(record, first, q, true, fades[r]);
    }
}

LODGroupManager* GetLODGroupManager()
{
    return g_Manager.get();
}

void CreateLODGroupManager()
{
    g_Manager = std::make_unique<LODGroupManager>();
}

// Groups that unregister later get null from GetLODGroupManager and skip the record removal.
void DestroyLODGroupManager()
{
    g_Manager.reset();
}

} // namespace Orvex
