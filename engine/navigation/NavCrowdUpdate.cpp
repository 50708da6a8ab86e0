/*
 * Runs one crowd update: a preparation on the calling thread, then the per-member steps over the
 * given workers. The preparation lists the active slots, turns move orders into searches and
 * finished searches into routes, shortens at most one route and refills the grid. The order
 * matters, because the occupied links and the grid are built from the active lists, and the step
 * context copies the resulting counts. Neighbour ids are positions in those lists, not slot
 * indices.
 */
#include "engine/base/JobScheduler.h"
#include "engine/navigation/CrowdGrid.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/internal/CrowdSteps.h"

#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr int kProfileOrders = 6;
constexpr int kProfileGrid = 4;
} // namespace

void NavCrowd::Update(float deltaTime, dtContext* profiler)
{
    Update(deltaTime, profiler, GetJobScheduler());
}

void NavCrowd::Update(float deltaTime, dtContext* profiler, JobScheduler* jobs)
{
    PrepareUpdate(deltaTime, profiler);
    // StepContext is evaluated only now, because the active counts it copies are set by
    // PrepareUpdate.
    RunCrowdSteps(StepContext(), *this, deltaTime, jobs);
}

int NavCrowd::PrepareUpdate(float deltaTime, dtContext* profiler)
{
    m_ActiveMemberCount = 0;
    for (int i = 0; i < m_MemberCapacity; ++i)
        if (m_Members[i].active)
            m_ActiveMembers[m_ActiveMemberCount++] = i;
    if (m_ActiveMemberCount == 0)
        return 0;
    m_ActiveObstacleCount = 0;
    for (int i = 0; i < m_ObstacleCapacity; ++i)
        if (m_ObstacleInUse[i])
            m_ActiveObstacles[m_ActiveObstacleCount++] = i;
    RebuildOccupiedLinks();

    // Timers run only for a CrowdProfiler with timing switched on. A null or plain dtContext makes
    // the cast yield null, so profiler is not touched.
    auto* crowdProfiler = dynamic_cast<CrowdProfiler*>(profiler);
    const bool timing = crowdProfiler != nullptr && crowdProfiler->timing;
    if (timing)
        profiler->startTimer(kProfileOrders);
    ProcessMoveOrders();
    OptimiseOneRoute(deltaTime);
    if (timing)
    {
        profiler->stopTimer(kProfileOrders);
        profiler->startTimer(kProfileGrid);
    }
    RebuildGrid();
    if (timing)
        profiler->stopTimer(kProfileGrid);
    return m_ActiveMemberCount;
}

