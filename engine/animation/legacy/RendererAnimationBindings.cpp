/*
 * Lets animation curves drive material slots, material properties and blend-shape weights through
 * three stateless handlers. GenerateBindingCode turns attribute text into a 32-bit code, BindValue
 * turns that code into a word for one target, and the bound getters and setters then work from the
 * word without parsing text again. A word has meaning only for the handler that made it: a slot
 * index, a packed property ID or a channel index. Registration creates the handlers and shares
 * them through the registry; unregistration removes them there before deleting them.
 */
#include "engine/animation/legacy/RendererAnimationBindings.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/Renderer.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/scripting/AnimationBinding.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"

#include <zlib.h>

#include <cstdlib>
#include <string>

namespace Orvex
{
namespace
{
// Low 28 bits hold the property; the four bits above stay free for component and kind.
constexpr std::uint32_t kHashMask = 0x0FFFFFFFu;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::uint32_t Crc32(const std::string& text)
{
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

// Handlers that work through their bound word only.
class WordAnimationBinding : public IAnimationBinding
{
public:
    // Stubs for access without a bound word; derived handlers work through GenerateBindingCode,
    // BindValue and the bound accessors instead.
    float GetFloatValue(Object&) const override { return 0; }
    void SetFloatValue(Object&, float) const override {}
    bool GenerateBinding(const std::string&, bool) const override { return false; }
};

class RendererAnimationBinding : public WordAnimationBinding
{
public:
    int GetValueType() const override { return kMaterialClassID; }

    bool GenerateBindingCode(const std::string& attribute, bool isPPtrCurve, std::uint32_t& code) const override
    {
        if (!isPPtrCurve || !StartsWith(attribute, "m_Materials.Array.data[") || attribute.find(']') == std::string::npos)
            return false;
        // The digits start at character 23, right after the bracket: "m_Materials.Array.data[2]"
        // gives code 2.
        const long index = std::strtol(attribute.c_str() + 23, nullptr, 10);
        if (index < 0)
            return false;
        code = static_cast<std::uint32_t>(index);
        return true;
    }
    int BindValue(Object&, std::uint32_t code, std::intptr_t& word) const override
    {
        // The slot index passes through unchecked; the bound accessors compare it with the current
        // material count on each use.
        word = static_cast<std::intptr_t>(code);
        return kMaterialClassID;
    }
    void SetBoundPPtrValue(Object& target, std::intptr_t word, int instanceID) const override
    {
        auto& renderer = static_cast<Renderer&>(target);
        // A slot past the material count is ignored. An instance ID that does not resolve to a
        // Material makes the cast yield null, and the slot receives that null.
        if (word < renderer.GetMaterialCount())
            renderer.SetMaterial(dynamic_cast<Material*>(InstanceIDToObject(instanceID)), static_cast<int>(word));
    }
    int GetBoundPPtrValue(Object& target, std::intptr_t word) const override
    {
        auto& renderer = static_cast<Renderer&>(target);
        return word < renderer.GetMaterialCount() ? renderer.GetMaterial(static_cast<int>(word)).GetInstanceID() : 0;
    }
};

// Attribute code: bits 0-27 the property name (hash, then ID once bound),
// bits 28-29 the component, bits 30-31 the kind (0 vector, 1 colour, 2 float).
class RendererMaterialAnimationBinding : public WordAnimationBinding
{
public:
    int GetValueType() const override { return kBindingValueFloat; }

    bool GenerateBindingCode(const std::string& attribute, bool isPPtrCurve, std::uint32_t& code) const override
    {
        if (isPPtrCurve || !StartsWith(attribute, "material."))
            return false;
        const std::string name = attribute.substr(9);
        const std::size_t dot = name.find('.');
        if (dot == std::string::npos)
        {
            // No dot means a plain float, kind 2, so the top four bits become 0x8.
            code = (ComputePropertyNameHash(name.c_str()) & kHashMask) | 2u << 30;
            return true;
        }
        // Exactly one character may follow the first dot, so "_Color.rg" and "_A.b.x" are refused.
        if (dot + 2 != name.size())
            return false;
        std::uint32_t component = 0, kind = 0;
        switch (name[dot + 1])
        {
        // The letter picks the setter as well as the index: r and x are both component 0, but only
        // r, g, b and a lead to SetColorComponent.
        case 'r': component = 0, kind = 1; break;
        case 'g': component = 1, kind = 1; break;
        case 'b': component = 2, kind = 1; break;
        case 'a': component = 3, kind = 1; break;
        case 'x': component = 0; break;
        case 'y': component = 1; break;
        case 'z': component = 2; break;
        case 'w': component = 3; break;
        default: return false;
        }
        // For "_Color.g", component 1 gives 0x10000000 and kind 1 gives 0x40000000, so the top
        // four bits read 0x5.
        code = (ComputePropertyNameHash(name.substr(0, dot).c_str()) & kHashMask) | component << 28 | kind << 30;
        return true;
    }
    int BindValue(Object&, std::uint32_t code, std::intptr_t& word) const override
    {
        const std::int32_t id = FastPropertyName::FindByNameHash(code & kHashMask);
        // The ID replaces the name hash while component and kind stay. A name that is not found
        // gets all 28 bits set; the mask keeps the ID from spilling into the upper four bits.
        const std::uint32_t bound = id < 0 ? kHashMask : static_cast<std::uint32_t>(id) & kHashMask;
        word = static_cast<std::intptr_t>((code & ~kHashMask) | bound);
        return kBindingValueFloat;
    }
    void SetBoundFloatValue(Object& target, std::intptr_t word, float value) const override
    {
        auto& renderer = static_cast<Renderer&>(target);
        const auto code = static_cast<std::uint32_t>(word);
        FastPropertyName name;
        name.id = static_cast<std::int32_t>(code & kHashMask);
        const int component = static_cast<int>((code >> 28) & 3);
        // Values go into the renderer's own block, so the materials themselves are not changed.
        CustomPropertyBlock& block = renderer.GetOrCreateCustomProperties();
        switch (code >> 30)
        {
        case 0: block.SetComponent(name, value, 4, component); break;
        case 1: block.SetColorComponent(name, value, 4, component); break;
        case 2: block.SetFloat(name, value); break;
        default: return;
        }
        // Recomputed after the write so that the hash reflects the new contents.
        renderer.ComputeCustomPropertiesHash();
    }
    float GetBoundFloatValue(Object& target, std::intptr_t word) const override
    {
        auto& renderer = static_cast<Renderer&>(target);
        const auto code = static_cast<std::uint32_t>(word);
        FastPropertyName name;
        name.id = static_cast<std::int32_t>(code & kHashMask);
        const int component = static_cast<int>((code >> 28) & 3);
        const bool isFloat = (code >> 30) == 2;
        // An override in the block wins over the materials. Vectors and colours are looked up as
        // four floats and indexed by component, a plain float as one.
        if (const CustomPropertyBlock* block = renderer.GetCustomProperties())
            if (const float* values = block->FindProperty(name, 1, isFloat ? 1 : 4))
                return values[isFloat ? 0 : component];
        // Without an override, the first material that has the property supplies the value; empty
        // slots are skipped, and the result is 0 when none has it.
        for (int i = 0; i < renderer.GetMaterialCount(); ++i)
        {
            Material* material = renderer.GetMaterial(i);
            if (material == nullptr || !material->HasProperty(name))
                continue;
            if (isFloat)
                return material->GetFloat(name);
            // Vectors are read as colours too, so x, y, z and w line up with r, g, b and a.
            const ColorRGBAf color = material->GetColor(name);
            return (&color.r)[component];
        }
        return 0;
    }
};

// Binds by name hash but works by channel index afterwards, so a word fits only the channel order
// of the mesh it was bound against; another mesh needs a new bind.
class BlendshapePropertyBinding : public WordAnimationBinding
{
public:
    int GetValueType() const override { return kBindingValueFloat; }

    bool GenerateBindingCode(const std::string& attribute, bool isPPtrCurve, std::uint32_t& code) const override
    {
        if (isPPtrCurve || !StartsWith(attribute, "blendShape."))
            return false;
        // Hashes the channel name alone: "blendShape.Smile" becomes the CRC-32 of "Smile".
        code = Crc32(attribute.substr(11));
        return true;
    }
    int BindValue(Object& target, std::uint32_t code, std::intptr_t& word) const override
    {
        Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
        if (mesh == nullptr)
            return kBindingUnbound;
        const auto& channels = mesh->GetBlendShapeData().channels;
        for (std::size_t i = 0; i < channels.size(); ++i)
        {
            // A stored hash of 0 counts as absent, so the name is hashed on the spot. If two
            // channels share a hash, the first one wins.
            const std::uint32_t hash = channels[i].nameHash != 0 ? channels[i].nameHash : Crc32(channels[i].name);
            if (hash == code)
            {
                word = static_cast<std::intptr_t>(i);
                return kBindingValueFloat;
            }
        }
        return kBindingUnbound;
    }
    float GetBoundFloatValue(Object& target, std::intptr_t word) const override
    {
        return static_cast<SkinnedMeshRenderer&>(target).GetBlendShapeWeight(static_cast<std::uint32_t>(word));
    }
    void SetBoundFloatValue(Object& target, std::intptr_t word, float value) const override
    {
        static_cast<SkinnedMeshRenderer&>(target).SetBlendShapeWeight(static_cast<std::uint32_t>(word), value);
    }
    std::string BoundValueToPropertyPath(Object&, std::intptr_t word) const override
    {
        return "m_BlendShapeWeights.Array.data[" + std::to_string(word) + "]";
    }
    std::string PropertyPathToAttribute(Object& target, const std::string& path) const override
    {
        // The class check must come before the cast to SkinnedMeshRenderer below.
        if (!StartsWith(path, "m_BlendShapeWeights.Array.data[") || !target.IsDerivedFrom(kSkinnedMeshRendererClassID))
            return {};
        const long index = std::strtol(path.c_str() + 31, nullptr, 10);
        Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
        // Negative indices are refused before the conversion to size_t, which would turn -1 into a
        // huge value.
        if (mesh == nullptr || index < 0 || static_cast<std::size_t>(index) >= mesh->GetBlendShapeData().channels.size())
            return {};
        return "blendShape." + mesh->GetBlendShapeData().channels[static_cast<std::size_t>(index)].name;
    }
};

// These pointers own the handlers, while the registry is given the same raw pointers. A non-null
// g_MaterialSlots also marks registration as done.
RendererAnimationBinding* g_MaterialSlots = nullptr;
RendererMaterialAnimationBinding* g_MaterialProperties = nullptr;
BlendshapePropertyBinding* g_BlendShapes = nullptr;
} // namespace

void RegisterRendererAnimationBindings()
{
    // A repeated call stops here, so the handlers are not allocated twice.
    if (g_MaterialSlots != nullptr)
        return;
    g_MaterialSlots = new RendererAnimationBinding();
    g_MaterialProperties = new RendererMaterialAnimationBinding();
    g_BlendShapes = new BlendshapePropertyBinding();
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    registry.Register(kRendererClassID, kBindRendererMaterialSlot, g_MaterialSlots);
    registry.Register(kRendererClassID, kBindRendererMaterialProperty, g_MaterialProperties);
    registry.Register(kSkinnedMeshRendererClassID, kBindBlendShapeHandler, g_BlendShapes);
}

void UnregisterRendererAnimationBindings()
{
    // Registry entries go first, so a lookup cannot return a deleted handler. A BoundValue holds a
    // raw handler pointer and must not be used with these handlers afterwards.
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    registry.Unregister(kRendererClassID, kBindRendererMaterialSlot);
    registry.Unregister(kRendererClassID, kBindRendererMaterialProperty);
    registry.Unregister(kSkinnedMeshRendererClassID, kBindBlendShapeHandler);
    delete g_MaterialSlots;
    delete g_MaterialProperties;
    delete g_BlendShapes;
    // Null again, so that a later registration passes its guard.
    g_MaterialSlots = nullptr;
    g_MaterialProperties = nullptr;
    g_BlendShapes = nullptr;
}

} // namespace Orvex
