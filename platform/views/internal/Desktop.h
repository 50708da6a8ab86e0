#pragma once

// Whether a desktop display is there to show native windows on.

namespace platform::internal
{

bool HasDisplay();

} // namespace platform::internal
