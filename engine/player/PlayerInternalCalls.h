#pragma once

// The player module's internal calls: the managed Time and PlayerPrefs
// (api/time, api/preferences), whose native state lives in this module.
// Added to the runtime's registration by the player module's start, and by
// hosts that run scripts over a partial player.

namespace Orvex
{
void InstallPlayerInternalCalls();
void RemovePlayerInternalCalls();

} // namespace Orvex
