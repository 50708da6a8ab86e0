/*
 * Connects the bindings of an animation set to the objects of a transform hierarchy and moves
 * values both ways. CreateControllerBindingsFromHierarchy hashes every transform path, matches the
 * hashes to the bindings and watches the objects it found, so that a destroyed one is dropped from
 * the records. ReadBindingDefaults then takes the current scene values into a ValueArray, and the
 * write functions put such arrays back. Readers and writers share one numbering: positions,
 * rotations and scales are counted separately in binding order, and missing objects are counted
 * too.
 */
#include "engine/animation/controller/SceneBindings.h"

#include "engine/animation/Float4.h"
#include "engine/core/object/Object.h"
#include "engine/core/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <zlib.h>

namespace Orvex
{
namespace
{
// A constant channel counts as unchanged while each of its floats is less than this far from the
// current value.
constexpr float kTrimTolerance = 1e-5f;
// The mode a component hears after the animator wrote its fields.
constexpr AwakeFromLoadMode kAwakeAfterAnimatedWrite = static_cast<AwakeFromLoadMode>(16);

// Walks the hierarchy depth first, parents before children, extending the parent's CRC-32 by each
// name. The root's own name is left out and its hash is 0, so a child "Hips" hashes as "Hips" and
// its child "Spine" as "Hips/Spine".
void Collect(Transform& transform, std::uint32_t crc, bool isRoot, std::vector<TransformPathEntry>& entries)
{
    entries.push_back({isRoot ? 0u : crc, &transform});
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        if (!child)
            continue;
        std::uint32_t state = crc;
        // Children of the root get no leading slash; deeper names are separated by one.
        if (!isRoot)
            state = static_cast<std::uint32_t>(crc32(state, reinterpret_cast<const Bytef*>("/"), 1));
        const char* name = child->GetName();
        state = static_cast<std::uint32_t>(
            crc32(state, reinterpret_cast<const Bytef*>(name), static_cast<uInt>(std::strlen(name))));
        Collect(*child, state, false, entries);
    }
}

// The transform's current channel as up to four floats.
int CurrentValues(const Transform& transform, std::uint32_t attribute, float* out)
{
    if (attribute == 2)
    {
        const Quaternionf& q = transform.GetLocalRotation();
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        return 4;
    }
    // Any attribute other than 1 and 2 is read as scale.
    const Vector3f& v = attribute == 1 ? transform.GetLocalPosition() : transform.GetLocalScale();
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
    return 3;
}

// Maps attribute 1, 2 or 3 to counter 0, 1 or 2 for the separate numbering of positions, rotations
// and scales.
int ChannelSlot(std::uint32_t attribute)
{
    return attribute == 1 ? 0 : attribute == 2 ? 1 : 2;
}

// Here n is the index within the channel's own kind, not the binding index. An n past the end of
// the array, or an unknown attribute, writes nothing.
void WriteChannel(Transform& transform, std::uint32_t attribute, std::uint32_t n, const ValueArray& values)
{
    if (attribute == 1 && n < values.m_PositionCount)
    {
        const float4& p = values.m_PositionValues[n];
        transform.SetLocalPosition(Vector3f(p.x, p.y, p.z));
    }
    else if (attribute == 2 && n < values.m_QuaternionCount)
    {
        // Normalized first, so the transform receives a unit rotation even if the stored value has
        // drifted from length 1.
        const float4 q = QuatNormalize(values.m_QuaternionValues[n]);
        transform.SetLocalRotation(Quaternionf(q.x, q.y, q.z, q.w));
    }
    else if (attribute == 3 && n < values.m_ScaleCount)
    {
        const float4& s = values.m_ScaleValues[n];
        transform.SetLocalScale(Vector3f(s.x, s.y, s.z));
    }
}

void OnBoundObjectEvent(void* userData, Object* sender, int event)
{
    if (event != kObjectWillBeDestroyedEvent)
        return;
    // The object takes its callback list with it: only our records change.
    auto& bindings = *static_cast<ControllerBindings*>(userData);
    // The entry is set to null, not erased, because its position ties it to the binding and to the
    // value numbering. The bound values below are reset in place for the same reason.
    for (Transform*& transform : bindings.transforms)
        if (static_cast<Object*>(transform) == sender)
            transform = nullptr;
    for (std::vector<BoundValue>* values : {&bindings.floatValues, &bindings.pptrValues})
        for (BoundValue& value : *values)
            if (value.targetObject == sender)
                value = BoundValue();
    // Takes the object out of the list that the destructor walks, which would otherwise remove a
    // callback from a destroyed object.
    std::erase(bindings.watched, sender);
}

// Registers one callback per object, however many channels are bound to it. The address of
// bindings is the callback's user data, so the ControllerBindings must stay at that address while
// it watches anything.
void Watch(ControllerBindings& bindings, Object* object)
{
    if (object == nullptr ||
        std::find(bindings.watched.begin(), bindings.watched.end(), object) != bindings.watched.end())
        return;
    AddEventCallback(*object, &OnBoundObjectEvent, &bindings);
    bindings.watched.push_back(object);
}

// Calls write for each bound record with its index and relies on it to return true only for a real
// change. Changes to objects A, A, B, A wake A, then B, then A again; unchanged or unbound records
// in between do not end a run.
template <class Write>
void ForEachChange(const std::vector<BoundValue>& bound, Write write)
{
    // One AwakeAfterLoad per run of changed writes to the same object.
    Object* pending = nullptr;
    for (std::size_t i = 0; i < bound.size(); ++i)
    {
        if (bound[i].kind == 0 || !write(bound[i], i))
            continue;
        if (bound[i].targetObject != pending)
        {
            if (pending != nullptr)
                pending->AwakeAfterLoad(kAwakeAfterAnimatedWrite);
            pending = bound[i].targetObject;
        }
    }
    if (pending != nullptr)
        pending->AwakeAfterLoad(kAwakeAfterAnimatedWrite);
}
} // namespace

