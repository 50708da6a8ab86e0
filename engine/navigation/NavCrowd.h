#pragma once

// NavCrowd moves every navigation agent of a level over the mesh: one member
// slot per agent, one obstacle slot per avoidance obstacle, both addressed by
// index (-1 = none). Destinations become path searches through the path
// request queue; every update steers, avoids, integrates, separates and
// finishes all members, partly in parallel on the engine's job workers.
// Everything here runs on the main thread; only the update's per-member
// steps fan out, and they call none of these operations.

#include "engine/navigation/MemberRoute.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/NearbyWalls.h"
#include "engine/navigation/PathRequestQueue.h"
#include "engine/navigation/VelocitySampler.h"

#include <cstdint>

namespace Orvex
{
class CrowdGrid;
class JobScheduler;

constexpr int kCrowdMaxNeighbours = 8;
constexpr int kCrowdMaxCorners = 4;
constexpr int kCrowdRouteCapacity = 256;
constexpr int kCrowdAvoidancePresets = 5;
constexpr int kCrowdMaxJobs = 16;

enum CrowdMovementState : std::uint8_t
{
    kCrowdIdle = 0,
    kCrowdMoving = 1,
    kCrowdOnLink = 2,
    kCrowdWaitingAtLink = 3,
};

// Behaviour flags of a member.
constexpr std::uint8_t kCrowdAvoidObstacles = 1;
constexpr std::uint8_t kCrowdCrossLinks = 2;
constexpr std::uint8_t kCrowdAutoBrake = 4;

struct CrowdMemberSettings
{
    float radius;
    float height;
    float acceleration;
    float speed;
    std::int32_t rank; // larger = more important
    std::uint8_t behaviour;
    std::uint8_t avoidancePreset; // 0-4
    std::uint32_t walkableMask;
};

struct NeighbourEntry
{
    std::int32_t id; // active member position, or active member count + obstacle position
    float key;       // 0 touching, else seconds until the gap closes
};

struct CrowdMember
{
    MemberRoute route;
    NearbyWalls walls;
    CrowdMemberSettings settings;
    NeighbourEntry neighbours[kCrowdMaxNeighbours];
    std::int32_t neighbourCount; // next free slot while the slot is free
    NavPolygonRef cornerPolygons[kCrowdMaxCorners];
    NavVec3 cornerPoints[kCrowdMaxCorners];
    std::uint8_t cornerFlags[kCrowdMaxCorners];
    std::int32_t cornerCount;
    NavVec3 position;
    NavVec3 displacement;
    NavVec3 desiredVelocity;
    NavVec3 velocity;
    NavVec3 plannedVelocity;
    NavVec3 measuredVelocity;
    float remainingDistance; // -1 = not known
    float shortcutTimer;
    float desiredSpeed;
    std::uint8_t movementState;
    bool active;
    bool halted;
    bool braking;
    bool hasOrder;
};

struct LinkTraversal
{
    NavVec3 entryPoint;
    NavVec3 linkStart;
    NavVec3 linkEnd;
    NavPolygonRef linkRef; // 0 = not crossing
    float progress;
    float length;
};

enum CrowdOrderState : std::uint8_t
{
    kOrderFinishedEmpty = 0,
    kOrderFinished = 1,
    kOrderSubmit = 2,
    kOrderWaiting = 3,
    kOrderAdjustOnly = 4,
};

struct CrowdMoveOrder
{
    static constexpr int kMaxPolygons = 32;
    std::uint8_t state;
    std::int32_t member;
    NavPolygonRef targetPolygon;
    NavVec3 targetPoint;
    std::uint32_t queueHandle;
    NavPolygonRef adjustPolygon;
    NavVec3 adjustPoint;
    NavPolygonRef polygons[kMaxPolygons];
    std::int32_t polygonCount;
};

struct CrowdObstacleRecord
{
    NavVec3 position;
    NavVec3 velocity;
    float radius;
    float height;
};

// Timing hooks of the crowd update; records nothing in this engine.
class dtContext
{
public:
    virtual ~dtContext() = default;
    virtual void startTimer(int) {}
    virtual void stopTimer(int) {}
};

class CrowdProfiler : public dtContext
{
public:
    bool enabled = true;
    bool timing = true;
};

// Everything the update steps read, built at the start of each update.
struct CrowdStepContext
{
    const AvoidancePreset* presets;
    const CrowdGrid* grid;
    const dtQueryFilter* filters;
    CrowdMember* members;
    const CrowdObstacleRecord* obstacles;
    const std::int32_t* activeMembers;
    const std::int32_t* activeObstacles;
    int activeMemberCount;
    int activeObstacleCount;
    // Member positions by slot as they were before steering began, so that
    // parallel steering reads the same values whatever the job split.
    NavVec3* positionsBeforeSteering;
};

class NavCrowd
{
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool Init(int capacity, int pathIterationBudget);
    bool AttachMesh(const dtNavMesh* mesh, float scale);
    void SetHeightQuery(const dtHeightQuery* heightQuery);
    void SetAvoidancePreset(int i, const AvoidancePreset& preset);
    AvoidancePreset GetAvoidancePreset(int i) const { return m_Presets[i]; }
    void ReleaseAll();

