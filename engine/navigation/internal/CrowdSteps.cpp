/*
 * Moves a crowd forward by one update as a chain of steps that RunCrowdSteps runs in a set order:
 * neighbours, walls and corners, link entry, steering, velocity planning, integration, separation,
 * link travel, finishing. The steps pass results on through CrowdMember fields: corners feed
 * steering, desiredVelocity feeds planning, plannedVelocity feeds integration, and
 * measuredVelocity holds the start position until the last step. A sliced step changes the members
 * of its own slice, so it must not read from another member a field that the same step writes.
 * Neighbour ids are positions in the active list, with obstacles numbered after the members, so
 * both active lists must stay unchanged during an update.
 */
#include "engine/navigation/internal/CrowdSteps.h"

#include "engine/base/JobScheduler.h"
#include "engine/navigation/CrowdGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Length2D(NavVec3 v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// What a per-slice step reads and writes; one per job.
struct StepJob
{
    const CrowdStepContext* context;
    NavCrowd* crowd;
    CrowdJobSlice slice;
    dtNavMeshQuery* query;
    VelocitySampler* sampler;
    float deltaTime;
};

using SliceStep = void (*)(StepJob& job);

// Runs before UpdateCornersAndShortcuts, so the corner flags tested here are still those of the
// previous update.
void RefreshNeighboursAndWalls(StepJob& job)
{
    const CrowdStepContext& context = *job.context;
    for (int e = 0; e < job.slice.count; ++e)
    {
        const int index = job.slice.entries[e];
        CrowdMember& member = job.slice.members[index];
        const bool avoids = member.movementState != kCrowdOnLink && (member.settings.behaviour & kCrowdAvoidObstacles);
        if (!avoids)
        {
            member.neighbourCount = 0;
            continue;
        }
        // A neighbour id is a position in the whole active list, not in the slice, so the slice's
        // offset into that list is added. A slice that starts at entry 200 gives its third member
        // id 202.
        const int selfId = int(job.slice.entries - context.activeMembers) + e;
        FindNeighbours(member, selfId, context);
        const MemberRoute& route = member.route;
        // Walls are dropped when the route is empty or lies within one polygon, and when the next
        // corner is already the path end or a link entrance.
        if (route.Count() == 0 || route.First() == route.Last() ||
            (member.cornerCount > 0 && (member.cornerFlags[0] & (kNavStraightPathEnd | kNavStraightPathOffMesh))))
        {
            member.walls.Clear();
            continue;
        }
        // The range covers two seconds of travel plus the radius. At speed 3 and radius 0.5 it is
        // 6.5, and the walls are collected again only once the member is at least 1.625, a quarter
        // of that, from where they were last centred.
        float range = 2.0f * std::sqrt(navDot(member.velocity, member.velocity)) + member.settings.radius;
        if (navDistanceSquared2D(member.walls.centre, member.position) >= (range / 4.0f) * (range / 4.0f))
            member.walls.Refresh(route.First(), member.position, range, *job.query, context.filters[index]);
    }
}

