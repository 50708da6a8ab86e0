/*
 * Turns paths and attributes into hashed bindings, resolves those against a transform's game
 * object, and reads or writes the bound values. Each binding takes one of several routes: a
 * registered custom handler, a script field, the game object's active state, or a field of a
 * native component. Field routes search a list sorted by hash, built once per class and kept until
 * ClearFieldBindingLists. The hash made from an attribute's text must equal the one built from the
 * type tree or script fields, because names are not compared.
 */
#include "engine/animation/legacy/GenericValueBinding.h"

#include "engine/animation/legacy/CurveBinding.h"
#include "engine/animation/legacy/ScriptFieldLookup.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/scripting/AnimationBinding.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingMethod.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/transfer/TypeTree.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <vector>

namespace Orvex
{
namespace
{
// These numbers are separate from BindKind: 7 is the active state here but a blend shape there.
// Custom bindings put their type number in the same kind field, so the two sets must not overlap.
constexpr int kKindFloat = 5;
constexpr int kKindBool = 6;
constexpr int kKindActive = 7;
constexpr int kKindScriptReference = 9;

// One bindable field of a class. The offset counts from the native object, or from the script
// instance in lists made for scripts.
struct FieldBinding
{
    std::uint32_t hash = 0;
    std::ptrdiff_t offset = 0;
    int kind = 0;
    int referencedClassID = -1; // kind 9: class of the objects the field takes
};

using FieldBindingList = std::vector<FieldBinding>;

std::map<int, FieldBindingList>& ClassLists()
{
    static std::map<int, FieldBindingList> lists;
    return lists;
}

// Keyed by class pointer, so an entry is meaningful only while that scripting class stays loaded.
std::map<ScriptingClassPtr, FieldBindingList>& ScriptLists()
{
    static std::map<ScriptingClassPtr, FieldBindingList> lists;
    return lists;
}

int KindOf(const TypeTree& node)
{
    // Nodes with this flag are not bindable themselves, but CollectFields still visits their
    // children.
    if ((node.m_MetaFlag & 0x800000) != 0)
        return 0;
    if (node.m_Type == "float")
        return kKindFloat;
    if (node.m_Type == "bool" || (node.m_Type == "UInt8" && (node.m_MetaFlag & 0x100) != 0))
        return kKindBool;
    return 0;
}

// Field-path hashes continue the parent's CRC with "." and the child's name.
void CollectFields(const TypeTree& node, uLong parentCrc, bool topLevel, const char* base, std::size_t limit,
                   FieldBindingList& out)
{
    for (const TypeTree& child : node.m_Children)
    {
        uLong crc = parentCrc;
        if (!topLevel)
            crc = crc32(crc, reinterpret_cast<const Bytef*>("."), 1);
        // Continuing a CRC over the pieces equals hashing the joined text, so child x of m_A gets
        // AnimationHash("m_A.x"). The root's own name is left out, and top-level fields get no
        // leading dot.
        crc = crc32(crc, reinterpret_cast<const Bytef*>(child.m_Name.data()), static_cast<uInt>(child.m_Name.size()));
        const int kind = KindOf(child);
        if (kind != 0 && child.m_DirectPtr != nullptr)
        {
            const std::ptrdiff_t offset = static_cast<const char*>(child.m_DirectPtr) - base;
            // Only addresses inside the object itself give an offset that is valid for other
            // instances.
            if (offset >= 0 && static_cast<std::size_t>(offset) < limit)
                out.push_back({static_cast<std::uint32_t>(crc), offset, kind});
        }
        CollectFields(child, crc, false, base, limit, out);
    }
}

FieldBindingList BuildList(Object& object, const char* base, std::size_t limit)
{
    TypeTree tree;
    GenerateTypeTree(object, tree);
    FieldBindingList list;
    CollectFields(tree, crc32(0L, Z_NULL, 0), true, base, limit, list);
    // FindField does a binary search by hash and depends on this order.
    std::sort(list.begin(), list.end(), [](const FieldBinding& a, const FieldBinding& b) { return a.hash < b.hash; });
    return list;
}

// The engine class a managed class stands for: the nearest class in its base
// chain that is a registered engine class; 0 outside the engine's objects.
int EngineClassIDOf(ScriptingClassPtr klass)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    if (klass == nullptr || common == nullptr || common->Class(kCommonEngineObject) == nullptr ||
        !ScriptingClassIsSubclassOf(klass, common->Class(kCommonEngineObject)))
        return 0;
    // Tested before the name walk, so every script class gives the same ID and BuildScriptList can
    // leave script references out.
    if (common->Class(kCommonMonoBehaviour) != nullptr &&
        ScriptingClassIsSubclassOf(klass, common->Class(kCommonMonoBehaviour)))
        return kMonoBehaviourClassID;
    // Names are matched without a namespace; the subclass test above keeps unrelated classes with
    // an engine class's name from getting this far.
    for (ScriptingClassPtr k = klass; k != nullptr; k = ScriptingClassGetParent(k))
        if (const int id = Object::StringToClassID(ScriptingClassGetName(k)); id > 0)
            return id;
    return 0;
}

FieldBindingList BuildScriptList(ScriptingClassPtr klass)
{
    FieldBindingList list;
    ForEachScriptValueField(klass, [&](const std::string& path, std::size_t offset, ScriptFieldValueKind kind) {
        list.push_back({AnimationHash(path), static_cast<std::ptrdiff_t>(offset),
                        kind == ScriptFieldValueKind::kBool ? kKindBool : kKindFloat, -1});
    });
    // Top-level fields holding engine objects take object-reference curves.
    ForEachScriptClassField(klass, [&](const std::string& name, std::size_t offset, ScriptingClassPtr fieldClass) {
        const int classID = EngineClassIDOf(fieldClass);
        if (classID > 0 && classID != kMonoBehaviourClassID)
            list.push_back({AnimationHash(name), static_cast<std::ptrdiff_t>(offset), kKindScriptReference, classID});
    });
    std::sort(list.begin(), list.end(), [](const FieldBinding& a, const FieldBinding& b) { return a.hash < b.hash; });
    return list;
}

int FindField(const FieldBindingList& list, const GenericBinding& binding, Object& target, char* base,
              BoundValue& out)
{
    // Finds the first entry whose hash is not below the attribute's; the test that follows rejects
    // a mere neighbour. It also refuses a float curve on a reference field and an object curve on
    // a value field.
    auto it = std::lower_bound(list.begin(), list.end(), binding.attribute,
                               [](const FieldBinding& f, std::uint32_t hash) { return f.hash < hash; });
    const bool reference = it != list.end() && it->kind == kKindScriptReference;
    if (it == list.end() || it->hash != binding.attribute || (binding.isPPtrCurve != 0) != reference)
    {
        out = BoundValue();
        return kBindingUnbound;
    }
    out.targetObject = &target;
    out.target = reinterpret_cast<std::intptr_t>(base + it->offset);
    out.kind = it->kind;
    // For references the return code is the class ID of the objects the field accepts, not one of
    // the value codes.
    if (reference)
        return it->referencedClassID;
    return it->kind == kKindBool ? kBindingValueBool : kBindingValueFloat;
}

MonoBehaviour* FindScriptComponent(GameObject& gameObject, const GenericBinding& binding)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != kMonoBehaviourClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(i));
        // A binding without a script matches the first script component found.
        if (binding.script.IsNull() || behaviour->GetScriptInstanceID() == binding.script.GetInstanceID())
            return behaviour;
    }
    return nullptr;
}

