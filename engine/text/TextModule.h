#pragma once

namespace Orvex
{
// Start and shutdown of the text module: records Font and TextMesh for
// engine start (the Font class start brings up FreeType and the system font
// fallback) and fills the player loop's font-cache step, which advances the
// glyph frame counter and drops unused text meshes.

void StartTextModule();
void ShutdownTextModule();

// The module's classes, for programs that register classes without the
// engine's start (the content builder, tests).
void RegisterTextClasses();

// The frame step: glyph frame counter, then the text mesh cache clean-up.
void TextFrameStep();

// Starts the index of the system's font faces: the font files are listed now
// and opened on a thread of their own, so that the first text in a system
// font waits only for what is left of it. After the classes started.
void StartBuildingSystemFontIndex();

} // namespace Orvex
