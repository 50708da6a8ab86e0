#pragma once

// The hub of the navigation components: owns the crowd that moves every
// agent and the crowd's profiling context, and keeps the register of live
// agents so they can be detached or re-placed when the level's mesh
// changes. Its update runs once per frame from the player loop: the crowd,
// then the write-back of agent positions to their transforms. One per
// process.

#include "engine/base/DynamicArray.h"
#include "engine/navigation/NavCrowd.h"

namespace Orvex
{
class NavMeshAgent;
class dtHeightQuery;

class NavMeshManager
{
public:
    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    virtual void Update();

    void RegisterAgent(NavMeshAgent& agent);
    void UnregisterAgent(NavMeshAgent& agent);

    void SetNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery);
    void TearDownCrowd();
    void OnNavMeshReleased(const dtNavMesh* mesh);

    NavCrowd* GetCrowd() const { return m_Crowd; }
    dtNavMeshQuery* GetCrowdQuery() const { return m_Crowd != nullptr ? m_Crowd->Query() : nullptr; }
    const dtNavMesh* GetCrowdNavMesh() const { return m_Crowd != nullptr ? m_Crowd->Mesh() : nullptr; }
    int AgentCount() const { return int(m_Agents.size()); }

private:
    DynamicArray<NavMeshAgent*> m_Agents;
    NavCrowd* m_Crowd = nullptr;
    CrowdProfiler* m_Profiler = nullptr;
};

void CreateNavMeshManager();
void DestroyNavMeshManager();
NavMeshManager* GetNavMeshManager();

} // namespace Orvex
