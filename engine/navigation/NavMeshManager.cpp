/*
 * Connects the registered agents, obstacles and links to one crowd that exists only while a usable
 * mesh is set. SetNavMesh creates the crowd or attaches it to the new mesh and then has the
 * components place themselves again; TearDownCrowd detaches them and drops crowd and mesh
 * together. The per-frame Update relies on that pairing and on a strict order, because carving can
 * invalidate polygon references that agents and links hold.
 */
#include "engine/navigation/NavMeshManager.h"

#include "engine/core/object/Object.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshCarving.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/player/TimeManager.h"

#include <vector>

namespace Orvex
{
namespace
{
NavMeshManager* g_Manager = nullptr;

// Sampling settings of avoidance presets 1 to 4: ring divisions, rings, depth.
constexpr std::uint8_t kPresetSampling[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

// An agent crossing an off-mesh link while carving may rebuild the tile
// under the link: enough to find the link again afterwards.
struct OffMeshTraversal
{
    int agent;
    int slot;
    int tileLinkIndex; // -1: a run-time link, found again through its component
    std::uint32_t userValue;
};

// Registers are unordered: the last entry fills a freed slot.
template <class T>
void AddToRegister(DynamicArray<T*>& items, T& item)
{
    // A non-negative index means the item is already registered, so adding it twice has no effect.
    if (item.GetRegisterIndex() >= 0)
        return;
    item.SetRegisterIndex(int(items.size()));
    items.push_back(&item);
}

template <class T>
void RemoveFromRegister(DynamicArray<T*>& items, T& item)
{
    const int index = item.GetRegisterIndex();
    // Checks that the slot really holds this item, so a stale index can't evict another one.
    if (index < 0 || index >= int(items.size()) || items[std::uint32_t(index)] != &item)
        return;
    T* last = items.back();
    // Removing B from A, B, C, D leaves A, D, C. When the item is itself the last entry, it is
    // first given its own index again, so the -1 has to be written after the move.
    items[std::uint32_t(index)] = last;
    last->SetRegisterIndex(index);
    items.pop_back();
    item.SetRegisterIndex(-1);
}
} // namespace

void CreateNavMeshManager()
{
    if (g_Manager == nullptr)
        g_Manager = new NavMeshManager();
}

void DestroyNavMeshManager()
{
    // The pointer is cleared only after the delete, because the destructor's teardown calls
    // components that reach the crowd through GetNavMeshManager().
    delete g_Manager;
    g_Manager = nullptr;
}

NavMeshManager* GetNavMeshManager()
{
    return g_Manager;
}

NavMeshManager::NavMeshManager()
    : m_Agents(kMemDynamicArray), m_Obstacles(kMemDynamicArray), m_Links(kMemDynamicArray),
      m_Profiler(new CrowdProfiler())
{
}

NavMeshManager::~NavMeshManager()
{
    TearDownCrowd();
    delete m_Profiler;
    delete m_Carving;
}

void NavMeshManager::RegisterAgent(NavMeshAgent& agent)
{
    AddToRegister(m_Agents, agent);
}

void NavMeshManager::UnregisterAgent(NavMeshAgent& agent)
{
    RemoveFromRegister(m_Agents, agent);
}

void NavMeshManager::RegisterObstacle(NavMeshObstacle& obstacle)
{
    AddToRegister(m_Obstacles, obstacle);
}

void NavMeshManager::UnregisterObstacle(NavMeshObstacle& obstacle)
{
    RemoveFromRegister(m_Obstacles, obstacle);
}

void NavMeshManager::RegisterLink(OffMeshLink& link)
{
    AddToRegister(m_Links, link);
}

void NavMeshManager::UnregisterLink(OffMeshLink& link)
{
    RemoveFromRegister(m_Links, link);
}

void NavMeshManager::TearDownCrowd()
{
    if (m_Crowd == nullptr)
        return;
    // Components give up their handles while the crowd still exists, since removing an obstacle
    // calls into it. The registers themselves are kept, so the same components can be placed again
    // on the next mesh.
    for (NavMeshAgent* agent : m_Agents)
        agent->RemoveFromCrowd();
    for (NavMeshObstacle* obstacle : m_Obstacles)
        obstacle->RemoveFromCrowd();
    for (OffMeshLink* link : m_Links)
        link->ForgetRuntimeConnection();
    m_Crowd->ReleaseAll();
    delete m_Crowd;
    m_Crowd = nullptr;
    m_Mesh = nullptr;
}

void NavMeshManager::OnNavMeshReleased(const dtNavMesh* mesh)
{
    // Releasing a mesh the crowd doesn't use changes nothing.
    if (m_Crowd != nullptr && m_Crowd->Mesh() == mesh)
        TearDownCrowd();
}

void NavMeshManager::SetNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery)
{
    // Created on the first call, even for a null mesh, and kept through crowd teardown, so the
    // obstacles' carving indices stay valid from one mesh to the next.
    if (m_Carving == nullptr)
        m_Carving = new NavMeshCarving();
    // The tile in slot 0 supplies the walkable radius for the whole mesh. If it is absent or
    // empty, the mesh counts as unusable and the crowd is torn down.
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
    // The second argument scales with the baked agent size: a walkable radius of 0.5 gives 5.
    if (!m_Crowd->AttachMesh(mesh, 10.0f * tile->header->walkableRadius))
    {
        TearDownCrowd();
        return;
    }
    m_Mesh = mesh;
    m_Crowd->SetHeightQuery(heightQuery);
    // Presets 1 to 4 start as copies of preset 0 and differ from it only in the three sampling
    // fields.
    AvoidancePreset preset = m_Crowd->GetAvoidancePreset(0);
    for (int i = 0; i < 4; ++i)
    {
        preset.ringDivisions = kPresetSampling[i][0];
        preset.rings = kPresetSampling[i][1];
        preset.depth = kPresetSampling[i][2];
        m_Crowd->SetAvoidancePreset(i + 1, preset);
    }
    // This has to follow AttachMesh, because an obstacle joins only a crowd that has a query.
    for (std::uint32_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->Place();
    for (std::uint32_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->ReplaceAfterMeshChange();
    for (std::uint32_t i = 0; i < m_Links.size(); ++i)
        m_Links[i]->MarkForRebuild();
}

void NavMeshManager::Update()
{
    if (m_Crowd == nullptr || m_Crowd->Query() == nullptr)
        return;
    dtNavMesh* mesh = m_Mesh;

    // Noted before carving, because replacing a tile can make the references agents hold stale.
    std::vector<OffMeshTraversal> traversals;
    for (std::uint32_t i = 0; i < m_Agents.size(); ++i)
    {
        const NavPolygonRef link = m_Agents[i]->GetCurrentOffMeshConnection();
        if (link == 0)
            continue;
        const int tileLinkIndex = mesh->tileOffMeshLinkIndex(link);
        std::uint32_t userValue = 0;
        // A run-time link has no index in the tile and can only be found again through the
        // instance ID in its user value. Without one it can't be restored, so it is left out.
        if (tileLinkIndex == -1)
        {
            mesh->offMeshLinkUserValue(link, &userValue);
            if (userValue == 0)
                continue;
        }
        traversals.push_back({int(i), int(mesh->slotOfRef(link)), tileLinkIndex, userValue});
    }

    // Once any tile has changed, the run-time links are cleared and marked for rebuilding, and
    // every agent is placed again, not only those near the change.
    if (m_Carving != nullptr && m_Carving->Update())
    {
        mesh->clearRuntimeLinks();
        for (std::uint32_t i = 0; i < m_Links.size(); ++i)
            m_Links[i]->MarkForRebuild();
        for (std::uint32_t i = 0; i < m_Agents.size(); ++i)
            m_Agents[i]->Place();
    }

    // Runs every frame, carved or not, and before the restore below, which asks the components for
    // their new references.
    for (std::uint32_t i = 0; i < m_Links.size(); ++i)
        m_Links[i]->UpdateRuntimeConnection();

    for (const OffMeshTraversal& traversal : traversals)
    {
        if (traversal.agent >= int(m_Agents.size()))
            continue;
        NavPolygonRef ref = 0;
        Object* owner = traversal.userValue != 0 ? InstanceIDToObject(int(traversal.userValue)) : nullptr;
        const dtMeshTile* tile = mesh->tileInSlot(traversal.slot);
        // The ID may by now belong to an object of another class, so the type is checked before
        // the cast.
        if (owner != nullptr && owner->IsDerivedFrom(kOffMeshLinkClassID))
            ref = static_cast<OffMeshLink*>(owner)->GetRuntimeLink();
        // A run-time link whose component is gone has no tile index to fall
        // back on, and a tile that failed to come back has no links.
        else if (traversal.tileLinkIndex >= 0 && tile->header != nullptr &&
                 traversal.tileLinkIndex < tile->header->offMeshLinkCount)
            ref = mesh->offMeshPolygonRef(traversal.slot, traversal.tileLinkIndex);
        // With no link found, the agent keeps the state that placing it produced.
        if (ref != 0)
            m_Agents[std::uint32_t(traversal.agent)]->SetCurrentOffMeshConnection(ref);
    }

    TimeManager* time = GetTimeManager();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // With no time passing, carving and link upkeep have still been done; only agent movement is
    // skipped.
    if (deltaTime == 0.0f)
        return;
    m_Crowd->Update(deltaTime, m_Profiler);
    for (std::uint32_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateAfterCrowd();
    // A separate loop, so every agent has finished UpdateAfterCrowd before the first transform is
    // written.
    for (std::uint32_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->SyncTransform(deltaTime);
}

} // namespace Orvex
