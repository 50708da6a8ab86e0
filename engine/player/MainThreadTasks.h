#pragma once

// Native work that must run on the main thread (callbacks into scripts that
// arrive on worker threads): any thread posts a task; the player loop runs
// the posted tasks once per frame, in posting order, beside the queued
// script messages. A task posted while the pass runs waits for the next one.

#include <functional>

namespace Orvex
{

void PostMainThreadTask(std::function<void()> task);
// Main thread: runs every task posted so far.
void RunMainThreadTasks();

} // namespace Orvex
