#pragma once

namespace Orvex
{
// Start and shutdown of the streaming module. The start records its classes
// (PreloadData, AssetBundle) for engine start. The module installs no hooks:
// it owns tables the player fills (StreamingHostHooks, PreloadScriptHooks,
// the unused-asset collector), and the player plugs its per-frame steps into
// the frame loop and the level switch.

void StartStreamingModule();
void ShutdownStreamingModule();

// The module's classes, for programs that register classes without the
// engine's start (the content builder).
void RegisterStreamingClasses();

// Stops loading, web-stream loaders and the bundle cache, and frees the
// shared buffers. The player module's shutdown runs it, before the engine's
// objects go.
void ShutdownStreaming();

} // namespace Orvex
