// Internal calls of OrvexEngine.Renderer and OrvexEngine.MeshFilter. Reading
// material, materials or mesh gives the owner its own copy on first read;
// the shared forms never copy.

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/TagManager.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Renderer.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/shaders/assets/Material.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstdint>
#include <string>

namespace Orvex
{
namespace
{
// Returns a reference rather than a pointer, so the bindings below use the result without a null
// test; a self that cannot be resolved is dealt with inside the conversion.
Renderer& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Renderer>(self);
}

// The renderer's own instance of the material in the slot (of the default
// material for an empty or missing slot), stored there on first read.
Material* InstantiatedMaterial(Renderer& renderer, int slot)
{
    // The range test has to come before GetMaterial. With two materials, slot 2 yields null
    // without being indexed, just as an empty slot does.
    Material* shared = slot < renderer.GetMaterialCount() ? renderer.GetMaterial(slot).Get() : nullptr;
    // The renderer's instance ID names the owner of the copy. Getting the same pointer back means
    // that the slot needs no change, so the write below is skipped and repeated reads return one
    // material.
    Material* instance = Material::GetInstantiatedMaterial(shared, renderer.GetInstanceID(), false);
    if (instance != shared)
    {
        // Grows the list only when the slot lies past its end. Reading slot 0 of a renderer
        // without materials takes the count from 0 to 1, and a longer list keeps its length.
        if (renderer.GetMaterialCount() < slot + 1)
            renderer.SetMaterialCount(slot + 1);
        renderer.SetMaterial(instance, slot);
    }
    return instance;
}

// Makes a managed Material array in the current Mono domain. Its elements start as null, and the
// two getters that call this fill them in slot order.
ScriptingArrayPtr MaterialArray(int count)
{
    return mono_array_new(mono_domain_get(), GetEngineScriptingClass("Material"), static_cast<uintptr_t>(count));
}

// Slot 0 is set; a renderer with several slots keeps the others.
void SetFirstMaterial(Renderer& renderer, ScriptingObjectPtr value)
{
    // A count of 0 is raised to 1 so that slot 0 exists before it is written; a count of 3 stays
    // 3.
    if (renderer.GetMaterialCount() <= 1)
        renderer.SetMaterialCount(1);
    renderer.SetMaterial(ScriptingObjectToObject<Material>(value), 0);
}

// Replaces the whole list for both the materials and sharedMaterials setters. The given materials
// are assigned as they are; copies are made only by the getters that go through
// InstantiatedMaterial.
void SetMaterials(Renderer& renderer, ScriptingArrayPtr value)
{
    // Tested before the length is read and before the renderer is touched, so a null array raises
    // with the old materials still in place.
    if (value == nullptr)
        RaiseNullException("material array is null");
    const int count = GetScriptingArrayLength(value);
    // The count follows the array in both directions: one element given to a renderer with three
    // materials leaves one slot, and an empty array leaves none. It is set first so that each slot
    // written below exists.
    renderer.SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
        renderer.SetMaterial(ScriptingObjectToObject<Material>(GetScriptingArrayObjectElement(value, i)), i);
}
} // namespace

// --- Renderer

