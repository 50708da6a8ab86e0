// Internal calls of OrvexEngine.Material and OrvexEngine.Shader: materials
// made by scripts, their properties and passes, shaders found by name.

#include "engine/base/Log.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ScriptSetPassState.h"
#include "engine/render/ShaderWarmup.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/textures/Texture.h"

#include <cstdint>
#include <string>

namespace Orvex
{
namespace
{
// Lets scripts create materials, read and change their properties, choose a pass and look up
// shaders. Calls on an existing material go through Self, which raises when the reference has no
// native material, so the code after it can work on a plain reference. Property names arrive as
// integer ids or as strings, and both end up as a FastPropertyName holding an id. SetPass records
// its result in one shared ScriptSetPassState, which DrawMeshNow reads later, so a script must set
// a pass before it draws.
Material& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Material>(self);
}

// The id is taken as given, with no lookup or check; scripts get such ids from
// Shader_PropertyToID.
FastPropertyName PropertyName(std::int32_t id)
{
    FastPropertyName name;
    name.id = id;
    return name;
}

// Strings are resolved by the same function that serves Shader_PropertyToID, so a property set by
// name and one set by id meet in the same place.
FastPropertyName PropertyName(ScriptingStringPtr name)
{
    return PropertyName(ShaderPropertyIDFromScriptingString(name));
}
} // namespace

ScriptSetPassState& GetScriptSetPassState()
{
    // The state is created on the first call and shared by reference from then on: what SetPass
    // writes is what the next DrawMeshNow sees.
    static ScriptSetPassState state;
    return state;
}

// --- Material