ControllerBindings::~ControllerBindings()
{
    // Passes the same function and user data as Watch did, so the callbacks removed are the ones
    // this object added.
    for (Object* object : watched)
        RemoveEventCallback(*object, &OnBoundObjectEvent, this);
}

void CollectTransformPathHashes(Transform& root, std::vector<TransformPathEntry>& entries)
{
    // Starts from zlib's initial CRC value, which is 0, the hash of an empty path.
    Collect(root, static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0)), true, entries);
}

// Returns how many leading transform bindings must be written. The animated ones come first and
// always count; the constant ones count up to the last that differs from the scene. With 5
// animated of 8 bindings and only binding 6 different, the result is 7: binding 5 stays although
// it matches, and 7 is dropped.
std::int32_t TrimConstantTransformBindings(const AnimationSetBindings& set, const std::vector<Transform*>& transforms)
{
    std::int32_t count = set.animatedTransformCount;
    std::size_t value = 0;
    for (std::size_t b = static_cast<std::size_t>(set.animatedTransformCount); b < set.transformBindings.size(); ++b)
    {
        const std::uint32_t attribute = set.transformBindings[b].attribute;
        const int n = attribute == 2 ? 4 : 3;
        const float* constant = set.defaultValues.data() + value;
        // Advances before the missing-transform check, because defaultValues is packed with 4
        // floats per rotation and 3 per other channel; skipping a step would shift all later
        // constants.
        value += static_cast<std::size_t>(n);
        if (b >= transforms.size() || !transforms[b])
            continue;
        float current[4];
        CurrentValues(*transforms[b], attribute, current);
        for (int i = 0; i < n; ++i)
            if (std::fabs(current[i] - constant[i]) >= kTrimTolerance)
            {
                count = static_cast<std::int32_t>(b) + 1;
                break;
            }
    }
    return count;
}

// Resolves the set's path hashes below root. Bindings without a matching transform keep an empty
// record, so indices stay in step with the set. The result is held by unique_ptr, which keeps its
// address fixed for the callbacks.
std::unique_ptr<ControllerBindings> CreateControllerBindingsFromHierarchy(const AnimationSetBindings& set,
                                                                          Transform& root, bool allowConstantTrimming)
{
    std::vector<TransformPathEntry> entries;
    CollectTransformPathHashes(root, entries);
    // The first transform in walk order holds a path.
    std::unordered_map<std::uint32_t, Transform*> byPath;
    for (const TransformPathEntry& entry : entries)
        byPath.emplace(entry.pathHash, entry.transform);
    const auto find = [&byPath](std::uint32_t path)
    {
        const auto found = byPath.find(path);
        return found == byPath.end() ? nullptr : found->second;
    };

    auto bindings = std::make_unique<ControllerBindings>();
    std::vector<Transform*> found(set.transformBindings.size(), nullptr);
    for (std::size_t b = 0; b < set.transformBindings.size(); ++b)
        found[b] = find(set.transformBindings[b].path);
    bindings->writtenTransformCount =
        allowConstantTrimming ? TrimConstantTransformBindings(set, found) : static_cast<std::int32_t>(found.size());
    // Also true when trimming is allowed and the set has no constant transform bindings at all.
    bindings->constantTransformsTrimmed =
        allowConstantTrimming && bindings->writtenTransformCount == set.animatedTransformCount;
    bindings->transforms.assign(found.begin(), found.begin() + bindings->writtenTransformCount);
    // Numbers the channels per kind: attributes 1, 2, 1, 3 get 0, 0, 1, 0. Bindings without a
    // transform are counted as well, so rootIndex matches the positions in the value arrays.
    std::int32_t numbers[3] = {};
    for (std::int32_t b = 0; b < bindings->writtenTransformCount; ++b)
    {
        const int slot = ChannelSlot(set.transformBindings[b].attribute);
        if (bindings->transforms[b] == &root)
            bindings->rootIndex[slot] = numbers[slot];
        ++numbers[slot];
        Watch(*bindings, bindings->transforms[b]);
    }

    bindings->floatValues.resize(set.floatBindings.size());
    for (std::size_t i = 0; i < set.floatBindings.size(); ++i)
        if (Transform* transform = find(set.floatBindings[i].path))
            BindGenericFloatBinding(set.floatBindings[i], *transform, bindings->floatValues[i]);
    bindings->pptrValues.resize(set.pptrBindings.size());
    for (std::size_t i = 0; i < set.pptrBindings.size(); ++i)
        if (Transform* transform = find(set.pptrBindings[i].path))
            BindGenericPPtrBinding(set.pptrBindings[i], *transform, bindings->pptrValues[i]);
    // Done after both lists are filled; a component bound by several values is still watched once.
    for (const std::vector<BoundValue>* values : {&bindings->floatValues, &bindings->pptrValues})
        for (const BoundValue& value : *values)
            if (value.kind != 0)
                Watch(*bindings, value.targetObject);
    return bindings;
}