// Works in two passes with the queue's search work between them, so a search submitted in the
// first pass can be collected in the second of the same update. Orders still searching stay in the
// list for the next update.
void NavCrowd::ProcessMoveOrders()
{
    if (m_Query == nullptr)
        return;
    for (int o = 0; o < m_MoveOrderCount; ++o)
    {
        CrowdMoveOrder& order = m_MoveOrders[o];
        CrowdMember& member = m_Members[order.member];
        if (!member.active || !member.hasOrder)
        {
            order.state = kOrderFinishedEmpty;
            continue;
        }
        const dtQueryFilter& filter = m_Filters[order.member];
        if (order.adjustPolygon != 0)
        {
            // An order that only shifts the target needs no search: the end of the existing route
            // is moved and the order is done.
            if (order.state == kOrderAdjustOnly)
            {
                member.route.MoveTarget(order.adjustPoint, *m_Query, filter);
                order.state = kOrderFinished;
            }
            else
            {
                constexpr int kMaxVisited = 16;
                NavPolygonRef visited[kMaxVisited];
                int visitedCount = 0;
                NavVec3 result;
                // The target slides from its present polygon towards the new point, and the
                // crossed polygons are added to the order's trail. A search already running can
                // thus keep its original goal.
                NavStatus status =
                    m_Query->slideAlongSurface(order.polygons[order.polygonCount - 1], order.targetPoint,
                                               order.adjustPoint, filter, &result, visited, &visitedCount, kMaxVisited);
                if (navSucceeded(status))
                {
                    order.polygonCount = SpliceVisitedAtEnd(order.polygons, order.polygonCount,
                                                            CrowdMoveOrder::kMaxPolygons, visited, visitedCount);
                    order.targetPoint = result;
                }
            }
            order.adjustPolygon = 0;
            order.adjustPoint = {0, 0, 0};
        }
        if (order.state == kOrderSubmit)
        {
            std::uint32_t handle = m_Queue.Submit(member.route.First(), order.targetPolygon, member.route.Position(),
                                                  order.targetPoint, filter);
            // A handle of 0 means the request was not accepted; the order stays in kOrderSubmit
            // and is tried again next update. Once accepted, the route shrinks to the member's own
            // polygon with its position as target, so the old destination is dropped while the
            // search runs.
            if (handle != 0)
            {
                order.queueHandle = handle;
                NavPolygonRef first = member.route.First();
                member.route.SetRoute(member.route.Position(), *m_Query, &first, 1, false);
                order.state = kOrderWaiting;
            }
        }
    }

    m_Queue.Advance(m_PathIterationBudget);

    int o = 0;
    while (o < m_MoveOrderCount)
    {
        CrowdMoveOrder& order = m_MoveOrders[o];
        CrowdMember& member = m_Members[order.member];
        if (order.state == kOrderWaiting)
        {
            NavStatus status = m_Queue.Status(order.queueHandle);
            if (navFailed(status))
            {
                order.queueHandle = 0;
                order.state = kOrderFinishedEmpty;
                member.route.SetValid(false);
            }
            else if (navSucceeded(status))
            {
                int n = 0;
                std::uint32_t stamp = 0;
                NavStatus taken = m_Queue.TakeResult(order.queueHandle, m_PathResult, &n, &stamp, kCrowdRouteCapacity);
                member.route.SetMeshStamp(stamp);
                // More than one polygon means the target was shifted off the requested polygon, so
                // the trail is spliced onto the end of the result.
                if (order.polygonCount > 1)
                    n = SpliceVisitedAtEnd(m_PathResult, n, kCrowdRouteCapacity, order.polygons, order.polygonCount);
                // Assumed until the result has been joined to the route; either finished state
                // removes the order below.
                order.state = kOrderFinishedEmpty;
                const int c = member.route.Count();
                // The result can be joined only if it begins where the route ends. The member may
                // have moved during the search, which puts newly crossed polygons in front of the
                // polygon the search started from.
                if (navSucceeded(taken) && n != 0 && c > 0 && m_PathResult[0] == member.route.Last())
                {
                    if (c > 1)
                    {
                        // The shared polygon is stored once, hence c - 1. A route B, A and a
                        // result A, X, Y give B, A, X, Y. If the sum exceeds the capacity, the far
                        // end is cut: with c = 3 and n = 256, n becomes 254 and the total 256.
                        if (n + c - 1 > kCrowdRouteCapacity)
                            n = kCrowdRouteCapacity + 1 - c;
                        std::memmove(m_PathResult + c - 1, m_PathResult, sizeof(NavPolygonRef) * std::size_t(n));
                        std::memcpy(m_PathResult, member.route.Polygons(), sizeof(NavPolygonRef) * std::size_t(c - 1));
                        n += c - 1;
                    }
                    NavVec3 target = order.targetPoint;
                    bool ok = true;
                    // When the list ends on another polygon, after a partial search, a shift or a
                    // cut, the target is replaced by the nearest point on that last polygon.
                    if (m_PathResult[n - 1] != order.targetPolygon)
                        ok = navSucceeded(
                            m_Query->nearestPointOnPolygon(m_PathResult[n - 1], order.targetPoint, &target));
                    if (ok)
                    {
                        member.route.SetRoute(target, *m_Query, m_PathResult, n,
                                              navHasDetail(status, kNavPartialResult));
                        member.route.SetMeshStamp(stamp);
                        order.state = kOrderFinished;
                    }
                }
            }
        }
        if (order.state == kOrderFinishedEmpty || order.state == kOrderFinished)
        {
            member.hasOrder = false;
            // Closes the gap and keeps the remaining orders in sequence. The index stays put
            // because the next order now sits at o.
            std::memmove(static_cast<void*>(&m_MoveOrders[o]), &m_MoveOrders[o + 1],
                         sizeof(CrowdMoveOrder) * std::size_t(m_MoveOrderCount - o - 1));
            --m_MoveOrderCount;
            continue;
        }
        ++o;
    }
}

