#pragma once

// The race's frame goals, for the bench's own run and for its runs in turns
// with another build: the median race frame, and the largest, whose goal
// depends on the machine's load while the race ran (the shared machines the
// bench runs on are seldom idle).

namespace bench_race
{

constexpr double kMedianGoalMs = 0.5; // main-thread CPU

// The largest race frame's goal at a load: main-thread CPU and wall (0: none).
struct LargestFrameGoal
{
    bool applies = false;
    double cpuMs = 0;
    double wallMs = 0;
};

inline LargestFrameGoal LargestFrameGoalAt(double load)
{
    if (load < 20)
        return {true, 5.0, 10.0};
    if (load <= 30)
        return {true, 8.0, 0.0};
    return {};
}

inline bool MeetsLargestFrameGoal(const LargestFrameGoal& goal, double cpuMs, double wallMs)
{
    return goal.applies && cpuMs < goal.cpuMs && (goal.wallMs <= 0 || wallMs < goal.wallMs);
}

} // namespace bench_race