// Corners are looked up again only for moving members; one waiting at a link keeps those it had,
// which EnterLinks relies on to retry. CheckAhead at the end runs whatever the movement state.
void UpdateCornersAndShortcuts(StepJob& job)
{
    const CrowdStepContext& context = *job.context;
    dtNavMeshQuery& query = *job.query;
    for (int e = 0; e < job.slice.count; ++e)
    {
        const int index = job.slice.entries[e];
        CrowdMember& member = job.slice.members[index];
        const dtQueryFilter& filter = context.filters[index];
        MemberRoute& route = member.route;
        if (member.movementState == kCrowdMoving)
        {
            NavStatus status = route.FindCorners(member.cornerPoints, member.cornerFlags, member.cornerPolygons,
                                                 &member.cornerCount, 3, query);
            if (member.cornerCount == 1)
            {
                // A single corner with a partial result means the path could not be followed to
                // its end, so the route is marked invalid instead of being shortened towards that
                // corner.
                if (navHasDetail(status, kNavPartialResult))
                    route.SetValid(false);
                else if (navDistanceSquared2D(route.Position(), member.cornerPoints[0]) >= 0.0001f)
                    route.ShortcutTowards(member.cornerPoints[0], query, filter);
            }
            else if (member.cornerCount >= 2 &&
                     navDistanceSquared2D(route.Position(), member.cornerPoints[1]) >= 0.0001f)
            {
                float t = 0.0f;
                float c = 0.0f;
                NavVec3 normal;
                std::uint32_t flags = 0;
                float height = 0.0f;
                // Tries to skip the first corner by going straight to the second. The distance
                // test above leaves out a second corner closer than 0.01, where there is nothing
                // to gain.
                query.castCostRay(route.First(), route.Position(), member.cornerPoints[1], filter, &t, &normal, &flags,
                                  &c, &height);
                if (t == 1.0f)
                {
                    float a = 0.0f;
                    float b = 0.0f;
                    float ta = 0.0f;
                    float tb = 0.0f;
                    query.castCostRay(route.First(), route.Position(), member.cornerPoints[0], filter, &ta, &normal,
                                      &flags, &a, &height);
                    query.castCostRay(member.cornerPolygons[0], member.cornerPoints[0], member.cornerPoints[1], filter,
                                      &tb, &normal, &flags, &b, &height);
                    // The direct ray must be strictly cheaper than both legs through the first
                    // corner: a direct cost of 5 beats legs of 3 and 4, while an equal cost keeps
                    // the corner. Comparing costs instead of lengths respects the filter's view of
                    // the ground.
                    if (c < a + b)
                        route.ShortcutTowards(member.cornerPoints[1], query, filter);
                }
            }
        }
        route.CheckAhead(query, member, filter);
    }
}

// Picks a weight by comparing ranks, where a larger number outranks a smaller one. Callers pass 0
// as the last value, so a member does not give way to one of lower rank.
float RankWeight(int own, int other, float equal, float higher, float lower)
{
    return other == own ? equal : (other > own ? higher : lower);
}

// Sets desiredVelocity from the next corner, the braking rule and the push away from close
// members. It may also overwrite a member's position on arrival, so neighbours' positions are read
// from the snapshot RunCrowdSteps took beforehand.
void SteerMembers(StepJob& job)
{
    const CrowdStepContext& context = *job.context;
    const float t = job.deltaTime;
    for (int e = 0; e < job.slice.count; ++e)
    {
        CrowdMember& member = job.slice.members[job.slice.entries[e]];
        member.braking = false;
        if (member.movementState == kCrowdIdle || member.movementState == kCrowdOnLink)
        {
            member.desiredSpeed = 0.0f;
            member.desiredVelocity = {0, 0, 0};
            continue;
        }
        NavVec3 direction = {0, 0, 0};
        if (member.movementState == kCrowdMoving)
        {
            bool hasPoint = false;
            NavVec3 point;
            if (member.cornerCount > 0)
            {
                point = member.cornerPoints[0];
                hasPoint = true;
            }
            else if (member.route.Count() >= 1)
            {
                point = member.route.Target();
                hasPoint = true;
            }
            if (hasPoint)
            {
                NavVec3 d = {point.x - member.position.x, 0.0f, point.z - member.position.z};
                float length = Length2D(d);
                if (length > 0.0f)
                    direction = d * (1.0f / length);
            }
        }
        // A halted or waiting member keeps its direction but gets speed 0, which also cancels any
        // push from neighbours in the limit at the end of the loop.
        member.desiredSpeed =
            (member.halted || member.movementState == kCrowdWaitingAtLink) ? 0.0f : member.settings.speed;

        if (member.settings.behaviour & kCrowdAutoBrake)
        {
            const float r = member.settings.radius;
            const float s = std::sqrt(navDot(member.velocity, member.velocity));
            const float step = s * t;
            // The result equals the cap when the goal is farther away or not yet among the
            // corners. The strict comparisons below therefore read the cap as "not near the goal".
            const float g = DistanceToGoal(member, 2.0f * r);
            // Arrival: the goal lies within this update's travel. The second half handles a step
            // longer than two radii, where g is capped too low to tell, so the distance is
            // measured again with the step as its cap.
            if ((g < step + 0.0001f && g < 2.0f * r) || (2.0f * r < step && DistanceToGoal(member, step) < step))
            {
                member.desiredSpeed = 0.0f;
                member.route.CollapseToTarget();
                member.position = member.route.Position();
                member.velocity = {0, 0, 0};
                member.walls.Clear();
                member.braking = true;
            }
            else if (g < 2.0f * r && g * member.settings.speed < 2.0f * r * s)
            {
                // Decelerates at the constant rate s * s / (2 * g), which brings the member to
                // rest after distance g. With s = 2, g = 0.5 and t = 0.1 the new speed is 2 - 0.4
                // / 1 = 1.6. Here g cannot be zero, because the arrival branch has already taken
                // distances that small.
                member.desiredSpeed = s - s * s * t / (2.0f * g);
                member.walls.Clear();
                member.braking = true;
            }
        }
        member.desiredVelocity = direction * member.desiredSpeed;

        const float influence = 2.5f * member.settings.radius;
        NavVec3 push = {0, 0, 0};
        float n = 0.0f;
        for (int i = 0; i < member.neighbourCount; ++i)
        {
            // Only members push here; ids from activeMemberCount upwards are obstacles, left to
            // the velocity sampler and SeparateMembers.
            const int id = member.neighbours[i].id;
            if (id >= context.activeMemberCount)
                continue;
            const int otherSlot = context.activeMembers[id];
            const CrowdMember& other = context.members[otherSlot];
            const NavVec3 otherPosition = context.positionsBeforeSteering[otherSlot];
            float d2 = navDistanceSquared2D(member.position, otherPosition);
            if (d2 < 0.00001f || d2 > influence * influence)
                continue;
            float d = std::sqrt(d2);
            // The push fades with the square of the distance and ends at 2.5 radii. With radius
            // 0.5 the influence is 1.25, so an equal-ranked neighbour at 0.625 weighs (1 - 0.25) *
            // 0.7 = 0.525. The division by d in the next lines turns the offset into a unit
            // direction.
            float w = (1.0f - (d / influence) * (d / influence)) * 0.7f *
                      RankWeight(member.settings.rank, other.settings.rank, 1.0f, 2.0f, 0.0f);
            push.x += (member.position.x - otherPosition.x) * w / d;
            push.z += (member.position.z - otherPosition.z) * w / d;
            n += 1.0f;
        }
        if (n > 0.0001f)
        {
            member.desiredVelocity = member.desiredVelocity + push * (1.0f / n);
            float speed2 = member.desiredSpeed * member.desiredSpeed;
            float length2 = navDot(member.desiredVelocity, member.desiredVelocity);
            if (length2 > speed2)
                member.desiredVelocity = member.desiredVelocity * (speed2 / length2);
        }
    }
}

