// Sampling the playing states of an Animation and writing the blended result
// into the bound transforms and properties.

#include "engine/animation/legacy/Animation.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
constexpr int kRebindFlag = 1;
constexpr int kResortFlag = 2;
constexpr float kMinWeight = 0.0001f;

bool Contributes(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kMinWeight;
}

const void* CurveFor(AnimationState& state, std::size_t curve)
{
    std::vector<CurveMapEntry>* map = state.GetCurveMap();
    return map != nullptr && curve < map->size() ? (*map)[curve].curve : nullptr;
}

template <class T>
T Sample(const void* curve, float time)
{
    const auto& c = *static_cast<const AnimationCurve<T>*>(curve);
    return c.EvaluateClamped(c.WrapTimeIntoRange(time));
}

Quaternionf NormalizedOrIdentity(Quaternionf q)
{
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < 0.00001f)
        return Quaternionf(0, 0, 0, 1);
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

template <class Key>
void AddCurveIDs(CurveIDLookup& lookup, std::vector<Key>& records, const char* attribute)
{
    for (Key& record : records)
        lookup.Insert(TransformCurveID(record, attribute));
}

template <class Key>
void MapCurves(const CurveIDLookup& lookup, std::vector<Key>& records, const char* attribute,
               std::vector<CurveMapEntry>& map)
{
    for (Key& record : records)
    {
        if (record.curve.GetKeyCount() < 2)
            continue;
        const int index = lookup.Find(TransformCurveID(record, attribute));
        if (index >= 0)
            map[static_cast<std::size_t>(index)].curve = &record.curve;
    }
}
} // namespace

void Animation::ClearBoundCurves()
{
    m_BoundCurves.clear();
    m_AnimatedTransforms.clear();
    m_ChannelMask = 0;
}

void Animation::ValidateBindings()
{
    for (const BoundCurve& curve : m_BoundCurves)
    {
        if (curve.bindType == kBindUnbound)
            continue;
        if (InstanceIDToObjectNoLoad(curve.targetInstanceID) != curve.targetObject)
        {
            ClearBoundCurves();
            m_ChangeFlags |= kRebindFlag;
            return;
        }
    }
}

void Animation::RebuildBindings()
{
    CurveIDLookup lookup;
    for (AnimationState* state : m_States)
    {
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr)
            continue;
        AddCurveIDs(lookup, clip->GetRotationCurves(), "m_LocalRotation");
        AddCurveIDs(lookup, clip->GetPositionCurves(), "m_LocalPosition");
        AddCurveIDs(lookup, clip->GetScaleCurves(), "m_LocalScale");
        for (FloatCurve& record : clip->GetFloatCurves())
            lookup.Insert(FloatCurveID(record));
    }
    if (GetGameObjectPtr() != nullptr)
        BindCurves(lookup, *GetGameObject().QueryTransform(), m_BoundCurves, m_AnimatedTransforms, m_ChannelMask);
    for (AnimationState* state : m_States)
    {
        state->FreeCurveMap();
        state->AllocateCurveMap(m_BoundCurves.size());
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr)
            continue;
        std::vector<CurveMapEntry>& map = *state->GetCurveMap();
        MapCurves(lookup, clip->GetRotationCurves(), "m_LocalRotation", map);
        MapCurves(lookup, clip->GetPositionCurves(), "m_LocalPosition", map);
        MapCurves(lookup, clip->GetScaleCurves(), "m_LocalScale", map);
        for (FloatCurve& record : clip->GetFloatCurves())
        {
            if (record.curve.GetKeyCount() < 2)
                continue;
            const int index = lookup.Find(FloatCurveID(record));
            if (index >= 0)
                map[static_cast<std::size_t>(index)].curve = &record.curve;
        }
    }
    m_ChangeFlags &= ~kRebindFlag;
}

void Animation::SortStates()
{
    std::sort(m_States.begin(), m_States.end(), [](const AnimationState* a, const AnimationState* b) {
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        return a->GetName() > b->GetName();
    });
    m_ChangeFlags &= ~kResortFlag;
}

void Animation::SampleAndApply()
{
    ValidateBindings();
    if ((m_ChangeFlags & kRebindFlag) != 0)
        RebuildBindings();
    if ((m_ChangeFlags & kResortFlag) != 0)
        SortStates();
    if (m_BoundCurves.empty())
        return;
    BlendStates();
    ApplyRelativeStates();
    const int mask = m_ChannelMask | (m_AnimatePhysics ? 0x10 : 0);
    for (Transform* transform : m_AnimatedTransforms)
        transform->SendTransformChanged(mask);
}

