/*
 * Resolves curve IDs to places in a live object hierarchy and writes sampled floats there. A
 * curve's path leads to a transform, its class and script to an object on that transform's game
 * object, and its attribute to a target plus a packed bind type; SetBoundFloatValue later unpacks
 * that word to choose how to write. Offsets of native fields are found once per class and
 * attribute through a type tree and then reused. Bound curves hold raw addresses and object
 * pointers, so they are usable only while those objects exist.
 */
#include "engine/animation/legacy/CurveBinding.h"

#include "engine/animation/legacy/ClipCurves.h"
#include "engine/animation/legacy/ScriptFieldLookup.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/Renderer.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/transfer/TypeTree.h"

#include <cstdlib>
#include <map>
#include <set>

namespace Orvex
{
namespace
{
// Each step shifts in 4 bits, then clears the top nibble and folds it back into bits 4 to 7, so
// the result stays below 2^28. "ab" gives 0x61, then 0x610 + 0x62 = 0x672. The cast through signed
// char makes bytes above 0x7F sign-extend on every platform, which keeps hashes the same where
// plain char is unsigned.
std::uint32_t ElfHash(const std::string& text)
{
    std::uint32_t h = 0;
    for (char ch : text)
    {
        h = (h << 4) + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(ch)));
        const std::uint32_t g = h & 0xF0000000u;
        h ^= g ^ (g >> 24);
    }
    return h;
}

// A default slot means "not bindable". It is cached like a hit, so a failed attribute does not
// cause a new type tree on every bind.
struct FieldSlot
{
    std::ptrdiff_t offset = -1;
    std::uint32_t kind = kBindUnbound;
};

// Per native class: attribute path -> field slot, found through the class's type tree.
std::map<int, std::map<std::string, FieldSlot>>& FieldCache()
{
    static std::map<int, std::map<std::string, FieldSlot>> cache;
    return cache;
}

std::uint32_t KindOfNode(const TypeTree& node)
{
    if (node.m_Type == "float")
        return kBindFloat;
    if (node.m_Type == "bool")
        return kBindBool;
    // A byte counts as a bool only with this flag set; other bytes stay unbound.
    if (node.m_Type == "UInt8" && (node.m_MetaFlag & 0x100) != 0)
        return kBindBool;
    if (node.m_Type == "PPtr<Material>")
        return kBindMaterialPPtr;
    if (node.m_Type == "PPtr<Sprite>")
        return kBindSpritePPtr;
    return kBindUnbound;
}

FieldSlot LookUpField(Object& object, const std::string& attribute, const char* base, std::size_t limit)
{
    TypeTree tree;
    GenerateTypeTree(object, tree);
    const TypeTree* node = tree.FindChildByPath(attribute);
    FieldSlot slot;
    if (node == nullptr || node->m_DirectPtr == nullptr)
        return slot;
    // The tree was generated from this very object, so the node's pointer minus the object's start
    // is the field's offset. It holds for other instances of the class, which is what makes the
    // slot cacheable.
    const std::ptrdiff_t offset = static_cast<const char*>(node->m_DirectPtr) - base;
    if (offset < 0 || static_cast<std::size_t>(offset) >= limit)
        return slot;
    slot.offset = offset;
    slot.kind = KindOfNode(*node);
    return slot;
}

bool BindField(int classID, Object& object, const std::string& attribute, void*& target, std::uint32_t& bindType)
{
    if (classID == kMonoBehaviourClassID)
    {
        // Script fields live in the script instance; their tree depends on the script.
        auto& behaviour = static_cast<MonoBehaviour&>(object);
        switch (FindScriptValueField(behaviour.GetInstance(), attribute, target))
        {
        case ScriptFieldValueKind::kFloat:
            bindType = kBindFloat;
            return true;
        case ScriptFieldValueKind::kBool:
            bindType = kBindBool;
            return true;
        default:
            return false;
        }
    }
    // The first object bound for a class and attribute decides the cached slot; later ones only
    // add the offset to their own address.
    auto& perClass = FieldCache()[classID];
    auto found = perClass.find(attribute);
    if (found == perClass.end())
        found = perClass
                    .emplace(attribute, LookUpField(object, attribute, reinterpret_cast<const char*>(&object),
                                                    InstanceSizeOf(object)))
                    .first;
    if (found->second.kind == kBindUnbound)
        return false;
    // This may be one of the two PPtr kinds. Binding then succeeds, but SetBoundFloatValue returns
    // false for them.
    bindType = found->second.kind;
    target = reinterpret_cast<char*>(&object) + found->second.offset;
    return true;
}

