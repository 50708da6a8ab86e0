/*
 * Collects screenshot requests, one entry per path, until they are taken in one go.
 */
#include "engine/player/PendingScreenshot.h"

#include <algorithm>
#include <utility>

namespace Orvex
{
namespace
{

std::vector<PendingScreenshot> s_Pending;

} // namespace

void SetPendingScreenshot(const std::string& path, int superSize)
{
    if (path.empty())
        return;
    const auto same = std::find_if(s_Pending.begin(), s_Pending.end(),
                                   [&path](const PendingScreenshot& pending) { return pending.path == path; });
    // A repeated path keeps its place: asking for A, B and A again leaves the order A, B.
    if (same != s_Pending.end())
        same->superSize = superSize;
    else
        s_Pending.push_back({path, superSize});
}

std::vector<PendingScreenshot> TakePendingScreenshots()
{
    return std::exchange(s_Pending, {});
}

// The reference is valid only until the list next changes.
const PendingScreenshot& PeekPendingScreenshot()
{
    static const PendingScreenshot none;
    return s_Pending.empty() ? none : s_Pending.back();
}

} // namespace Orvex