ORVEX_INTERNAL_CALL void OrvexEngine_Material_Internal_CreateWithShader(ScriptingObjectPtr mono,
                                                                        ScriptingObjectPtr shader)
{
    // The shader is resolved first, so a bad reference raises before a native material has been
    // created.
    Shader& source = ScriptingObjectToObjectOrRaise<Shader>(shader);
    ConnectScriptingWrapper(mono, Material::CreateMaterial(source, 0));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Material_Internal_CreateWithMaterial(ScriptingObjectPtr mono,
                                                                          ScriptingObjectPtr source)
{
    // Self is applied to the source, not to the new wrapper, which has no native material until
    // ConnectScriptingWrapper links it to the copy.
    const Material& material = Self(source);
    ConnectScriptingWrapper(mono, Material::CreateMaterialCopy(material, 0));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Material_get_shader(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(Self(self).GetShader());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Material_set_shader(ScriptingObjectPtr self, ScriptingObjectPtr shader)
{
    // Unlike creation, this does not raise for an unresolved shader; SetShader receives null.
    Self(self).SetShader(ScriptingObjectToObject<Shader>(shader));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Material_INTERNAL_CALL_SetColor(ScriptingObjectPtr self, std::int32_t nameID,
                                                                     const ScriptingColor* color)
{
    Self(self).SetColor(PropertyName(nameID), ColorRGBAf{color->r, color->g, color->b, color->a});
}

ORVEX_INTERNAL_CALL ScriptingColor OrvexEngine_Material_GetColor(ScriptingObjectPtr self, std::int32_t nameID)
{
    Material& material = Self(self);
    // A property the material does not have answers zero in all four channels, and GetColor is not
    // called for it.
    if (!material.HasProperty(PropertyName(nameID)))
        return {0, 0, 0, 0};
    const ColorRGBAf c = material.GetColor(PropertyName(nameID));
    return {c.r, c.g, c.b, c.a};
}

ORVEX_INTERNAL_CALL void OrvexEngine_Material_SetTexture(ScriptingObjectPtr self, std::int32_t nameID,
                                                         ScriptingObjectPtr texture)
{
    // An unresolved texture is passed on as null, while an unresolved material raises.
    Self(self).SetTexture(PropertyName(nameID), ScriptingObjectToObject<Texture>(texture));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Material_GetTexture(ScriptingObjectPtr self, std::int32_t nameID)
{
    return ScriptingWrapperFor(Self(self).GetTexture(PropertyName(nameID)));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Material_INTERNAL_CALL_SetTextureOffset(ScriptingObjectPtr self,
                                                                             ScriptingStringPtr name,
                                                                             const ScriptingVector2* offset)
{
    Self(self).SetTextureOffset(PropertyName(name), offset->x, offset->y);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Material_INTERNAL_CALL_SetTextureScale(ScriptingObjectPtr self,
                                                                            ScriptingStringPtr name,
                                                                            const ScriptingVector2* scale)
{
    Self(self).SetTextureScale(PropertyName(name), scale->x, scale->y);
}

// The buffer argument is not resolved with a raise: null or released binds handle 0.
ORVEX_INTERNAL_CALL void OrvexEngine_Material_SetBuffer(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                        ScriptingObjectPtr buffer)
{
    Material& material = Self(self);
    const ComputeBuffer* record = ComputeBufferOfScript(buffer);
    // The material is given the buffer's device ID, not the record itself.
    material.SetBuffer(PropertyName(name), record != nullptr ? record->GetDeviceID() : 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Material_INTERNAL_CALL_SetMatrix(ScriptingObjectPtr self, std::int32_t nameID,
                                                                      const ScriptingMatrix4x4* matrix)
{
    Self(self).SetMatrix(PropertyName(nameID), matrix->m);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Material_SetFloat(ScriptingObjectPtr self, std::int32_t nameID, float value)
{
    Self(self).SetFloat(PropertyName(nameID), value);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Material_HasProperty(ScriptingObjectPtr self, std::int32_t nameID)
{
    return Self(self).HasProperty(PropertyName(nameID)) ? 1 : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Material_get_passCount(ScriptingObjectPtr self)
{
    return Self(self).GetPassCount();
}

// A negative pass is refused like one past the count.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Material_SetPass(ScriptingObjectPtr self, std::int32_t pass)
{
    Material& material = Self(self);
    const int passCount = material.GetPassCount();
    // With 2 passes, 0 and 1 are accepted while -1 and 2 are logged and answer 0. The recorded
    // state is left alone, so a pass set earlier stays in force for DrawMeshNow.
    if (pass < 0 || pass >= passCount)
    {
        ErrorStringFormat("Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.", pass,
                          material.GetName(), passCount);
        return 0;
    }
    // This check also comes before the state is touched, so a refusal here keeps the earlier pass
    // as well.
    if (!CheckPassRequiredOptions(pass, material))
        return 0;
    ScriptSetPassState& state = GetScriptSetPassState();
    // Shader and channels are written as a pair because DrawMeshNow needs both. If SetPass yields
    // no channels, the null replaces the earlier value, and a later DrawMeshNow reports a missing
    // pass instead of drawing with the old one.
    state.shaderInstanceID = material.GetShaderInstanceID();
    state.channels = material.SetPass(pass);
    return state.channels != nullptr ? 1 : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Material_get_renderQueue(ScriptingObjectPtr self)
{
    return Self(self).GetRenderQueue();
}

// --- Shader

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Shader_Find(ScriptingStringPtr name)
{
    const ScriptMapper* mapper = GetScriptMapper();
    // Without a mapper no name can be resolved, so the script gets null and no exception.
    if (mapper == nullptr)
        return nullptr;
    // A null name is searched for as an empty string, which keeps the string conversion from being
    // handed null.
    return ScriptingWrapperFor(mapper->FindShader(name != nullptr ? ScriptingStringToStdString(name) : std::string()));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Shader_get_isSupported(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Shader>(self).IsSupported() ? 1 : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Shader_PropertyToID(ScriptingStringPtr name)
{
    // The returned id is what the calls taking a nameID expect.
    return ShaderPropertyIDFromScriptingString(name);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Shader_WarmupAllShaders()
{
    WarmupAllShaders();
}

} // namespace Orvex
