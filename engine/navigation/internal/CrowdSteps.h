#pragma once

// The fixed sequence of steps of one crowd update. Per-member steps run on
// slices of the active member list, in parallel on the engine's job workers
// when there are enough members and some worker would take the slices (else
// whole on the caller); steps that couple members run serially.

#include "engine/navigation/NavCrowd.h"

namespace Orvex
{
struct CrowdJobSlice
{
    CrowdMember* members;
    LinkTraversal* links;
    const std::int32_t* entries;
    int count;
};

// Workers an update of this many active members is worth, from the size of the
// crowd alone (never from clocks): 0 below the size where slicing pays, so such
// a crowd runs exactly as it does without workers.
int CrowdWorkersFor(const JobScheduler* scheduler, int activeMembers);
// Jobs for n active members with w worker threads (1 when w <= 0 or n < 50).
int CrowdJobCount(int activeMembers, int workers);
void SliceActiveMembers(const std::int32_t* active, int activeCount, int jobs, CrowdMember* members,
                        LinkTraversal* links, CrowdJobSlice* outSlices);
void FindNeighbours(CrowdMember& member, int selfId, const CrowdStepContext& context);
float DistanceToGoal(const CrowdMember& member, float cap);
// The steps of one update, sliced over `jobs` when it has workers and the crowd is worth it.
void RunCrowdSteps(const CrowdStepContext& context, NavCrowd& crowd, float deltaTime, JobScheduler* jobs);

} // namespace Orvex