// For every bound curve: the layered, normalised weights of the weighted
// states that animate it, then the weighted sum written to the target.
void Animation::BlendStates()
{
    std::vector<float> weights(m_States.size());
    Object* pendingTarget = nullptr;
    auto flushTarget = [&](Object* next) {
        if (pendingTarget != nullptr && pendingTarget != next)
            pendingTarget->AwakeAfterLoad(static_cast<AwakeFromLoadMode>(0));
        pendingTarget = next;
    };
    for (std::size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        BoundCurve& bound = m_BoundCurves[c];
        const std::uint32_t kind = BindKindOf(bound.bindType);
        if (kind == kBindUnbound)
            continue;
        // Layer groups in list order (highest layer first).
        float remaining = 1, total = 0, groupSum = 0;
        int groupLayer = 0;
        std::size_t groupStart = 0;
        bool inGroup = false, any = false;
        auto closeGroup = [&](std::size_t end) {
            if (!inGroup)
                return;
            const float share = remaining / std::max(groupSum, 1.0f);
            for (std::size_t s = groupStart; s < end; ++s)
                weights[s] *= share;
            remaining = std::max(remaining - remaining * groupSum, 0.0f);
        };
        for (std::size_t s = 0; s < m_States.size(); ++s)
        {
            AnimationState& state = *m_States[s];
            const bool selected = Contributes(state) && state.GetBlendMode() == kBlendWeighted && CurveFor(state, c);
            weights[s] = selected ? state.GetWeight() : 0.0f;
            if (!selected)
                continue;
            if (!inGroup || state.GetLayer() != groupLayer)
            {
                closeGroup(s);
                inGroup = true;
                groupLayer = state.GetLayer();
                groupStart = s;
                groupSum = 0;
            }
            groupSum += state.GetWeight();
        }
        closeGroup(m_States.size());
        for (float w : weights)
            total += w;
        if (total <= kMinWeight)
            continue;
        Vector3f vector(0, 0, 0);
        Quaternionf rotation(0, 0, 0, 0);
        float value = 0;
        for (std::size_t s = 0; s < m_States.size(); ++s)
        {
            const float w = weights[s] / total;
            if (w <= kMinWeight)
                continue;
            AnimationState& state = *m_States[s];
            const void* curve = CurveFor(state, c);
            any = true;
            if (kind == kBindTransformPosition || kind == kBindTransformScale)
            {
                const Vector3f v = Sample<Vector3f>(curve, state.GetWrappedTime());
                vector = Vector3f(vector.x + w * v.x, vector.y + w * v.y, vector.z + w * v.z);
            }
            else if (kind == kBindTransformRotation)
            {
                Quaternionf q = Sample<Quaternionf>(curve, state.GetWrappedTime());
                const float dot = rotation.x * q.x + rotation.y * q.y + rotation.z * q.z + rotation.w * q.w;
                const float sw = dot < 0 ? -w : w;
                rotation = Quaternionf(rotation.x + sw * q.x, rotation.y + sw * q.y, rotation.z + sw * q.z,
                                       rotation.w + sw * q.w);
            }
            else
            {
                value += w * Sample<float>(curve, state.GetWrappedTime());
            }
        }
        if (!any)
            continue;
        auto* transform = static_cast<Transform*>(bound.targetObject);
        switch (kind)
        {
        case kBindTransformPosition:
            *static_cast<Vector3f*>(bound.target) = vector;
            break;
        case kBindTransformScale:
            transform->SetLocalScale(vector);
            break;
        case kBindTransformRotation:
            *static_cast<Quaternionf*>(bound.target) = NormalizedOrIdentity(rotation);
            break;
        default:
            if (kind == kBindFloat || kind == kBindBool)
                flushTarget(bound.targetObject);
            SetBoundFloatValue(bound, value);
            break;
        }
    }
    flushTarget(nullptr);
}

void Animation::ApplyRelativeStates()
{
    std::vector<AnimationState*> relative;
    for (AnimationState* state : m_States)
        if (state->GetBlendMode() == kBlendRelative && Contributes(*state))
            relative.push_back(state);
    if (relative.empty())
        return;
    for (std::size_t c = 0; c < m_BoundCurves.size(); ++c)
    {
        BoundCurve& bound = m_BoundCurves[c];
        const std::uint32_t kind = BindKindOf(bound.bindType);
        if (kind != kBindTransformPosition && kind != kBindTransformRotation && kind != kBindTransformScale)
            continue;
        bool any = false;
        if (kind == kBindTransformRotation)
        {
            Quaternionf a = *static_cast<Quaternionf*>(bound.target);
            for (AnimationState* state : relative)
            {
                const void* curve = CurveFor(*state, c);
                if (curve == nullptr)
                    continue;
                any = true;
                const float w = std::min(state->GetWeight(), 1.0f);
                const auto& rc = *static_cast<const AnimationCurveQuat*>(curve);
                const Quaternionf first = rc.GetKey(0).value;
                const Quaternionf q = Sample<Quaternionf>(curve, state->GetWrappedTime());
                Quaternionf d = Quaternionf(-first.x, -first.y, -first.z, first.w) * q;
                if (d.w < 0)
                    d = Quaternionf(-d.x, -d.y, -d.z, -d.w);
                const Quaternionf s = NormalizedOrIdentity(Quaternionf(w * d.x, w * d.y, w * d.z, 1 + w * (d.w - 1)));
                a = a * s;
            }
            if (any)
                *static_cast<Quaternionf*>(bound.target) = NormalizedOrIdentity(a);
            continue;
        }
        Vector3f sum = *static_cast<Vector3f*>(bound.target);
        for (AnimationState* state : relative)
        {
            const void* curve = CurveFor(*state, c);
            if (curve == nullptr)
                continue;
            any = true;
            const float w = std::min(state->GetWeight(), 1.0f);
            const Vector3f first = static_cast<const AnimationCurveVec3*>(curve)->GetKey(0).value;
            const Vector3f v = Sample<Vector3f>(curve, state->GetWrappedTime());
            sum = Vector3f(sum.x + w * (v.x - first.x), sum.y + w * (v.y - first.y), sum.z + w * (v.z - first.z));
        }
        if (!any)
            continue;
        if (kind == kBindTransformScale)
            static_cast<Transform*>(bound.targetObject)->SetLocalScale(sum);
        else
            *static_cast<Vector3f*>(bound.target) = sum;
    }
}

} // namespace Orvex