// Reads neighbours' velocity and desiredVelocity, so it must start after steering has finished for
// the whole crowd and end before IntegrateMembers changes velocities. It writes only
// plannedVelocity. Members that do not avoid obstacles take their desired velocity as it is.
void PlanVelocities(StepJob& job)
{
    const CrowdStepContext& context = *job.context;
    VelocitySampler& sampler = *job.sampler;
    for (int e = 0; e < job.slice.count; ++e)
    {
        CrowdMember& member = job.slice.members[job.slice.entries[e]];
        if (member.movementState == kCrowdOnLink)
            continue;
        if ((member.settings.behaviour & kCrowdAvoidObstacles) == 0)
        {
            member.plannedVelocity = member.desiredVelocity;
            continue;
        }
        sampler.Reset();
        for (int i = 0; i < member.neighbourCount; ++i)
        {
            const int id = member.neighbours[i].id;
            if (id < context.activeMemberCount)
            {
                const CrowdMember& other = context.members[context.activeMembers[id]];
                // Equal ranks get half the weight because both members are expected to turn aside;
                // a higher-ranked neighbour and an obstacle count in full.
                float weight = RankWeight(member.settings.rank, other.settings.rank, 0.5f, 1.0f, 0.0f);
                sampler.AddDisc(other.position, other.settings.radius, weight, other.velocity, other.desiredVelocity);
            }
            else
            {
                const CrowdObstacleRecord& obstacle =
                    context.obstacles[context.activeObstacles[id - context.activeMemberCount]];
                sampler.AddDisc(obstacle.position, obstacle.radius, 1.0f, obstacle.velocity, obstacle.velocity);
            }
        }
        const NavVec3 p = member.position;
        for (int w = 0; w < member.walls.count; ++w)
        {
            NavVec3 s = member.walls.walls[w].start;
            NavVec3 en = member.walls.walls[w].end;
            // Adds a wall only when the member is on its facing side or on its line. Seen from the
            // origin, a wall from (-1, 1) to (1, 1) in x and z gives 1 * 1 - (-1) * 1 = 2 and is
            // added; with its ends swapped it gives -2 and is left out.
            if ((s.z - p.z) * (en.x - p.x) - (s.x - p.x) * (en.z - p.z) >= 0.0f)
                sampler.AddWall(s, en);
        }
        // The modulo wraps a preset number past the end of the table back into it.
        sampler.Sample(p, member.settings.radius, member.desiredSpeed, member.velocity, member.desiredVelocity,
                       &member.plannedVelocity,
                       context.presets[member.settings.avoidancePreset % kCrowdAvoidancePresets]);
    }
}