// Limits the cost to one shortcut search per update and gives it to the member that has waited
// longest beyond 0.5. Timers of 0.6, 0.9 and 0.4 pick the second; the others keep their time and
// get their turn later. Only moving members with at least three polygons accumulate time.
void NavCrowd::OptimiseOneRoute(float deltaTime)
{
    int best = -1;
    float bestTimer = 0.5f;
    for (int i = 0; i < m_ActiveMemberCount; ++i)
    {
        CrowdMember& member = m_Members[m_ActiveMembers[i]];
        if (member.movementState != kCrowdMoving || member.route.Count() < 3)
            continue;
        member.shortcutTimer += deltaTime;
        if (member.shortcutTimer > bestTimer)
        {
            bestTimer = member.shortcutTimer;
            best = m_ActiveMembers[i];
        }
    }
    if (best < 0 || m_Query == nullptr)
        return;
    m_Members[best].route.ShortcutSearch(*m_Query, m_Filters[best]);
    m_Members[best].shortcutTimer = 0.0f;
}

void NavCrowd::RebuildGrid()
{
    if (m_Grid == nullptr)
        return;
    // Grid ids are 16 bits wide, so members and obstacles together are limited to 65535 entries,
    // members first. Obstacles get whatever room is left.
    const int n = m_ActiveMemberCount < 65535 ? m_ActiveMemberCount : 65535;
    const int k = m_ActiveObstacleCount < 65535 - n ? m_ActiveObstacleCount : 65535 - n;
    float cellX = 0.0f;
    float cellZ = 0.0f;
    auto grow = [&](NavVec3 v, float r)
    {
        // This is the width of the box inserted below, so a cell is at least as large as the
        // largest box. A radius of 0.5 and a speed of 3 along x need 1 + 6 = 7.
        float sx = 2.0f * r + 2.0f * std::fabs(v.x);
        float sz = 2.0f * r + 2.0f * std::fabs(v.z);
        cellX = sx > cellX ? sx : cellX;
        cellZ = sz > cellZ ? sz : cellZ;
    };
    for (int i = 0; i < n; ++i)
    {
        const CrowdMember& member = m_Members[m_ActiveMembers[i]];
        grow(member.velocity, member.settings.radius);
    }
    for (int j = 0; j < k; ++j)
    {
        const CrowdObstacleRecord& obstacle = m_Obstacles[m_ActiveObstacles[j]];
        grow(obstacle.velocity, obstacle.radius);
    }
    // If nothing has a radius or a velocity the size would stay 0, so 1 is used instead.
    if (!(cellX > 0.0f))
        cellX = 1.0f;
    if (!(cellZ > 0.0f))
        cellZ = 1.0f;
    m_Grid->Clear(cellX, cellZ);
    auto insert = [&](int id, NavVec3 p, NavVec3 v, float r)
    {
        // The box spans the present position and the one two time units ahead, widened by the
        // radius. At x = 10 with velocity 3 and radius 0.5 it reaches from 9.5 to 16.5.
        float ax = p.x + 2.0f * v.x;
        float az = p.z + 2.0f * v.z;
        m_Grid->Insert(std::uint16_t(id), std::fmin(p.x, ax) - r, std::fmin(p.z, az) - r, std::fmax(p.x, ax) + r,
                       std::fmax(p.z, az) + r);
    };
    for (int i = 0; i < n; ++i)
    {
        const CrowdMember& member = m_Members[m_ActiveMembers[i]];
        insert(i, member.position, member.velocity, member.settings.radius);
    }
    for (int j = 0; j < k; ++j)
    {
        const CrowdObstacleRecord& obstacle = m_Obstacles[m_ActiveObstacles[j]];
        // Obstacle ids follow the member ids, as NeighbourEntry expects. If the members were cut
        // at the limit, k is 0 and this loop does not run.
        insert(m_ActiveMemberCount + j, obstacle.position, obstacle.velocity, obstacle.radius);
    }
}

} // namespace Orvex
