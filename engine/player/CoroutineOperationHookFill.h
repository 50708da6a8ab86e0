#pragma once

// Fills the script bridge's CoroutineOperationHooks with the loading
// system's asynchronous operations, so that a coroutine yielding a level
// load or an asset-bundle request resumes when it completes. Called by the
// player module's start and shutdown only.

namespace Orvex
{
void InstallCoroutineOperationHooks();
void RemoveCoroutineOperationHooks();

} // namespace Orvex
