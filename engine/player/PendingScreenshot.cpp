#include "engine/player/PendingScreenshot.h"

#include <utility>

namespace Orvex
{
namespace
{

PendingScreenshot s_Pending;

} // namespace

void SetPendingScreenshot(const std::string& path, int superSize)
{
    s_Pending = PendingScreenshot{path, superSize};
}

PendingScreenshot TakePendingScreenshot()
{
    return std::exchange(s_Pending, PendingScreenshot{});
}

const PendingScreenshot& PeekPendingScreenshot()
{
    return s_Pending;
}

} // namespace Orvex
