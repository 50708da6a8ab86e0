#pragma once

// What the host asks of the graphics driver before the engine renders.

#include <string>

namespace Orvex
{
// True when the context's extension string lists the name as a whole word.
bool QueryGLExtension(const char* name);
// Why this GPU cannot run the player; empty when it can.
std::string CheckGPUSupport();

} // namespace Orvex
