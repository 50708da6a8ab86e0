// Internal calls of OrvexEngine.LightmapSettings: the scene's lightmaps set
// from scripts' LightmapData records.

#include "engine/render/lighting/LightmapSettings.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/textures/Texture2D.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
// A reference field of a managed record, resolved as a 2D texture (none for anything else).
PPtr<Texture2D> TextureField(ScriptingObjectPtr record, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(record), name);
    ScriptingObjectPtr value = nullptr;
    if (field != nullptr)
        std::memcpy(&value, reinterpret_cast<char*>(record) + mono_field_get_offset(field), sizeof(value));
    return ScriptingObjectToObject<Texture2D>(value);
}
} // namespace

// Every element is checked before the settings change, so a raise leaves them as they were.
ORVEX_INTERNAL_CALL void OrvexEngine_LightmapSettings_set_lightmaps(ScriptingArrayPtr value)
{
    std::vector<LightmapData> lightmaps(static_cast<std::size_t>(GetScriptingArrayLength(value)));
    for (std::size_t i = 0; i < lightmaps.size(); ++i)
    {
        ScriptingObjectPtr record = ScriptingNullCheck(GetScriptingArrayObjectElement(value, static_cast<int>(i)));
        lightmaps[i].m_Lightmap = TextureField(record, "m_Lightmap");
        lightmaps[i].m_IndirectLightmap = TextureField(record, "m_IndirectLightmap");
    }
    if (LightmapSettings* settings = GetLightmapSettings())
        settings->SetLightmaps(lightmaps);
}

} // namespace Orvex
