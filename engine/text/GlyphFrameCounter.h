#pragma once

// The frame number that glyphs are stamped with when a frame asks for them,
// so that a texture rebuild keeps the glyphs the current frame still uses.
// The text module's frame step advances it once per player frame.

namespace Orvex
{
int GetGlyphFrameCounter();
void AdvanceGlyphFrameCounter();

} // namespace Orvex
