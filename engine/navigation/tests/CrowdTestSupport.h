#pragma once

// Crowds over grid meshes for the crowd tests: a crowd attached to a mesh as
// the navigation manager attaches it, member settings of a plain agent, and
// a loop of updates.

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <memory>

namespace Orvex
{
namespace nav_test
{

inline CrowdMemberSettings agentSettings(float radius = 0.4f, float speed = 3.5f)
{
    CrowdMemberSettings settings{};
    settings.radius = radius;
    settings.height = 2.0f;
    settings.acceleration = 8.0f;
    settings.speed = speed;
    settings.rank = 49;
    settings.behaviour = kCrowdAvoidObstacles | kCrowdCrossLinks | kCrowdAutoBrake;
    settings.avoidancePreset = 0;
    settings.walkableMask = 0xFFFFFFFFu;
    return settings;
}

inline std::unique_ptr<NavCrowd> attachedCrowd(const dtNavMesh* mesh)
{
    auto crowd = std::make_unique<NavCrowd>();
    if (!crowd->Init(4, 100) || !crowd->AttachMesh(mesh, 10.0f * 0.5f))
        return nullptr;
    return crowd;
}

// Asks the crowd for a path to point, as an agent does.
inline bool sendTo(NavCrowd& crowd, int member, NavVec3 point)
{
    NavPolygonRef polygon = 0;
    NavVec3 nearest;
    crowd.Query()->findNearestPoly(point, crowd.SearchHalfExtents(), crowd.GetMemberFilter(member), &polygon, &nearest);
    return polygon != 0 && crowd.RequestDestination(member, polygon, nearest);
}

} // namespace nav_test

} // namespace Orvex