// Changes velocity by at most a, along the straight line to the target, and lands exactly on the
// target once it is within reach, so it cannot overshoot. From rest with a = 0.5, a target speed
// of 2 gives 0.5.
void Approach(NavVec3& velocity, NavVec3 target, float a)
{
    NavVec3 dv = target - velocity;
    float length2 = navDot(dv, dv);
    if (length2 > a * a)
        velocity = velocity + dv * (a / std::sqrt(length2));
    else
        velocity = target;
}

void IntegrateMembers(StepJob& job)
{
    const float t = job.deltaTime;
    for (int e = 0; e < job.slice.count; ++e)
    {
        CrowdMember& member = job.slice.members[job.slice.entries[e]];
        // Holds the start position for now; FinishMembers turns it into a velocity. It is stored
        // before the link check because members on links are measured too.
        member.measuredVelocity = member.position;
        if (member.movementState == kCrowdOnLink)
            continue;
        // The position advances with the velocity of the previous update; the velocity chosen in
        // this one takes effect in the next.
        member.position = member.position + member.velocity * t;
        const float a = member.settings.acceleration * t;
        if (!member.braking)
        {
            Approach(member.velocity, member.plannedVelocity, a);
        }
        else if (navDot(member.desiredVelocity, member.desiredVelocity) <= navDot(member.velocity, member.velocity))
        {
            // When braking, a drop in speed is applied at once, without the acceleration limit, so
            // that the stopping distance worked out in SteerMembers holds.
            member.velocity = member.desiredVelocity;
            member.plannedVelocity = member.desiredVelocity;
        }
        else
        {
            Approach(member.velocity, member.desiredVelocity, a);
            member.plannedVelocity = member.velocity;
            member.desiredVelocity = member.velocity;
        }
    }
}

// Puts positions back on the mesh after integration and separation have moved them freely, then
// measures the rest of the route. Needs a deltaTime greater than zero, because it divides by it.
void FinishMembers(StepJob& job)
{
    const CrowdStepContext& context = *job.context;
    const float t = job.deltaTime;
    for (int e = 0; e < job.slice.count; ++e)
    {
        const int index = job.slice.entries[e];
        CrowdMember& member = job.slice.members[index];
        // Taken before the route corrects the position, so it includes separation and link travel
        // but not the correction onto the mesh.
        member.measuredVelocity = (member.position - member.measuredVelocity) * (1.0f / t);
        if (member.movementState == kCrowdOnLink)
        {
            member.remainingDistance = kInfinity;
            continue;
        }
        member.route.MovePosition(member.position, *job.query, context.filters[index]);
        member.position = member.route.Position();
        NavVec3 points[kCrowdMaxCorners];
        std::uint8_t flags[kCrowdMaxCorners];
        NavPolygonRef refs[kCrowdMaxCorners];
        int count = 0;
        // Uses local arrays so that the member's own corners, which the next update's wall check
        // reads, stay as they were.
        member.route.FindCorners(points, flags, refs, &count, kCrowdMaxCorners, *job.query);
        member.remainingDistance = RouteLength(member.position, points, flags, count, member);
    }
}

