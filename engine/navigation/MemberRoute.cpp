/*
 * Keeps the chain of polygons a crowd member follows, from the one under its position to the one
 * under its target. Init allocates the buffer, Reset or SetRoute fills it, and the move and
 * shortcut methods query the mesh and splice the polygons they crossed into one end of the chain.
 * Those methods rely on the first entry matching m_Position and the last matching m_Target.
 * FindCorners then turns the chain into points to steer by.
 */
#include "engine/navigation/MemberRoute.h"

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/internal/NavMemory.h"

#include <cstring>

namespace Orvex
{
namespace
{
// Last path entry (from the end) with a match, and the smallest visited index matching it.
bool FindMatchFromEnd(const NavPolygonRef* path, int count, const NavPolygonRef* visited, int n, int* outP, int* outV)
{
    for (int p = count - 1; p >= 0; --p)
    {
        bool found = false;
        // The loop runs on after a match, so the last assignment leaves the smallest visited
        // index; stopping early would give the largest.
        for (int v = n - 1; v >= 0; --v)
        {
            if (path[p] == visited[v])
            {
                *outP = p;
                *outV = v;
                found = true;
            }
        }
        if (found)
            return true;
    }
    return false;
}

bool FindMatchFromStart(const NavPolygonRef* path, int count, const NavPolygonRef* visited, int n, int* outP, int* outV)
{
    for (int p = 0; p < count; ++p)
    {
        bool found = false;
        for (int v = n - 1; v >= 0; --v)
        {
            if (path[p] == visited[v])
            {
                *outP = p;
                *outV = v;
                found = true;
            }
        }
        if (found)
            return true;
    }
    return false;
}
} // namespace

// Joins the polygons crossed by a move to the front of the path, newest first. Path 1,2,3,4 with
// visited 1,2 matches at 2 and becomes 2,3,4; with visited 1,7 it matches at 1 and becomes
// 7,1,2,3,4. If the result is too long, the far end is cut. Without a match the path stays as it
// is.
int SpliceVisitedAtStart(NavPolygonRef* path, int count, int capacity, const NavPolygonRef* visited, int n)
{
    int p = 0;
    int v = 0;
    if (!FindMatchFromEnd(path, count, visited, n, &p, &v))
        return count;
    int from = p + 1 < count ? p + 1 : count;
    int keep = count - from;
    if (keep < 0)
        keep = 0;
    int need = n - v;
    if (need + keep > capacity)
        keep = capacity - need;
    if (keep > 0)
        std::memmove(path + need, path + from, sizeof(NavPolygonRef) * std::size_t(keep));
    for (int i = 0; i < need; ++i)
        path[i] = visited[n - 1 - i];
    return need + (keep > 0 ? keep : 0);
}

// The mirror case for a moved target: path 1,2,3 with visited 3,8 becomes 1,2,3,8, while visited
// 3,2 matches first at 2 and shortens it to 1,2.
int SpliceVisitedAtEnd(NavPolygonRef* path, int count, int capacity, const NavPolygonRef* visited, int n)
{
    int p = 0;
    int v = 0;
    if (!FindMatchFromStart(path, count, visited, n, &p, &v))
        return count;
    int copy = n - v - 1;
    if (copy > capacity - p - 1)
        copy = capacity - p - 1;
    for (int i = 0; i < copy; ++i)
        path[p + 1 + i] = visited[v + 1 + i];
    return p + 1 + (copy > 0 ? copy : 0);
}

// Here visited runs forwards and replaces everything before the match: path 1,2,3,4 with visited
// 1,9,4 becomes 1,9,4. A match at visited index 0 has nothing to put in front, so the path is
// kept.
int SpliceShortcutAtStart(NavPolygonRef* path, int count, int capacity, const NavPolygonRef* visited, int n)
{
    int p = 0;
    int v = 0;
    if (!FindMatchFromEnd(path, count, visited, n, &p, &v) || v < 1)
        return count;
    int keep = count - p;
    if (keep < 0)
        keep = 0;
    if (v + keep > capacity)
        keep = capacity - v;
    if (keep > 0)
        std::memmove(path + v, path + p, sizeof(NavPolygonRef) * std::size_t(keep));
    for (int i = 0; i < v; ++i)
        path[i] = visited[i];
    return v + (keep > 0 ? keep : 0);
}

bool MemberRoute::Init(const dtNavMesh* mesh, int capacity)
{
    m_Mesh = mesh;
    auto* polygons = static_cast<NavPolygonRef*>(navAllocate(sizeof(NavPolygonRef) * std::size_t(capacity)));
    if (polygons == nullptr)
        return false;
    // The new buffer exists before the old one is freed, so a failed allocation does not take away
    // the polygons already held.
    navFree(m_Polygons);
    m_Polygons = polygons;
    m_Capacity = capacity;
    m_Count = 0;
    m_Flags = kRouteValid;
    m_MeshStamp = MeshCounter();
    return true;
}

// Forgets the buffer without freeing it; Release is the method that gives the memory back.
void MemberRoute::Clear()
{
    m_Polygons = nullptr;
    m_Count = 0;
    m_Capacity = 0;
    m_Flags = 0;
    m_MeshStamp = 0;
}

void MemberRoute::Release()
{
    navFree(m_Polygons);
    m_Polygons = nullptr;
    m_Count = 0;
    m_Capacity = 0;
}

void MemberRoute::Reset(NavPolygonRef ref, NavVec3 point)
{
    m_Position = point;
    m_Target = point;
    if (m_Capacity > 0)
    {
        m_Polygons[0] = ref;
        m_Count = 1;
    }
    m_Flags = kRouteValid;
    m_MeshStamp = MeshCounter();
}

void MemberRoute::CollapseToTarget()
{
    m_Position = m_Target;
    if (m_Count > 0)
    {
        m_Polygons[0] = m_Polygons[m_Count - 1];
        m_Count = 1;
    }
}

void MemberRoute::SetRoute(NavVec3 target, const dtNavMeshQuery& query, const NavPolygonRef* polygons, int n,
                           bool partial)
{
    m_Target = target;
    if (n > m_Capacity)
        n = m_Capacity;
    // The caller may pass the route's own buffer, in which case there is nothing to copy; memmove
    // also copes with a range that overlaps it.
    if (polygons != m_Polygons)
        std::memmove(m_Polygons, polygons, sizeof(NavPolygonRef) * std::size_t(n > 0 ? n : 0));
    m_Count = n;
    m_Flags = std::uint8_t((n != 0 ? kRouteValid : 0) | (partial ? kRoutePartial : 0));
    if (n > 0)
    {
        float height = target.y;
        if (navSucceeded(query.polygonHeight(m_Polygons[n - 1], target, &height)))
            m_Target.y = height;
    }
}

void MemberRoute::SetStale(bool stale)
{
    // Stamp 0 is reserved for stale, and IsStale tests for it separately, so the mark holds
    // whatever the mesh counter is.
    m_MeshStamp = stale ? 0 : MeshCounter();
}

bool MemberRoute::IsStale() const
{
    return m_MeshStamp == 0 || m_MeshStamp != MeshCounter();
}

NavStatus MemberRoute::FindCorners(NavVec3* points, std::uint8_t* flags, NavPolygonRef* refs, int* outCount,
                                   int maxCorners, const dtNavMeshQuery& query) const
{
    int n = 0;
    NavStatus status =
        query.straightenPath(m_Position, m_Target, m_Polygons, m_Count, points, flags, refs, &n, maxCorners);
    if (n <= 0 || navFailed(status))
    {
        *outCount = 0;
        return kNavSuccess;
    }
    int i = 0;
    // Skips leading corners within 0.01 units of the position, as the limit is a squared distance.
    // Off-mesh corners are kept even there. With four corners, the first at the position and the
    // third off-mesh, three remain and the count ends at the off-mesh one, giving 2.
    while (i < n && (flags[i] & kNavStraightPathOffMesh) == 0 && navDistanceSquared2D(points[i], m_Position) <= 0.0001f)
        ++i;
    if (i > 0 && i < n)
    {
        for (int k = i; k < n; ++k)
        {
            points[k - i] = points[k];
            flags[k - i] = flags[k];
            refs[k - i] = refs[k];
        }
    }
    n -= i;
    int count = n;
    for (int k = 0; k < n; ++k)
    {
        if (flags[k] & kNavStraightPathOffMesh)
        {
            count = k + 1;
            break;
        }
    }
    *outCount = count;
    return kNavSuccess | (status & kNavPartialResult);
}

void MemberRoute::ShortcutTowards(NavVec3 point, const dtNavMeshQuery& query, const dtQueryFilter& filter)
{
    if (m_Count < 1)
        return;
    constexpr int kMaxRay = 32;
    NavPolygonRef visited[kMaxRay];
    int visitedCount = 0;
    float t = 0.0f;
    NavVec3 hitNormal;
    query.castRay(m_Polygons[0], m_Position, point, filter, &t, nullptr, &hitNormal, visited, &visitedCount, kMaxRay);
    // The ray must get practically all the way to the point; after an early hit the crossed
    // polygons are not used as a shortcut.
    if (visitedCount > 1 && t > 0.99f)
        m_Count = SpliceShortcutAtStart(m_Polygons, m_Count, m_Capacity, visited, visitedCount);
}

bool MemberRoute::ShortcutSearch(dtNavMeshQuery& query, const dtQueryFilter& filter)
{
    if (m_Count < 3)
        return false;
    constexpr int kMaxResult = 8;
    NavStatus status = query.beginPathSearch(m_Polygons[0], m_Polygons[m_Count - 1], m_Position, m_Target, &filter);
    if (navFailed(status))
        return false;
    int iterations = 0;
    // The search gets a small budget of 8 iterations and need not reach the target: whatever it
    // returns is spliced in where it meets the current path.
    query.continuePathSearch(8, &iterations);
    NavPolygonRef result[kMaxResult];
    int m = 0;
    status = query.endPathSearchNear(m_Polygons, m_Count, result, &m, kMaxResult);
    if (!navSucceeded(status) || m < 1)
        return false;
    m_Count = SpliceShortcutAtStart(m_Polygons, m_Count, m_Capacity, result, m);
    return true;
}

void MemberRoute::MovePosition(NavVec3 point, dtNavMeshQuery& query, const dtQueryFilter& filter)
{
    if (m_Count < 1 || navDistanceSquared2D(point, m_Position) == 0.0f)
        return;
    constexpr int kMaxVisited = 16;
    NavPolygonRef visited[kMaxVisited];
    int visitedCount = 0;
    NavVec3 result;
    NavStatus status =
        query.slideAlongSurface(m_Polygons[0], m_Position, point, filter, &result, visited, &visitedCount, kMaxVisited);
    if (!navSucceeded(status))
    {
        SetValid(false);
        return;
    }
    m_Count = SpliceVisitedAtStart(m_Polygons, m_Count, m_Capacity, visited, visitedCount);
    // The splice comes first because the height is read from the new first polygon. If that lookup
    // fails, the previous height is kept.
    float height = m_Position.y;
    float found = height;
    if (navSucceeded(query.polygonHeight(m_Polygons[0], result, &found)))
        height = found;
    m_Position = {result.x, height, result.z};
}

void MemberRoute::MoveTarget(NavVec3 point, dtNavMeshQuery& query, const dtQueryFilter& filter)
{
    if (m_Count < 1)
        return;
    constexpr int kMaxVisited = 16;
    NavPolygonRef visited[kMaxVisited];
    int visitedCount = 0;
    NavVec3 result;
    NavStatus status = query.slideAlongSurface(m_Polygons[m_Count - 1], m_Target, point, filter, &result, visited,
                                               &visitedCount, kMaxVisited);
    if (!navSucceeded(status))
    {
        SetValid(false);
        return;
    }
    m_Count = SpliceVisitedAtEnd(m_Polygons, m_Count, m_Capacity, visited, visitedCount);
    float height = m_Target.y;
    float found = height;
    if (navSucceeded(query.polygonHeight(m_Polygons[m_Count - 1], result, &found)))
        height = found;
    m_Target = {result.x, height, result.z};
}

// Drops the path up to and including the link and puts the position at its far end: 1,2,L,3,4
// becomes 3,4 with 2 as the previous polygon. A link found as the last entry is refused, since
// nothing would remain to walk on. With the link already first, no entries are dropped.
bool MemberRoute::EnterLink(NavPolygonRef linkRef, NavVec3* outStart, NavVec3* outEnd, const dtNavMesh& mesh)
{
    NavPolygonRef previous = 0;
    int index = -1;
    if (m_Count < 1 || m_Polygons[0] == linkRef)
    {
        index = 0;
    }
    else
    {
        for (int i = 1; i < m_Count; ++i)
        {
            if (m_Polygons[i] == linkRef)
            {
                previous = m_Polygons[i - 1];
                index = i;
                break;
            }
        }
        if (index < 0 || index == m_Count - 1)
            return false;
    }
    if (index > 0)
    {
        int drop = index + 1;
        std::memmove(m_Polygons, m_Polygons + drop, sizeof(NavPolygonRef) * std::size_t(m_Count - drop));
        m_Count -= drop;
    }
    if (navFailed(mesh.offMeshLinkEndpoints(previous, linkRef, outStart, outEnd)))
        return false;
    m_Position = *outEnd;
    return true;
}

// Checks the path only as far as the polygon of the next corner, or the second path entry if there
// is no such corner. One filtered polygon on the way, or a lost link into that polygon, makes the
// route invalid. A route that is already invalid stays so.
void MemberRoute::CheckAhead(const dtNavMeshQuery& query, const CrowdMember& member, const dtQueryFilter& filter)
{
    if (!IsValid())
        return;
    NavPolygonRef ahead = 0;
    if (member.cornerCount > 0 && member.cornerPolygons[0] != 0)
        ahead = member.cornerPolygons[0];
    else if (m_Count > 1)
        ahead = m_Polygons[1];
    else if (m_Count > 0)
        ahead = m_Polygons[0];
    if (ahead == 0)
        return;
    bool valid = true;
    for (int i = 0; i < m_Count; ++i)
    {
        if (!query.passesFilter(m_Polygons[i], filter))
        {
            valid = false;
            break;
        }
        if (m_Polygons[i] == ahead)
        {
            if (i > 0 && !query.mesh()->runtimeLinkReachableFrom(m_Polygons[i - 1], ahead))
                valid = false;
            break;
        }
    }
    SetValid(valid);
}

} // namespace Orvex