bool BindMaterialAttribute(const std::string& attribute, void*& target, std::uint32_t& bindType)
{
    std::size_t begin = 0;
    long index = 0;
    // An optional "[n]" prefix selects the material slot: "[2]._Color.g" gives index 2 and
    // property "_Color.g". Without the prefix the slot is 0, and a prefix with no dot after it is
    // refused.
    if (!attribute.empty() && attribute[0] == '[')
    {
        index = std::strtol(attribute.c_str() + 1, nullptr, 10);
        const std::size_t dot = attribute.find('.', 1);
        if (dot == std::string::npos)
            return false;
        begin = dot + 1;
    }
    const std::string property = attribute.substr(begin);
    const std::size_t dot = property.find('.');
    std::uint32_t kind = kBindMaterialFloat, component = 0;
    std::string name = property;
    if (dot != std::string::npos)
    {
        name = property.substr(0, dot);
        const char letter = dot + 1 < property.size() ? property[dot + 1] : '\0';
        const char last = attribute.back();
        kind = kBindMaterialColor;
        // The first letter after the dot picks the component, and for 's' and 'o' the attribute's
        // last character picks the axis: "_MainTex.scale.x" is 0, "scale.y" 1, "offset.x" 2 and
        // "offset.y" 3. An 'r' must end the attribute, so ".rgb" fails.
        switch (letter)
        {
        case 'x': component = 0; break;
        case 'y': component = 1; break;
        case 'z': component = 2; break;
        case 'w': component = 3; break;
        case 'r':
            if (dot + 2 != property.size())
                return false;
            component = 0;
            break;
        case 'g': component = 1; break;
        case 'b': component = 2; break;
        case 'a': component = 3; break;
        case 's':
            kind = kBindMaterialScaleOffset;
            component = last == 'x' ? 0 : 1;
            break;
        case 'o':
            kind = kBindMaterialScaleOffset;
            component = last == 'x' ? 2 : 3;
            break;
        default:
            return false;
        }
    }
    const std::uint32_t id = static_cast<std::uint32_t>(FastPropertyName(name.c_str()).id) & 0xFFFFFFu;
    // Layout: kind in bits 0 to 3, property id in bits 4 to 27, component from bit 28.
    // SetBoundFloatValue takes it apart with the same shifts, so change both together.
    bindType = component << 28 | id << 4 | kind;
    // Slot 0 makes this a null pointer on a successful bind, so success must be read from the
    // return value, not from target.
    target = reinterpret_cast<void*>(static_cast<std::intptr_t>(index));
    return true;
}

Object* ObjectOfCurve(const CurveID& id, Transform& transform)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    switch (id.classID)
    {
    case kMaterialClassID:
        return gameObject->QueryComponentDerivedFrom(kRendererClassID);
    case kGameObjectClassID:
        return gameObject;
    case kMonoBehaviourClassID:
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            if (gameObject->GetComponentClassIDAtIndex(i) != kMonoBehaviourClassID)
                continue;
            auto* behaviour = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(i));
            // A curve without a script takes the first script component.
            if (id.script == nullptr || behaviour->GetScript() == id.script)
                return behaviour;
        }
        return nullptr;
    default:
        return gameObject->QueryComponentDerivedFrom(id.classID);
    }
}

Transform* TransformOfCurve(const CurveID& id, Transform& root)
{
    return id.path.empty() ? &root : root.Find(id.path.c_str());
}

