/*
 * Merges the bindings of a controller's clips into one numbered set of values and records, for
 * each clip, which of its curves feeds which value. BuildAnimationSetBindings first runs Collect
 * over the clips to classify each distinct binding as varying or constant, then gives it a kind
 * and a slot, and only then fills the clip tables, which need those slots. The value description,
 * layer masks and parameter map follow from the same order, so slot numbers agree between them.
 * The shared state is a map keyed by CompareGenericBindings. The runtime records come from the
 * caller's allocator and go back to it in DestroyAnimationSetBindings.
 */
#include "engine/animation/controller/AnimationSetBindings.h"

#include "engine/animation/runtime/ConstantNameTable.h"
#include "engine/animation/runtime/ValueArrays.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace Orvex
{
namespace
{
constexpr std::uint16_t kTransformClass = 4;
constexpr std::uint16_t kAnimatorClass = 95;
// An Animator binding of this type gets no slot: its Entry keeps kValueNone and index -1, so no
// clip table refers to it. Its curve still counts in the curve numbering.
constexpr std::uint8_t kSkippedAnimatorType = 8;

// A binding moves only upwards through these states as clips are collected; once it varies, no
// later clip makes it constant again.
enum BindingState
{
    kUnseen = 0,
    kConstant = 2,
    kVaries = 3,
};

// What is known of one distinct binding across the clips. The index is its slot among values of
// the same kind, and the floats matter only while the state is kConstant.
struct Entry
{
    std::uint32_t kind = kValueNone;
    std::int32_t index = -1;
    int state = kUnseen;
    float values[4] = {};
};

struct Less
{
    bool operator()(const GenericBinding& a, const GenericBinding& b) const { return CompareGenericBindings(a, b); }
};

using BindingMap = std::map<GenericBinding, Entry, Less>;

std::uint32_t TransformKind(std::uint32_t attribute)
{
    return attribute == 3 ? kValueScale : attribute == 2 ? kValueQuaternion : kValuePosition;
}

// Walks one clip's bindings with c as the number of the current binding's first curve. Curves
// below variedCurveCount are sampled, the rest are constants. With a count of 3, a position
// followed by a rotation puts the position at curves 0 to 2, which varies, and the rotation at
// curve 3, which reads constants 0 to 3.
void Collect(const ClipBindingSource& clip, BindingMap& map)
{
    std::uint32_t c = 0;
    for (const GenericBinding& binding : *clip.bindings)
    {
        const int n = GetBindingCurveCount(binding);
        Entry& entry = map[binding];
        // Bindings other than transforms count as varying even when their curve is constant, so
        // default values are kept for transform channels alone.
        if (c < clip.variedCurveCount || binding.classID != kTransformClass)
            entry.state = kVaries;
        else
        {
            float values[4] = {};
            const std::uint32_t at = c - clip.variedCurveCount;
            // A constant beyond the end of the clip's array is read as 0.
            for (int i = 0; i < n; ++i)
                values[i] = at + i < clip.constantCount ? clip.constants[at + i] : 0.0f;
            // The first clip that holds the channel constant sets its values, and a later clip
            // with other values makes it vary. The comparison is by bytes, so 0.0 and -0.0 count
            // as different.
            if (entry.state == kUnseen)
            {
                std::memcpy(entry.values, values, sizeof values);
                entry.state = kConstant;
            }
            else if (entry.state == kConstant && std::memcmp(entry.values, values, sizeof(float) * n) != 0)
                entry.state = kVaries;
        }
        c += n;
    }
}

// A cell of -1 means that the clip has no curve for that slot. When the allocation fails the fill
// covers an empty range and null is returned.
std::int16_t* NewTable(kinemora::memory::Allocator& allocator, std::uint32_t count)
{
    std::int16_t* table = allocator.ConstructArray<std::int16_t>(count);
    std::fill(table, table + (table ? count : 0), std::int16_t(-1));
    return table;
}

// Writes, for each slot this clip drives, the number of the binding's first curve. The order of
// kKinds must match the order of the counts passed in. A kind without slots, or whose table could
// not be allocated, stays null and is skipped.
void FillClipEntry(const ClipBindingSource& clip, const BindingMap& map, const std::uint32_t* counts,
                   AnimationSetClip& entry, kinemora::memory::Allocator& allocator)
{
    static constexpr std::uint32_t kKinds[kBoundKindCount] = {kValuePosition, kValueQuaternion, kValueScale,
                                                              kValueFloat, kValueInt};
    for (int k = 0; k < kBoundKindCount; ++k)
        entry.curves[k] = counts[k] ? NewTable(allocator, counts[k]) : nullptr;
    std::uint32_t c = 0, evaluated = 0;
    for (const GenericBinding& binding : *clip.bindings)
    {
        const Entry& e = map.at(binding);
        for (int k = 0; k < kBoundKindCount; ++k)
            if (e.kind == kKinds[k] && e.index >= 0 && entry.curves[k])
                entry.curves[k][e.index] = static_cast<std::int16_t>(c);
        c += GetBindingCurveCount(binding);
        // Evaluation has to reach the last curve of the last varying binding. A channel that is
        // constant in this clip but varies in the set counts too: a sampled position followed by
        // such a rotation gives 3 + 4 = 7 curves.
        if (e.state == kVaries)
            evaluated = std::max(evaluated, c);
    }
    // Curves named by the clip's own index array must be evaluated as well, even if no varying
    // binding needs them. An index of -1 becomes 0 and changes nothing.
    if (clip.constant)
        for (std::int32_t index : clip.constant->m_IndexArray)
            evaluated = std::max<std::int64_t>(evaluated, std::int64_t(index) + 1);
    entry.boundCurveCount = evaluated;
}

// Copies the instance IDs, so the table does not depend on the source vector afterwards. With no
// references, or when the allocation fails, the entry is left as it was.
void SetObjectReferences(const ClipBindingSource& clip, AnimationSetClip& entry, kinemora::memory::Allocator& allocator)
{
    if (!clip.objectReferences || clip.objectReferences->empty())
        return;
    const std::uint32_t count = static_cast<std::uint32_t>(clip.objectReferences->size());
    std::int32_t* table = allocator.ConstructArray<std::int32_t>(count);
    if (!table)
        return;
    std::copy(clip.objectReferences->begin(), clip.objectReferences->end(), table);
    entry.integerTable = table;
    entry.integerCount = count;
}

// Without a mask, or with an empty one, each value is included, and floats are not subject to the
// mask at all. A transform value carries its path as m_ID and needs an element with the same path
// hash and a weight above 0.
bool IncludedByMask(const LayerConstant& layer, const ValueConstant& value)
{
    const SkeletonMask* mask = layer.m_SkeletonMask.Get();
    if (!mask || mask->m_Count == 0 || value.m_Type == kValueFloat)
        return true;
    for (std::uint32_t i = 0; i < mask->m_Count; ++i)
        if (mask->m_Data[i].m_Weight > 0.0f && mask->m_Data[i].m_PathHash == value.m_ID)
            return true;
    return false;
}
} // namespace

// These widths define the curve numbering: Collect and FillClipEntry both add them up, so a change
// here shifts the curves of each binding that follows.
int GetBindingCurveCount(const GenericBinding& binding)
{
    if (binding.classID == kTransformClass)
        return binding.attribute == 2 ? 4 : (binding.attribute == 1 || binding.attribute == 3) ? 3 : 1;
    return 1;
}

// Orders the map and also decides which bindings are the same one. Transforms are compared by
// attribute and path alone, so the same channel in several clips shares one Entry, and positions
// come before rotations and rotations before scales.
bool CompareGenericBindings(const GenericBinding& a, const GenericBinding& b)
{
    if (a.classID == kTransformClass && b.classID == kTransformClass)
        return a.attribute != b.attribute ? a.attribute < b.attribute : a.path < b.path;
    // The key -1 puts transforms ahead of the other classes.
    auto classKey = [](const GenericBinding& g) { return g.classID == kTransformClass ? -1 : int(g.classID); };
    if (classKey(a) != classKey(b))
        return classKey(a) < classKey(b);
    if (a.isPPtrCurve != b.isPPtrCurve)
        return a.isPPtrCurve < b.isPPtrCurve;
    if (a.customType != b.customType)
        return a.customType < b.customType;
    if (a.path != b.path)
        return a.path < b.path;
    if (a.script.GetInstanceID() != b.script.GetInstanceID())
        return a.script.GetInstanceID() < b.script.GetInstanceID();
    return a.attribute < b.attribute;
}

AnimationSetBindings* BuildAnimationSetBindings(const ControllerConstant* constant,
                                                const std::vector<ClipBindingSource>& clips,
                                                kinemora::memory::Allocator& allocator)
{
    if (!constant)
        return nullptr;
    AnimationSetCore* set = AnimationSetCore::Create(*constant, static_cast<std::uint32_t>(clips.size()), allocator);
    if (!set)
        return nullptr;
    set->integerStride = 4;
    BindingMap map;
    for (std::uint32_t c = 0; c < set->clipCount; ++c)
    {
        // A clip that plays nothing is passed over but keeps its place, so clip numbers in the set
        // match positions in the clips vector.
        if (!clips[c].constant || !clips[c].bindings)
            continue;
        set->clips[c].constant = clips[c].constant;
        set->clips[c].clipIndex = static_cast<std::int32_t>(c);
        Collect(clips[c], map);
    }

    // Varying bindings first, then the constant ones, each in map order.
    std::vector<std::pair<const GenericBinding*, Entry*>> ordered;
    // The pointers stay valid because std::map does not move its nodes. Writing kind and index
    // through them updates the entries that FillClipEntry later looks up.
    for (int pass : {kVaries, kConstant})
        for (auto& [binding, entry] : map)
            if (entry.state == pass)
                ordered.emplace_back(&binding, &entry);

    auto* bindings = new AnimationSetBindings;
    std::uint32_t counts[kValueNone + 1] = {};
    for (auto& [binding, entry] : ordered)
    {
        if (binding->classID == kTransformClass)
        {
            entry->kind = TransformKind(binding->attribute);
            bindings->transformBindings.push_back({binding->path, binding->attribute});
            // Varying bindings come first, so the last one to pass here leaves the number of
            // leading animated transforms.
            if (entry->state == kVaries)
                bindings->animatedTransformCount = static_cast<std::int32_t>(bindings->transformBindings.size());
            else
                bindings->defaultValues.insert(bindings->defaultValues.end(), entry->values,
                                               entry->values + GetBindingCurveCount(*binding));
        }
        else if (binding->isPPtrCurve)
        {
            entry->kind = kValueInt;
            bindings->pptrBindings.push_back(*binding);
        }
        else if (binding->classID == kAnimatorClass && binding->customType == kSkippedAnimatorType)
            continue;
        else
        {
            entry->kind = kValueFloat;
            bindings->floatBindings.push_back(*binding);
        }
        // Slots are counted for each kind apart. A varying position, a varying rotation and a
        // constant position, in that order, get position slot 0, rotation slot 0 and position slot
        // 1.
        entry->index = static_cast<std::int32_t>(counts[entry->kind]++);
    }

    const std::uint32_t kindCounts[kBoundKindCount] = {counts[kValuePosition], counts[kValueQuaternion],
                                                       counts[kValueScale], counts[kValueFloat], counts[kValueInt]};
    for (std::uint32_t c = 0; c < set->clipCount; ++c)
        if (set->clips[c].constant)
        {
            FillClipEntry(clips[c], map, kindCounts, set->clips[c], allocator);
            SetObjectReferences(clips[c], set->clips[c], allocator);
        }

    // The value description: floats, object references, then transforms.
    const std::uint32_t total = static_cast<std::uint32_t>(
        bindings->floatBindings.size() + bindings->pptrBindings.size() + bindings->transformBindings.size());
    ValueArrayConstant* values = CreateValueArrayConstant(kValueNone, total, allocator);
    std::uint32_t v = 0, transformIndex[kValueNone + 1] = {};
    for (std::uint32_t i = 0; values && i < bindings->floatBindings.size(); ++i, ++v)
        values->m_ValueArray[v] = {bindings->floatBindings[i].attribute, 0, kValueFloat, i};
    for (std::uint32_t i = 0; values && i < bindings->pptrBindings.size(); ++i, ++v)
        values->m_ValueArray[v] = {bindings->pptrBindings[i].attribute, 0, kValueInt, i};
    for (const TransformBinding& t : bindings->transformBindings)
    {
        if (!values)
            break;
        // Counting again in the same order gives each transform the slot it received as
        // entry->index, so the description and the clip tables agree.
        const std::uint32_t kind = TransformKind(t.attribute);
        values->m_ValueArray[v++] = {t.path, 0, kind, transformIndex[kind]++};
    }
    set->genericValues = values;

    for (std::uint32_t l = 0; values && l < set->layerCount; ++l)
    {
        ValuePresenceMask* mask = CreateValuePresenceMask(*values, allocator);
        set->layerMasks[l] = mask;
        if (!mask)
            continue;
        std::uint32_t next[kValueNone + 1] = {};
        for (std::uint32_t i = 0; i < values->m_Count; ++i)
        {
            const ValueConstant& value = values->m_ValueArray[i];
            const bool on = IncludedByMask(*constant->m_LayerArray[l], value);
            // Values of one type appear in slot order, so a running count for each type finds the
            // place in the mask array.
            const std::uint32_t slot = next[value.m_Type]++;
            OffsetPtr<bool>* array = value.m_Type == kValueFloat        ? &mask->m_FloatValues
                                     : value.m_Type == kValueInt        ? &mask->m_IntValues
                                     : value.m_Type == kValuePosition   ? &mask->m_PositionValues
                                     : value.m_Type == kValueQuaternion ? &mask->m_QuaternionValues
                                                                        : &mask->m_ScaleValues;
            (*array)[slot] = on;
        }
    }

    for (std::uint32_t i = 0; i < bindings->floatBindings.size(); ++i)
    {
        const GenericBinding& binding = bindings->floatBindings[i];
        if (binding.classID != kAnimatorClass)
            continue;
        // A float curve on the Animator whose attribute matches a controller parameter drives that
        // parameter; the map leads from the parameter to the float slot.
        const std::int32_t parameter = FindValueIndex(constant->m_Values.Get(), binding.attribute);
        if (parameter >= 0 && static_cast<std::uint32_t>(parameter) < set->parameterCount)
            set->parameterMap[parameter] = static_cast<std::int32_t>(i);
    }
    const std::int32_t gravity = FindValueIndex(values, GetConstantNameID(kGravityWeightNameIndex));
    // What is kept is the slot within the value's kind, not the position in the whole value array;
    // -1 means that no clip animates it.
    set->gravityWeightIndex = gravity >= 0 ? static_cast<std::int32_t>(values->m_ValueArray[gravity].m_Index) : -1;
    bindings->set = set;
    return bindings;
}

void DestroyAnimationSetBindings(AnimationSetBindings* bindings, kinemora::memory::Allocator& allocator)
{
    if (!bindings)
        return;
    // Must be given the allocator that the set was built with. The set is released first, while
    // the record that points to it still exists.
    AnimationSetCore::Destroy(bindings->set, allocator);
    delete bindings;
}

} // namespace Orvex
