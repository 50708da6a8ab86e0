#pragma once

// Start and shutdown of the player module: plugs the loading system's
// per-frame steps into the frame loop and the level switch, and answers what
// the loading system asks of the player (StreamingHostHooks).

void StartPlayerModule();
// Withdraws the hooks and shuts the loading system down.
void ShutdownPlayerModule();
