#pragma once

// Each collection of the script runtime taken apart, for the race's report,
// from the generational collector's own events as it raises them (stop the
// world, the collection's start and end, restart the world): the main
// thread's CPU time in stopping the other threads, in the collection itself
// and in restarting them, the CPU time the collector's worker threads spent
// beside it, the generation collected, and the heap in use after it. The
// workers are the threads the collector names as its own, read from the
// kernel's per-thread run time; only the collector runs on them, so their
// time over a frame is its collections' (a young collection normally runs on
// the thread that asked for it alone).

#include <cstdint>
#include <string>

namespace bench_race
{

struct CollectionPhases
{
    double stopSeconds = 0;    // stopping the other threads
    double markSeconds = 0;    // the collection itself, the world stopped
    double restartSeconds = 0; // restarting the other threads
    double cpuSeconds = 0;     // the main thread's, from the stop's start to the restart's end
    double wallSeconds = 0;
    double markerSeconds = 0;  // the collector's worker threads' CPU time over the frame
    std::int64_t heapInUse = 0;
    unsigned generations = 0;  // bit n: generation n collected (0 young, 1 the whole heap)
};

// Installs the collector's event callback; the runtime must be running.
void TimeCollectionPhases();

// Marks a frame's start and end: a frame's collections are those that ended between.
void BeginFrameCollections();
// The frame's collections summed (count 0: none).
CollectionPhases EndFrameCollections(int* count);

int MarkerThreadCount();

// The collector's events of the first collection on the main thread, in the
// order it raised them.
std::string DescribeEventOrder();

// With --roots: the runtime's root registrations are followed from its start
// (call before it starts), and printed by kind, summed.
void CountRegisteredRoots();
void PrintRegisteredRoots();

std::string DescribePhases(const CollectionPhases& phases);
// "young", "whole" or both.
std::string DescribeGenerations(unsigned generations);

// With --census: the objects in the collector's heap, walked with the
// runtime's heap walk inside the next collection on the main thread after
// ArmHeapCensus (the world stopped, the collection done) and counted by
// class; strings say how many are interned, type objects by the image of the
// type they stand for. TakeHeapCensus tells what the walk found (call
// between frames, in the frame of that collection).
void CountHeapCensus();
void ArmHeapCensus();
void TakeHeapCensus(int frame);
void PrintHeapCensus();

} // namespace bench_race
