#pragma once

// The route of one crowd member: the polygons from its position to its
// target with both end points. Moves of either end slide along the surface
// and splice the crossed polygons in; shortcuts replace the start of the
// list; corners are derived from it for steering. Every search runs through
// a query handed in by the caller, so any thread that owns a query can work
// on a route.

#include "engine/navigation/NavMeshQuery.h"

#include <cstdint>

namespace Orvex
{
struct CrowdMember;

constexpr std::uint8_t kRouteValid = 1;
constexpr std::uint8_t kRoutePartial = 2;

// Splices on a polygon list; each returns the new count.
int SpliceVisitedAtStart(NavPolygonRef* path, int count, int capacity, const NavPolygonRef* visited, int n);
int SpliceVisitedAtEnd(NavPolygonRef* path, int count, int capacity, const NavPolygonRef* visited, int n);
int SpliceShortcutAtStart(NavPolygonRef* path, int count, int capacity, const NavPolygonRef* visited, int n);

class MemberRoute
{
public:
    bool Init(const dtNavMesh* mesh, int capacity);
    void Clear();
    void Release();
    void Reset(NavPolygonRef ref, NavVec3 point);
    void CollapseToTarget();
    void SetRoute(NavVec3 target, const dtNavMeshQuery& query, const NavPolygonRef* polygons, int n, bool partial);
    void SetValid(bool valid) { SetFlag(kRouteValid, valid); }
    void SetPartial(bool partial) { SetFlag(kRoutePartial, partial); }
    void SetStale(bool stale);
    bool IsStale() const;
    bool IsValid() const { return (m_Flags & kRouteValid) != 0; }
    bool IsPartial() const { return (m_Flags & kRoutePartial) != 0; }

    NavStatus FindCorners(NavVec3* points, std::uint8_t* flags, NavPolygonRef* refs, int* outCount, int maxCorners,
                          const dtNavMeshQuery& query) const;
    void ShortcutTowards(NavVec3 point, const dtNavMeshQuery& query, const dtQueryFilter& filter);
    bool ShortcutSearch(dtNavMeshQuery& query, const dtQueryFilter& filter);
    void MovePosition(NavVec3 point, dtNavMeshQuery& query, const dtQueryFilter& filter);
    void MoveTarget(NavVec3 point, dtNavMeshQuery& query, const dtQueryFilter& filter);
    bool EnterLink(NavPolygonRef linkRef, NavVec3* outStart, NavVec3* outEnd, const dtNavMesh& mesh);
    void CheckAhead(const dtNavMeshQuery& query, const CrowdMember& member, const dtQueryFilter& filter);

    NavVec3 Position() const { return m_Position; }
    NavVec3 Target() const { return m_Target; }
    const dtNavMesh* Mesh() const { return m_Mesh; }
    void SetMesh(const dtNavMesh* mesh) { m_Mesh = mesh; }
    const NavPolygonRef* Polygons() const { return m_Polygons; }
    NavPolygonRef* Polygons() { return m_Polygons; }
    int Count() const { return m_Count; }
    int Capacity() const { return m_Capacity; }
    NavPolygonRef First() const { return m_Count > 0 ? m_Polygons[0] : 0; }
    NavPolygonRef Last() const { return m_Count > 0 ? m_Polygons[m_Count - 1] : 0; }
    std::uint8_t Flags() const { return m_Flags; }
    std::uint32_t MeshStamp() const { return m_MeshStamp; }
    void SetMeshStamp(std::uint32_t stamp) { m_MeshStamp = stamp; }
    void SetPosition(NavVec3 position) { m_Position = position; }

private:
    void SetFlag(std::uint8_t bit, bool on) { m_Flags = on ? (m_Flags | bit) : (m_Flags & ~bit); }
    std::uint32_t MeshCounter() const { return m_Mesh != nullptr ? m_Mesh->changeCounter() : 0; }

    NavVec3 m_Position;
    NavVec3 m_Target;
    const dtNavMesh* m_Mesh;
    NavPolygonRef* m_Polygons;
    int m_Count;
    int m_Capacity;
    std::uint8_t m_Flags;
    std::uint32_t m_MeshStamp;
};

} // namespace Orvex
