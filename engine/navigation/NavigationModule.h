#pragma once

// Entry of the navigation module. The player registers every navigation
// class: the layer table, the level settings (whose class start creates the
// navigation manager), the mesh asset and the agent, off-mesh link and
// obstacle components. The start fills the player loop's navigation step,
// which runs the manager's update.

namespace Orvex
{
void RegisterNavigationClasses();
void StartNavigationModule();
void ShutdownNavigationModule();

} // namespace Orvex
