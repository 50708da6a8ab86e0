#pragma once

// The screenshots a script asked for: written by the host at the end of a
// later frame, every one of them; a path asked again takes the newer factor.

#include <string>
#include <vector>

namespace Orvex
{
struct PendingScreenshot
{
    std::string path; // empty: none pending
    int superSize = 0;
};

void SetPendingScreenshot(const std::string& path, int superSize);
// The pending requests, oldest first, which are then forgotten.
std::vector<PendingScreenshot> TakePendingScreenshots();
// The newest pending request (an empty path: none).
const PendingScreenshot& PeekPendingScreenshot();

} // namespace Orvex