// Runs serially because members compete for links: the first in active order occupies a free link,
// and later ones see it taken and wait. It comes before steering so that members that have just
// entered are skipped there.
void EnterLinks(const CrowdStepContext& context, NavCrowd& crowd)
{
    for (int a = 0; a < context.activeMemberCount; ++a)
    {
        const int index = context.activeMembers[a];
        CrowdMember& member = context.members[index];
        if (member.movementState == kCrowdOnLink)
            continue;
        bool atLink = false;
        if (member.cornerCount > 0)
        {
            // An off-mesh entrance can only matter here as the last known corner. With radius 0.4
            // the member must be closer than 0.9 to it.
            const int last = member.cornerCount - 1;
            const float reach = 2.25f * member.settings.radius;
            atLink = (member.cornerFlags[last] & kNavStraightPathOffMesh) != 0 &&
                     navDistanceSquared2D(member.position, member.cornerPoints[last]) < reach * reach;
        }
        if (!atLink)
        {
            // A waiting member that has been pushed out of reach walks towards the link again.
            if (member.movementState == kCrowdWaitingAtLink)
                member.movementState = kCrowdMoving;
            continue;
        }
        // Set before the occupancy check, so a member that cannot enter stays put and tries again
        // in the next update.
        member.movementState = kCrowdWaitingAtLink;
        const NavPolygonRef link = member.cornerPolygons[member.cornerCount - 1];
        if (crowd.IsLinkOccupied(link) || crowd.Mesh() == nullptr)
            continue;
        LinkTraversal& traversal = crowd.GetLinkTraversal(index);
        if (member.route.EnterLink(link, &traversal.linkStart, &traversal.linkEnd, *crowd.Mesh()))
        {
            crowd.OccupyLink(link);
            traversal.entryPoint = member.position;
            traversal.linkRef = link;
            traversal.progress = 0.0f;
            traversal.length = std::sqrt(navDistanceSquared2D(traversal.linkStart, traversal.linkEnd));
            member.movementState = kCrowdOnLink;
            // The corners and neighbours belong to the walk before the link; clearing them keeps
            // later steps from using them during the crossing.
            member.cornerCount = 0;
            member.neighbourCount = 0;
        }
        else
        {
            member.route.SetValid(false);
        }
    }
}

// Pushes overlapping members apart in four rounds, since fixing one overlap may create another.
// Each round first works out all displacements from unchanged positions and only then applies
// them, so the order of members does not favour anyone. Members on links are not moved, but others
// still move away from them.
void SeparateMembers(const CrowdStepContext& context)
{
    for (int round = 0; round < 4; ++round)
    {
        for (int a = 0; a < context.activeMemberCount; ++a)
        {
            CrowdMember& member = context.members[context.activeMembers[a]];
            if (member.movementState == kCrowdOnLink)
                continue;
            member.displacement = {0, 0, 0};
            float n = 0.0f;
            for (int i = 0; i < member.neighbourCount; ++i)
            {
                const int id = member.neighbours[i].id;
                NavVec3 otherPosition;
                float otherRadius;
                int otherRank;
                int otherSlot;
                if (id < context.activeMemberCount)
                {
                    const CrowdMember& other = context.members[context.activeMembers[id]];
                    otherPosition = other.position;
                    otherRadius = other.settings.radius;
                    otherRank = other.settings.rank;
                    otherSlot = context.activeMembers[id];
                }
                else
                {
                    const CrowdObstacleRecord& obstacle =
                        context.obstacles[context.activeObstacles[id - context.activeMemberCount]];
                    otherPosition = obstacle.position;
                    otherRadius = obstacle.radius;
                    // The high rank makes an obstacle outrank ordinary members, so the member
                    // takes the full share of the correction; obstacles never move in this step.
                    otherRank = 255;
                    otherSlot = context.activeMemberCount;
                }
                const float r = member.settings.radius + otherRadius;
                const float d2 = navDistanceSquared2D(member.position, otherPosition);
                if (d2 > r * r)
                    continue;
                const float d = std::sqrt(d2);
                NavVec3 direction;
                float strength;
                // Centres this close give no usable direction, so the member steps sideways to its
                // desired velocity. Comparing slots sends two members with the same heading to
                // opposite sides: for heading +x, the higher slot goes to +z and the lower to -z.
                if (d < 0.0001f)
                {
                    const NavVec3 dv = member.desiredVelocity;
                    direction =
                        context.activeMembers[a] > otherSlot ? NavVec3{-dv.z, 0.0f, dv.x} : NavVec3{dv.z, 0.0f, -dv.x};
                    strength = 0.01f;
                }
                else
                {
                    direction = member.position - otherPosition;
                    // Direction is not normalised, hence the division by d. Two equal-ranked
                    // members of radius 0.5 at distance 0.8 overlap by 0.2, and each moves 0.2 *
                    // 0.5 * 0.7 = 0.07, which leaves 0.06 for the following rounds.
                    strength = (r - d) * RankWeight(member.settings.rank, otherRank, 0.5f, 1.0f, 0.0f) * 0.7f / d;
                }
                member.displacement.x += direction.x * strength;
                member.displacement.z += direction.z * strength;
                n += 1.0f;
            }
            if (n > 0.0001f)
                member.displacement = member.displacement * (1.0f / n);
        }
        for (int a = 0; a < context.activeMemberCount; ++a)
        {
            CrowdMember& member = context.members[context.activeMembers[a]];
            if (member.movementState != kCrowdOnLink)
                member.position = member.position + member.displacement;
        }
    }
}

