#pragma once

// Each collection of the script runtime taken apart, for the race's report:
// the main thread's CPU time in stopping the other threads, with them stopped
// (marking) and in restarting them and sweeping (from the collector's own
// events), the CPU time its marker threads spent beside it, and the heap in
// use after it. The marker threads are the first unnamed threads of the
// process (the collector starts them at its start, as many as it counts
// markers less one), read from the kernel's per-thread run time; only the
// collector runs on them, so their time over a frame is its collections'.

#include <cstdint>
#include <string>

namespace bench_race
{

struct CollectionPhases
{
    double stopSeconds = 0;    // from the collection's start until every thread is stopped
    double markSeconds = 0;    // the world stopped: the marking
    double restartSeconds = 0; // the rest: the restart, the sweep, finalizers queued
    double cpuSeconds = 0;     // the main thread's, from the collection's start to its end
    double wallSeconds = 0;
    double markerSeconds = 0; // the marker threads' CPU time over the frame
    std::int64_t heapInUse = 0;
};

// Installs the collector's event callback; the runtime must be running.
void TimeCollectionPhases();

// Marks a frame's start and end: a frame's collections are those that ended between.
void BeginFrameCollections();
// The frame's collections summed (count 0: none).
CollectionPhases EndFrameCollections(int* count);

int MarkerThreadCount();

// With --roots: the runtime's root registrations are followed from its start
// (call before it starts), and printed by kind, summed.
void CountRegisteredRoots();
void PrintRegisteredRoots();

std::string DescribePhases(const CollectionPhases& phases);

// With --census: the objects the collection before found live, walked in the
// collector's own blocks and counted by class (the script runtime's objects,
// told by their class table) or by the collector's kind (the runtime's own
// allocations); strings say how many are interned, type objects by the
// image of the type they stand for. Call between frames, right after a
// collection: the mark bits are that collection's until the next.
void CountHeapCensus();
void TakeHeapCensus(int frame);
void PrintHeapCensus();

} // namespace bench_race
