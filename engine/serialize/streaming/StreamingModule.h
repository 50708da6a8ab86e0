#pragma once

// Start-up and shutdown of the streaming module: its places in the player loop
// and the level switch, and the release of its threads, caches and pools.

// Fills the player-loop and level-switch hooks. Engine start-up calls it.
void InstallStreamingHooks();
// Engine shutdown: stops loading, web-stream loaders and the bundle cache, and
// frees the shared buffers.
void ShutdownStreaming();
