// Internal calls of OrvexEngine.Graphics.

#include "engine/render/RenderTexture.h"
#include "engine/render/filters/GraphicsBlit.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"

namespace Orvex
{
ORVEX_INTERNAL_CALL void OrvexEngine_Graphics_Blit(ScriptingObjectPtr source, ScriptingObjectPtr dest)
{
    Graphics::Blit(ScriptingObjectToObject<Texture>(source), ScriptingObjectToObject<RenderTexture>(dest));
}

} // namespace Orvex
