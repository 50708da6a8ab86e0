#pragma once

// Entry of the render module: records the Camera class and fills the
// player loop's render step with the frame's camera rendering.

namespace Orvex
{
void RegisterRenderClasses();
void StartRenderModule();
void ShutdownRenderModule();

} // namespace Orvex
