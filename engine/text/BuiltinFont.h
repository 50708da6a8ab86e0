#pragma once

// The engine's built-in font, the resource "Arial.ttf" of class Font: the
// last place glyph rendering looks for a face, and the font of text meshes
// and cache entries that name none. Looked up once per filling of the
// built-in resources table.

namespace Orvex
{
class Font;

// Null when the built-in resources hold no such font.
Font* GetBuiltinFont();

} // namespace Orvex