    bool AddMember(NavVec3 position, const CrowdMemberSettings& settings, int* outIndex);
    void RemoveMember(int& index);
    CrowdMember& GetMember(int index) { return m_Members[index]; }
    const CrowdMember& GetMember(int index) const { return m_Members[index]; }
    dtQueryFilter& GetMemberFilter(int index) { return m_Filters[index]; }
    void SetMemberAreaCosts(int index, const float* costs, int n);
    void UpdateMemberSettings(int index, const CrowdMemberSettings& settings);
    bool RequestDestination(int index, NavPolygonRef polygon, NavVec3 point);
    bool ShiftDestination(int index, NavPolygonRef polygon, NavVec3 point);
    void CancelMovement(int index);
    void MoveMemberTo(int index, NavVec3 point);
    bool ReplaceMember(int index);
    void HaltMember(int index) { m_Members[index].halted = true; }
    void ResumeMember(int index) { m_Members[index].halted = false; }
    LinkTraversal& GetLinkTraversal(int index) { return m_Links[index]; }
    void SetTraversedLink(int index, NavPolygonRef ref) { m_Links[index].linkRef = ref; }
    float RemainingDistance(int index);
    void FinishLinkTraversal(int index);

    bool AddObstacle(int* outIndex);
    void RemoveObstacle(int& index);
    void SetObstaclePosition(int index, NavVec3 point) { m_Obstacles[index].position = point; }
    void SetObstacleVelocity(int index, NavVec3 velocity) { m_Obstacles[index].velocity = velocity; }
    void SetObstacleSize(int index, float radius, float height)
    {
        m_Obstacles[index].radius = radius;
        m_Obstacles[index].height = height;
    }
    const CrowdObstacleRecord& GetObstacle(int index) const { return m_Obstacles[index]; }

    // Spreads the per-member steps over the process's job workers, when it has them.
    void Update(float deltaTime, dtContext* profiler);
    // The same over the given workers (nullptr: all on the calling thread).
    void Update(float deltaTime, dtContext* profiler, JobScheduler* jobs);

    int MemberCapacity() const { return m_MemberCapacity; }
    int ObstacleCapacity() const { return m_ObstacleCapacity; }
    int ObstaclesInUse() const { return m_ObstaclesInUse; }
    int ActiveMemberCount() const { return m_ActiveMemberCount; }
    int MoveOrderCount() const { return m_MoveOrderCount; }
    dtNavMeshQuery* Query() const { return m_Query; }
    dtNavMeshQuery* JobQuery(int i) const { return m_JobQueries[i]; }
    const dtNavMesh* Mesh() const { return m_Query != nullptr ? m_Query->mesh() : nullptr; }
    PathRequestQueue& Queue() { return m_Queue; }
    NavVec3 SearchHalfExtents() const { return m_SearchHalfExtents; }
    const CrowdGrid* Grid() const { return m_Grid; }
    LinkTraversal* LinkTraversals() { return m_Links; }
    bool IsLinkOccupied(NavPolygonRef ref) const;

    // Steps of one update, public for the update steps and for tests.
    int PrepareUpdate(float deltaTime, dtContext* profiler);
    void ProcessMoveOrders();
    void OptimiseOneRoute(float deltaTime);
    void RebuildGrid();
    void RebuildOccupiedLinks();
    void OccupyLink(NavPolygonRef ref);
    CrowdStepContext StepContext() const;

private:
    bool GrowMembers(int n);
    bool GrowObstacles(int n);
    void RecreateGrid();
    int FindOrder(int member) const;
    CrowdMoveOrder* OrderFor(int member, std::uint8_t newState);
    void RemoveOccupiedLink(NavPolygonRef ref);

    int m_MemberCapacity;
    int m_FreeMemberHead;
    int m_PathIterationBudget;
    CrowdMember* m_Members;
    LinkTraversal* m_Links;
    dtQueryFilter* m_Filters;
    PathRequestQueue m_Queue;
    AvoidancePreset m_Presets[kCrowdAvoidancePresets];
    CrowdGrid* m_Grid;
    NavPolygonRef* m_PathResult;
    NavPolygonRef* m_OccupiedLinks;
    int m_OccupiedCapacity;
    int m_OccupiedCount;
    std::int32_t* m_ActiveMembers;
    std::int32_t* m_ActiveObstacles;
    int m_ActiveMemberCount;
    int m_ActiveObstacleCount;
    int m_ObstacleCapacity;
    int m_ObstaclesInUse;
    std::uint8_t* m_ObstacleInUse;
    CrowdObstacleRecord* m_Obstacles;
    NavVec3 m_SearchHalfExtents;
    CrowdMoveOrder* m_MoveOrders;
    int m_MoveOrderCount;
    NavVec3* m_StepPositions;
    dtNavMeshQuery* m_Query;
    dtNavMeshQuery* m_JobQueries[kCrowdMaxJobs];
};

// Remaining path length from the position through the corners; +inf unless
// the end of the route is among them.
float RouteLength(NavVec3 position, const NavVec3* corners, const std::uint8_t* flags, int count,
                  const CrowdMember& member);

} // namespace Orvex