// Places members on links directly, without the planned velocity. It runs after SeparateMembers
// and before FinishMembers, so the movement still counts in measuredVelocity.
void MoveAlongLinks(const CrowdStepContext& context, NavCrowd& crowd, float t)
{
    for (int a = 0; a < context.activeMemberCount; ++a)
    {
        const int index = context.activeMembers[a];
        CrowdMember& member = context.members[index];
        LinkTraversal& link = crowd.GetLinkTraversal(index);
        // A zero linkRef marks a slot with no traversal under way.
        if (member.halted || link.linkRef == 0 || (member.settings.behaviour & kCrowdCrossLinks) == 0)
            continue;
        link.progress += 2.0f * member.settings.speed * t;
        // The values are copied before FinishLinkTraversal may run, because the placement below
        // still needs them in the update that ends the crossing.
        const NavVec3 start = link.linkStart;
        const NavVec3 end = link.linkEnd;
        const NavVec3 entry = link.entryPoint;
        const float progress = link.progress;
        const float length = link.length;
        if (progress > length)
            crowd.FinishLinkTraversal(index);
        // The first d units of progress lead from where the member stood to the link start, the
        // rest across the link. With length 4 and radius 0.4, d is min(0.6, 0.9) = 0.6: progress
        // 0.3 is halfway to the start, and progress 2.3 is 1.7 / 3.4, halfway across.
        float d = 0.15f * length;
        if (2.25f * member.settings.radius < d)
            d = 2.25f * member.settings.radius;
        NavVec3 heading;
        if (progress < d)
        {
            member.position = entry + (start - entry) * (progress / d);
            heading = start - entry;
        }
        else
        {
            member.position = start + (end - start) * ((progress - d) / (length - d));
            heading = end - start;
        }
        heading.y = 0.0f;
        float length2D = Length2D(heading);
        member.velocity = length2D > 0.0f ? heading * (member.settings.speed / length2D) : NavVec3{0, 0, 0};
    }
}

// A job function per step, so the scheduler learns each step's own cost.
template <SliceStep kStep>
int RunStepJob(void* userData)
{
    kStep(*static_cast<StepJob*>(userData));
    return 0;
}

// Slices go through the scheduler while some worker would take them; else
// the step runs whole on the caller, as it does without workers (slices the
// caller ran one by one cost it more than the whole).
template <SliceStep kStep>
void RunSliceStep(JobScheduler* scheduler, StepJob* jobs, int jobCount, StepJob& whole)
{
    if (jobCount > 1 && scheduler != nullptr && scheduler->WorkersForGroup(&RunStepJob<kStep>, jobCount) == 0)
    {
        scheduler->RunAlone(&RunStepJob<kStep>, &whole, jobCount);
        return;
    }
    // A negative group, whether from a single job, no scheduler or a failed BeginGroup, means the
    // slices run one after another on the caller.
    const int group = jobCount == 1 || scheduler == nullptr ? -1 : scheduler->BeginGroup(jobCount);
    if (group < 0)
    {
        for (int b = 0; b < jobCount; ++b)
            kStep(jobs[b]);
        return;
    }
    // A job the scheduler refuses is run here at once, so no slice is lost.
    for (int b = 0; b < jobCount; ++b)
        if (!scheduler->SubmitJob(group, &RunStepJob<kStep>, &jobs[b]))
            kStep(jobs[b]);
    // The wait must stay: the next step reads what all slices wrote, and the jobs live on the
    // stack of RunCrowdSteps.
    scheduler->WaitForGroup(group);
}

// Joins two steps into one hand-over. This works because the corner step does not need the
// neighbours of other members to be finished.
void RefreshThenCorners(StepJob& job)
{
    RefreshNeighboursAndWalls(job);
    UpdateCornersAndShortcuts(job);
}

