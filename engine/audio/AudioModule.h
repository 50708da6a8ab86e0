#pragma once

// Entry of the audio module: registers the audio classes and installs the
// module the player drives (update, fixed update, pause) through IAudio,
// and the player's video-texture steps (update, pause, stop).

namespace Orvex
{
void StartAudioModule();
void ShutdownAudioModule();
// Records the audio classes (for programs that start the object model themselves).
void RegisterAudioModuleClasses();

} // namespace Orvex