Object* FindBindingObject(GameObject& gameObject, const GenericBinding& binding)
{
    if (binding.classID == kMonoBehaviourClassID)
        return FindScriptComponent(gameObject, binding);
    return gameObject.QueryComponentDerivedFrom(binding.classID);
}

int BindCustom(const GenericBinding& binding, GameObject& gameObject, BoundValue& out)
{
    IAnimationBinding* handler = GetAnimationBindingRegistry().FindByKind(binding.customType);
    Object* object = FindBindingObject(gameObject, binding);
    if (handler == nullptr || object == nullptr)
        return kBindingUnbound;
    // The handler fills this word during binding and gets it back as bound.target with each read
    // and write. Its meaning belongs to the handler, so it need not be an address.
    std::intptr_t word = 0;
    const int code = handler->BindValue(*object, binding.attribute, word);
    if (code == kBindingUnbound)
        return kBindingUnbound;
    // Written only on success; the failure returns above leave out as it was, unlike FindField,
    // which resets it.
    out = {word, binding.customType, handler, object};
    return code;
}

int BindScriptField(const GenericBinding& binding, GameObject& gameObject, BoundValue& out)
{
    MonoBehaviour* behaviour = FindScriptComponent(gameObject, binding);
    ScriptingObjectPtr instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
    if (instance == nullptr)
    {
        out = BoundValue();
        return kBindingUnbound;
    }
    ScriptingClassPtr klass = behaviour->GetScriptClass();
    auto found = ScriptLists().find(klass);
    if (found == ScriptLists().end())
        found = ScriptLists().emplace(klass, BuildScriptList(klass)).first;
    // Offsets are relative to the script instance, while targetObject is set to the behaviour that
    // owns it.
    return FindField(found->second, binding, *behaviour, reinterpret_cast<char*>(instance), out);
}