// Overwrites only the defaults whose object was found; the others keep what the caller put there.
// Indices beyond either array are ignored.
void ReadBindingDefaults(const ControllerBindings& bindings, const AnimationSetBindings& set, ValueArray& defaults)
{
    for (std::size_t i = 0; i < bindings.floatValues.size() && i < defaults.m_FloatCount; ++i)
        if (bindings.floatValues[i].kind != 0)
            defaults.m_FloatValues[i] = GetBoundFloat(bindings.floatValues[i]);
    for (std::size_t i = 0; i < bindings.pptrValues.size() && i < defaults.m_IntCount; ++i)
        if (bindings.pptrValues[i].kind != 0)
            defaults.m_IntValues[i] = GetBoundPPtr(bindings.pptrValues[i]);
    std::uint32_t numbers[3] = {};
    for (std::int32_t b = 0; b < bindings.writtenTransformCount; ++b)
    {
        const std::uint32_t attribute = set.transformBindings[b].attribute;
        // Counted before the null check, so a missing transform still uses up its number and later
        // channels keep theirs.
        const std::uint32_t n = numbers[ChannelSlot(attribute)]++;
        const Transform* transform = bindings.transforms[b];
        if (!transform)
            continue;
        float v[4] = {0, 0, 0, 0};
        CurrentValues(*transform, attribute, v);
        if (attribute == 1 && n < defaults.m_PositionCount)
            defaults.m_PositionValues[n] = {v[0], v[1], v[2], 0.0f};
        else if (attribute == 2 && n < defaults.m_QuaternionCount)
            defaults.m_QuaternionValues[n] = {v[0], v[1], v[2], v[3]};
        else if (attribute == 3 && n < defaults.m_ScaleCount)
            defaults.m_ScaleValues[n] = {v[0], v[1], v[2], 1.0f};
    }
}

// Writes the kept bindings except those on skip, whose channels are still counted. A null skip
// leaves no transform out.
void WriteTransformValues(const ControllerBindings& bindings, const AnimationSetBindings& set,
                          const ValueArray& values, const Transform* skip)
{
    std::uint32_t numbers[3] = {};
    for (std::int32_t b = 0; b < bindings.writtenTransformCount; ++b)
    {
        const std::uint32_t attribute = set.transformBindings[b].attribute;
        const std::uint32_t n = numbers[ChannelSlot(attribute)]++;
        Transform* transform = bindings.transforms[b];
        if (transform && transform != skip)
            WriteChannel(*transform, attribute, n, values);
    }
}

bool HasRootTransformBindings(const ControllerBindings& bindings)
{
    // An index of -1 means that the root has no binding of that kind.
    return bindings.rootIndex[0] != -1 || bindings.rootIndex[1] != -1 || bindings.rootIndex[2] != -1;
}

// Writes only the channels bound to root, which must be the transform the bindings were created
// from. It walks all kept bindings to arrive at the same numbers as WriteTransformValues.
void WriteRootTransformValues(const ControllerBindings& bindings, const AnimationSetBindings& set,
                              const ValueArray& values, Transform& root)
{
    if (!HasRootTransformBindings(bindings))
        return;
    std::uint32_t numbers[3] = {};
    for (std::int32_t b = 0; b < bindings.writtenTransformCount; ++b)
    {
        const std::uint32_t attribute = set.transformBindings[b].attribute;
        const std::uint32_t n = numbers[ChannelSlot(attribute)]++;
        if (bindings.transforms[b] == &root)
            WriteChannel(root, attribute, n, values);
    }
}

void SetGenericFloatValues(const ControllerBindings& bindings, const ValueArray& values)
{
    // The bounds test comes first, so a record without a value is neither read nor written and
    // counts as unchanged.
    ForEachChange(bindings.floatValues, [&values](const BoundValue& bound, std::size_t i)
                  { return i < values.m_FloatCount && SetBoundFloat(bound, values.m_FloatValues[i]); });
}

void SetGenericPPtrValues(const ControllerBindings& bindings, const ValueArray& values)
{
    // Object references travel in the integer values, under the same index as their binding.
    ForEachChange(bindings.pptrValues, [&values](const BoundValue& bound, std::size_t i)
                  { return i < values.m_IntCount && SetBoundPPtr(bound, values.m_IntValues[i]); });
}

} // namespace Orvex
