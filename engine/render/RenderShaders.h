#pragma once

// The render code's own shaders ("Hidden/BlitCopy", the shadow blurs ...)
// found by name, and materials made from them once and kept for the process.

namespace Orvex
{
class Material;
class Shader;
class Texture;
struct FastPropertyName;

// The script mapper's shader of that name; without a mapper (tests, tools)
// the first loaded shader whose parsed name matches. Null when none.
Shader* FindRenderShader(const char* name);

// A hidden material of the named shader, made on first success and kept;
// null (and tried again next time) while the shader is missing.
Material* GetRenderMaterial(const char* shaderName);
// Forgets the kept materials (module shutdown, tests).
void ForgetRenderMaterials();

// Binds the texture to a property of the global property sheet, which
// every shader sees unless its material sets the property itself.
void SetGlobalShaderTexture(const FastPropertyName& name, const Texture& texture);

} // namespace Orvex