ORVEX_INTERNAL_CALL void OrvexEngine_Renderer_set_staticBatchRootTransform(ScriptingObjectPtr self,
                                                                           ScriptingObjectPtr value)
{
    // The root goes in as a PPtr to Component, so this binding passes on a reference and does not
    // resolve it to a live object.
    Self(self).SetStaticBatchRoot(ScriptingObjectToPPtr<Component>(value));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Renderer_get_staticBatchIndex(ScriptingObjectPtr self)
{
    return Self(self).GetStaticBatchKey();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Renderer_get_enabled(ScriptingObjectPtr self)
{
    return Self(self).GetEnabled() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Renderer_set_enabled(ScriptingObjectPtr self, MonoBoolean value)
{
    // Any nonzero byte from the managed side counts as true.
    Self(self).SetEnabled(value != 0);
}

// This read can change the renderer: once slot 0 has been given its own copy, the sharedMaterial
// getter returns that copy too.
ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Renderer_get_material(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(InstantiatedMaterial(Self(self), 0));
}

// Assigning makes no copy and is the same operation as setting sharedMaterial. The next read of
// material decides whether a copy is needed.
ORVEX_INTERNAL_CALL void OrvexEngine_Renderer_set_material(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    SetFirstMaterial(Self(self), value);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Renderer_get_sharedMaterial(ScriptingObjectPtr self)
{
    Renderer& renderer = Self(self);
    // A renderer with no slots gives null here and stays unchanged, whereas reading material would
    // create an instance of the default material and a slot for it.
    return renderer.GetMaterialCount() > 0 ? ScriptingWrapperFor(renderer.GetMaterial(0).Get()) : nullptr;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Renderer_set_sharedMaterial(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    SetFirstMaterial(Self(self), value);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Renderer_get_sharedMaterials(ScriptingObjectPtr self)
{
    Renderer& renderer = Self(self);
    ScriptingArrayPtr array = MaterialArray(renderer.GetMaterialCount());
    for (int i = 0; i < renderer.GetMaterialCount(); ++i)
        SetScriptingArrayObjectElement(array, i, ScriptingWrapperFor(renderer.GetMaterial(i).Get()));
    return array;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Renderer_set_sharedMaterials(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    SetMaterials(Self(self), value);
}

// A renderer with no materials gives an empty array and gains no slot, unlike the single material
// getter.
ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Renderer_get_materials(ScriptingObjectPtr self)
{
    Renderer& renderer = Self(self);
    ScriptingArrayPtr array = MaterialArray(renderer.GetMaterialCount());
    // The index stays below the count, so InstantiatedMaterial replaces slots here but never adds
    // one, and the array allocated above remains the right length.
    for (int i = 0; i < renderer.GetMaterialCount(); ++i)
        SetScriptingArrayObjectElement(array, i, ScriptingWrapperFor(InstantiatedMaterial(renderer, i)));
    return array;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Renderer_set_materials(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    SetMaterials(Self(self), value);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Renderer_get_isVisible(ScriptingObjectPtr self)
{
    return Self(self).IsVisible() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Renderer_SetSubsetIndex(ScriptingObjectPtr self, std::int32_t index,
                                                             std::int32_t subset)
{
    Renderer& renderer = Self(self);
    // The material list is extended to cover the index, as a subset belongs to a slot: index 2 on
    // a renderer with one material raises the count to 3. A list that is already long enough is
    // not shortened.
    if (renderer.GetMaterialCount() < index + 1)
        renderer.SetMaterialCount(index + 1);
    renderer.SetSubsetIndex(index, subset);
}

// The renderer's world box while its game object is active; a zero box otherwise.
ORVEX_INTERNAL_CALL ScriptingBounds OrvexEngine_Renderer_get_bounds(ScriptingObjectPtr self)
{
    Renderer& renderer = Self(self);
    // Both a renderer without a game object and one that is inactive in the hierarchy return
    // before the world box is asked for.
    const GameObject* gameObject = renderer.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return {};
    AABB box;
    renderer.GetWorldAABB(box);
    return {ToScripting(box.m_Center), ToScripting(box.m_Extent)};
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Renderer_get_lightmapIndex(ScriptingObjectPtr self)
{
    return Self(self).GetLightmapIndex();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Renderer_INTERNAL_get_lightmapTilingOffset(ScriptingObjectPtr self,
                                                                                ScriptingVector4* out)
{
    // The four components are copied into the caller's struct, so the script holds a snapshot that
    // later changes to the renderer do not reach.
    const Vector4f& value = Self(self).GetLightmapTilingOffset();
    *out = {value.x, value.y, value.z, value.w};
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Renderer_get_sortingOrder(ScriptingObjectPtr self)
{
    return Self(self).GetSortingOrderValue();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Renderer_set_sortingLayerName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Renderer& renderer = Self(self);
    const TagManager* tags = GetTagManager();
    // A null name is looked up as an empty string instead of raising.
    const std::string text = name != nullptr ? ScriptingStringToStdString(name) : std::string();
    const std::uint32_t id = tags != nullptr ? tags->GetSortingLayerUniqueIDFromName(text) : 0;
    // The renderer receives both the layer's unique ID and its value. The value is looked up from
    // the ID just found, which keeps the two consistent; without a tag manager both are 0.
    renderer.SetSortingLayer(id, tags != nullptr ? tags->GetSortingLayerValueFromUniqueID(id) : 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Renderer_set_sortingOrder(ScriptingObjectPtr self, std::int32_t order)
{
    Self(self).SetSortingOrder(order);
}

// --- MeshFilter

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_MeshFilter_get_mesh(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(ScriptingObjectToObjectOrRaise<MeshFilter>(self).GetInstantiatedMesh());
}

// Resolves the value to a Mesh pointer before storing it, whereas the sharedMesh setter hands over
// an unresolved reference.
ORVEX_INTERNAL_CALL void OrvexEngine_MeshFilter_set_mesh(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    ScriptingObjectToObjectOrRaise<MeshFilter>(self).SetSharedMesh(ScriptingObjectToObject<Mesh>(value));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_MeshFilter_get_sharedMesh(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(ScriptingObjectToObjectOrRaise<MeshFilter>(self).GetSharedMesh().Get());
}

// Stored by instance ID, live or not.
ORVEX_INTERNAL_CALL void OrvexEngine_MeshFilter_set_sharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    ScriptingObjectToObjectOrRaise<MeshFilter>(self).SetSharedMesh(ScriptingObjectToPPtr<Mesh>(value));
}

} // namespace Orvex
