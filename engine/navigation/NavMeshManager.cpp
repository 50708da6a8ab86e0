#include "engine/navigation/NavMeshManager.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/player/TimeManager.h"

namespace Orvex
{
namespace
{
NavMeshManager* g_Manager = nullptr;

// Sampling settings of avoidance presets 1 to 4: ring divisions, rings, depth.
constexpr std::uint8_t kPresetSampling[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
} // namespace

void CreateNavMeshManager()
{
    if (g_Manager == nullptr)
        g_Manager = new NavMeshManager();
}

void DestroyNavMeshManager()
{
    delete g_Manager;
    g_Manager = nullptr;
}

NavMeshManager* GetNavMeshManager()
{
    return g_Manager;
}

NavMeshManager::NavMeshManager() : m_Agents(kMemDynamicArray), m_Profiler(new CrowdProfiler())
{
}

NavMeshManager::~NavMeshManager()
{
    TearDownCrowd();
    delete m_Profiler;
}

void NavMeshManager::RegisterAgent(NavMeshAgent& agent)
{
    if (agent.GetRegisterIndex() >= 0)
        return;
    agent.SetRegisterIndex(int(m_Agents.size()));
    m_Agents.push_back(&agent);
}

void NavMeshManager::UnregisterAgent(NavMeshAgent& agent)
{
    const int index = agent.GetRegisterIndex();
    if (index < 0 || index >= int(m_Agents.size()))
        return;
    NavMeshAgent* last = m_Agents.back();
    m_Agents[std::uint32_t(index)] = last;
    last->SetRegisterIndex(index);
    m_Agents.pop_back();
    agent.SetRegisterIndex(-1);
}

void NavMeshManager::TearDownCrowd()
{
    if (m_Crowd == nullptr)
        return;
    for (NavMeshAgent* agent : m_Agents)
        agent->RemoveFromCrowd();
    m_Crowd->ReleaseAll();
    delete m_Crowd;
    m_Crowd = nullptr;
}

void NavMeshManager::OnNavMeshReleased(const dtNavMesh* mesh)
{
    if (m_Crowd != nullptr && m_Crowd->Mesh() == mesh)
        TearDownCrowd();
}

void NavMeshManager::SetNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery)
{
    const dtMeshTile* tile = mesh != nullptr && mesh->tileCount() > 0 ? mesh->tileInSlot(0) : nullptr;
    if (tile == nullptr || tile->header == nullptr)
    {
        TearDownCrowd();
        return;
    }
    if (m_Crowd == nullptr)
    {
        m_Crowd = new NavCrowd();
        if (!m_Crowd->Init(4, 100))
        {
            TearDownCrowd();
            return;
        }
    }
    if (!m_Crowd->AttachMesh(mesh, 10.0f * tile->header->walkableRadius))
    {
        TearDownCrowd();
        return;
    }
    m_Crowd->SetHeightQuery(heightQuery);
    AvoidancePreset preset = m_Crowd->GetAvoidancePreset(0);
    for (int i = 0; i < 4; ++i)
    {
        preset.ringDivisions = kPresetSampling[i][0];
        preset.rings = kPresetSampling[i][1];
        preset.depth = kPresetSampling[i][2];
        m_Crowd->SetAvoidancePreset(i + 1, preset);
    }
    for (std::uint32_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->Place();
}

void NavMeshManager::Update()
{
    if (m_Crowd == nullptr || m_Crowd->Query() == nullptr)
        return;
    TimeManager* time = GetTimeManager();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    if (deltaTime == 0.0f)
        return;
    m_Crowd->Update(deltaTime, m_Profiler);
    for (std::uint32_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateAfterCrowd();
    for (std::uint32_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->SyncTransform(deltaTime);
}

} // namespace Orvex
