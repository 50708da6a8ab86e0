#pragma once

// Start-up and shutdown of the streaming module. The player plugs its
// per-frame steps into the frame loop and the level switch, and fills
// StreamingHostHooks for it.

// Engine shutdown: stops loading, web-stream loaders and the bundle cache, and
// frees the shared buffers.
void ShutdownStreaming();
