/*
 * Holds the crowd's slot arrays, queries and grid, and records what callers ask of a member until
 * the next update acts on it. A destination call writes or amends that member's single move order
 * and raises hasOrder; an order is withdrawn by clearing the flag, since the update drops orders
 * whose member no longer has it. Free member slots form a linked list through neighbourCount,
 * while obstacles use one in-use byte per slot. Growing replaces the arrays, so member references
 * and step contexts obtained earlier stop being valid.
 */
#include "engine/navigation/NavCrowd.h"

#include "engine/navigation/CrowdGrid.h"
#include "engine/navigation/internal/NavMemory.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex
{
namespace
{
// Moves the elements as raw bytes and runs no constructors, so T must survive a byte copy.
// Elements from oldCount onwards are left uninitialised for the caller, and an oldCount of 0
// discards the old contents. If the allocation fails, the old array stays in place and usable.
template <class T>
bool Regrow(T*& array, int oldCount, int newCount)
{
    auto* grown = static_cast<T*>(navAllocate(sizeof(T) * std::size_t(newCount)));
    if (grown == nullptr)
        return false;
    if (array != nullptr && oldCount > 0)
        std::memcpy(static_cast<void*>(grown), array, sizeof(T) * std::size_t(oldCount));
    navFree(array);
    array = grown;
    return true;
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();
} // namespace

// The null pointers and zero capacities matter because Init starts with ReleaseAll, which would
// otherwise walk and free garbage.
NavCrowd::NavCrowd()
    : m_MemberCapacity(0), m_FreeMemberHead(0), m_PathIterationBudget(100), m_Members(nullptr), m_Links(nullptr),
      m_Filters(nullptr), m_Grid(nullptr), m_PathResult(nullptr), m_OccupiedLinks(nullptr), m_OccupiedCapacity(0),
      m_OccupiedCount(0), m_ActiveMembers(nullptr), m_ActiveObstacles(nullptr), m_ActiveMemberCount(0),
      m_ActiveObstacleCount(0), m_ObstacleCapacity(0), m_ObstaclesInUse(0), m_ObstacleInUse(nullptr),
      m_Obstacles(nullptr), m_SearchHalfExtents{0, 0, 0}, m_MoveOrders(nullptr), m_MoveOrderCount(0),
      m_StepPositions(nullptr), m_Query(nullptr)
{
    for (dtNavMeshQuery*& query : m_JobQueries)
        query = nullptr;
}

NavCrowd::~NavCrowd()
{
    ReleaseAll();
    navFree(m_OccupiedLinks);
    m_OccupiedLinks = nullptr;
}

void NavCrowd::ReleaseAll()
{
    // Each route holds a polygon list of its own, so the routes are released while the member
    // array still exists.
    for (int i = 0; i < m_MemberCapacity; ++i)
        m_Members[i].route.Release();
    navFree(m_Members);
    navFree(m_Links);
    navFree(m_Filters);
    navFree(m_MoveOrders);
    navFree(m_ActiveMembers);
    navFree(m_ActiveObstacles);
    navFree(m_ObstacleInUse);
    navFree(m_Obstacles);
    navFree(m_PathResult);
    navFree(m_StepPositions);
    m_StepPositions = nullptr;
    m_Members = nullptr;
    m_Links = nullptr;
    m_Filters = nullptr;
    m_MoveOrders = nullptr;
    m_ActiveMembers = nullptr;
    m_ActiveObstacles = nullptr;
    m_ObstacleInUse = nullptr;
    m_Obstacles = nullptr;
    m_PathResult = nullptr;
    CrowdGrid::Destroy(m_Grid);
    m_Grid = nullptr;
    destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (dtNavMeshQuery*& query : m_JobQueries)
    {
        destroyNavMeshQuery(query);
        query = nullptr;
    }
    m_MemberCapacity = 0;
    m_FreeMemberHead = 0;
    m_ObstacleCapacity = 0;
    m_ObstaclesInUse = 0;
    m_ActiveMemberCount = 0;
    m_ActiveObstacleCount = 0;
    m_MoveOrderCount = 0;
    // Only the count is cleared. The occupied list keeps its memory and capacity for reuse, and
    // the destructor frees it.
    m_OccupiedCount = 0;
}

bool NavCrowd::Init(int capacity, int pathIterationBudget)
{
    // Starting from an empty crowd lets Init run more than once. It also drops the queries, so
    // AttachMesh has to follow Init before members can be added.
    ReleaseAll();
    m_PathIterationBudget = pathIterationBudget;
    for (AvoidancePreset& preset : m_Presets)
        preset = AvoidancePreset{};
    if (!GrowMembers(capacity) || !GrowObstacles(capacity))
        return false;
    m_PathResult = static_cast<NavPolygonRef*>(navAllocate(sizeof(NavPolygonRef) * kCrowdRouteCapacity));
    return m_PathResult != nullptr;
}

bool NavCrowd::AttachMesh(const dtNavMesh* mesh, float scale)
{
    if (!m_Queue.Init(kCrowdRouteCapacity, 4096, mesh))
        return false;
    // The new query is created before the old one is destroyed, so a failure leaves m_Query as it
    // was.
    dtNavMeshQuery* query = createNavMeshQuery(mesh, 512);
    if (query == nullptr)
        return false;
    destroyNavMeshQuery(m_Query);
    m_Query = query;
    for (dtNavMeshQuery*& jobQuery : m_JobQueries)
    {
        destroyNavMeshQuery(jobQuery);
        jobQuery = createNavMeshQuery(mesh, 0);
    }
    // Existing slots receive the mesh here; slots grown later take it from Mesh() in GrowMembers.
    for (int i = 0; i < m_MemberCapacity; ++i)
        m_Members[i].route.SetMesh(mesh);
    // Half extents of the box searched for a polygon around a point: a scale of 2 gives {4, 3, 4},
    // a box 8 wide, 6 high and 8 deep.
    m_SearchHalfExtents = {2.0f * scale, 1.5f * scale, 2.0f * scale};
    return true;
}

// Reaches only the queries that exist at the time of the call. AttachMesh replaces them, so the
// height query is set after it.
void NavCrowd::SetHeightQuery(const dtHeightQuery* heightQuery)
{
    if (m_Query != nullptr)
        m_Query->setHeightQuery(heightQuery);
    for (dtNavMeshQuery* query : m_JobQueries)
        if (query != nullptr)
            query->setHeightQuery(heightQuery);
    if (m_Queue.Query() != nullptr)
        m_Queue.Query()->setHeightQuery(heightQuery);
}

void NavCrowd::SetAvoidancePreset(int i, const AvoidancePreset& preset)
{
    if (i >= 0 && i < kCrowdAvoidancePresets)
        m_Presets[i] = preset;
}

// Enlarges the per-member arrays and chains the new slots into the free list. Growing from 4 to 8
// gives slots 4 to 7 the links 5, 6, 7 and 8, with the head at 4; a link equal to the capacity
// ends the list. The free list must be used up before the call, because its head is overwritten.
bool NavCrowd::GrowMembers(int n)
{
    if (n <= m_MemberCapacity)
        return false;
    const int old = m_MemberCapacity;
    // Orders are packed at the front, so their own count is copied instead of the slot count. The
    // last two arrays hold data of a single update and start without contents. If an allocation
    // fails, arrays already replaced are merely longer than m_MemberCapacity, which keeps its old
    // value.
    if (!Regrow(m_Members, old, n) || !Regrow(m_Links, old, n) || !Regrow(m_Filters, old, n) ||
        !Regrow(m_MoveOrders, m_MoveOrderCount, n) || !Regrow(m_ActiveMembers, 0, n) || !Regrow(m_StepPositions, 0, n))
        return false;
    for (int i = old; i < n; ++i)
    {
        m_Filters[i] = DefaultCrowdFilter();
        CrowdMember& member = m_Members[i];
        // The grown memory is raw, so the slot is zeroed before the Clear calls run on it. This
        // also leaves it inactive.
        std::memset(static_cast<void*>(&member), 0, sizeof(CrowdMember));
        member.route.Clear();
        member.route.SetMesh(Mesh());
        member.walls.Clear();
        member.neighbourCount = i + 1;
        std::memset(&m_Links[i], 0, sizeof(LinkTraversal));
    }
    m_FreeMemberHead = old;
    m_MemberCapacity = n;
    RecreateGrid();
    return true;
}

bool NavCrowd::GrowObstacles(int n)
{
    if (n <= m_ObstacleCapacity)
        return true;
    const int old = m_ObstacleCapacity;
    if (!Regrow(m_ObstacleInUse, old, n) || !Regrow(m_Obstacles, old, n) || !Regrow(m_ActiveObstacles, 0, n))
        return false;
    // Only the in-use bytes need a start value; AddObstacle resets the record when it hands out
    // the slot.
    std::memset(m_ObstacleInUse + old, 0, std::size_t(n - old));
    m_ObstacleCapacity = n;
    RecreateGrid();
    return true;
}

// Completes the replacement before destroying the old grid, so a failure leaves the old one in
// use. The size follows both slot counts: 8 members and 8 obstacles ask for 64. The new grid holds
// no entries until RebuildGrid fills it.
void NavCrowd::RecreateGrid()
{
    CrowdGrid* grid = CrowdGrid::Create();
    if (grid == nullptr)
        return;
    if (!grid->Init(4 * (m_MemberCapacity + m_ObstacleCapacity)))
    {
        CrowdGrid::Destroy(grid);
        return;
    }
    CrowdGrid::Destroy(m_Grid);
    m_Grid = grid;
}

// Puts the member on the nearest polygon its walkable mask allows and takes the slot at the head
// of the free list. If there is no mesh, no polygon within the search box or no memory, outIndex
// stays -1. The head advances only after the route is initialised, so a failure leaves the slot
// free.
bool NavCrowd::AddMember(NavVec3 position, const CrowdMemberSettings& settings, int* outIndex)
{
    *outIndex = -1;
    if (m_FreeMemberHead >= m_MemberCapacity)
    {
        // Doubles the capacity with a floor of 1: 0 becomes 1, 1 becomes 2, 8 becomes 16.
        if (!GrowMembers(m_MemberCapacity * 2 > 1 ? m_MemberCapacity * 2 : 1))
            return false;
    }
    if (m_Query == nullptr || m_Query->mesh() == nullptr)
        return false;
    dtQueryFilter filter = DefaultCrowdFilter();
    filter.includeMask = settings.walkableMask;
    NavPolygonRef polygon = 0;
    NavVec3 nearest = position;
    m_Query->findNearestPoly(position, m_SearchHalfExtents, filter, &polygon, &nearest);
    if (polygon == 0)
        return false;
    const int slot = m_FreeMemberHead;
    CrowdMember& member = m_Members[slot];
    if (!member.route.Init(m_Query->mesh(), kCrowdRouteCapacity))
        return false;
    // Here neighbourCount still holds the next free slot, so it must be read before it is reset to
    // 0 below.
    m_FreeMemberHead = member.neighbourCount;
    *outIndex = slot;
    member.route.Reset(polygon, nearest);
    member.walls.Clear();
    UpdateMemberSettings(slot, settings);
    member.neighbourCount = 0;
    member.cornerCount = 0;
    member.displacement = member.desiredVelocity = member.velocity = {0, 0, 0};
    member.plannedVelocity = member.measuredVelocity = {0, 0, 0};
    member.position = nearest;
    member.remainingDistance = -1.0f;
    member.shortcutTimer = 0.0f;
    member.desiredSpeed = 0.0f;
    member.movementState = kCrowdIdle;
    member.active = true;
    member.halted = false;
    member.braking = false;
    member.hasOrder = false;
    return true;
}

// Of all the settings, only the walkable mask decides which polygons a route may use, so the
// others are just stored. When the mask changes, the route and a search under way are marked
// stale. A complete route of one polygon without corners is left alone.
void NavCrowd::UpdateMemberSettings(int index, const CrowdMemberSettings& settings)
{
    CrowdMember& member = m_Members[index];
    member.settings = settings;
    dtQueryFilter& filter = m_Filters[index];
    if (filter.includeMask == settings.walkableMask)
        return;
    filter.includeMask = settings.walkableMask;
    if (member.cornerCount > 0 || member.route.Count() > 1 || member.route.IsPartial())
        member.route.SetStale(true);
    if (member.hasOrder)
    {
        int order = FindOrder(index);
        if (order >= 0)
            m_Queue.MarkStale(m_MoveOrders[order].queueHandle);
    }
}

// Costs beyond kNavAreaCount are ignored, and a shorter list leaves the remaining areas unchanged.
// The current route is not marked stale by this.
void NavCrowd::SetMemberAreaCosts(int index, const float* costs, int n)
{
    if (n < 1)
        return;
    if (n > kNavAreaCount)
        n = kNavAreaCount;
    for (int i = 0; i < n; ++i)
        m_Filters[index].areaCosts[i] = costs[i];
}

// The link is finished first so that it no longer counts as occupied. A pending order stays in the
// list until ProcessMoveOrders finds the member inactive. The freed slot becomes the head and is
// the next one handed out; the caller's index turns into -1.
void NavCrowd::RemoveMember(int& index)
{
    if (index < 0 || index >= m_MemberCapacity)
        return;
    FinishLinkTraversal(index);
    CrowdMember& member = m_Members[index];
    member.active = false;
    member.route.Release();
    member.neighbourCount = m_FreeMemberHead;
    m_FreeMemberHead = index;
    index = -1;
}

// Ends a crossing at once by placing the member at the link's end, whatever its progress. Does
// nothing for a member that is not crossing.
void NavCrowd::FinishLinkTraversal(int index)
{
    LinkTraversal& link = m_Links[index];
    if (link.linkRef == 0)
        return;
    RemoveOccupiedLink(link.linkRef);
    link.linkRef = 0;
    m_Members[index].movementState = kCrowdMoving;
    m_Members[index].position = link.linkEnd;
}

int NavCrowd::FindOrder(int member) const
{
    for (int i = 0; i < m_MoveOrderCount; ++i)
        if (m_MoveOrders[i].member == member)
            return i;
    return -1;
}

// Keeps at most one order per member, so the list fits in m_MemberCapacity entries. newState
// applies only to a fresh order; an existing one keeps its state, which lets ShiftDestination
// amend a search that is already waiting.
CrowdMoveOrder* NavCrowd::OrderFor(int member, std::uint8_t newState)
{
    int i = FindOrder(member);
    if (i >= 0)
        return &m_MoveOrders[i];
    if (m_MoveOrderCount >= m_MemberCapacity)
        return nullptr;
    CrowdMoveOrder* order = &m_MoveOrders[m_MoveOrderCount++];
    std::memset(static_cast<void*>(order), 0, sizeof(CrowdMoveOrder));
    order->member = member;
    order->state = newState;
    return order;
}

bool NavCrowd::RequestDestination(int index, NavPolygonRef polygon, NavVec3 point)
{
    CrowdMoveOrder* order = OrderFor(index, kOrderSubmit);
    if (order == nullptr)
        return false;
    order->targetPolygon = polygon;
    order->targetPoint = point;
    order->queueHandle = 0;
    order->state = kOrderSubmit;
    // The trail starts at the requested polygon. Later shifts of the target extend it, and it is
    // spliced onto the search result.
    order->polygons[0] = polygon;
    order->polygonCount = 1;
    CrowdMember& member = m_Members[index];
    // A member on a link keeps that state, and its order is stored all the same.
    if (member.movementState != kCrowdOnLink)
        member.movementState = kCrowdMoving;
    member.hasOrder = true;
    return true;
}

// Only stores the new point; the route or the waiting order is adjusted in the next
// ProcessMoveOrders. Of several calls before that, the last one counts.
bool NavCrowd::ShiftDestination(int index, NavPolygonRef polygon, NavVec3 point)
{
    CrowdMoveOrder* order = OrderFor(index, kOrderAdjustOnly);
    if (order == nullptr)
        return false;
    order->adjustPolygon = polygon;
    order->adjustPoint = point;
    CrowdMember& member = m_Members[index];
    if (member.movementState != kCrowdOnLink)
        member.movementState = kCrowdMoving;
    member.hasOrder = true;
    return true;
}

void NavCrowd::CancelMovement(int index)
{
    // Must come first: it can move the member to the link's end and set it to moving, and the
    // lines below build on that position and overwrite that state.
    FinishLinkTraversal(index);
    CrowdMember& member = m_Members[index];
    member.cornerCount = 0;
    member.hasOrder = false;
    member.route.Reset(member.route.First(), member.position);
    member.movementState = kCrowdIdle;
    member.remainingDistance = -1.0f;
    member.desiredVelocity = {0, 0, 0};
}

// The known remaining distance belongs to the old position and is forgotten. For a member that is
// not idle, nothing else changes here. An idle member's route slides to the point, and the member
// takes the position the route reached, which can differ from the one asked for.
void NavCrowd::MoveMemberTo(int index, NavVec3 point)
{
    CrowdMember& member = m_Members[index];
    member.position = point;
    member.remainingDistance = -1.0f;
    if (member.movementState != kCrowdIdle || m_Query == nullptr)
        return;
    member.route.MovePosition(point, *m_Query, m_Filters[index]);
    member.route.Reset(member.route.First(), member.route.Position());
    member.position = member.route.Position();
    member.cornerCount = 0;
}

// Puts a member back on the nearest polygon around its route position. If it had corners, a ray
// towards the first one supplies a short temporary route, marked partial. If no polygon is found,
// movement is cancelled, the route becomes invalid and the result is false.
bool NavCrowd::ReplaceMember(int index)
{
    CrowdMember& member = m_Members[index];
    const dtQueryFilter& filter = m_Filters[index];
    NavPolygonRef polygon = 0;
    NavVec3 nearest = member.route.Position();
    if (m_Query != nullptr)
        m_Query->findNearestPoly(member.route.Position(), m_SearchHalfExtents, filter, &polygon, &nearest);
    if (polygon == 0)
    {
        CancelMovement(index);
        member.route.SetValid(false);
        member.cornerCount = 0;
        return false;
    }
    member.position = nearest;
    member.route.Reset(polygon, nearest);
    member.route.SetStale(true);
    member.route.SetPartial(true);
    if (member.cornerCount == 0)
        return true;
    member.cornerCount = 1;
    constexpr int kMaxRay = 32;
    NavPolygonRef visited[kMaxRay];
    int visitedCount = 0;
    float t = 0.0f;
    NavVec3 normal;
    m_Query->castRay(polygon, nearest, member.cornerPoints[0], filter, &t, nullptr, &normal, visited, &visitedCount,
                     kMaxRay);
    // Without a crossed polygon there is nothing to build a route from, so the member's own
    // position becomes its only corner.
    if (visitedCount == 0)
    {
        member.cornerPoints[0] = nearest;
        member.cornerFlags[0] = kNavStraightPathEnd;
        member.cornerPolygons[0] = polygon;
        return true;
    }
    // t is the fraction of the way the ray got, capped at 1 so the target never lies beyond the
    // corner. With t at 0.25 and the corner 8 away, the temporary target is 2 away.
    NavVec3 q = nearest + (member.cornerPoints[0] - nearest) * (t < 1.0f ? t : 1.0f);
    member.route.SetRoute(q, *m_Query, visited, visitedCount, true);
    member.cornerPoints[0] = q;
    member.cornerFlags[0] = kNavStraightPathEnd;
    member.cornerPolygons[0] = visited[visitedCount - 1];
    return true;
}

float RouteLength(NavVec3 position, const NavVec3* corners, const std::uint8_t* flags, int count,
                  const CrowdMember& member)
{
    // Without corners the length is known only on a route of one polygon, where the straight line
    // to the target is the path.
    if (count == 0)
        return member.route.Count() == 1 ? navDistance(position, member.route.Target()) : kInfinity;
    if ((flags[count - 1] & kNavStraightPathEnd) == 0)
        return kInfinity;
    float length = navDistance(position, corners[0]);
    for (int i = 1; i < count; ++i)
        length += navDistance(corners[i - 1], corners[i]);
    return length;
}

// Prefers the stored distance and otherwise computes one without storing it. The result is
// infinity during a link crossing, without a query, or when the first kCrowdMaxCorners corners do
// not reach the route's end.
float NavCrowd::RemainingDistance(int index)
{
    CrowdMember& member = m_Members[index];
    if (member.remainingDistance >= 0.0f)
        return member.remainingDistance;
    if (m_Links[index].linkRef != 0 || member.movementState == kCrowdOnLink)
        return kInfinity;
    if (m_Query == nullptr)
        return kInfinity;
    NavVec3 points[kCrowdMaxCorners];
    std::uint8_t flags[kCrowdMaxCorners];
    NavPolygonRef refs[kCrowdMaxCorners];
    int count = 0;
    member.route.FindCorners(points, flags, refs, &count, kCrowdMaxCorners, *m_Query);
    return RouteLength(member.position, points, flags, count, member);
}

bool NavCrowd::AddObstacle(int* outIndex)
{
    *outIndex = -1;
    int slot = -1;
    // A count below the capacity means the scan will find a free slot. Otherwise the first slot
    // gained by growing, whose index is the old capacity, is taken.
    if (m_ObstaclesInUse < m_ObstacleCapacity)
    {
        for (int i = 0; i < m_ObstacleCapacity; ++i)
        {
            if (!m_ObstacleInUse[i])
            {
                slot = i;
                break;
            }
        }
    }
    else
    {
        const int old = m_ObstacleCapacity;
        if (!GrowObstacles(old * 2 > 1 ? old * 2 : 1))
            return false;
        slot = old;
    }
    if (slot < 0)
        return false;
    m_ObstacleInUse[slot] = 1;
    m_Obstacles[slot] = CrowdObstacleRecord{};
    ++m_ObstaclesInUse;
    *outIndex = slot;
    return true;
}

void NavCrowd::RemoveObstacle(int& index)
{
    if (index < 0 || index >= m_ObstacleCapacity || !m_ObstacleInUse[index])
        return;
    m_ObstacleInUse[index] = 0;
    --m_ObstaclesInUse;
    index = -1;
}

bool NavCrowd::IsLinkOccupied(NavPolygonRef ref) const
{
    for (int i = 0; i < m_OccupiedCount; ++i)
        if (m_OccupiedLinks[i] == ref)
            return true;
    return false;
}

void NavCrowd::OccupyLink(NavPolygonRef ref)
{
    if (IsLinkOccupied(ref))
        return;
    if (m_OccupiedCount >= m_OccupiedCapacity)
    {
        int capacity = m_OccupiedCapacity * 2 > 4 ? m_OccupiedCapacity * 2 : 4;
        if (!Regrow(m_OccupiedLinks, m_OccupiedCount, capacity))
            return;
        m_OccupiedCapacity = capacity;
    }
    m_OccupiedLinks[m_OccupiedCount++] = ref;
}

void NavCrowd::RemoveOccupiedLink(NavPolygonRef ref)
{
    for (int i = 0; i < m_OccupiedCount; ++i)
    {
        if (m_OccupiedLinks[i] == ref)
        {
            // The list has no meaningful order, so the last entry fills the gap.
            m_OccupiedLinks[i] = m_OccupiedLinks[--m_OccupiedCount];
            return;
        }
    }
}

// Reads the active list, which must already be rebuilt for this update. Space is reserved for
// every active member being on a link of its own, and nothing is copied because the old entries
// are void.
void NavCrowd::RebuildOccupiedLinks()
{
    m_OccupiedCount = 0;
    if (m_ActiveMemberCount > m_OccupiedCapacity)
    {
        if (Regrow(m_OccupiedLinks, 0, m_ActiveMemberCount))
            m_OccupiedCapacity = m_ActiveMemberCount;
    }
    for (int i = 0; i < m_ActiveMemberCount; ++i)
    {
        NavPolygonRef ref = m_Links[m_ActiveMembers[i]].linkRef;
        if (ref != 0)
            OccupyLink(ref);
    }
}

// Takes the array pointers and counts as they stand, so it has to be called after PrepareUpdate
// and its result not kept across a growth.
CrowdStepContext NavCrowd::StepContext() const
{
    return CrowdStepContext{m_Presets,
                            m_Grid,
                            m_Filters,
                            m_Members,
                            m_Obstacles,
                            m_ActiveMembers,
                            m_ActiveObstacles,
                            m_ActiveMemberCount,
                            m_ActiveObstacleCount,
                            m_StepPositions};
}

} // namespace Orvex
