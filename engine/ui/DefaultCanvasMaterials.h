#pragma once

// The shared default UI materials, made on first use from the shaders
// "UI/Default" and "UI/Default Font" and kept for the life of the program.
// Null while the shader is not known.

namespace Orvex
{
class Material;

namespace UI
{
Material* GetDefaultCanvasMaterial();
Material* GetDefaultCanvasTextMaterial();

} // namespace UI

} // namespace Orvex