int BindClassField(const GenericBinding& binding, GameObject& gameObject, BoundValue& out)
{
    Component* component = gameObject.QueryComponentDerivedFrom(binding.classID);
    if (component == nullptr)
        return kBindingUnbound;
    // The list is measured on the first component bound for this class ID and reused with the
    // address of each later one.
    auto found = ClassLists().find(binding.classID);
    if (found == ClassLists().end())
        found = ClassLists()
                    .emplace(binding.classID, BuildList(*component, reinterpret_cast<const char*>(component),
                                                        InstanceSizeOf(*component)))
                    .first;
    return FindField(found->second, binding, *component, reinterpret_cast<char*>(component), out);
}

bool On(float value)
{
    // Same dead zone as for legacy curves: 0.001 or less either side of zero, and NaN, are off.
    return value > 0.001f || value < -0.001f;
}
} // namespace

std::uint32_t AnimationHash(const std::string& text)
{
    // Empty text hashes to 0, which is how BindGenericFloatBinding recognises the root's path.
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

void GenerateGenericBinding(const std::string& path, int classID, const std::string& attribute, bool isPPtrCurve,
                            GenericBinding& out)
{
    // Starts as a plain field binding, which stays in force when no handler accepts the attribute.
    // The script member is not set here.
    out.path = AnimationHash(path);
    out.attribute = AnimationHash(attribute);
    out.classID = static_cast<std::uint16_t>(classID);
    out.customType = 0;
    out.isPPtrCurve = isPPtrCurve ? 1 : 0;
    for (int kind = 0; kind < kBindCustomTypeCount; ++kind)
    {
        // A handler registered for a base class serves the derived classes too.
        IAnimationBinding* handler = nullptr;
        // For one kind the nearest class wins, but kinds are the outer loop: a lower kind found on
        // a base class beats a higher one on the class itself.
        for (int id = classID; id > 0 && handler == nullptr; id = Object::GetSuperClassID(id))
            handler = GetAnimationBindingRegistry().Find(id, kind);
        // Preset to the plain hash, so a handler that accepts without changing the code keeps it.
        std::uint32_t code = out.attribute;
        if (handler != nullptr && handler->GenerateBindingCode(attribute, isPPtrCurve, code))
        {
            out.customType = static_cast<std::uint8_t>(kind);
            out.attribute = code;
            return;
        }
    }
}

// The transform must already be the one the binding's path names; the path is used here only to
// detect the root. Custom types are tested first, so a handler takes precedence over a field of
// the same class.
int BindGenericFloatBinding(const GenericBinding& binding, Transform& transform, BoundValue& out)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr)
        return kBindingUnbound;
    if (binding.customType != 0)
        return BindCustom(binding, *gameObject, out);
    if (binding.classID == kMonoBehaviourClassID)
        return BindScriptField(binding, *gameObject, out);
    // Reported as a float without writing out, so the caller must not expect a target in it.
    if (binding.classID == kAnimatorClassID)
        return kBindingValueFloat;
    if (binding.classID == kGameObjectClassID)
    {
        // The root object's own active state is never animated.
        if (binding.attribute != AnimationHash("m_IsActive") || binding.path == 0)
            return kBindingUnbound;
        out = {0, kKindActive, nullptr, gameObject};
        return kBindingValueBool;
    }
    return BindClassField(binding, *gameObject, out);
}

