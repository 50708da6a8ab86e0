#pragma once

// The engine resources the GUI draws with, made on first use and kept for
// the process: the 16x16 clip texture (opaque inside a one-texel transparent
// border), the blit, clip and text-clip materials from the built-in GUI
// shaders, the default font and the built-in skin. Missing built-in
// resources give null.

namespace Orvex
{
class Object;
class Material;
class Texture2D;

Texture2D* InitializeGUIClipTexture();
Material* GetGUIBlitMaterial();
Material* GetGUIBlendMaterial();
Material* GetGUITextClipMaterial();
// Slot 0 is the built-in skin; 1, 2 and other indices are never filled.
Object* GetGUIBuiltinSkin(int index);
// The font styles without one of their own use; null restores the built-in font.
void SetGUIDefaultFont(Object* font);
Object* GetGUIDefaultFont();
// Its instance ID, 0 when none was set.
int GetGUIDefaultFontID();
// Where that ID is kept, for the script side to read it without a call.
const int* GetGUIDefaultFontIDPlace();
// The built-in font, or null after reporting that it could not be loaded.
Object* GetGUIBuiltinFont();

// The clip texture's alpha at a texel.
unsigned char GUIClipTextureAlpha(int x, int y);

} // namespace Orvex
