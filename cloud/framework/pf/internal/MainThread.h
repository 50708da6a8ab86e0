#pragma once

// The application's main thread: the one the process started on, which
// runs the framework's update and its posted-call queue.

namespace pf::internal
{

bool isMainThread();

} // namespace pf::internal
