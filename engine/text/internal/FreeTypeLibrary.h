#pragma once

// The one FreeType library of the process, created on the engine's own
// allocator (font memory label) at the font class start and shut down at
// its clean-up. Glyph rendering and face opening use it.

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Orvex
{
// Creates a library on a copy of the memory template placed in `record`
// (null when it could not be allocated: reported, error 7).
int FontInitFreeType(FT_Library* library, const FT_MemoryRec_& memoryTemplate, FT_Memory record);
// Allocates the record with the font label and creates the library on the engine's allocator.
int FontInitFreeTypeWithEngineMemory(FT_Library* library);
// Destroys the library and frees its record; null does nothing. Returns 0.
int FontDoneFreeType(FT_Library library);

// The process-wide library: null until started, and after a failed start.
FT_Library GetFontFreeTypeLibrary();
void StartFontFreeType();
void StopFontFreeType();

} // namespace Orvex
