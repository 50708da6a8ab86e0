#pragma once

// The hub of the navigation components: owns the crowd that moves every
// agent, the obstacle carving and the crowd's profiling context, and keeps
// the registers of live agents, obstacles and off-mesh links so they can be
// detached or re-placed when the level's mesh changes. Its update runs once
// per frame from the player loop: carving, off-mesh link upkeep (agents in
// the middle of a link keep crossing it), the crowd, then the write-back of
// agent positions to their transforms. One per process.

#include "engine/base/DynamicArray.h"
#include "engine/navigation/NavCrowd.h"

namespace Orvex
{
class NavMeshAgent;
class NavMeshCarving;
class NavMeshObstacle;
class OffMeshLink;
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
    void RegisterObstacle(NavMeshObstacle& obstacle);
    void UnregisterObstacle(NavMeshObstacle& obstacle);
    void RegisterLink(OffMeshLink& link);
    void UnregisterLink(OffMeshLink& link);

    void SetNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery);
    void TearDownCrowd();
    void OnNavMeshReleased(const dtNavMesh* mesh);

    NavCrowd* GetCrowd() const { return m_Crowd; }
    dtNavMeshQuery* GetCrowdQuery() const { return m_Crowd != nullptr ? m_Crowd->Query() : nullptr; }
    const dtNavMesh* GetCrowdNavMesh() const { return m_Crowd != nullptr ? m_Crowd->Mesh() : nullptr; }
    NavMeshCarving* GetCarving() const { return m_Carving; }
    int AgentCount() const { return int(m_Agents.size()); }
    int ObstacleCount() const { return int(m_Obstacles.size()); }
    int LinkCount() const { return int(m_Links.size()); }

private:
    DynamicArray<NavMeshAgent*> m_Agents;
    DynamicArray<NavMeshObstacle*> m_Obstacles;
    DynamicArray<OffMeshLink*> m_Links;
    NavMeshCarving* m_Carving = nullptr;
    dtNavMesh* m_Mesh = nullptr; // the crowd's mesh, writable for carving and link upkeep
    NavCrowd* m_Crowd = nullptr;
    CrowdProfiler* m_Profiler = nullptr;
};

void CreateNavMeshManager();
void DestroyNavMeshManager();
NavMeshManager* GetNavMeshManager();

} // namespace Orvex