// Lists for native classes contain no reference fields, so object curves bind only through a
// handler or a script field.
int BindGenericPPtrBinding(const GenericBinding& binding, Transform& transform, BoundValue& out)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr)
        return kBindingUnbound;
    if (binding.customType != 0)
        return BindCustom(binding, *gameObject, out);
    if (binding.classID == kMonoBehaviourClassID)
        return BindScriptField(binding, *gameObject, out);
    return kBindingUnbound;
}

float GetBoundFloat(const BoundValue& bound)
{
    switch (bound.kind)
    {
    case kKindActive:
        return static_cast<GameObject*>(bound.targetObject)->IsActive() ? 1.0f : 0.0f;
    case kKindBool:
        return *reinterpret_cast<const std::uint8_t*>(bound.target) != 0 ? 1.0f : 0.0f;
    case kKindFloat:
        return *reinterpret_cast<const float*>(bound.target);
    default:
        // Custom types arrive here; a binding with neither a known kind nor a handler reads as 0.
        return bound.handler != nullptr ? bound.handler->GetBoundFloatValue(*bound.targetObject, bound.target) : 0.0f;
    }
}

// Returns true only when a directly written field changed its stored value. False is not a
// failure: the active state and handlers return it even after a successful write.
bool SetBoundFloat(const BoundValue& bound, float value)
{
    switch (bound.kind)
    {
    case kKindActive:
        static_cast<GameObject*>(bound.targetObject)->SetActive(On(value));
        return false;
    case kKindBool: {
        auto& byte = *reinterpret_cast<std::uint8_t*>(bound.target);
        const std::uint8_t next = On(value) ? 1 : 0;
        const bool changed = byte != next;
        byte = next;
        return changed;
    }
    case kKindFloat: {
        auto& field = *reinterpret_cast<float*>(bound.target);
        // NaN compares unequal to itself, so writing it reports a change each time.
        const bool changed = field != value;
        field = value;
        return changed;
    }
    default:
        if (bound.handler != nullptr)
            bound.handler->SetBoundFloatValue(*bound.targetObject, bound.target, value);
        return false;
    }
}

int GetBoundPPtr(const BoundValue& bound)
{
    if (bound.kind == kKindScriptReference)
    {
        ScriptingObjectPtr current = *reinterpret_cast<ScriptingObjectPtr*>(bound.target);
        // An empty field reads as instance ID 0.
        return current != nullptr ? ScriptingObjectGetInstanceID(current) : 0;
    }
    return bound.handler != nullptr ? bound.handler->GetBoundPPtrValue(*bound.targetObject, bound.target) : 0;
}

// Mirrors SetBoundFloat: true means that a script field now holds a different wrapper, and
// handlers report false. The object must be of the class whose ID was returned by the bind.
bool SetBoundPPtr(const BoundValue& bound, int instanceID)
{
    if (bound.kind == kKindScriptReference)
    {
        // The collector never moves objects, so the field is stored directly.
        auto& field = *reinterpret_cast<ScriptingObjectPtr*>(bound.target);
        ScriptingObjectPtr next = ScriptingWrapperFor(InstanceIDToObject(instanceID));
        const bool changed = field != next;
        field = next;
        return changed;
    }
    if (bound.handler != nullptr)
        bound.handler->SetBoundPPtrValue(*bound.targetObject, bound.target, instanceID);
    return false;
}

// Later binds rebuild the lists on demand. Values already bound carry their own addresses and do
// not refer to them.
void ClearFieldBindingLists()
{
    ClassLists().clear();
    ScriptLists().clear();
}

} // namespace Orvex
