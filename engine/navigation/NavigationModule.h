#pragma once

// Entry of the navigation module. The player registers, of the navigation
// classes, the layer table and the level settings (whose class start creates
// the navigation manager); the mesh asset, the agent, off-mesh link and
// obstacle components are built and registered by RegisterNavigationClasses
// for tools and tests. The start
// fills the player loop's navigation step, which runs the manager's update.

namespace Orvex
{
void RegisterNavigationPlayerClasses();
void RegisterNavigationClasses();
void StartNavigationModule();
void ShutdownNavigationModule();

} // namespace Orvex
