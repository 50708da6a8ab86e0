#include "cloud/framework/pf/internal/MainThread.h"

#include <thread>

namespace pf::internal
{

namespace
{

// Static initialisation runs on the thread that starts the process.
const std::thread::id g_mainThread = std::this_thread::get_id();

} // namespace

bool isMainThread()
{
    return std::this_thread::get_id() == g_mainThread;
}

} // namespace pf::internal