// The smallest crowd whose update is sliced for the workers, and the fewest
// workers worth slicing for: the update hands five steps over, each a
// hand-over and a wait, and the crowd bench's interleaved runs found smaller
// crowds (600 members: 0.94-1.00 of the calling thread's time) or a single
// worker's share not paying for them, while 750 members took 0.76-0.79.
constexpr int kLeastMembersToSlice = 700;
constexpr int kLeastWorkersForSteps = 2;

} // namespace

int CrowdWorkersFor(const JobScheduler* scheduler, int activeMembers)
{
    if (scheduler == nullptr || activeMembers < kLeastMembersToSlice ||
        scheduler->WorkerCount() < kLeastWorkersForSteps)
        return 0;
    return scheduler->WorkerCount();
}

// Makes more jobs than threads so that uneven slices balance out, but keeps at least 50 members in
// each. For 700 members, 2 workers give 12 jobs, while 4 workers give 20, cut to 700 / 50 = 14, as
// long as kCrowdMaxJobs allows it. That cap also keeps the fixed arrays in RunCrowdSteps within
// bounds.
int CrowdJobCount(int activeMembers, int workers)
{
    if (workers <= 0 || activeMembers < 50)
        return 1;
    int jobs = 4 * workers + 4;
    if (jobs > kCrowdMaxJobs)
        jobs = kCrowdMaxJobs;
    if (jobs > activeMembers / 50)
        jobs = activeMembers / 50;
    return jobs;
}

void SliceActiveMembers(const std::int32_t* active, int activeCount, int jobs, CrowdMember* members,
                        LinkTraversal* links, CrowdJobSlice* outSlices)
{
    int remaining = activeCount;
    const std::int32_t* next = active;
    for (int b = 0; b < jobs; ++b)
    {
        // Dividing what is left by the slices still to fill spreads the remainder, so sizes differ
        // by at most one and nothing is left over: 10 members in 4 slices become 2, 2, 3, 3.
        int count = remaining / (jobs - b);
        outSlices[b] = CrowdJobSlice{members, links, next, count};
        next += count;
        remaining -= count;
    }
}

// Horizontal distance to the end of the route, never more than cap. If the last known corner is
// not the path end, the goal is beyond what is known and cap is returned; without corners the
// straight line to the route target is used.
float DistanceToGoal(const CrowdMember& member, float cap)
{
    float distance;
    if (member.cornerCount > 0)
    {
        const int last = member.cornerCount - 1;
        if ((member.cornerFlags[last] & kNavStraightPathEnd) == 0)
            return cap;
        distance = std::sqrt(navDistanceSquared2D(member.position, member.cornerPoints[last]));
    }
    else
    {
        distance = std::sqrt(navDistanceSquared2D(member.position, member.route.Target()));
    }
    return distance < cap ? distance : cap;
}

