// Internal calls of OrvexEngine.Graphics.

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/filters/GraphicsBlit.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/shaders/assets/Material.h"

#include <cstdint>

namespace Orvex
{
ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_Blit(ScriptingObjectPtr source, ScriptingObjectPtr dest)
{
    Graphics::Blit(ScriptingObjectToObject<Texture>(source), ScriptingObjectToObject<RenderTexture>(dest));
}

// A missing material is reported and nothing is drawn.
ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_Internal_BlitMaterial(ScriptingObjectPtr source, ScriptingObjectPtr dest,
                                                                    ScriptingObjectPtr mat, std::int32_t pass,
                                                                    MonoBoolean setRT)
{
    Material* material = ScriptingObjectToObject<Material>(mat);
    if (material == nullptr)
    {
        ErrorString("Graphics.Blit: material is null");
        return;
    }
    Graphics::BlitMaterial(ScriptingObjectToObject<Texture>(source), ScriptingObjectToObject<RenderTexture>(dest),
                           material, pass, setRT != 0);
}

} // namespace Orvex
