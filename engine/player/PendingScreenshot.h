#pragma once

// The screenshot a script asked for: written by the host at the end of a
// later frame. A new request replaces one still pending.

#include <string>

namespace Orvex
{
struct PendingScreenshot
{
    std::string path; // empty: none pending
    int superSize = 0;
};

void SetPendingScreenshot(const std::string& path, int superSize);
// The pending request, which is then forgotten.
PendingScreenshot TakePendingScreenshot();
const PendingScreenshot& PeekPendingScreenshot();

} // namespace Orvex
