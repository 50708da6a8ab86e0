#pragma once

// Start and shutdown of the UI canvas module: its classes (rect transform,
// canvas, canvas group, canvas renderer).

namespace Orvex
{
void RegisterUIClasses();
void StartUIModule();
void ShutdownUIModule();

} // namespace Orvex