// Fills the neighbour list with whatever the member touches or would touch within two seconds at
// current velocities, soonest first. Without a grid the list stays empty.
void FindNeighbours(CrowdMember& member, int selfId, const CrowdStepContext& context)
{
    member.neighbourCount = 0;
    if (context.grid == nullptr)
        return;
    const NavVec3 p = member.position;
    const NavVec3 v = member.velocity;
    const float r = member.settings.radius;
    // The search box spans the position now and in two seconds, widened by the radius on all
    // sides.
    const float ax = p.x + 2.0f * v.x;
    const float az = p.z + 2.0f * v.z;
    // Encodes the signs of the velocity in two bits: (-1, 2) in x and z gives 1, and (-1, -1)
    // gives 3.
    unsigned order = (v.x < 0.0f ? 1u : 0u) | (v.z < 0.0f ? 2u : 0u);
    std::uint16_t ids[64];
    int idCount = context.grid->Query(std::fmin(p.x, ax) - r, std::fmin(p.z, az) - r, std::fmax(p.x, ax) + r,
                                      std::fmax(p.z, az) + r, ids, 64, order);
    for (int i = 0; i < idCount; ++i)
    {
        const int id = ids[i];
        NavVec3 position;
        NavVec3 velocity;
        float radius;
        float height;
        if (id < context.activeMemberCount)
        {
            if (id == selfId)
                continue;
            const CrowdMember& other = context.members[context.activeMembers[id]];
            // Lower-ranked members are ignored; they are the ones that have to give way.
            if (other.settings.rank < member.settings.rank)
                continue;
            position = other.position;
            velocity = other.velocity;
            radius = other.settings.radius;
            height = other.settings.height;
        }
        else
        {
            const int obstacle = id - context.activeMemberCount;
            if (obstacle >= context.activeObstacleCount)
                continue;
            const CrowdObstacleRecord& record = context.obstacles[context.activeObstacles[obstacle]];
            position = record.position;
            velocity = record.velocity;
            radius = record.radius;
            height = record.height;
        }
        // Compares the vertical spans from each base up to its height, so someone on a floor above
        // or below is not a neighbour.
        if (!(p.y + member.settings.height >= position.y && position.y + height >= p.y))
            continue;
        const float d = std::sqrt(navDistanceSquared2D(p, position));
        const float gap = d - radius - r;
        float key = 0.0f;
        if (gap > 0.00001f)
        {
            float closing = (position.z - p.z) * (v.z - velocity.z) + (position.x - p.x) * (v.x - velocity.x);
            // The time until contact, as closing divided by d is the approach speed. With d = 3, a
            // gap of 2 and an approach speed of 2, closing is 6 and the key is 3 * 2 / 6 = 1.
            // Moving apart gives a negative key and no relative approach an infinite one, and the
            // negated test rejects both. Bodies that already touch keep key 0 and sort first.
            key = d * gap / closing;
            if (!(key >= 0.0f && key <= 2.0f))
                continue;
        }
        // Keep the eight smallest keys in ascending order.
        int count = member.neighbourCount;
        // On a full list a tie loses to the entry already there; a smaller key pushes out the last
        // one.
        if (count == kCrowdMaxNeighbours && key >= member.neighbours[count - 1].key)
            continue;
        int at = count < kCrowdMaxNeighbours ? count : kCrowdMaxNeighbours - 1;
        while (at > 0 && member.neighbours[at - 1].key > key)
        {
            if (at < kCrowdMaxNeighbours)
                member.neighbours[at] = member.neighbours[at - 1];
            --at;
        }
        member.neighbours[at] = NeighbourEntry{id, key};
        if (count < kCrowdMaxNeighbours)
            member.neighbourCount = count + 1;
    }
}

// Does nothing for an empty crowd or one without a query. Past that check there is at least one
// job, so jobs[0] is valid.
void RunCrowdSteps(const CrowdStepContext& context, NavCrowd& crowd, float deltaTime, JobScheduler* scheduler)
{
    const int active = context.activeMemberCount;
    if (active == 0 || crowd.Query() == nullptr)
        return;
    const int jobCount = CrowdJobCount(active, CrowdWorkersFor(scheduler, active));
    CrowdJobSlice slices[kCrowdMaxJobs];
    SliceActiveMembers(context.activeMembers, active, jobCount, context.members, crowd.LinkTraversals(), slices);
    VelocitySampler samplers[kCrowdMaxJobs];
    StepJob jobs[kCrowdMaxJobs];
    for (int b = 0; b < jobCount; ++b)
    {
        // Each job has its own sampler because PlanVelocities resets and refills it for every
        // member.
        dtNavMeshQuery* query = crowd.JobQuery(b) != nullptr ? crowd.JobQuery(b) : crowd.Query();
        jobs[b] = StepJob{&context, &crowd, slices[b], query, &samplers[b], deltaTime};
    }
    // The whole crowd as one slice, for a step no worker would take; it shares
    // the first slice's query and sampler, never at the same time.
    StepJob whole = jobs[0];
    whole.slice.entries = context.activeMembers;
    whole.slice.count = active;
    RunSliceStep<&RefreshThenCorners>(scheduler, jobs, jobCount, whole);
    EnterLinks(context, crowd);
    // Indexed by member slot, like the members themselves. Taken after EnterLinks and before
    // steering, so every slice sees the same neighbour positions however the crowd is divided.
    for (int a = 0; a < active; ++a)
        context.positionsBeforeSteering[context.activeMembers[a]] = context.members[context.activeMembers[a]].position;
    RunSliceStep<&SteerMembers>(scheduler, jobs, jobCount, whole);
    RunSliceStep<&PlanVelocities>(scheduler, jobs, jobCount, whole);
    RunSliceStep<&IntegrateMembers>(scheduler, jobs, jobCount, whole);
    SeparateMembers(context);
    MoveAlongLinks(context, crowd, deltaTime);
    RunSliceStep<&FinishMembers>(scheduler, jobs, jobCount, whole);
}

} // namespace Orvex