void CollectMarked(Transform& transform, const std::set<Transform*>& marked, std::vector<Transform*>& out)
{
    // Descent stops at a marked transform, so just the topmost animated ones are listed: with A,
    // A/B and C marked, the result is A and C.
    if (marked.count(&transform) != 0)
    {
        out.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectMarked(*transform.GetChild(i), marked, out);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
} // namespace

void CurveID::ComputeHash()
{
    hash = ElfHash(path) ^ 4u ^ ElfHash(attribute);
    // A stored hash of 0 means "not computed yet", so a computed one must never be 0.
    if (hash < 2)
        hash = 2;
}

std::size_t InstanceSizeOf(const Object& object)
{
    const ClassRTTI* rtti = Object::ClassIDToRTTI(object.GetCachedClassID());
    // An unknown class yields 0, which makes LookUpField reject every offset.
    return rtti != nullptr && rtti->instanceSize > 0 ? static_cast<std::size_t>(rtti->instanceSize) : 0;
}

CurveID FloatCurveID(FloatCurve& record)
{
    CurveID id{record.path, record.classID, record.attribute, record.script.Get(), record.hash};
    // A cached hash is reused unchecked, so code that changes the record's path or attribute must
    // also reset the hash to 0.
    if (id.hash == 0)
    {
        id.ComputeHash();
        record.hash = id.hash;
    }
    return id;
}

int CurveIDLookup::Insert(const CurveID& id)
{
    // The next free number is offered, but emplace keeps an existing entry, so a duplicate returns
    // its first number. IDs need their hash computed beforehand, since both the hasher and
    // equality use it.
    auto [it, added] = m_Index.emplace(id, static_cast<int>(m_Keys.size()));
    if (added)
        m_Keys.push_back(id);
    return it->second;
}

int CurveIDLookup::Find(const CurveID& id) const
{
    auto it = m_Index.find(id);
    return it == m_Index.end() ? -1 : it->second;
}

bool BindCurveAttribute(int classID, Object& object, const std::string& attribute, void*& target,
                        std::uint32_t& bindType)
{
    bindType = kBindUnbound;
    if (classID == kGameObjectClassID && attribute == "m_IsActive")
    {
        bindType = kBindGameObjectActive;
        target = &object;
        return true;
    }
    if (classID == kTransformClassID)
    {
        auto& transform = static_cast<Transform&>(object);
        if (attribute == "m_LocalPosition")
            bindType = kBindTransformPosition, target = const_cast<Vector3f*>(&transform.GetLocalPosition());
        else if (attribute == "m_LocalScale")
            bindType = kBindTransformScale, target = const_cast<Vector3f*>(&transform.GetLocalScale());
        else if (attribute == "m_LocalRotation")
            bindType = kBindTransformRotation, target = const_cast<Quaternionf*>(&transform.GetLocalRotation());
        // Other attributes, such as a single component, fall through to the type tree lookup in
        // BindField.
        if (bindType != kBindUnbound)
            return true;
    }
    if (classID == kMaterialClassID)
        return BindMaterialAttribute(attribute, target, bindType);
    if (classID == kSkinnedMeshRendererClassID && StartsWith(attribute, "blendShape."))
    {
        auto& renderer = static_cast<SkinnedMeshRenderer&>(object);
        if (Mesh* mesh = renderer.GetMesh())
        {
            const auto& channels = mesh->GetBlendShapeData().channels;
            // 11 is the length of "blendShape.". The channel's position in the current mesh goes
            // above the kind bits, so channel 3 gives 3 << 4 | 7 = 55. A different mesh may order
            // its channels differently and needs a new bind.
            const std::string name = attribute.substr(11);
            std::size_t index = 0;
            while (index < channels.size() && channels[index].name != name)
                ++index;
            if (index < channels.size())
            {
                bindType = static_cast<std::uint32_t>(index) << 4 | kBindBlendShape;
                target = &object;
                return true;
            }
        }
    }
    return BindField(classID, object, attribute, target, bindType);
}

bool BindSingleCurve(const CurveID& id, BoundCurve& bound, Transform& root)
{
    Transform* transform = TransformOfCurve(id, root);
    Object* object = transform != nullptr ? ObjectOfCurve(id, *transform) : nullptr;
    void* target = nullptr;
    std::uint32_t bindType = 0;
    if (object == nullptr || !BindCurveAttribute(id.classID, *object, id.attribute, target, bindType))
        return false;
    // The output is written only after everything resolved; on failure it keeps its old contents.
    bound.target = target;
    bound.bindType = bindType;
    bound.targetObject = object;
    bound.targetInstanceID = object->GetInstanceID();
    return true;
}

void BindCurves(const CurveIDLookup& lookup, Transform& root, std::vector<BoundCurve>& bound,
                std::vector<Transform*>& animatedTransforms, AnimatedChannelMask& mask)
{
    // Entry i belongs to key i of the lookup. Entries surviving the resize hold old bindings, so
    // four fields are reset below before each attempt; stateMask is not touched. A curve that
    // fails keeps bind type 0, which SetBoundFloatValue answers with false.
    bound.resize(static_cast<std::size_t>(lookup.Size()));
    animatedTransforms.clear();
    mask = 0;
    std::set<Transform*> marked;
    for (int i = 0; i < lookup.Size(); ++i)
    {
        const CurveID& id = lookup.Key(i);
        BoundCurve& curve = bound[static_cast<std::size_t>(i)];
        curve.targetInstanceID = 0;
        curve.target = nullptr;
        curve.bindType = 0;
        curve.targetObject = nullptr;
        if (!BindSingleCurve(id, curve, root))
            continue;
        if (id.classID == kTransformClassID)
        {
            marked.insert(static_cast<Transform*>(curve.targetObject));
            // Prefix matching lets component attributes such as "m_LocalRotation.x" set the
            // channel bit too.
            if (StartsWith(id.attribute, "m_LocalRotation"))
                mask |= 2;
            if (StartsWith(id.attribute, "m_LocalPosition"))
                mask |= 1;
            if (StartsWith(id.attribute, "m_LocalScale"))
                mask |= 8;
        }
    }
    CollectMarked(root, marked, animatedTransforms);
}

bool SetBoundFloatValue(const BoundCurve& bound, float value)
{
    // Values within 0.001 of zero are off and so is NaN, since both comparisons fail; negative
    // values beyond that are on.
    const bool on = value > 0.001f || value < -0.001f;
    switch (BindKindOf(bound.bindType))
    {
    case kBindFloat:
        *static_cast<float*>(bound.target) = value;
        return true;
    case kBindBool:
        *static_cast<std::uint8_t*>(bound.target) = on ? 1 : 0;
        return true;
    case kBindBlendShape:
        static_cast<SkinnedMeshRenderer*>(bound.targetObject)->SetBlendShapeWeight(bound.bindType >> 4, value);
        return true;
    case kBindGameObjectActive:
        static_cast<GameObject*>(bound.targetObject)->SetActive(on);
        return true;
    case kBindMaterialFloat:
    case kBindMaterialColor:
    case kBindMaterialScaleOffset: {
        auto* renderer = static_cast<Renderer*>(bound.targetObject);
        const int index = static_cast<int>(reinterpret_cast<std::intptr_t>(bound.target));
        // The index came from the attribute's text and was not compared with the renderer's
        // material count when binding, so it is checked at each write.
        if (index < 0 || index >= renderer->GetMaterialCount())
            return false;
        Material* material = renderer->GetMaterial(index);
        if (material == nullptr)
            return false;
        Material* instance = Material::GetInstantiatedMaterial(material, renderer->GetInstanceID(), true);
        // When another material comes back, the slot must switch to it, or the value would be set
        // on a material this renderer does not use.
        if (instance != material)
            renderer->SetMaterial(instance, index);
        FastPropertyName name;
        name.id = static_cast<std::int32_t>((bound.bindType >> 4) & 0xFFFFFFu);
        const int component = static_cast<int>(bound.bindType >> 28);
        if (BindKindOf(bound.bindType) == kBindMaterialFloat)
            instance->SetFloat(name, value);
        else if (BindKindOf(bound.bindType) == kBindMaterialColor)
            instance->SetColorComponent(name, component, value);
        else
            instance->SetTexturePlacementComponent(name, component, value);
        return true;
    }
    default:
        return false;
    }
}

void NotifyBoundTargetAfterWrite(const BoundCurve& bound)
{
    // Float and bool kinds are poked straight into memory, so the object has to be told
    // afterwards. The other writable kinds go through the object's own setters.
    const std::uint32_t kind = BindKindOf(bound.bindType);
    if ((kind == kBindFloat || kind == kBindBool) && bound.targetObject != nullptr)
        bound.targetObject->AwakeAfterLoad(static_cast<AwakeFromLoadMode>(16));
}

void ClearBindingFieldCache()
{
    FieldCache().clear();
}

} // namespace Orvex
